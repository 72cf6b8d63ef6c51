/*
 * Holds the single French variant, built on the first call.
 */
#include "l10n/app_localizations_fr.h"

const AppLocalizationsFr& AppLocalizationsFr::instance() {
    static const AppLocalizationsFr fr;
    return fr;
}
