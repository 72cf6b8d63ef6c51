/*
 * Holds the single English variant, built on the first call.
 */
#include "l10n/app_localizations_en.h"

const AppLocalizationsEn& AppLocalizationsEn::instance() {
    static const AppLocalizationsEn en;
    return en;
}
