# One static library per source folder; every .cpp in the folder belongs to it.
function(sky_module name dir)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One GoogleTest program per test folder, each case registered with CTest.
function(sky_test name dir)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        SKYBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        SKYBRAWL_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/../shared/testdata")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()
