#pragma once

class ModuleRegistry;

// The help-desk tickets: their routes, pages and navigation entries.
void declareTicketsModule(ModuleRegistry& registry);
