#pragma once

class ModuleRegistry;

// Messaging: the conversations screen and its navigation entries.
void declareMessagerieModule(ModuleRegistry& registry);
