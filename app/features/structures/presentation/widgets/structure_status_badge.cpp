#include "features/structures/presentation/widgets/structure_status_badge.h"

#include "features/structures/presentation/structure_l10n.h"
#include "features/structures/presentation/widgets/badge_style.h"
#include "l10n/app_localizations.h"

StructureStatusBadge::StructureStatusBadge(bool actif, bool compact, QWidget* parent)
    : QLabel(parent), actif_(actif) {
    const QColor colour =
        QColor::fromRgba(actif ? StructureColours::kActive : StructureColours::kInactive);
    setObjectName(QStringLiteral("structureStatusBadge"));
    setTextFormat(Qt::RichText);
    setText(
        QStringLiteral("<span style=\"font-size:%1px\">\u25CF</span>&nbsp;%2")
            .arg(compact ? 8 : 10)
            .arg(StructureL10n::statusLabel(AppLocalizations::current(), actif).toHtmlEscaped()));
    setStyleSheet(structureBadgeStyle("QLabel", colour, compact));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}
