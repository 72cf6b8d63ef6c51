#pragma once

#include <QString>

class AppLocalizations;

// The stock's labels in the user's language.
class StockL10n {
  public:
    // "entree", "sortie", "transfert", "ajustement" (matched exactly); any other value, the empty
    // text included, is its own label.
    static QString stockMovementTypeLabel(const AppLocalizations& l10n, const QString& type);
};
