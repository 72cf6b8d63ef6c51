#pragma once

#include "core/domain/tone.h"
#include "features/tickets/domain/ticket.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class AppLocalizations;

// What happened to a ticket, in order: made, assigned, resolved, closed.
enum class TicketTimelineMark { created, assigned, resolved, closed };

// One entry of a ticket's history, derived from the ticket's own fields.
struct TicketTimelineEntry {
    TicketTimelineMark mark = TicketTimelineMark::created;
    QString title;
    QString subtitle;
    std::optional<QDateTime> date;
    Tone tone = Tone::neutral;  // its mark's colours, from the theme

    bool operator==(const TicketTimelineEntry&) const = default;
};

// The history of one ticket as entries joined by a line: the ticket's creation always, then its
// assignment, its resolution or its closing when the ticket says so. Nothing is fetched: a new
// version of the ticket is a new timeline.
class TicketTimeline : public QWidget {
    Q_OBJECT
  public:
    explicit TicketTimeline(const Ticket& ticket, QWidget* parent = nullptr);

    // The entries of a ticket, in the active language: one to four.
    static QList<TicketTimelineEntry> entries(const Ticket& ticket, const AppLocalizations& l10n);
    // A solution as the resolved entry shows it: past 80 characters, cut with "...".
    static QString shortened(const QString& solution);

    const QList<TicketTimelineEntry>& shown() const { return entries_; }

  private:
    QList<TicketTimelineEntry> entries_;
};
