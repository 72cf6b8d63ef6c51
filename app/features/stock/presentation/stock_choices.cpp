/*
 * Turns the loaded stores or articles into drop-down options and keeps a form's choices in step
 * with them. A watcher tied to the page converts each new state and hands it to `offer`, which
 * touches the drop-down only when its content differs; the load itself is asked for after the
 * watcher is in place.
 */
#include "features/stock/presentation/stock_choices.h"

#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "shared/components/first_frame_load.h"
#include "shared/components/form_body.h"
#include "shared/kit/form_model.h"

#include <QComboBox>
#include <QPointer>

QList<FieldOption> StockChoices::ofMagasins(const MagasinState& state) {
    QList<FieldOption> options;
    for (const StockMagasin& m : state.magasins) {
        // An entry without an id has no value to offer, so it is left out.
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
    // The count is compared first, which keeps `options.at(i)` in range below; order counts too,
    // so the same entries rearranged are a change.
    bool same = options.size() == box->count();
    for (int i = 0; same && i < box->count(); ++i) {
        same = box->itemText(i) == options.at(i).label && box->itemData(i) == options.at(i).value;
    }
    if (same) {
        return;
    }
    // Read before the options are replaced. With 4 chosen and a fallback of 2, 4 is passed on;
    // with nothing chosen, 2 is.
    const QVariant chosen = body.model().value(name);
    body.setOptions(name, options, chosen.isValid() ? chosen : fallback);
}

void StockChoices::offerMagasins(QWidget* page, FormBody& body,
                                 const std::shared_ptr<MagasinNotifier>& magasins,
                                 const QStringList& names, const QVariant& fallback) {
    if (!magasins) {
        return;
    }
    // The watcher is tied to the page, not to the form, so it checks that the form still exists.
    const QPointer<FormBody> form(&body);
    magasins->watch(page, [form, names, fallback](const MagasinState& s) {
        for (const QString& name : names) {
            if (form) {
                offer(*form, name, ofMagasins(s), fallback);
            }
        }
    });
    loadAfterFirstFrame(page, [magasins] { magasins->loadMagasins(); });
}

void StockChoices::offerArticles(QWidget* page, FormBody& body,
                                 const std::shared_ptr<ArticleNotifier>& articles,
                                 const QString& name) {
    if (!articles) {
        return;
    }
    const QPointer<FormBody> form(&body);
    articles->watch(page, [form, name](const ArticleState& s) {
        if (form) {
            offer(*form, name, ofArticles(s));
        }
    });
    // The captured pointer keeps the notifier alive until the delayed load starts.
    loadAfterFirstFrame(page, [articles] { articles->loadArticles(); });
}
