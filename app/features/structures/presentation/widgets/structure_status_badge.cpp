/*
 * Turns the active flag into a status once, at construction, then takes wording and colour from
 * the shared status table and the frame from the shared badge style; a changed flag therefore
 * needs a new badge.
 */
#include "features/structures/presentation/widgets/structure_status_badge.h"

#include "features/structures/presentation/structure_l10n.h"
#include "features/structures/presentation/widgets/badge_style.h"
#include "l10n/app_localizations.h"

StructureStatusBadge::StructureStatusBadge(bool actif, bool compact, QWidget* parent)
    : QLabel(parent), actif_(actif) {
    const StructureStatus status = structureStatusOf(actif);
    const QColor colour = ToneColours::of(structureStatuses.tone(status));
    setObjectName(QStringLiteral("structureStatusBadge"));
    setTextFormat(Qt::PlainText);
    setText(QStringLiteral("\u25CF ") + structureStatuses.label(status));
    setStyleSheet(structureBadgeStyle("QLabel", colour, compact));
    // Maximum stops a layout from stretching the tinted box beyond its text.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}
