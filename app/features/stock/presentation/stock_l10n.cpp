/*
 * Translates a movement's type code by exact comparison, so "Entree" with a capital comes back as
 * it is instead of being translated.
 */
#include "features/stock/presentation/stock_l10n.h"

#include "l10n/app_localizations.h"

QString StockL10n::stockMovementTypeLabel(const AppLocalizations& l10n, const QString& type) {
    if (type == u"entree") {
        return l10n.twin(u"Entrée", u"In");
    }
    if (type == u"sortie") {
        return l10n.twin(u"Sortie", u"Out");
    }
    if (type == u"transfert") {
        return l10n.twin(u"Transfert", u"Transfer");
    }
    if (type == u"ajustement") {
        return l10n.twin(u"Ajustement", u"Adjustment");
    }
    return type;
}
