#pragma once

class FakeApiServer;

// A small, consistent data set for trying the application against the fake server as a new user
// would: three accounts to sign in with (one plain, one with an MFA code, one with a temporary
// password), the server test, the unread counts, the update manifest and a few users.
//
//   admin@korvane.example  / Korvane2025!   national administrator
//   chef@korvane.example   / Korvane2025!   head of service, MFA code 123456
//   agent@korvane.example  / Temporaire1    technician who must change the password
//
// Later features add the endpoints they call here.
class FakeSeedData {
  public:
    static void install(FakeApiServer& server);
};
