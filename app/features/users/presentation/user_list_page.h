#pragma once

#include "features/users/domain/user.h"
#include "shared/components/list_avatars.h"
#include "shared/components/list_screen.h"

#include <memory>

class Clock;
class Navigator;
class SessionSource;
class UserFilterNotifier;
class UserNotifier;

// The user administration screen: five users to a page with search, role and status filters, a
// table (desktop) or cards, a selection with bulk deletion, status switches and the export of the
// whole list as PDF or CSV. A list screen over the shared UserNotifier, which the detail and form
// pages also read; only national and regional administrators manage accounts, never their own.
class UserListPage : public ListScreen<User> {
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

    FilterChoice* roleChoice() const { return filterChoice(0); }
    FilterChoice* statusChoice() const { return filterChoice(1); }

    // The columns of the table, by position.
    enum Columns { checkColumn, nameColumn, statusColumn = 7, actionsColumn };
    // The buttons of a row's actions cell, by position (a card has the deletion alone).
    enum Action { editAction, deleteAction };

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool managesRow(const User& user) const;

    Dependencies deps_;
};
