/*
 * Gives a fake server its routes and seeded rows by running a fixed table of install functions
 * over one shared world. For each entry it builds a short-lived FakeModule from the server, the
 * world and the entry's name, and passes it to the entry's function. As the world is shared, a
 * module can find rows that earlier ones left there, so moving an entry can change what later ones
 * seed.
 */
#include "support/fake_server/modules/fake_modules.h"

#include "support/fake_server/fake_module.h"

#include <array>

// One file per subsystem under modules/, each defining its install function.
void installAuthModule(FakeModule& module);
void installShellModule(FakeModule& module);
void installUploadsModule(FakeModule& module);
void installUsersModule(FakeModule& module);
void installServicesModule(FakeModule& module);
void installEquipmentsModule(FakeModule& module);
void installMaintenancesModule(FakeModule& module);
void installInterventionsModule(FakeModule& module);
void installTicketsModule(FakeModule& module);
void installDashboardModule(FakeModule& module);
void installTilesModule(FakeModule& module);
void installStockModule(FakeModule& module);
void installStructuresModule(FakeModule& module);
void installMapModule(FakeModule& module);
void installSuppliersModule(FakeModule& module);
void installSoftwareModule(FakeModule& module);

namespace {

// A literal and a plain function pointer, so that the table can be built at compile time.
struct ModuleEntry {
    const char* name;  // as the route table shows it
    void (*install)(FakeModule&);
};

// The subsystems of the seeded world, installed in this order.
constexpr std::array kModules{
    ModuleEntry{"auth", installAuthModule},           ModuleEntry{"shell", installShellModule},
    ModuleEntry{"uploads", installUploadsModule},     ModuleEntry{"users", installUsersModule},
    ModuleEntry{"services", installServicesModule},
    ModuleEntry{"equipments", installEquipmentsModule},
    ModuleEntry{"maintenances", installMaintenancesModule},
    ModuleEntry{"interventions", installInterventionsModule},
    ModuleEntry{"tickets", installTicketsModule},
    ModuleEntry{"dashboard", installDashboardModule},
    ModuleEntry{"tiles", installTilesModule},
    ModuleEntry{"stock", installStockModule},
    ModuleEntry{"structures", installStructuresModule},
    ModuleEntry{"map", installMapModule},
    ModuleEntry{"suppliers", installSuppliersModule},
    ModuleEntry{"software", installSoftwareModule},
};

}  // namespace

void installFakeModules(FakeApiServer& server, const std::shared_ptr<FakeWorld>& world) {
    for (const ModuleEntry& entry : kModules) {
        // The module lives for one turn of the loop, so an install function must not keep a
        // reference to it in its handlers; what they need later has to come from the world.
        FakeModule module(server, world, QString::fromLatin1(entry.name));
        entry.install(module);
    }
}
