#pragma once

#include "features/interventions/domain/intervention.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QTime>

#include <optional>

// What the intervention form holds, apart from its widgets: set from the edited intervention (or
// the defaults of a new one) and turned into the body a save sends. An optional value left absent
// leaves its key out, so that an edit keeps what the server had.
struct InterventionFormValues {
    InterventionType type = InterventionType::corrective;
    InterventionStatus statut = InterventionStatus::planifiee;
    QString description;
    QString resultat;
    std::optional<int> ticketId;
    std::optional<int> technicienId;
    std::optional<int> structureId;
    std::optional<QString> equipementId;  // as typed
    std::optional<QDate> date;
    std::optional<QTime> heureDebut;
    std::optional<QTime> heureFin;

    bool operator==(const InterventionFormValues&) const = default;

    static InterventionFormValues of(const Intervention& intervention);

    // "08:30" and "08:30:00" give 8 h 30; a text without ":" gives nothing; a piece that is not a
    // number counts as 0 ("ab:15" gives 0 h 15). An hour past 23 or a minute past 59 gives nothing:
    // the field shows no time and a save leaves the server's own value alone.
    static std::optional<QTime> parseTime(const QString& text);
    // Two digits each, joined by ":" (8 h 5 gives "08:05").
    static QString formatTime(const QTime& time);
    // An id field's text: nothing when empty or not a whole number.
    static std::optional<int> parseId(const QString& text);

    // The save's body; `editing` adds the status and a non-empty result. Needs a date.
    QJsonObject body(bool editing) const;
};
