#pragma once

#include "features/users/domain/user.h"
#include "features/users/presentation/widgets/user_avatar.h"
#include "shared/components/detail_screen.h"
#include "shared/components/save_progress_dialog.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class Navigator;
class SessionSource;
class UserDetail;
class UserNotifier;

// One account: identity, access and assignment, with what an administrator may do to it (edit,
// activate or deactivate, delete). A description on the kit's DetailScreen, over the account as
// the shared user state holds it (UserDetail).
class UserDetailPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<UserNotifier> users;
        std::shared_ptr<SessionSource> session;
        Navigator* navigator = nullptr;
        UserAvatar::ImageFetch fetchAvatar;  // none: initials only
    };

    UserDetailPage(int userId, Dependencies dependencies, QWidget* parent = nullptr);
    ~UserDetailPage() override;

    // The deletion question and the save dialogs' timings (tests script and shorten them).
    ConfirmedRunner& confirmed() { return screen_->confirmed(); }
    void setProgressTimings(SaveProgressTimings timings) { confirmed().setTimings(timings); }

    int userId() const { return id_; }
    DetailScreen* screen() const { return screen_; }

  Q_SIGNALS:
    // The account is gone (or its deletion queued); the page closes right after.
    void userDeleted(int id);

  private:
    DetailDescription describe(const User& user);
    QCoro::Task<void> toggleStatus(User user);
    QCoro::Task<void> remove(User user);
    void leave();

    int id_;
    Dependencies deps_;
    std::shared_ptr<UserDetail> detail_;
    DetailScreen* screen_;
};
