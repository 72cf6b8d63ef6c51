#pragma once

#include "core/errors/result.h"

// The process-wide preparation that must happen before the first screen, in this order: the
// bundled fonts, the SQLite back end, the French default locale, Qt's own French texts.
class Startup {
  public:
    static Result<void> prepareProcess();
};
