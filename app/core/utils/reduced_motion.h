#pragma once

// Whether the user asked for animations to be switched off. Qt 6.4 reads no such desktop setting,
// so it is the application's own: the environment variable KORVANE_REDUCED_MOTION set to 1, true
// or yes. The sign-in screens then show their final state at once.
class ReducedMotion {
  public:
    static constexpr const char* kVariable = "KORVANE_REDUCED_MOTION";

    static bool isRequested();
};
