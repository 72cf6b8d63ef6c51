#pragma once

#include "core/errors/result.h"
#include "core/json/json_value.h"
#include "features/dashboard/domain/dashboard_entity.h"

// The decoding of the dashboard's `data` object. Only two things fail it: a `general` or a
// `comparaison_mensuelle` that is neither an object nor null. Everything else is read leniently
// (DashboardReading): a list element that is not an object is an empty row (a module that is not
// an object is dropped), a section of the wrong kind is empty.
struct DashboardModel {
    DashboardEntity entity;
    qint64 notificationsNonLues = 0;
    qint64 messagesNonLus = 0;

    static Result<DashboardModel> fromJson(const JsonValue& data);
    DashboardEntity toEntity() const { return entity; }

    static MaintenanceSynthesis maintenanceSynthesisOf(const JsonValue& object);
    static ModuleStat moduleStatOf(const JsonValue& object);
};
