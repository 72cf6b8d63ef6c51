#pragma once

#include "features/users/domain/user.h"
#include "features/users/presentation/user_actions.h"
#include "features/users/presentation/widgets/user_avatar.h"
#include "shared/components/save_progress_dialog.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AuthNotifier;
class ClampedText;
class ListPageHero;
class Navigator;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class UserDetailSection;
class UserNotifier;
class UserStatusToggle;
struct AuthState;

// One account: identity, access and assignment, with what an administrator may do to it (edit,
// activate or deactivate, delete). It reads and changes the user through the shared user state.
class UserDetailPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<UserNotifier> users;
        std::shared_ptr<AuthNotifier> auth;
        Navigator* navigator = nullptr;
        UserAvatar::ImageFetch fetchAvatar;  // none: initials only
    };
    // Asks yes or no before a deletion.
    using Confirm = UserActions::Confirm;

    enum class Body { loading, error, notFound, content };
    enum class Section { general, access, assignment };

    UserDetailPage(int userId, Dependencies dependencies, QWidget* parent = nullptr);
    ~UserDetailPage() override;

    // Only national and regional administrators edit accounts; they manage (status, deletion)
    // every account but their own.
    static bool mayEdit(const AuthState& auth);
    static bool mayManage(const AuthState& auth, const User& user);

    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
    void setProgressTimings(SaveProgressTimings timings) { timings_ = timings; }

    int userId() const { return id_; }
    Body body() const { return body_; }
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
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // What the content is drawn from; it is rebuilt only when this changes.
    struct Shown {
        User user;
        bool canEdit = false;
        bool canManage = false;
        bool desktop = false;
        bool operator==(const Shown&) const = default;
    };

    void firstFrame();
    void load();
    void render();
    void applyDeleteColour();
    void showLoading();
    void showError(const QString& message);
    void showNotFound();
    void showContent(const Shown& shown);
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
    Confirm confirm_;
    SaveProgressTimings timings_;
    Body body_ = Body::loading;
    bool loadStarted_ = false;
    bool loadQueued_ = false;
    std::optional<Shown> shown_;

    QStackedWidget* stack_;
    QWidget* loadingView_;
    QWidget* errorView_;
    QLabel* errorIcon_ = nullptr;
    ClampedText* errorText_;
    QPushButton* retryButton_;
    QWidget* notFoundView_;
    QLabel* notFoundText_;
    QScrollArea* contentView_;
    ListPageHero* hero_ = nullptr;
    UserDetailSection* general_ = nullptr;
    UserDetailSection* access_ = nullptr;
    UserDetailSection* assignment_ = nullptr;
    UserStatusToggle* statusToggle_ = nullptr;
    QLabel* mfaLine_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
