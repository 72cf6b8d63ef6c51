#pragma once

#include "features/stock/presentation/article_state.h"
#include "features/stock/presentation/magasin_state.h"
#include "shared/kit/form_model.h"
#include "shared/kit/form_save_ending.h"

#include <QJsonObject>
#include <QWidget>

#include <memory>
#include <optional>

class ArticleNotifier;
class FormField;
class ListPageHero;
class MagasinNotifier;
class MouvementNotifier;
class Navigator;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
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
    ~MouvementFormPage() override;

    QString type() const { return type_; }
    void chooseType(const QString& type);
    std::optional<int> articleId() const { return articleId_; }
    std::optional<int> sourceId() const { return sourceId_; }
    std::optional<int> destinationId() const { return destinationId_; }
    bool maySave() const { return maySave_; }
    // What a save sends (once the fields passed their checks).
    QJsonObject body() const;

    ListPageHero* hero() const { return hero_; }
    QList<QAbstractButton*> typeChips() const;
    FormField* field(const QString& name) const { return form_.field(name); }
    QComboBox* articleChoice() const;      // shown only without an article given
    QComboBox* sourceChoice() const;       // shown only for a transfer
    QComboBox* destinationChoice() const;  // shown only for a transfer
    QLineEdit* quantiteEdit() const;
    QLineEdit* referenceEdit() const;
    QPlainTextEdit* notesEdit() const;
    QPushButton* submitButton() const { return submit_; }
    FormModel& form() { return form_; }

    QCoro::Task<bool> submit();

  Q_SIGNALS:
    // The page asked to close itself after a save (true) or a queued one (false).
    void closed(bool saved);

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    FormField* addChoice(const QString& name, const QString& label, std::optional<int>* target);
    void showMagasins(const MagasinState& state);
    void showArticles(const ArticleState& state);
    void render();
    void notify(const QString& text, bool isError);
    void finish(bool saved);
    FormSaveEnding ending();
    FormModel::Save saveAction();

    Dependencies deps_;
    bool articleGiven_ = false;
    QString type_ = QStringLiteral("entree");
    std::optional<int> articleId_;
    std::optional<int> sourceId_;
    std::optional<int> destinationId_;
    FormModel form_;
    bool maySave_ = false;
    bool loadedOnce_ = false;
    QWidget* fields_ = nullptr;
    QButtonGroup* chips_ = nullptr;
    ListPageHero* hero_ = nullptr;
    QPushButton* submit_ = nullptr;
};
