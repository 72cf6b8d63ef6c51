#pragma once

#include "core/errors/result.h"

// The process-wide preparation that must happen before the first screen, in this order: the
// bundled fonts, the French default locale, Qt's own French texts. Nothing else is loaded before
// the first frame: the keyring, SQLite, the workbook reader and receipt printing are modules
// loaded when first needed.
class Startup {
  public:
    static Result<void> prepareProcess();
};
