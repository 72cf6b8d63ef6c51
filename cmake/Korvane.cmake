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
add_library(korvane_deps INTERFACE)
target_link_libraries(korvane_deps INTERFACE
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Concurrent Qt6::DBus
    korvane_multimedia_headers QCoro6::Core QCoro6::Network tl::expected)
target_include_directories(korvane_deps INTERFACE ${PROJECT_SOURCE_DIR}/app)
target_compile_options(korvane_deps INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
target_compile_definitions(korvane_deps INTERFACE
    QT_NO_URL_CAST_FROM_STRING)

add_library(korvane_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(korvane_pch PUBLIC korvane_deps)
target_precompile_headers(korvane_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# korvane_library(<name> SOURCES ... [DEPS ...])
# One static library per core area or feature; the shared application library links them all.
function(korvane_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC korvane_deps ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM korvane_pch)
    set_property(GLOBAL APPEND PROPERTY KORVANE_LIBRARIES ${name})
endfunction()

# korvane_feature_library(<name> SOURCES ... [DEPS ...]): a library of a feature
# (app/features/<f>/CMakeLists.txt); the application root links every one of them.
function(korvane_feature_library name)
    korvane_library(${name} ${ARGN})
    set_property(GLOBAL APPEND PROPERTY KORVANE_FEATURE_LIBRARIES ${name})
endfunction()
