#pragma once

class ModuleRegistry;

// The home screen's route, its sidebar and drawer entries.
void declareDashboardModule(ModuleRegistry& registry);
