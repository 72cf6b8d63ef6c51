/*
 * Turns a ticket's current fields into a short list of events and shows them as rows, each with a
 * painted rail on the left and texts on the right. entries() decides which events exist and in
 * what order; the constructor calls it once and builds the rows from the result. The rows touch
 * each other, which lets the separately painted rails look like one continuous line. Nothing
 * updates the rows later, so a changed ticket needs a new timeline.
 */
#include "features/tickets/presentation/widgets/ticket_timeline.h"

#include "core/theme/app_text_styles.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kRailWidth = 40;
constexpr int kDot = 32;
constexpr int kGlyph = 16;
constexpr int kGap = 24;
constexpr int kShortened = 80;

const QString kDateFormat = QStringLiteral("dd/MM/yyyy HH:mm");

// The column left of an entry: the dot with the entry's glyph, and the line that joins it to the
// entries above and below. It stretches to the entry's height, so the lines meet.
class TimelineRail : public QWidget {
  public:
    TimelineRail(const TicketTimelineEntry& entry, bool first, bool last, QWidget* parent)
        : QWidget(parent), entry_(entry), first_(first), last_(last) {
        setFixedWidth(kRailWidth);
        setMinimumHeight(kDot);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ColorScheme& scheme = ThemeColors::of(this);
        const QColor ink = scheme.tone(entry_.tone);
        const qreal centre = width() / 2.0;
        // The dot sits at the top of the rail, not in its middle: with a width of 40 it spans x 4
        // to 36 and y 0 to 32.
        const QRectF dot(centre - kDot / 2.0, 0, kDot, kDot);
        p.setPen(QPen(scheme.outlineVariant, 2));
        if (!first_) {
            p.drawLine(QPointF(centre, 0), QPointF(centre, dot.top()));
        }
        if (!last_) {
            // Runs to the bottom of the widget. In a row 70 high it goes from y = 32 to 70, where
            // the next row's dot begins.
            p.drawLine(QPointF(centre, dot.bottom()), QPointF(centre, height()));
        }
        p.setPen(QPen(ThemeColors::withAlpha(ink, 100), 1.5));
        p.setBrush(scheme.toneFill(entry_.tone));
        // Inset by half the 1.5 pen width, so the outline stays inside the 32-pixel square and is
        // not cut at the widget's edge.
        p.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
        const QRectF glyph(centre - kGlyph / 2.0, dot.center().y() - kGlyph / 2.0, kGlyph, kGlyph);
        paintGlyph(p, glyph, ink);
    }

  private:
    // The first three marks paint a ready icon and return; closed leaves the switch for the
    // padlock drawn below. A new mark needs its own case, or it would get the padlock too.
    void paintGlyph(QPainter& p, const QRectF& box, const QColor& ink) const {
        switch (entry_.mark) {
            case TicketTimelineMark::created:
                ShellIcons::icon(ShellGlyph::addCircle, ink, kGlyph).paint(&p, box.toRect());
                return;
            case TicketTimelineMark::assigned:
                ShellIcons::icon(ShellGlyph::person, ink, kGlyph).paint(&p, box.toRect());
                return;
            case TicketTimelineMark::resolved:
                AppIcons::paint(p, AppIcon::checkCircle, box, ink);
                return;
            case TicketTimelineMark::closed:
                break;
        }
        // A padlock: the shackle over the body.
        p.save();
        p.setPen(QPen(ink, 1.6));
        p.setBrush(Qt::NoBrush);
        // For the glyph box at (12, 8) with side 16, the body spans x 15 to 25 and y 15 to 23.
        const QRectF body(box.left() + 3, box.top() + 7, box.width() - 6, box.height() - 8);
        p.drawRoundedRect(body, 2, 2);
        QPainterPath shackle;
        shackle.moveTo(body.left() + 2.5, body.top());
        shackle.lineTo(body.left() + 2.5, box.top() + 4.5);
        // The arc's rectangle is 7 high and starts 1 below the box top, so its middle is at 4.5,
        // just where the left leg ends. Starting at 180° and sweeping -180° goes over the top to
        // the right leg.
        shackle.arcTo(QRectF(body.left() + 2.5, box.top() + 1, body.width() - 5, 7), 180, -180);
        shackle.lineTo(body.right() - 2.5, body.top());
        p.drawPath(shackle);
        p.restore();
    }

    TicketTimelineEntry entry_;
    bool first_;
    bool last_;
};

QLabel* text(const QString& value, const char* style, const char* tone, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Names and solutions come from the ticket, so they are shown literally; Qt's automatic
    // detection could read some of them as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(value);
    label->setWordWrap(true);
    label->setProperty("textStyle", QLatin1String(style));
    // A null tone leaves the property unset, so the label gets no tone of its own.
    if (tone) {
        label->setProperty("tone", QLatin1String(tone));
    }
    return label;
}

}  // namespace

// The limit does not count the dots: 80 characters come back unchanged, while 81 become the first
// 80 plus "...".
QString TicketTimeline::shortened(const QString& solution) {
    if (solution.size() <= kShortened) {
        return solution;
    }
    return solution.left(kShortened) + QStringLiteral("...");
}

// The order is fixed by the code and not sorted by date. The creation entry is unconditional, so
// the list is never empty. The status has one value, so the resolved and closed entries exclude
// each other.
QList<TicketTimelineEntry> TicketTimeline::entries(const Ticket& ticket,
                                                   const AppLocalizations& l10n) {
    QList<TicketTimelineEntry> out;
    out.append({TicketTimelineMark::created, l10n.twin(u"Ticket créé", u"Ticket created"),
                l10n.twin(u"Par ", u"By ") + ticket.createurFullName(), ticket.dateCreation,
                Tone::info});
    if (ticket.technicienId) {
        // This entry carries no date, so its row has no date line.
        out.append({TicketTimelineMark::assigned,
                    l10n.twin(u"Assigné à un technicien", u"Assigned to a technician"),
                    ticket.technicienFullName(), std::nullopt, Tone::accent});
    }
    // Both are required: a resolved status without a resolution date adds no entry.
    if (ticket.statut == TicketStatus::resolu && ticket.dateResolution) {
        out.append({TicketTimelineMark::resolved, l10n.twin(u"Ticket résolu", u"Ticket resolved"),
                    ticket.solution ? shortened(*ticket.solution)
                                    : l10n.twin(u"Solution apportée", u"Solution provided"),
                    ticket.dateResolution, Tone::success});
    }
    if (ticket.statut == TicketStatus::ferme) {
        out.append({TicketTimelineMark::closed, l10n.twin(u"Ticket fermé", u"Ticket closed"),
                    l10n.twin(u"Ticket clôturé", u"Ticket closed"), ticket.dateResolution,
                    Tone::neutral});
    }
    return out;
}

TicketTimeline::TicketTimeline(const Ticket& ticket, QWidget* parent)
    : QWidget(parent), entries_(entries(ticket, AppLocalizations::current())) {
    setObjectName(QStringLiteral("ticketTimeline"));
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(text(l10n.twin(u"Historique", u"History"), "titleMedium", nullptr, this));
    auto* list = new QVBoxLayout;
    // No spacing between rows, because a gap here would break the rail's line.
    list->setSpacing(0);
    column->addLayout(list);
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const TicketTimelineEntry& entry = entries_[i];
        const bool last = i == entries_.size() - 1;
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("timelineEntry"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        // A ticket with only its creation entry is both first and last, so its rail shows the dot
        // without a line to a next one. The rail keeps its own copy of the entry.
        line->addWidget(new TimelineRail(entry, i == 0, last, row));
        auto* texts = new QVBoxLayout;
        // The gap between entries is put inside the row, below its texts. The rail stretches with
        // the row and so carries its line across the gap; the last row needs none.
        texts->setContentsMargins(0, 4, 0, last ? 0 : kGap);
        texts->setSpacing(2);
        QLabel* title = text(entry.title, "titleSmall", nullptr, row);
        title->setObjectName(QStringLiteral("entryTitle"));
        texts->addWidget(title);
        QLabel* subtitle = text(entry.subtitle, "bodySmall", "muted", row);
        subtitle->setObjectName(QStringLiteral("entrySubtitle"));
        texts->addWidget(subtitle);
        if (entry.date) {
            // Converted to the machine's local time before formatting, so the hour shown can
            // differ from the stored one.
            QLabel* date =
                text(entry.date->toLocalTime().toString(kDateFormat), "labelSmall", "muted", row);
            date->setObjectName(QStringLiteral("entryDate"));
            texts->addWidget(date);
        }
        // The texts take all the width left by the fixed 40-pixel rail, which is where their word
        // wrap applies.
        line->addLayout(texts, 1);
        list->addWidget(row);
    }
}
