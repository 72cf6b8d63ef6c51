#pragma once

#include "features/services/domain/service.h"

#include <QList>
#include <QString>

#include <optional>

// The services referential as the screens see it: the current page with its filters, the
// figures, what runs, and the last failure's text.
struct ServicesState {
    QList<Service> services;
    std::optional<ServiceStats> stats;  // replaced, never emptied
    bool isLoading = false;
    bool isStatsLoading = false;
    bool isImporting = false;
    bool isDownloading = false;
    bool isSaving = false;
    std::optional<QString> errorMessage;
    int total = 0;
    int currentPage = 1;
    int perPage = 15;
    std::optional<QString> search;  // trimmed, never empty
    std::optional<bool> actif;      // none: every service

    bool operator==(const ServicesState&) const = default;
};
