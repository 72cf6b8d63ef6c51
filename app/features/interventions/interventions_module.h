#pragma once

class ModuleRegistry;

// The interventions: their routes, pages and navigation entries.
void declareInterventionsModule(ModuleRegistry& registry);
