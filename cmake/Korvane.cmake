# Build helpers shared by every library, test and benchmark of the tree.

# Everything application code may include. One interface target keeps the compile definitions
# identical across libraries, which is what lets them all reuse one precompiled header.
# Qt Multimedia is linked only by the audio module (korvane_sound), loaded when a first sound
# plays; the tree still sees its headers and definitions, so that every library keeps the same
# compile line and shares the precompiled header.
add_library(korvane_multimedia_headers INTERFACE IMPORTED)
target_include_directories(korvane_multimedia_headers INTERFACE
    $<TARGET_PROPERTY:Qt6::Multimedia,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(korvane_multimedia_headers INTERFACE
    $<TARGET_PROPERTY:Qt6::Multimedia,INTERFACE_COMPILE_DEFINITIONS>)
# Qt's test module, without the two definitions it adds for QFINDTESTDATA (which no test uses):
# they name the build and source folders, so no cached object could serve another checkout.
add_library(korvane_qt_test INTERFACE)
target_include_directories(korvane_qt_test INTERFACE
    $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(korvane_qt_test INTERFACE QT_TESTLIB_LIB)
target_link_libraries(korvane_qt_test INTERFACE $<LINK_ONLY:Qt6::Test>)

add_library(korvane_deps INTERFACE)
target_link_libraries(korvane_deps INTERFACE
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Concurrent Qt6::DBus
    korvane_multimedia_headers QCoro6::Core QCoro6::Network tl::expected)
target_include_directories(korvane_deps INTERFACE ${PROJECT_SOURCE_DIR}/app)
target_compile_options(korvane_deps INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
target_compile_definitions(korvane_deps INTERFACE
    QT_NO_URL_CAST_FROM_STRING)

# What the application's own code is compiled with on top of the shared line. The sanitizer build
# instruments it here (and only here): the tests' own code keeps the plain line, so the compiler
# cache hands the sanitizer build the objects the dev build already made of them.
add_library(korvane_app_code INTERFACE)
if(KORVANE_UNITY)
    # A unit made of several sources names a header for each of them: their file-local types
    # would be flagged as if a header held them.
    target_compile_options(korvane_app_code INTERFACE -Wno-subobject-linkage)
endif()
if(KORVANE_SANITIZE)
    # Null pointers still stop a test (AddressSanitizer reports the fault with its stack); the
    # null and alignment checks are left out because they double the cost of every compile.
    # Unoptimised: a third cheaper to compile than -O1, and the tests run no slower (their time
    # is the event loop's, the loopback server's and the process start's).
    target_compile_options(korvane_app_code INTERFACE
        -O0 -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=null,alignment
        -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()

add_library(korvane_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(korvane_pch PUBLIC korvane_deps PRIVATE korvane_app_code)
target_precompile_headers(korvane_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# korvane_app_target(<target>): a target of the application's own code sharing its precompiled
# header (libraries, the program, the fake server and benchmarks that reuse it).
function(korvane_app_target name)
    target_link_libraries(${name} PRIVATE korvane_app_code)
    target_precompile_headers(${name} REUSE_FROM korvane_pch)
endfunction()

# korvane_library(<name> SOURCES ... [DEPS ...])
# One static library per core area or feature; the shared application library links them all.
function(korvane_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC korvane_deps ${ARG_DEPS})
    korvane_app_target(${name})
    if(KORVANE_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${KORVANE_UNITY_BATCH})
    endif()
    set_property(GLOBAL APPEND PROPERTY KORVANE_LIBRARIES ${name})
endfunction()

# korvane_module(<name> SOURCES ... [DEPS ...]): a module loaded on first use (OnDemandModule),
# lib<name>.so beside libapp.so, where the application looks for it. Only its entry is exported.
# Every module is part of korvane_modules, which the application and the tests depend on.
add_custom_target(korvane_modules)
function(korvane_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE korvane_deps korvane_app_code ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
    add_dependencies(korvane_modules ${name})
endfunction()

# korvane_feature_library(<name> SOURCES ... [DEPS ...]): a library of a feature
# (app/features/<f>/CMakeLists.txt); the application root links every one of them.
function(korvane_feature_library name)
    korvane_library(${name} ${ARGN})
    set_property(GLOBAL APPEND PROPERTY KORVANE_FEATURE_LIBRARIES ${name})
endfunction()

# korvane_label_targets(<labels> <target>...): what must be built to run the tests of a label, so
# that `scripts/test <label>` builds only that. korvane_write_label_targets() writes the lists, one
# target per line, to <build>/test-targets/<label>.
function(korvane_label_targets labels)
    foreach(label IN LISTS labels)
        set_property(GLOBAL APPEND PROPERTY KORVANE_LABEL_TARGETS_${label} ${ARGN})
        set_property(GLOBAL APPEND PROPERTY KORVANE_TEST_LABELS ${label})
    endforeach()
endfunction()

function(korvane_write_label_targets)
    file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/test-targets)
    get_property(labels GLOBAL PROPERTY KORVANE_TEST_LABELS)
    list(REMOVE_DUPLICATES labels)
    foreach(label IN LISTS labels)
        get_property(targets GLOBAL PROPERTY KORVANE_LABEL_TARGETS_${label})
        list(REMOVE_DUPLICATES targets)
        list(JOIN targets "\n" lines)
        file(WRITE ${CMAKE_BINARY_DIR}/test-targets/${label} "${lines}\n")
    endforeach()
endfunction()
