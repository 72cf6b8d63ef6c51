#pragma once

class ModuleRegistry;

// The services referential's routes and entries.
void declareServicesModule(ModuleRegistry& registry);
