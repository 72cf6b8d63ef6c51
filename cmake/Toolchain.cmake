# Compiler cache and linker: what keeps a fresh build and a one-file rebuild short.

# ccache only hits with a precompiled header when it may ignore the header's timestamps and
# macros, and when the compiler names the header in its preprocessed output (-fpch-preprocess).
# The base folder makes cached objects shareable between checkouts of the same tree.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime,locale
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_NOHASHDIR=1
        ${CCACHE_PROGRAM})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-fpch-preprocess)
    endif()
endif()

# The sanitizer build: memory errors and undefined behaviour stop the test that causes them. What
# is instrumented is the application's code (korvane_app_code in Korvane.cmake); every program
# links the run-time.
if(KORVANE_SANITIZE)
    add_link_options(-fsanitize=address,undefined)
endif()

# lld links the application library and each test binary in a fraction of GNU ld's time.
find_program(KORVANE_LLD ld.lld)
if(KORVANE_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Debug information goes to .dwo files beside the objects, so links do not copy it; debuggers
# find it there. The presets ask for line tables only (-g1: where each instruction comes from,
# enough for backtraces, profiles and sanitizer reports); full debug information costs half as
# much compile time again: configure with -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -DNDEBUG" to
# step through variables.
if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    add_compile_options(-gsplit-dwarf)
endif()

# A static library's objects need only the headers its dependencies generate, not the
# dependencies themselves: without this, each library waits for every library it links.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
# Running moc needs the target's own sources and headers, not the libraries it links: moc starts
# as soon as the configure step is done instead of waiting for every dependency to be built.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
