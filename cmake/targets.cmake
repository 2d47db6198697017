# One function for each kind of target.

include(GenerateExportHeader)

# The relocatable folder that holds the finished product. The editor loads every library below it, so
# nothing else may be built into it.
set(KV_STAGE_DIR ${PROJECT_BINARY_DIR}/stage)
install(DIRECTORY ${KV_STAGE_DIR}/ DESTINATION . USE_SOURCE_PERMISSIONS)

# Builds everything that belongs into the staged folder, and no test.
add_custom_target(stage)

# Puts a library or program into the staged folder.
function(kv_stage target)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${KV_STAGE_DIR}
        RUNTIME_OUTPUT_DIRECTORY ${KV_STAGE_DIR}
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "$ORIGIN")
    add_dependencies(stage ${target})
endfunction()

# kv_add_library(<name> [NO_QT] SOURCES <files>... [PUBLIC <libraries>...] [PRIVATE <libraries>...])
#
# A staged shared library. "<folder>/export.h" defines <NAME>_EXPORT for it. A header with Q_OBJECT is
# found when it lies beside a source of the same name.
function(kv_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_QT" "" "SOURCES;PUBLIC;PRIVATE")
    add_library(${name} SHARED ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    # The GUI thread and Qt's type registry outlive dlclose, so the code must stay mapped.
    target_link_options(${name} PRIVATE LINKER:-z,nodelete)
    if(NOT arg_NO_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    generate_export_header(${name} EXPORT_FILE_NAME ${KV_GENERATED_DIR}/${folder}/export.h)
    kv_stage(${name})
endfunction()

# kv_add_program(<name> SOURCES <files>... [LIBRARIES <libraries>...])
#
# A program that carries the project's sanitizer settings.
function(kv_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    if(KV_SANITIZE)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
        set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
    endif()
endfunction()

# kv_add_test(<name> MAIN plain|gui|host SOURCES <files>... [LIBRARIES <libraries>...] [NEEDS <targets>...])
#
# A GoogleTest program; ctest runs each of its tests in a process of its own, labelled <name>.
#   plain  no display and no application
#   gui    a private X server, and a QApplication with the application server on the test's thread
#   host   a private X server and no application: the test's thread plays a host that knows nothing of Qt
# NEEDS names targets that the tests load or read without linking them.
function(kv_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "MAIN" "SOURCES;LIBRARIES;NEEDS")
    kv_add_program(${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} test_main_${arg_MAIN})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    if(arg_NEEDS)
        add_dependencies(${name} ${arg_NEEDS})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${name} TIMEOUT 300)
endfunction()
