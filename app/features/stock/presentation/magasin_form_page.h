#pragma once

#include "features/stock/domain/stock_magasin.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_submit_button.h"
#include "shared/kit/form_save_ending.h"

#include <QJsonObject>
#include <QWidget>

#include <memory>
#include <optional>

class ListPageHero;
class MagasinNotifier;
class Navigator;
class QLineEdit;
class QPlainTextEdit;
class SessionSource;
class SnackBarPresenter;

// The page that creates a store or edits one: its label and address. Saving needs
// StockAbility::edit to edit and StockAbility::create to create. A save the server takes closes
// the page; one queued for want of network closes it too and says so (a second press would queue
// it twice); one that fails keeps the form as typed and says why.
class MagasinFormPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<MagasinNotifier> magasins;
        std::shared_ptr<SessionSource> session;        // none: nobody may save
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: outcomes are not shown
        Navigator* navigator = nullptr;
    };

    // With a store: edits it; without: creates one.
    MagasinFormPage(Dependencies dependencies, std::optional<StockMagasin> magasin,
                    QWidget* parent = nullptr);

    bool isEditing() const { return magasin_.has_value(); }
    // What a save sends: the trimmed label, and the trimmed address only when it is not blank.
    QJsonObject body() const;

    ListPageHero* hero() const { return hero_; }
    QLineEdit* libelleEdit() const { return form_.body()->lineEdit(QStringLiteral("libelle")); }
    QPlainTextEdit* adresseEdit() const;
    FormField* libelleField() const { return form_.model().field(QStringLiteral("libelle")); }
    QPushButton* submitButton() const { return submit_; }
    FormModel& form() { return form_.model(); }

    QCoro::Task<bool> submit();

  Q_SIGNALS:
    // The page asked to close itself after a save (true) or a queued one (false).
    void closed(bool saved);

  private:
    FormModel::Save saveAction();
    FormSaveEnding ending();

    Dependencies deps_;
    std::optional<StockMagasin> magasin_;
    EntityForm<StockMagasin> form_;
    ListPageHero* hero_ = nullptr;
    FormSubmitButton* submit_ = nullptr;
};
