#pragma once

class ModuleRegistry;

// The stock's routes (the stores with their form; the articles still to come) and its sidebar
// and drawer entries.
void declareStockModule(ModuleRegistry& registry);
