#include "features/structures/presentation/structure_l10n.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/shell/shell_icons.h"

namespace {

QString lowered(const std::optional<QString>& type) {
    return type ? type->toLower() : QString();
}

}  // namespace

QIcon StructureTypeStyle::iconOf(const std::optional<QString>& type, const QColor& colour) {
    const QString t = lowered(type);
    if (t == u"dren") {
        return ShellIcons::icon(ShellGlyph::accountBalance, colour);
    }
    if (t == u"etablissement") {
        return ShellIcons::icon(ShellGlyph::school, colour);
    }
    if (t == u"service") {
        return ShellIcons::icon(ShellGlyph::store, colour);
    }
    if (t == u"direction") {
        return AppIcons::icon(AppIcon::chevronRight, colour);
    }
    return ShellIcons::icon(ShellGlyph::category, colour);
}

StructureTypeStyle StructureTypeStyle::of(const std::optional<QString>& type) {
    const QString t = lowered(type);
    QRgb rgb = 0xFF546E7A;
    if (t == u"dren") {
        rgb = 0xFF2879C0;
    } else if (t == u"etablissement") {
        rgb = 0xFF1E8E5A;
    } else if (t == u"service") {
        rgb = 0xFFE65100;
    } else if (t == u"direction") {
        rgb = 0xFF6A1B9A;
    }
    const QColor colour = QColor::fromRgba(rgb);
    return {colour, iconOf(type, colour)};
}

QString StructureL10n::typeLabel(const AppLocalizations& l10n, const std::optional<QString>& type) {
    const QString t = lowered(type);
    if (t == u"dren") {
        return QStringLiteral("DREN");
    }
    if (t == u"service") {
        return QStringLiteral("Service");
    }
    if (t == u"direction") {
        return l10n.twin(u"Direction", u"Directorate");
    }
    return l10n.twin(u"Établissement", u"Establishment");
}

QString StructureL10n::statusLabel(const AppLocalizations& l10n, bool actif) {
    return actif ? l10n.twin(u"Actif", u"Active") : l10n.twin(u"Inactif", u"Inactive");
}
