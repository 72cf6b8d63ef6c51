#pragma once

#include "features/auth/domain/user_session.h"
#include "features/users/domain/user.h"
#include "features/users/presentation/user_form_body.h"
#include "features/users/presentation/user_form_state.h"
#include "features/users/presentation/widgets/user_avatar.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_field.h"
#include "shared/components/save_progress_dialog.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class ImagePicker;
class ListPageHero;
class Navigator;
class QLineEdit;
class QPushButton;
class SessionSource;
class SnackBarPresenter;
class UserAssignmentRepository;
class UserAssignmentSection;
class UserNotifier;
class UserPasswordSection;
class UserPhotoSection;
class UserRoleSection;

// The one screen that creates an account or edits one: identity, contact, role and activation,
// professional data, region and structure, a picture and, on creation, a password. It saves
// through the user state inside the save-progress dialog and closes itself once the save
// succeeded (after the session was read again, for an edit).
//
// The account handed in decides the mode for the page's whole life: edition with one, creation
// without.
class UserFormPage : public QWidget {
    Q_OBJECT
  public:
    // The largest picture accepted, in bytes (5 MiB).
    static constexpr qint64 kMaxPhotoBytes = 5242880;

    struct Dependencies {
        std::shared_ptr<UserNotifier> users;
        std::shared_ptr<SessionSource> session;
        std::shared_ptr<UserAssignmentRepository> assignment;
        std::shared_ptr<ImagePicker> imagePicker;
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: messages are not shown
        Navigator* navigator = nullptr;
        UserAvatar::ImageFetch fetchAvatar;  // none: the stored avatar is not shown
    };

    UserFormPage(Dependencies dependencies, std::optional<User> user, QWidget* parent = nullptr);
    ~UserFormPage() override;

    bool isEditing() const { return user_.has_value(); }
    bool isSelf() const { return self_; }
    const UserFormState& state() const { return state_; }
    void setProgressTimings(SaveProgressTimings timings) { timings_ = timings; }

    ListPageHero* hero() const { return hero_; }
    UserPhotoSection* photoSection() const { return photo_; }
    // The text fields' editors, by the server's names of their fields.
    QLineEdit* firstNameEdit() const { return form_.body()->lineEdit(QStringLiteral("prenom")); }
    QLineEdit* lastNameEdit() const { return form_.body()->lineEdit(QStringLiteral("nom")); }
    QLineEdit* emailEdit() const { return form_.body()->lineEdit(QStringLiteral("email")); }
    QLineEdit* phoneEdit() const { return form_.body()->lineEdit(QStringLiteral("telephone")); }
    QLineEdit* staffIdEdit() const { return form_.body()->lineEdit(QStringLiteral("matricule")); }
    QLineEdit* positionEdit() const { return form_.body()->lineEdit(QStringLiteral("fonction")); }
    FormField* firstNameField() const { return form_.body()->field(QStringLiteral("prenom")); }
    FormField* lastNameField() const { return form_.body()->field(QStringLiteral("nom")); }
    FormField* emailField() const { return form_.body()->field(QStringLiteral("email")); }
    UserRoleSection* roleSection() const { return role_; }  // none when editing oneself
    UserAssignmentSection* assignmentSection() const { return assignment_; }
    UserPasswordSection* passwordSection() const { return password_; }  // none in edition
    QPushButton* submitButton() const { return submit_; }
    FormModel* form() { return &form_.model(); }

  Q_SIGNALS:
    // The page closes itself only after a successful save, with true.
    void closed(bool saved);

  private:
    void describe(const std::optional<UserSession>& session);
    void setState(const UserFormState& next);
    // Edits a copy of the state (`change(UserFormState&)`) and shows it when it differs.
    template <typename Change>
    void change(Change&& edit) {
        UserFormState next = state_;
        std::forward<Change>(edit)(next);
        setState(next);
    }
    // The lists' load ended: with the lists, or failed (none).
    void listsAnswered(const std::optional<UserAssignmentOptions>& options);
    void render();
    void showSnackBar(const QString& text, bool error);
    UserFormInput input() const;
    void finish(bool saved);

    void loadRattachement();
    QCoro::Task<void> loadLists();
    QCoro::Task<void> pickAvatar();
    QCoro::Task<void> submitForm();

    Dependencies deps_;
    std::optional<User> user_;
    User given_;  // the edited account, or a blank one: the fields' first values
    bool self_ = false;
    bool saving_ = false;  // one save at a time, whatever asks for it
    UserFormState state_;
    SaveProgressTimings timings_;
    EntityForm<UserFormInput> form_;  // the fields, their rules and the server's field errors
    ListPageHero* hero_ = nullptr;
    UserPhotoSection* photo_ = nullptr;
    UserRoleSection* role_ = nullptr;
    UserAssignmentSection* assignment_ = nullptr;
    UserPasswordSection* password_ = nullptr;
    QPushButton* submit_ = nullptr;
};
