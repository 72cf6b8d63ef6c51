#pragma once

#include "korvane_engine.h"

#include <array>

// One native plug-in: the name it is published under and the function that registers it.
struct NativePlugin {
    const char* name;
    void (*register_with)(korvane_engine_registrar* registrar);
};

// The native plug-ins, in the order they are registered with the engine.
const std::array<NativePlugin, 11>& NativePluginsInOrder();

// Asks the engine for each plug-in's registrar, in order, and registers the plug-in with it.
void RegisterPluginsInOrder(korvane_engine_view* view);
