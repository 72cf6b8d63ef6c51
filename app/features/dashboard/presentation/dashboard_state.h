#pragma once

#include "features/dashboard/domain/dashboard_entity.h"

#include <QString>

#include <optional>

// The home screen's data: none until the first load ends. A reload keeps the previous dashboard
// on screen (`isRefreshing`), and a failed reload keeps it too, with the error beside it.
struct DashboardState {
    std::optional<DashboardEntity> data;
    bool isLoading = false;
    std::optional<QString> error;
    bool isRefreshing = false;

    bool operator==(const DashboardState&) const = default;
};
