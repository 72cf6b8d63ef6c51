#pragma once

#include "core/domain/coded_values.h"

#include <QString>

#include <array>

// How far an intervention has gone, in the order of its life (labels, colours, choice lists and
// the timeline follow it).
enum class InterventionStatus { planifiee, enCours, terminee, annulee };

// The statuses as the server writes them (`statut`), their labels and tones; a text the table
// does not know (case counts) reads as "planifiee".
inline constexpr CodedValues<InterventionStatus, 4> interventionStatuses{
    {{
        {InterventionStatus::planifiee, u"planifiee", u"Planifiée", u"Planned", Tone::info},
        {InterventionStatus::enCours, u"en_cours", u"En cours", u"In progress", Tone::caution},
        {InterventionStatus::terminee, u"terminee", u"Terminée", u"Completed", Tone::success},
        {InterventionStatus::annulee, u"annulee", u"Annulée", u"Cancelled", Tone::danger},
    }},
    InterventionStatus::planifiee};

// The names other features read, over the table.
class InterventionStatuses {
  public:
    static constexpr std::array<InterventionStatus, 4> all{
        InterventionStatus::planifiee, InterventionStatus::enCours, InterventionStatus::terminee,
        InterventionStatus::annulee};

    // The text the server sends in `statut` ("en_cours").
    static QString value(InterventionStatus status) { return interventionStatuses.wire(status); }
    // The status whose wire text is exactly `value` (case counts); `planifiee` for any other.
    static InterventionStatus fromValue(const QString& value) {
        return interventionStatuses.fromWire(value);
    }
};
