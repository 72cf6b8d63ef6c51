#pragma once

#include <QString>

// The "Inter" family ships inside the application's resources; nothing is looked up elsewhere
// or fetched.
class AppFonts {
  public:
    static constexpr const char* kFamily = "Inter";

    // Registers the bundled faces and makes Inter the application font. Answers how many faces
    // were registered.
    static int load();
};
