#pragma once

class ModuleRegistry;

// The supplier directory's route.
void declareSuppliersModule(ModuleRegistry& registry);
