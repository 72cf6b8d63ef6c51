#pragma once

class ModuleRegistry;

// The interactive map, /carte in the shell, and its entries.
void declareMapModule(ModuleRegistry& registry);
