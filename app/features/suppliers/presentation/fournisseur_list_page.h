#pragma once

#include "features/auth/domain/user_session.h"
#include "features/suppliers/domain/fournisseur.h"
#include "features/suppliers/domain/supplier_abilities.h"
#include "features/suppliers/presentation/fournisseur_form_dialog.h"
#include "features/suppliers/presentation/fournisseurs_notifier.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/list_model.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class FilterBar;
class FilterChoice;
class ListContent;
class ListPageScaffold;
class Navigator;
class PremiumEmptyState;
class QPushButton;
class SessionSource;
class SnackBarPresenter;

// The supplier directory, outside the shell: the hero with the counts and "Ajouter un
// fournisseur", the search (sent to the server) and the status filter (applied here, on the
// whole directory), the list as a table (columns by the width the table has) or as cards below
// 900 pixels, the form dialog and the deletion (one at a time).
class FournisseurListPage : public QWidget {
    Q_OBJECT
  public:
    using OpenForm = std::function<QCoro::Task<FournisseurFormEnding>(
        QWidget* parent, std::shared_ptr<FournisseursNotifier> fournisseurs,
        std::optional<Fournisseur> fournisseur)>;
    struct Dependencies {
        std::shared_ptr<FournisseursNotifier> fournisseurs;
        std::shared_ptr<SessionSource> session;  // may be absent: nothing allowed
        Navigator* navigator = nullptr;
    };
    enum class Column { name, contact, phone, email, linked, status, actions };

    explicit FournisseurListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~FournisseurListPage() override;

    // Seams: the form and the confirmation.
    void setOpenForm(OpenForm open) { openForm_ = std::move(open); }
    void setConfirm(ConfirmSeam confirm) { confirm_ = std::move(confirm); }

    // The table's columns for its width: contact from 900 pixels, phone from 1040, e-mail from
    // 1240; actions only for someone who may edit or delete.
    static QList<Column> columnsFor(int tableWidth, bool withActions);
    // The suppliers whose flag equals the filter, in the loaded order; all without a filter.
    static QList<Fournisseur> visible(const QList<Fournisseur>& all, std::optional<bool> actif);
    static ConfirmQuestion deleteQuestion(const Fournisseur& fournisseur);

    ListPageScaffold* scaffold() const { return scaffold_; }
    FilterBar* filterBar() const { return filterBar_; }
    FilterChoice* statusChoice() const { return statusChoice_; }
    ListContent* content() const { return content_; }
    ListModel<Fournisseur>* model() const { return model_; }
    QPushButton* addButton() const { return addButton_; }
    PremiumEmptyState* emptyState() const { return empty_; }
    std::optional<bool> actifFilter() const { return actifFilter_; }
    std::optional<int> deletingId() const { return deletingId_; }
    QList<Column> shownColumns() const { return columns_; }

    void openForm(std::optional<Fournisseur> fournisseur);
    void confirmDelete(const Fournisseur& fournisseur);
    void setActifFilter(std::optional<bool> actif);
    void resetFilters();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildHero();
    QWidget* buildFilters();
    void buildList();
    void applyColumns(bool force);
    void render();
    void applyRights();
    void reload();
    void goBack();
    void notice(const QString& text, bool error);
    QCoro::Task<void> runForm(std::optional<Fournisseur> fournisseur);
    QCoro::Task<void> runDelete(Fournisseur fournisseur);
    bool can(SupplierAbility ability) const;

    Dependencies deps_;
    OpenForm openForm_;
    ConfirmSeam confirm_;
    ListPageScaffold* scaffold_ = nullptr;
    FilterBar* filterBar_ = nullptr;
    FilterChoice* statusChoice_ = nullptr;
    ListContent* content_ = nullptr;
    ListModel<Fournisseur>* model_ = nullptr;
    QPushButton* addButton_ = nullptr;
    PremiumEmptyState* empty_ = nullptr;
    SnackBarPresenter* snackBar_ = nullptr;
    std::optional<UserSession> session_;
    std::optional<bool> actifFilter_;
    std::optional<int> deletingId_;
    QList<Column> columns_;
    QString columnsKey_;
};
