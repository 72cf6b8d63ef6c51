#pragma once

class ModuleRegistry;

// A feature's one registration entry: a function that declares its routes (with their pages,
// titles and access rules) and its sidebar and drawer entries. The application lists its modules
// explicitly (app/app/app_modules.cpp); nothing registers itself.
struct FeatureModule {
    const char* name;
    void (*declare)(ModuleRegistry& registry);
};
