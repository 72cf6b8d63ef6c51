#pragma once

#include "features/auth/domain/user_session.h"
#include "features/users/domain/user.h"
#include "features/users/presentation/user_form_body.h"
#include "features/users/presentation/user_form_state.h"
#include "features/users/presentation/widgets/user_avatar.h"
#include "shared/components/entity_form.h"
#include "shared/components/linked_pickers.h"

#include <QList>

#include <memory>
#include <optional>

class ImagePicker;
class QLabel;

// The user form's fields in their order: the picture, identity, contact, role and activation (not
// on one's own account), professional data, the assignment and, on creation, the password. Rules
// run on submit only; those of the role and the structure read the form's state.
class UserFormFields {
  public:
    struct Context {
        const std::optional<User>& user;  // none: creation
        bool self = false;
        const std::optional<UserSession>& session;
        std::shared_ptr<ImagePicker> imagePicker;
        UserAvatar::ImageFetch fetchAvatar;
        qint64 maxPhotoBytes = 0;
        const UserFormState* state = nullptr;  // outlives the form
        LinkedPickers* assignment = nullptr;   // the region and structure pickers
    };
    // The notes among the fields the page keeps up to date (the first none on one's own account).
    struct Notes {
        QLabel* activeLine = nullptr;
        QLabel* superAdminNotice = nullptr;
    };

    static Notes describe(EntityForm<UserFormInput>& form, const Context& context);
    // What the fields show first: the account's data (none in creation), the state's role and
    // activation.
    static UserFormInput shown(const std::optional<User>& user, const UserFormState& state);
    // The values to send: the form's, over what it does not show (a role not offered, lists that
    // did not load) as the state holds it; on one's own account no role, and the activation held.
    static UserFormInput read(EntityForm<UserFormInput>& form, const UserFormState& state,
                              bool self);
    // The texts of the region and structure pickers.
    static LinkedPickers::Texts assignmentTexts();
    // The pickers as the state has them: the lists loading, failed, or shown with the choices.
    static void showAssignment(LinkedPickers& pickers, const UserFormState& state);
};
