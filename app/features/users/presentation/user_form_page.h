#pragma once

#include "features/auth/domain/user_session.h"
#include "features/users/domain/user.h"
#include "features/users/presentation/user_form_body.h"
#include "features/users/presentation/user_form_state.h"
#include "features/users/presentation/widgets/user_avatar.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_field.h"
#include "shared/components/photo_field.h"
#include "shared/components/picker_field.h"
#include "shared/components/save_progress_dialog.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class ImagePicker;
class LinkedPickers;
class ListPageHero;
class Navigator;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SessionSource;
class SnackBarPresenter;
class UserAssignmentRepository;
class UserNotifier;

// The one screen that creates an account or edits one: a picture, identity, contact, role and
// activation, professional data, region and structure and, on creation, a password, all fields of
// one form. It saves through the user state inside the save-progress dialog and closes itself once
// the save succeeded (after the session was read again, for an edit).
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
    // The role and assignment as chosen, with the lists they are chosen from.
    const UserFormState& state() const { return state_; }
    void setProgressTimings(SaveProgressTimings timings) { timings_ = timings; }

    ListPageHero* hero() const { return hero_; }
    // A field and its editor by the server's name of the field (none when the form lacks it).
    FormField* field(const QString& name) const { return form_.body()->field(name); }
    QLineEdit* lineEdit(const QString& name) const { return form_.body()->lineEdit(name); }
    QLineEdit* firstNameEdit() const { return lineEdit(QStringLiteral("prenom")); }
    QLineEdit* lastNameEdit() const { return lineEdit(QStringLiteral("nom")); }
    QLineEdit* emailEdit() const { return lineEdit(QStringLiteral("email")); }
    QLineEdit* phoneEdit() const { return lineEdit(QStringLiteral("telephone")); }
    QLineEdit* staffIdEdit() const { return lineEdit(QStringLiteral("matricule")); }
    QLineEdit* positionEdit() const { return lineEdit(QStringLiteral("fonction")); }
    FormField* firstNameField() const { return field(QStringLiteral("prenom")); }
    FormField* lastNameField() const { return field(QStringLiteral("nom")); }
    FormField* emailField() const { return field(QStringLiteral("email")); }
    PhotoField* photoField() const { return editor<PhotoField>(QStringLiteral("avatar")); }
    // None when editing oneself.
    QComboBox* roleBox() const { return form_.body()->choice(QStringLiteral("role_code")); }
    QCheckBox* activeSwitch() const { return form_.body()->toggle(QStringLiteral("actif")); }
    PickerField* regionPicker() const { return editor<PickerField>(QStringLiteral("region_id")); }
    PickerField* structurePicker() const {
        return editor<PickerField>(QStringLiteral("structure_id"));
    }
    LinkedPickers* assignment() const { return assignment_; }  // the region narrows the structures
    QLabel* activeLine() const { return activeLine_; }         // what the switch means
    QLabel* superAdminNotice() const { return superAdminNotice_; }
    // None in edition.
    QLineEdit* passwordEdit() const { return lineEdit(QStringLiteral("mot_de_passe")); }
    QLineEdit* confirmationEdit() const {
        return lineEdit(QStringLiteral("mot_de_passe_confirmation"));
    }
    QPushButton* submitButton() const { return submit_; }
    FormModel* form() { return &form_.model(); }

  Q_SIGNALS:
    // The page closes itself only after a successful save, with true.
    void closed(bool saved);

  private:
    template <typename Editor>
    Editor* editor(const QString& name) const {
        return qobject_cast<Editor*>(form_.body()->editor(name));
    }
    void describe(const std::optional<UserSession>& session);
    void setState(const UserFormState& next);
    void render();
    void showSnackBar(const QString& text, bool error);
    void finish(bool saved);

    QCoro::Task<void> loadLists();
    QCoro::Task<void> submitForm();

    Dependencies deps_;
    std::optional<User> user_;
    bool self_ = false;
    bool saving_ = false;  // one save at a time, whatever asks for it
    UserFormState state_;
    SaveProgressTimings timings_;
    EntityForm<UserFormInput> form_;  // the fields, their rules and the server's field errors
    ListPageHero* hero_ = nullptr;
    LinkedPickers* assignment_ = nullptr;
    QLabel* activeLine_ = nullptr;
    QLabel* superAdminNotice_ = nullptr;
    QPushButton* submit_ = nullptr;
};
