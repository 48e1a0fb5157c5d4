# zlib, minizip, googletest and Google Benchmark for the current build.
find_package(ZLIB REQUIRED)

if(WIN32)
    set(MINIZIP_ROOT ${CMAKE_SOURCE_DIR}/build/deps/minizip-${MINGW_TRIPLE})
    if(NOT EXISTS ${MINIZIP_ROOT}/lib/libminizip.a)
        message(FATAL_ERROR "minizip for ${MINGW_TRIPLE} is missing: run scripts/setup")
    endif()
    add_library(minizip STATIC IMPORTED GLOBAL)
    set_target_properties(minizip PROPERTIES
        IMPORTED_LOCATION ${MINIZIP_ROOT}/lib/libminizip.a
        INTERFACE_INCLUDE_DIRECTORIES ${MINIZIP_ROOT}/include
        INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
    add_library(minizip INTERFACE IMPORTED GLOBAL)
    target_link_libraries(minizip INTERFACE PkgConfig::MINIZIP)
endif()

# googletest is built from the system's sources in every build.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

if(PROJECT_NATIVE)
    find_package(benchmark REQUIRED)
endif()
