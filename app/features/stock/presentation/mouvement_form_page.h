#pragma once

#include "features/stock/domain/stock_mouvement.h"
#include "shared/components/choice_chips.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_submit_button.h"
#include "shared/kit/form_save_ending.h"

#include <QJsonObject>
#include <QWidget>

#include <memory>
#include <optional>

class ArticleNotifier;
class ListPageHero;
class MagasinNotifier;
class MouvementNotifier;
class Navigator;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class SessionSource;
class SnackBarPresenter;

// The page that records one movement of one article: an entry, an exit, a transfer between two
// stores or an adjustment, its quantity and an optional document reference and notes. The server
// computes the stock before and after. Saving needs StockAbility::create. A recorded movement
// closes the page (the article's history shows it first); one queued for want of network closes
// it too and says so; one that fails keeps the form as typed and says why.
class MouvementFormPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<MouvementNotifier> mouvements;
        std::shared_ptr<MagasinNotifier> magasins;     // the stores of a transfer
        std::shared_ptr<ArticleNotifier> articles;     // the articles offered without one given
        std::shared_ptr<SessionSource> session;        // none: nobody may save
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: outcomes are not shown
        Navigator* navigator = nullptr;
    };

    // For the article given; without one, the page asks which.
    MouvementFormPage(Dependencies dependencies, std::optional<int> articleId,
                      QWidget* parent = nullptr);

    QString type() const;
    void chooseType(const QString& type);
    std::optional<int> articleId() const;
    std::optional<int> sourceId() const;
    // The movement the fields describe, and what a save sends (once the fields passed their
    // checks): the stores only for a transfer, the texts only when not blank.
    StockMouvement built() const;
    QJsonObject body() const;

    ListPageHero* hero() const { return hero_; }
    QList<QAbstractButton*> typeChips() const { return chips()->chips(); }
    FormField* field(const QString& name) const { return form_.model().field(name); }
    // Shown only without an article given.
    QComboBox* articleChoice() const { return form_.body()->choice(QStringLiteral("article_id")); }
    // Shown only for a transfer.
    QComboBox* sourceChoice() const {
        return form_.body()->choice(QStringLiteral("magasin_source_id"));
    }
    QComboBox* destinationChoice() const {
        return form_.body()->choice(QStringLiteral("magasin_destination_id"));
    }
    QLineEdit* quantiteEdit() const { return form_.body()->lineEdit(QStringLiteral("quantite")); }
    QLineEdit* referenceEdit() const {
        return form_.body()->lineEdit(QStringLiteral("reference_document"));
    }
    QPlainTextEdit* notesEdit() const;
    QPushButton* submitButton() const { return submit_; }
    FormModel& form() { return form_.model(); }

    QCoro::Task<bool> submit();

  Q_SIGNALS:
    // The page asked to close itself after a save (true) or a queued one (false).
    void closed(bool saved);

  private:
    void describe();
    ChoiceChips* chips() const;
    FormModel::Save saveAction();
    FormSaveEnding ending();

    Dependencies deps_;
    std::optional<int> givenArticle_;
    EntityForm<StockMouvement> form_;
    ListPageHero* hero_ = nullptr;
    FormSubmitButton* submit_ = nullptr;
};
