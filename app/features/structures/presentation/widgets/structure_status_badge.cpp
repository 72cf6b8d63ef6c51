#include "features/structures/presentation/widgets/structure_status_badge.h"

#include "features/structures/presentation/structure_l10n.h"
#include "features/structures/presentation/widgets/badge_style.h"
#include "l10n/app_localizations.h"

StructureStatusBadge::StructureStatusBadge(bool actif, bool compact, QWidget* parent)
    : QLabel(parent), actif_(actif) {
    const QColor colour =
        QColor::fromRgba(actif ? StructureColours::kActive : StructureColours::kInactive);
    setObjectName(QStringLiteral("structureStatusBadge"));
    setTextFormat(Qt::PlainText);
    setText(QStringLiteral("\u25CF ") +
            StructureL10n::statusLabel(AppLocalizations::current(), actif));
    setStyleSheet(structureBadgeStyle("QLabel", colour, compact));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}
