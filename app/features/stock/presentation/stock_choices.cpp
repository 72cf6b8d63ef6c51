#include "features/stock/presentation/stock_choices.h"

#include "shared/components/form_body.h"
#include "shared/kit/form_model.h"

#include <QComboBox>

QList<FieldOption> StockChoices::ofMagasins(const MagasinState& state) {
    QList<FieldOption> options;
    for (const StockMagasin& m : state.magasins) {
        if (m.id) {
            options.append({m.libelle, *m.id});
        }
    }
    return options;
}

QList<FieldOption> StockChoices::ofArticles(const ArticleState& state) {
    QList<FieldOption> options;
    for (const StockArticle& a : state.articles) {
        if (a.id) {
            options.append({a.libelle, *a.id});
        }
    }
    return options;
}

void StockChoices::offer(FormBody& body, const QString& name, const QList<FieldOption>& options,
                         const QVariant& fallback) {
    const QComboBox* box = body.choice(name);
    if (!box) {
        return;
    }
    bool same = options.size() == box->count();
    for (int i = 0; same && i < box->count(); ++i) {
        same = box->itemText(i) == options.at(i).label && box->itemData(i) == options.at(i).value;
    }
    if (same) {
        return;
    }
    const QVariant chosen = body.model().value(name);
    body.setOptions(name, options, chosen.isValid() ? chosen : fallback);
}
