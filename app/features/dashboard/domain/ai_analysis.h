#pragma once

#include <QString>

#include <optional>

// The server's analyses of the maintenance history, held as the page shows them.

// A failure that keeps coming back.
struct RecurringFailure {
    std::optional<QString> categorie;  // none when missing or null
    QString marque;
    QString modele;
    QString total;  // the number of occurrences as sent ("0" when missing)
    bool operator==(const RecurringFailure&) const = default;
};

// An equipment model the server expects to fail.
struct PredictiveAlert {
    QString marque;
    QString modele;
    std::optional<QString> recommendation;  // none when missing or null
    std::optional<QString> riskLevel;       // its text form, none when missing
    bool operator==(const PredictiveAlert&) const = default;
};

// The mean time to repair.
struct MttrSummary {
    double hours = 0;
    qint64 totalMaintenances = 0;
    bool operator==(const MttrSummary&) const = default;
};
