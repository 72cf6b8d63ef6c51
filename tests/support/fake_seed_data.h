#pragma once

#include <memory>

class FakeApiServer;
class FakeWorld;

// A small, consistent seeded world for trying the application against the fake server as a new
// user would: three accounts to sign in with (one plain, one with an MFA code, one with a
// temporary password), the server test, the unread counts, the update manifest, a few users and
// the regions and structures they belong to.
//
//   admin@korvane.example  / Korvane2025!   national administrator
//   chef@korvane.example   / Korvane2025!   head of service, MFA code 123456
//   agent@korvane.example  / Temporaire1    technician who must change the password
//
// The shared rows live here; each subsystem's endpoints (and its own rows) live in its module
// under fake_server/modules.
class FakeSeedData {
  public:
    // Seeds a world, demands tokens, and installs every subsystem module over the world in the
    // server's seeded layer (below the test's own routes). The world is answered for tests that
    // read or change it; the server's routes keep it alive.
    static std::shared_ptr<FakeWorld> install(FakeApiServer& server);
};
