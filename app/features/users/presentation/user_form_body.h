#pragma once

#include "features/auth/domain/user_role.h"
#include "features/users/domain/user_payload.h"
#include "features/users/presentation/user_form_state.h"
#include "shared/components/image_picker.h"

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// What the user form sends, as typed and chosen.
struct UserFormInput {
    QString nom;
    QString prenom;
    QString email;
    QString telephone;
    QString matricule;
    QString fonction;
    std::optional<UserRole> role;
    bool sendsRole = true;  // false when the signed-in user edits their own account
    bool actif = true;
    std::optional<int> regionId;
    std::optional<int> structureId;
    std::optional<QString> motDePasse;  // creation only
    std::optional<PickedImage> photo;
};

// The body of a creation or an update. Without a picture, a JSON object with its nulls; with one,
// a multipart form of the non-null values followed by the picture in the part "avatar", always
// declared as image/jpeg.
class UserFormBody {
  public:
    // The keys in the order the server's form lists them, with null values where nothing is held.
    static QList<QPair<QString, QJsonValue>> fields(const UserFormInput& input);
    static UserPayload build(const UserFormInput& input);
};
