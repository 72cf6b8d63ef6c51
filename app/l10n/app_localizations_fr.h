/*
 * French variant; its isFrench() makes the inherited twin() pick the French form.
 */
#pragma once

#include "l10n/app_localizations.h"

class AppLocalizationsFr final : public AppLocalizations {
  public:
    QString localeName() const override { return QStringLiteral("fr"); }
    bool isFrench() const override { return true; }

    static const AppLocalizationsFr& instance();
};
