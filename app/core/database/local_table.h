#pragma once

#include <QVariantMap>

// The closed set of tables of the local database file. Table and column names only ever come
// from here, never from a caller's text.
enum class LocalTable {
    syncQueue,          // writes made while offline, replayed later
    cacheEquipements,   // same layout as the maintenance cache; only counted and emptied
    cacheMaintenances,  // read cache of maintenance records, with the columns its offline
                        // filters read (statut, priorite, search_nom, search_recu)
};

// INSERT OR <rule>; `none` is a plain INSERT.
enum class LocalConflict { none, rollback, abort, fail, ignore, replace };

// The orderings callers may ask for.
enum class LocalOrder {
    natural,  // SQLite's own order
    idAscending,
    createdAtAscending,
    updatedAtDescending,
    // The cache's newest rows first: by stamp, then (equal stamps) the later write first.
    latestWrittenFirst,
};

// One row: column name to value (text, integer, real, or a null QVariant).
using LocalRow = QVariantMap;
