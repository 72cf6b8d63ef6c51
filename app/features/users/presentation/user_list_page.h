#pragma once

#include "features/users/domain/user.h"
#include "shared/components/list_avatars.h"
#include "shared/components/list_model.h"
#include "shared/components/list_selection.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/file_export.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class AccessPolicy;
class BulkRunner;
class Clock;
class ExportMenuButton;
class FilterBar;
class FilterChoice;
class ListContent;
class ListPageScaffold;
class Navigator;
class PaginationBar;
class QAbstractButton;
class QToolButton;
class SelectionBar;
class SessionSource;
class UserFilterNotifier;
class UserNotifier;
struct UserState;

// The user administration screen: five users to a page with search, role and status filters, a
// table (desktop) or cards, a selection with bulk deletion, status switches and the export of the
// whole list as PDF or CSV. Built from the screen kit; the list state stays the shared
// UserNotifier, which the detail and form pages also read.
class UserListPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<UserNotifier> users;
        std::shared_ptr<UserFilterNotifier> filters;
        std::shared_ptr<SessionSource> session;
        std::shared_ptr<const Clock> clock;  // today's date names the exported file
        Navigator* navigator = nullptr;
        ListAvatars::Fetch fetchAvatar;  // none: initials only
        FileExport::Save save;           // none: the temporary folder
    };

    explicit UserListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~UserListPage() override;

    // The deletion question and the save dialogs' timings (tests shorten and script them).
    ConfirmedRunner& confirmed() { return confirmed_; }
    void setProgressTimings(SaveProgressTimings timings);

    ListSelection& selection() { return selection_; }
    ListPageScaffold* scaffold() const { return scaffold_; }
    FilterBar* filterBar() const { return filterBar_; }
    FilterChoice* roleChoice() const { return role_; }
    FilterChoice* statusChoice() const { return status_; }
    QAbstractButton* newUserButton() const { return newUser_; }
    ExportMenuButton* exportButton() const { return export_; }
    SelectionBar* selectionBar() const { return selectionBar_; }
    PaginationBar* pagination() const { return pagination_; }
    ListModel<User>* model() const { return model_; }
    ListContent* content() const { return content_; }

    // The columns of the table, by position.
    enum Columns { checkColumn, nameColumn, statusColumn = 7, actionsColumn };
    // The buttons of a row's actions cell, by position (a card has the deletion alone).
    enum Action { editAction, deleteAction };

    // The actions behind the buttons, for the shortcuts and the tests.
    QCoro::Task<void> bulkDelete();
    QCoro::Task<void> deleteOne(User user);
    QCoro::Task<void> toggleStatus(User user);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* buildActions();
    void buildFilterBar();
    void buildSelectionBar();
    void buildList();
    void render();
    void renderFilters();
    void reload();
    void open(const User& user);
    void edit(const User& user);
    void newUser();
    // What the signed-in user may do here: only national and regional administrators manage
    // accounts, never their own row.
    AccessPolicy access() const;

    Dependencies deps_;
    ConfirmedRunner confirmed_;
    ListSelection selection_;
    BulkRunner* bulk_ = nullptr;
    ListPageScaffold* scaffold_ = nullptr;
    FilterBar* filterBar_ = nullptr;
    FilterChoice* role_ = nullptr;
    FilterChoice* status_ = nullptr;
    QAbstractButton* newUser_ = nullptr;
    ExportMenuButton* export_ = nullptr;
    SelectionBar* selectionBar_ = nullptr;
    PaginationBar* pagination_ = nullptr;
    ListModel<User>* model_ = nullptr;
    ListContent* content_ = nullptr;
    std::optional<bool> styledDesktop_;
};
