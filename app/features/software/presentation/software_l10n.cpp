/*
 * Gives a software category its label in the current language and its fixed colour, each through a
 * switch over the enum with one case per category. Neither function keeps any state, and a new
 * category needs a case in both.
 */
#include "features/software/presentation/software_l10n.h"

#include "l10n/app_localizations.h"

QString SoftwareL10n::softwareCategoryLabel(const AppLocalizations& l10n,
                                            SoftwareCategory category) {
    switch (category) {
        case SoftwareCategory::korvane:
            // A name, so it is the same in both languages and does not go through twin().
            return QStringLiteral("KORVANE");
        case SoftwareCategory::systeme:
            return l10n.twin(u"Système & utilitaires", u"System & utilities");
        case SoftwareCategory::reseaux:
            return l10n.twin(u"Réseau & connectivité", u"Network & connectivity");
        case SoftwareCategory::securite:
            return l10n.twin(u"Sécurité", u"Security");
        case SoftwareCategory::bureautique:
            return l10n.twin(u"Bureautique", u"Office & productivity");
        case SoftwareCategory::developpement:
            return l10n.twin(u"Développement & IT", u"Development & IT");
        case SoftwareCategory::maintenance:
            return l10n.twin(u"Maintenance & diagnostic", u"Maintenance & diagnostics");
    }
    // Reached only by a value outside the cases above, which gets an empty label.
    return QString();
}

QColor SoftwareL10n::categoryColour(SoftwareCategory category) {
    switch (category) {
        case SoftwareCategory::korvane:
            return QColor(0x1E, 0x8E, 0x5A);
        case SoftwareCategory::systeme:
            return QColor(0x28, 0x79, 0xC0);
        case SoftwareCategory::reseaux:
            return QColor(0x00, 0x83, 0x8F);
        case SoftwareCategory::securite:
            return QColor(0xC6, 0x28, 0x28);
        case SoftwareCategory::bureautique:
            return QColor(0x6A, 0x1B, 0x9A);
        case SoftwareCategory::developpement:
            return QColor(0xE6, 0x51, 0x00);
        case SoftwareCategory::maintenance:
            return QColor(0x54, 0x6E, 0x7A);
    }
    // The same blue as systeme, so a value without a case still gets a valid colour.
    return QColor(0x28, 0x79, 0xC0);
}
