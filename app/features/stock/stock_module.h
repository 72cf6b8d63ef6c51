#pragma once

class ModuleRegistry;

// The stock's routes (the stores with their form, the articles with their detail and form, the
// movement form) and its sidebar and drawer entries.
void declareStockModule(ModuleRegistry& registry);
