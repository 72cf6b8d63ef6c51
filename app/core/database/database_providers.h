#pragma once

#include "core/database/local_database.h"
#include "core/providers/provider.h"

// The one local database of the process, opened lazily by its first statement.
inline const Provider<LocalDatabase> localDatabaseProvider{
    "localDatabaseProvider", [](ProviderContainer&) {
        return std::make_shared<LocalDatabase>();
    }};
