#pragma once

#include "features/structures/domain/structure.h"

#include <QString>

#include <optional>

// What the structure screens read besides the list's page (StructureList): the figures, the
// running operations and the last failure's text.
struct StructuresState {
    std::optional<StructureStats> stats;  // kept once received, also over a failed reload
    bool isStatsLoading = false;
    bool isImporting = false;
    bool isDownloading = false;
    bool isSaving = false;
    // The last failure of the list or of an operation; cleared when one of them starts (never
    // by the figures, whose failures are not reported).
    std::optional<QString> errorMessage;

    bool operator==(const StructuresState&) const = default;
};
