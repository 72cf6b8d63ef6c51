/*
 * English variant; it inherits isFrench() as false, so twin() picks English.
 */
#pragma once

#include "l10n/app_localizations.h"

class AppLocalizationsEn final : public AppLocalizations {
  public:
    QString localeName() const override { return QStringLiteral("en"); }

    static const AppLocalizationsEn& instance();
};
