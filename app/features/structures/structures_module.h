#pragma once

class ModuleRegistry;

// The structures referential's screen, /parametres/structures (outside the shell), and its
// entries.
void declareStructuresModule(ModuleRegistry& registry);
