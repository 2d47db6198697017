# kv_add_images(<target> <collection>)
#
# Compiles one collection of artwork/ into a library, below the resource prefix /images/<collection>.
function(kv_add_images target collection)
    target_sources(${target} PRIVATE ${KV_GENERATED_DIR}/artwork/${collection}_images.cpp)
    add_dependencies(${target} artwork)
endfunction()
