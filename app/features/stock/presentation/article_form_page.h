#pragma once

#include "features/stock/domain/stock_article.h"
#include "shared/components/entity_form.h"
#include "shared/kit/form_save_ending.h"

#include <QJsonObject>
#include <QWidget>

#include <memory>
#include <optional>

class ArticleNotifier;
class FormSubmitButton;
class ListPageHero;
class QPushButton;
class MagasinNotifier;
class Navigator;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class SessionSource;
class SnackBarPresenter;

// The page that creates an article or edits one: label, reference, category, quantities, price,
// location, description and store. Saving needs StockAbility::edit to edit and
// StockAbility::create to create. A number that does not read (a comma, letters) is refused under
// its field: it never replaces a stock, a threshold or a price with nothing. A save the server
// takes closes the page; one queued for want of network closes it too and says so; one that fails
// keeps the form as typed and says why.
class ArticleFormPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<ArticleNotifier> articles;
        std::shared_ptr<MagasinNotifier> magasins;     // the stores offered
        std::shared_ptr<SessionSource> session;        // none: nobody may save
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: outcomes are not shown
        Navigator* navigator = nullptr;
    };

    // With an article: edits it; without: creates one.
    ArticleFormPage(Dependencies dependencies, std::optional<StockArticle> article,
                    QWidget* parent = nullptr);

    bool isEditing() const { return article_.has_value(); }
    // The article the fields describe, on what an edit keeps (its id, its store when none of
    // those offered is chosen).
    StockArticle built() const;
    // What a save sends (once the fields passed their checks): the trimmed texts that are not
    // blank, the quantity (0 when blank) and the minimum and price when typed.
    QJsonObject body() const;

    ListPageHero* hero() const { return hero_; }
    QLineEdit* edit(const QString& name) const;  // "libelle", "reference", "categorie",
                                                 // "quantite_actuelle", "quantite_minimale",
                                                 // "prix_unitaire", "emplacement"
    QPlainTextEdit* descriptionEdit() const;
    QComboBox* magasinChoice() const;
    FormField* field(const QString& name) const { return form_.model().field(name); }
    QPushButton* submitButton() const;
    FormModel& form() { return form_.model(); }

    QCoro::Task<bool> submit();

  Q_SIGNALS:
    // The page asked to close itself after a save (true) or a queued one (false).
    void closed(bool saved);

  private:
    void describe();
    FormModel::Save saveAction();
    FormSaveEnding ending();

    Dependencies deps_;
    std::optional<StockArticle> article_;
    EntityForm<StockArticle> form_;
    ListPageHero* hero_ = nullptr;
    FormSubmitButton* submit_ = nullptr;
};
