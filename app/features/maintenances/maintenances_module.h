#pragma once

class ModuleRegistry;

// Maintenance: its routes, pages and navigation entries.
void declareMaintenancesModule(ModuleRegistry& registry);
