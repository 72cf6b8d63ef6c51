#pragma once

#include "features/auth/domain/user_session.h"
#include "features/users/domain/user.h"
#include "features/users/presentation/widgets/user_avatar.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <memory>

class AccountPageFrame;
class ListPageHero;
class Navigator;
class SessionSource;
class ProfilePhotoBox;
class ProfileRoleBadge;
class QPushButton;

// The signed-in user's own account at /profile, drawn from the session alone (no request of its
// own): banner with photo, name and e-mail, role badge, contact and information cards, and the ways
// to the profile form and to the password change. It redraws whenever the session changes.
class ProfilePage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<SessionSource> session;
        Navigator* navigator = nullptr;
        UserAvatar::ImageFetch fetchAvatar;  // none: the person icon
    };

    explicit ProfilePage(Dependencies dependencies, QWidget* parent = nullptr);
    ~ProfilePage() override;

    // The account the profile form edits: the session's fields, the structure id read as a whole
    // number (none when missing or not a number), active, without MFA.
    static User userFromSession(const UserSession& session);

    AccountPageFrame* frame() const { return frame_; }
    ListPageHero* hero() const;
    ProfilePhotoBox* photoBox() const;
    ProfileRoleBadge* roleBadge() const;
    QPushButton* editButton() const;
    QPushButton* passwordButton() const;
    // The rows shown, as (label, value), cards in order.
    const QList<QPair<QString, QString>>& rows() const { return rows_; }

    void openProfileForm();
    void openPasswordChange();

  private:
    void render(const std::optional<UserSession>& session);
    void build(const UserSession& session);
    QCoro::Task<void> loadPhoto(QString value);

    Dependencies deps_;
    AccountPageFrame* frame_;
    QPointer<ProfilePhotoBox> photo_;
    QPointer<ProfileRoleBadge> badge_;
    QPointer<QPushButton> editButton_;
    QPointer<QPushButton> passwordButton_;
    QList<QPair<QString, QString>> rows_;
};
