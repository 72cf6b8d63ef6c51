/*
 * Feeds the shared badge painter with a status's label, colour and measures; the base class does
 * the rest. The label is looked up once, at construction, in the language then current.
 */
#include "features/interventions/presentation/widgets/intervention_status_badge.h"

#include "features/interventions/domain/intervention_l10n.h"
#include "features/interventions/presentation/intervention_colours.h"
#include "l10n/app_localizations.h"

// Starts from the shared style, so whatever is not overridden here keeps the shared value. Being
// static, it can run in the constructor's initialiser list, before the base exists.
BadgeStyle InterventionStatusBadge::styleOf(bool compact) {
    BadgeStyle style = compact ? BadgeStyle::compact() : BadgeStyle::large();
    style.font.setPointSize(compact ? 10 : 12);
    style.padX = compact ? 9 : 13;
    style.padY = compact ? 3 : 5;
    style.dot = compact ? 6 : 8;
    style.gap = compact ? 4 : 6;
    style.radius = compact ? 8 : 12;
    style.minHeight = 0;
    return style;
}

InterventionStatusBadge::InterventionStatusBadge(InterventionStatus status, bool compact,
                                                 QWidget* parent)
    : BadgeView({InterventionL10n::interventionStatusLabel(AppLocalizations::current(), status),
                 InterventionColours::ofStatus(status), QIcon()},
                styleOf(compact), parent) {
    setObjectName(QStringLiteral("interventionStatusBadge"));
}
