#include "features/interventions/presentation/widgets/intervention_type_chip.h"

#include "features/interventions/domain/intervention_l10n.h"
#include "features/interventions/presentation/intervention_colours.h"
#include "l10n/app_localizations.h"

namespace {

QString typeChipRgba(const QColor& c, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

}  // namespace

InterventionTypeChip::InterventionTypeChip(InterventionType type, bool compact, QWidget* parent)
    : QLabel(InterventionL10n::interventionTypeLabel(AppLocalizations::current(), type), parent) {
    const QColor colour = InterventionColours::ofType(type);
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3;"
                                 " border-radius: 8px; padding: %4; font-size: %5pt;"
                                 " font-weight: 600; }")
                      .arg(colour.name(), typeChipRgba(colour, 25), typeChipRgba(colour, 60))
                      .arg(compact ? QStringLiteral("2px 8px") : QStringLiteral("4px 12px"))
                      .arg(compact ? 10 : 12));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}
