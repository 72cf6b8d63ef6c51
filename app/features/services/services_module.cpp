#include "features/services/services_module.h"

#include "shared/navigation/module_registry.h"

void declareServicesModule(ModuleRegistry&) {
    // The services' data and state serve the equipment and maintenance forms so far; the list
    // page at /parametres/services is still the placeholder of the pending module.
}
