#pragma once

class ModuleRegistry;

// The inventory's routes (the list; its creation form, detail and edit form still to come) and
// its sidebar and drawer entries.
void declareEquipmentsModule(ModuleRegistry& registry);
