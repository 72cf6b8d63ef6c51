#pragma once

#include "features/users/domain/user.h"
#include "features/users/presentation/widgets/user_avatar.h"
#include "shared/components/detail_frame.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/confirmed_runner.h"

#include <QCoroTask>

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ClampedText;
class SessionSource;
class ListPageHero;
class Navigator;
class QLabel;
class QPushButton;
class UserDetailSection;
class UserNotifier;
class UserStatusToggle;

// One account: identity, access and assignment, with what an administrator may do to it (edit,
// activate or deactivate, delete). It reads and changes the user through the shared user state;
// the kit's DetailFrame shows loading, error, not found or the content.
class UserDetailPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<UserNotifier> users;
        std::shared_ptr<SessionSource> session;
        Navigator* navigator = nullptr;
        UserAvatar::ImageFetch fetchAvatar;  // none: initials only
    };
    using Body = DetailFrame::Body;
    enum class Section { general, access, assignment };

    UserDetailPage(int userId, Dependencies dependencies, QWidget* parent = nullptr);
    ~UserDetailPage() override;

    // The deletion question and the save dialogs' timings (tests script and shorten them).
    ConfirmedRunner& confirmed() { return confirmed_; }
    void setProgressTimings(SaveProgressTimings timings) { confirmed_.setTimings(timings); }

    int userId() const { return id_; }
    Body body() const { return frame_->body(); }
    // The user on screen; none unless the content is shown.
    std::optional<User> shownUser() const;

    // Null while the part is not on screen.
    ListPageHero* hero() const;
    UserDetailSection* section(Section section) const;
    UserStatusToggle* statusToggle() const;
    QLabel* mfaLine() const;
    QPushButton* editButton() const;
    QPushButton* deleteButton() const;
    QPushButton* retryButton() const;
    ClampedText* errorText() const;
    QLabel* notFoundText() const;

  Q_SIGNALS:
    // The account is gone; the page closes right after.
    void userDeleted(int id);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // What the content is drawn from; it is rebuilt only when this changes.
    struct Shown {
        User user;
        bool canEdit = false;
        bool canManage = false;
        bool desktop = false;
        bool operator==(const Shown&) const = default;
    };

    void load();
    void render();
    QWidget* buildContent(const Shown& shown);
    QWidget* buildHero(const Shown& shown);
    QWidget* buildGeneral(const User& user);
    QWidget* buildAccess(const Shown& shown);
    QWidget* buildAssignment(const User& user);
    QWidget* buildActions(const Shown& shown);
    void edit(const User& user);
    QCoro::Task<void> toggleStatus(User user);
    QCoro::Task<void> confirmAndDelete(User user);
    void leaveAfterDeletion(int deletedId);

    int id_;
    Dependencies deps_;
    ConfirmedRunner confirmed_;
    bool loadStarted_ = false;
    std::optional<Shown> shown_;

    DetailFrame* frame_;
    ListPageHero* hero_ = nullptr;
    UserDetailSection* general_ = nullptr;
    UserDetailSection* access_ = nullptr;
    UserDetailSection* assignment_ = nullptr;
    UserStatusToggle* statusToggle_ = nullptr;
    QLabel* mfaLine_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
