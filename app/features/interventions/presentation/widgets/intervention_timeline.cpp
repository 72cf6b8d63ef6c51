/*
 * Turns an intervention into three step records and paints them from top to bottom. The records
 * are made once, at construction, so their texts and flags stay as they were then, while the
 * colours are fetched at each paint. Status drives the flags; the recorded date, times and
 * duration drive the texts. Painting reads the records alone and never looks at the intervention
 * again.
 */
#include "features/interventions/presentation/widgets/intervention_timeline.h"

#include "core/theme/app_text_styles.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"
#include "shared/navigation/shell_glyph.h"
#include "shared/shell/shell_icons.h"

#include <QPainter>

namespace {

constexpr int kCircle = 28;
constexpr int kStep = 72;  // from one step's top to the next

ShellGlyph glyphOf(InterventionTimelineStep::Glyph glyph) {
    switch (glyph) {
        case InterventionTimelineStep::Glyph::calendar:
            return ShellGlyph::calendarMonth;
        case InterventionTimelineStep::Glyph::play:
            return ShellGlyph::engineering;
        case InterventionTimelineStep::Glyph::done:
            // Leaves the switch for the return below, which also gives the function a result on
            // every path.
            break;
    }
    return ShellGlyph::assessment;
}

}  // namespace

QList<InterventionTimelineStep> InterventionTimeline::steps(const AppLocalizations& l10n,
                                                            const Intervention& i) {
    const InterventionStatus s = i.statut;
    // True for a cancelled intervention too, so its middle step shows as reached and completed.
    const bool started = s != InterventionStatus::planifiee;
    InterventionTimelineStep planned;
    planned.title = l10n.twin(u"Planifiée", u"Planned");
    planned.glyph = InterventionTimelineStep::Glyph::calendar;
    planned.subtitle = i.dateIntervention
                           ? l10n.twin(u"Prévue le ", u"Scheduled on ") +
                                 i.dateIntervention->date().toString(QStringLiteral("dd/MM/yyyy"))
                           : l10n.twin(u"Date non définie", u"Date not set");
    planned.isReached = true;
    // Planning counts as done whatever the status, so the line below the first circle always has
    // the completed colour.
    planned.isCompleted = true;
    planned.isCurrent = s == InterventionStatus::planifiee;

    InterventionTimelineStep running;
    running.title = l10n.twin(u"En cours", u"In progress");
    running.glyph = InterventionTimelineStep::Glyph::play;
    running.subtitle = i.heureDebut ? l10n.twin(u"Démarrée à ", u"Started at ") + *i.heureDebut
                                    : l10n.twin(u"Pas encore démarrée", u"Not started yet");
    running.isReached = started;
    running.isCompleted = started;
    running.isCurrent = s == InterventionStatus::enCours;

    InterventionTimelineStep finished;
    finished.title = l10n.twin(u"Terminée", u"Completed");
    finished.glyph = InterventionTimelineStep::Glyph::done;
    finished.subtitle = i.heureFin ? l10n.twin(u"Terminée à ", u"Completed at ") + *i.heureFin
                                   : l10n.twin(u"Pas encore terminée", u"Not completed yet");
    // A cancelled intervention gets an emphasised last title here, but its circle stays neutral
    // because the two flags below are false.
    finished.isReached = s == InterventionStatus::terminee || s == InterventionStatus::annulee;
    finished.isCompleted = s == InterventionStatus::terminee;
    finished.isCurrent = s == InterventionStatus::terminee;
    // Depends on the duration alone, not on the status; without one the step has no third text
    // row.
    if (i.dureeMinutes) {
        finished.detail = l10n.twin(u"Durée : ", u"Duration: ") + i.dureeFormatted();
    }
    return {planned, running, finished};
}

InterventionTimeline::InterventionTimeline(Intervention intervention, QWidget* parent)
    : QWidget(parent), steps_(steps(AppLocalizations::current(), intervention)) {}

QSize InterventionTimeline::sizeHint() const {
    // Two steps of 72 plus 56 for the last one make 200. The last step's texts end 54 pixels below
    // its top, so the 56 leaves room for the detail row.
    return {320, kStep * static_cast<int>(steps_.size() - 1) + 56};
}

void InterventionTimeline::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = ThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 0; n < steps_.size(); ++n) {
        const InterventionTimelineStep& step = steps_[n];
        const int top = n * kStep;
        const QRectF circle(0, top, kCircle, kCircle);
        // The line belongs to the step above it and takes that step's colour; the last step has
        // none. For the second step it runs from y = 100 to 144, where the third circle begins.
        if (n + 1 < steps_.size()) {
            p.setPen(Qt::NoPen);
            p.setBrush(step.isCompleted ? scheme.primaryContainer : scheme.surfaceContainerHighest);
            p.drawRect(QRectF(kCircle / 2.0 - 1, top + kCircle, 2, kStep - kCircle));
        }
        QColor fill = scheme.surfaceContainerHighest;
        QColor ink = scheme.outline;
        // Current has to be tested before completed: a current step is also marked completed, and
        // the other order would hide the highlight.
        if (step.isCurrent) {
            fill = scheme.primary;
            ink = scheme.onPrimary;
        } else if (step.isCompleted) {
            fill = scheme.primaryContainer;
            ink = scheme.onPrimaryContainer;
        }
        p.setPen(step.isCurrent ? QPen(scheme.primary, 2) : Qt::NoPen);
        p.setBrush(fill);
        // A pen 2 wide reaches 1 pixel outside the shape, so the inset keeps the ring within the
        // 28-pixel square.
        p.drawEllipse(circle.adjusted(1, 1, -1, -1));
        ShellIcons::paint(p, glyphOf(step.glyph), circle.adjusted(6, 6, -6, -6), ink);
        const int x = kCircle + 12;
        QFont title = AppTextStyles::bodyMedium.font();
        title.setWeight(step.isReached ? QFont::DemiBold : QFont::Normal);
        p.setFont(title);
        p.setPen(step.isReached ? scheme.onSurface : scheme.outline);
        // Text rows are stacked from the step's top: title 0 to 20, subtitle 20 to 38, detail 38
        // to 54. Taller rows must still fit in kStep.
        p.drawText(QRect(x, top, width() - x, 20), Qt::AlignLeft | Qt::AlignVCenter, step.title);
        p.setFont(AppTextStyles::bodySmall.font());
        p.setPen(scheme.onSurfaceVariant);
        p.drawText(QRect(x, top + 20, width() - x, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   step.subtitle);
        if (step.detail) {
            QFont detail = AppTextStyles::labelSmall.font();
            detail.setWeight(QFont::Medium);
            p.setFont(detail);
            p.setPen(scheme.primary);
            p.drawText(QRect(x, top + 38, width() - x, 16), Qt::AlignLeft | Qt::AlignVCenter,
                       *step.detail);
        }
    }
}
