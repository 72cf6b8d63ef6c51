#pragma once

class ModuleRegistry;

// User administration, the profile and the settings: their routes, pages and navigation entries.
void declareUsersModule(ModuleRegistry& registry);
