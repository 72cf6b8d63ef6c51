#pragma once

#include "features/stock/presentation/article_state.h"
#include "features/stock/presentation/magasin_state.h"
#include "shared/kit/field_spec.h"

#include <memory>

class ArticleNotifier;
class FormBody;
class MagasinNotifier;
class QWidget;

// The drop-downs of the stock forms: stores or articles, by name with their ids, loaded later
// than the form.
class StockChoices {
  public:
    static QList<FieldOption> ofMagasins(const MagasinState& state);
    static QList<FieldOption> ofArticles(const ArticleState& state);
    // Offers `options` in the form's choice `name`, rebuilt only when they changed: what was
    // chosen stays chosen, otherwise `fallback` (an edited item's own) shows when offered.
    static void offer(FormBody& body, const QString& name, const QList<FieldOption>& options,
                      const QVariant& fallback = {});
    // The stores offered in the choices `names` as the store list changes (`fallback` as in
    // offer), asked for just after `page`'s first frame; nothing without a notifier.
    static void offerMagasins(QWidget* page, FormBody& body,
                              const std::shared_ptr<MagasinNotifier>& magasins,
                              const QStringList& names, const QVariant& fallback = {});
    // The same for the articles in the choice `name`.
    static void offerArticles(QWidget* page, FormBody& body,
                              const std::shared_ptr<ArticleNotifier>& articles,
                              const QString& name);
};
