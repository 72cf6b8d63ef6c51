#pragma once

#include "core/providers/state_notifier.h"
#include "features/users/domain/user.h"
#include "features/users/presentation/user_actions.h"
#include "features/users/presentation/widgets/user_avatar.h"
#include "shared/components/item_list.h"
#include "shared/components/save_progress_dialog.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>

class AuthNotifier;
class Clock;
class DebouncedSearchBar;
class ListPageScaffold;
class Navigator;
class PaginationBar;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class UserFilterNotifier;
class UserNotifier;
struct AuthState;
struct UserFilterState;
struct UserState;

// The user administration screen: five users to a page with search, role and status filters, a
// table (desktop) or cards, a selection with bulk deletion, status toggles and the export of the
// whole list as PDF or CSV.
class UserListPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<UserNotifier> users;
        std::shared_ptr<UserFilterNotifier> filters;
        std::shared_ptr<AuthNotifier> auth;
        std::shared_ptr<const Clock> clock;  // today's date names the exported file
        Navigator* navigator = nullptr;
        UserAvatar::ImageFetch fetchAvatar;  // none: initials only
    };
    // Asks yes or no before a deletion.
    using Confirm = UserActions::Confirm;

    explicit UserListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~UserListPage() override;

    static QString exportFileName(const QString& format, const QDate& day);
    // Only national and regional administrators manage accounts, never their own row.
    static bool mayManageUsers(const AuthState& auth);
    static bool mayManageRow(const AuthState& auth, const User& user);

    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
    void setProgressTimings(SaveProgressTimings timings) { timings_ = timings; }

    const QList<int>& selection() const { return selection_; }
    ListPageScaffold* scaffold() const { return scaffold_; }
    DebouncedSearchBar* searchBar() const { return search_; }
    QComboBox* roleBox() const { return roleBox_; }
    QComboBox* statusBox() const { return statusBox_; }
    QToolButton* resetButton() const { return resetButton_; }
    QCheckBox* pageCheckBox() const { return pageCheck_; }
    QToolButton* newUserButton() const { return newUserButton_; }
    QToolButton* exportButton() const { return exportButton_; }
    QLabel* selectionLabel() const { return selectionLabel_; }
    PaginationBar* pagination() const { return pagination_; }
    ItemList<User>* list() const { return list_; }

    // The actions behind the buttons, for the shortcuts and the tests.
    QCoro::Task<void> bulkDelete();
    QCoro::Task<void> deleteOne(User user);
    QCoro::Task<void> toggleStatus(User user);
    QCoro::Task<bool> exportAs(QString format);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* buildActions();
    QWidget* buildFilterBar();
    QWidget* buildSelectionBar();
    ListColumn<User> column(const QString& title, int stretch,
                            std::function<QWidget*(const User&)> cell);
    QWidget* cardOf(const User& user);
    QWidget* rowCheckBox(const User& user);
    QWidget* rowActions(const User& user);
    QWidget* nameCell(const User& user);

    void render();
    void renderFilters();
    void renderSelection();
    void applySelectionColours();
    void setSelected(int id, bool selected);
    void selectPage(bool selected);
    void reload();
    void openUser(int id);
    void editUser(const User& user);
    void newUser();

    Dependencies deps_;
    Confirm confirm_;
    SaveProgressTimings timings_;
    QList<int> selection_;
    ListPageScaffold* scaffold_;
    DebouncedSearchBar* search_ = nullptr;
    QComboBox* roleBox_ = nullptr;
    QToolButton* roleClear_ = nullptr;
    QComboBox* statusBox_ = nullptr;
    QToolButton* statusClear_ = nullptr;
    QToolButton* resetButton_ = nullptr;
    QCheckBox* pageCheck_ = nullptr;
    QToolButton* newUserButton_ = nullptr;
    QToolButton* exportButton_ = nullptr;
    QWidget* selectionBar_ = nullptr;
    QLabel* selectionMark_ = nullptr;
    QLabel* selectionLabel_ = nullptr;
    QToolButton* selectionRemove_ = nullptr;
    ItemList<User>* list_ = nullptr;
    PaginationBar* pagination_ = nullptr;
    bool syncingFilters_ = false;
};
