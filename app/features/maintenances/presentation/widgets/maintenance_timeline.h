#pragma once

#include "features/maintenances/domain/maintenance.h"
#include "shared/kit/detail_description.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class AppLocalizations;

// A job's progress from reception to delivery as five steps: the step of the job's status is
// current, the ones before it reached, each with its date when the job has one. Statuses outside
// the five (waiting, waiting for a part, unrepairable) reach none.
class MaintenanceTimeline {
  public:
    struct Step {
        MaintenanceStatus status;
        QString label;
        std::optional<QDateTime> date;
        bool reached = false;
        bool current = false;
        bool last = false;

        bool operator==(const Step&) const = default;
    };

    static QList<Step> steps(const AppLocalizations& l10n, const Maintenance& job);
    // "12 janv. 2025 14:30" in French, "Jan 12, 2025 14:30" in English.
    static QString formatDate(const AppLocalizations& l10n, const QDateTime& date);
    // The steps as a detail's timeline: the current one in the brand's green, the reached ones
    // in the done tone, the others neutral.
    static QList<DetailEvent> events(const AppLocalizations& l10n, const Maintenance& job);
};
