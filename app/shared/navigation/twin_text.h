#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// A text declared in French with its English twin; shown in the user's language.
struct TwinText {
    QString fr;
    QString en;

    QString in(const AppLocalizations& l10n) const { return l10n.twin(fr, en.isEmpty() ? fr : en); }
    bool isEmpty() const { return fr.isEmpty(); }
    bool operator==(const TwinText&) const = default;
};
