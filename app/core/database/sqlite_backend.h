#pragma once

#include "core/errors/result.h"

// The native SQLite library the local database opens its file through.
class SqliteBackend {
  public:
    // Loads the library and proves it usable by opening an in-memory database and closing it.
    static Result<void> initialise();
    static bool isInitialised();
};
