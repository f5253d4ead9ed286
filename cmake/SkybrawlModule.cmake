# Each library sees only the headers of its own folder and of the libraries it links: its
# folder is linked into an include root of its own, so an include of a folder that the library
# does not depend on fails to compile. That is how the build refuses a loop between folders.
function(sky_expose_folder name dir)
    set(root "${CMAKE_BINARY_DIR}/include/${name}")
    get_filename_component(parent "${root}/${dir}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${root}/${dir}")
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${dir}" "${root}/${dir}" SYMBOLIC)
    endif()
    set(${name}_include_root "${root}" PARENT_SCOPE)
endfunction()

# One static library per source folder; every .cpp in the folder belongs to it.
function(sky_module name dir)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    add_library(${name} STATIC ${sources})
    sky_expose_folder(${name} ${dir})
    target_include_directories(${name} PUBLIC "${${name}_include_root}")
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
