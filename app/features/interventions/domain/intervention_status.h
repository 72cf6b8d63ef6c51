#pragma once

#include <QString>

#include <array>

// How far an intervention has gone, in the order of its life (labels, colours, choice lists and
// the timeline follow it).
enum class InterventionStatus { planifiee, enCours, terminee, annulee };

class InterventionStatuses {
  public:
    static constexpr std::array<InterventionStatus, 4> all{
        InterventionStatus::planifiee, InterventionStatus::enCours, InterventionStatus::terminee,
        InterventionStatus::annulee};

    // The text the server sends in `statut` ("en_cours").
    static QString value(InterventionStatus status);
    // The status whose wire text is exactly `value` (case counts); `planifiee` for any other.
    static InterventionStatus fromValue(const QString& value);
};
