// The files kept by the world (photos, documents), served back under their /uploads path.
#include "support/fake_server/fake_module.h"

void installUploadsModule(FakeModule& module) {
    FakeWorld& world = module.world();
    module.on("GET", QStringLiteral("/uploads/:folder/:name"),
              [&world](const RecordedRequest& r) { return world.files().serve(r.path); });
}
