#pragma once

#include "features/auth/domain/user_session.h"
#include "features/users/domain/user.h"
#include "features/users/presentation/widgets/user_avatar.h"
#include "shared/kit/detail_description.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <memory>
#include <optional>

class DetailScreen;
class DetailSheet;
class Navigator;
class QPushButton;
class SessionSource;

// The signed-in user's own account at /profile, drawn from the session alone (no request of its
// own): the picture, name, e-mail and role, the contact and information sections, and the ways
// to the profile form and to the password change. It is described again whenever the session
// changes; nobody signed in shows the notice.
class ProfilePage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<SessionSource> session;
        Navigator* navigator = nullptr;
        UserAvatar::ImageFetch fetchAvatar;  // none: the initials
    };

    explicit ProfilePage(Dependencies dependencies, QWidget* parent = nullptr);
    ~ProfilePage() override;

    // The account the profile form edits: the session's fields, the structure id read as a whole
    // number (none when missing or not a number), active, without MFA.
    static User userFromSession(const UserSession& session);
    // The role's colour on the profile: the supervisor shares the national administrators' tone
    // here, where the user list shows its own.
    static QColor roleColour(const QString& roleCode);

    DetailScreen* screen() const { return screen_; }
    DetailSheet* sheet() const;  // the account's, none while nobody is signed in
    // The rows shown, as (label, value), sections in order.
    QList<QPair<QString, QString>> rows() const;
    QPushButton* editButton() const;
    QPushButton* passwordButton() const;
    UserAvatar* avatar() const;

    void openProfileForm();
    void openPasswordChange();

  private:
    DetailDescription describe(const UserSession& session) const;

    Dependencies deps_;
    DetailScreen* screen_;
    std::optional<DetailDescription> shown_;
};
