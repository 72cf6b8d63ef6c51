#pragma once

class ModuleRegistry;

// Offline writes: the offline settings page, full-window over the shell.
void declareOfflineModule(ModuleRegistry& registry);
