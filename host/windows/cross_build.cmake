# korvane_app.exe, the Windows host, cross-built with mingw-w64 in a tree of its own under the
# main build folder, and its tests (run under wine) made part of the main ctest run. Skipped, with
# a note, when the cross compiler is not installed.
find_program(KORVANE_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
if(NOT KORVANE_MINGW_CXX)
    message(STATUS "Windows host: no mingw-w64 cross compiler, korvane_app.exe is not built")
    return()
endif()

include(ExternalProject)
set(KORVANE_WINDOWS_BINARY_DIR ${CMAKE_BINARY_DIR}/windows)
set(korvane_windows_args
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/mingw_w64_toolchain.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DKORVANE_VERSION=${PROJECT_VERSION}
    -DKORVANE_BUILD_TESTS=${KORVANE_BUILD_TESTS})
if(CCACHE_PROGRAM)
    list(APPEND korvane_windows_args -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM})
endif()
ExternalProject_Add(korvane_windows_host
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
    BINARY_DIR ${KORVANE_WINDOWS_BINARY_DIR}
    PREFIX ${KORVANE_WINDOWS_BINARY_DIR}/external
    CMAKE_ARGS ${korvane_windows_args}
    BUILD_ALWAYS TRUE
    INSTALL_COMMAND "")

if(KORVANE_BUILD_TESTS)
    # ctest reads this at test time and runs the Windows tree's tests along with the others.
    set(korvane_windows_tests ${CMAKE_CURRENT_BINARY_DIR}/windows_host_tests.cmake)
    file(WRITE ${korvane_windows_tests} "subdirs(\"${KORVANE_WINDOWS_BINARY_DIR}\")\n")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
        ${korvane_windows_tests})
    korvane_label_targets(windows korvane_windows_host)
endif()
