# kv_add_add_on(<name> IMAGES <collection> SOURCES <files>... [LIBRARIES <libraries>...])
#
# A staged add-on library: the sources, a copy of the skeleton, and one collection of artwork/, in which its
# `addOnPixmap` looks. One source defines `marlo_quillon_factory`.
function(kv_add_add_on name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "IMAGES" "SOURCES;LIBRARIES")
    set(images ${PROJECT_SOURCE_DIR}/addons/common/images.cpp)
    kv_add_library(${name} SOURCES ${arg_SOURCES} ${images} PRIVATE kvaddon ${arg_LIBRARIES})
    target_compile_definitions(${name} PRIVATE KV_IMAGE_COLLECTION="${arg_IMAGES}"
        KV_SHARP_PICTURES_RECORD="${KV_GENERATED_DIR}/artwork/${arg_IMAGES}@2x_record.inc")
    kv_add_images(${name} ${arg_IMAGES})
endfunction()
