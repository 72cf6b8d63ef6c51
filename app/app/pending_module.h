#pragma once

class ModuleRegistry;

// The screens whose features are still to come: their routes, titles, access rules and navigation
// entries, each shown as a placeholder that names it. A feature that lands takes its rows from
// here into its own module.
void declarePendingModule(ModuleRegistry& registry);
