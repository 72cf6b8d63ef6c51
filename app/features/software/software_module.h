#pragma once

class ModuleRegistry;

// The software catalogue's routes.
void declareSoftwareModule(ModuleRegistry& registry);
