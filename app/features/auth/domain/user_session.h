#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <type_traits>

// The signed-in user as the whole application sees it: identity, role, place in the
// organisation, tokens, MFA flags, the must-change-password flag and the named permissions.
// Immutable: changes go through copyWith.
struct UserSession {
    int id = 0;
    QString email;
    QString nom;
    QString prenom;
    QString role;  // the server's role code, such as "admin_regional"
    int roleId = 0;
    std::optional<int> regionId;
    std::optional<QString> structureId;
    std::optional<QString> telephone;
    std::optional<QString> fonction;
    std::optional<QString> matricule;
    std::optional<QString> avatar;
    QString token;  // the access token; during a pending MFA step, the MFA token
    std::optional<QString> refreshToken;
    bool mfaRequired = false;
    bool mfaVerified = false;
    bool changerMdp = false;
    QStringList permissions;

    // Replacements for copyWith: a value left empty keeps the current one.
    struct Changes {
        std::optional<QString> avatar;
        bool clearAvatar = false;  // wins over avatar
        std::optional<QString> email;
        std::optional<QString> fonction;
        std::optional<QString> matricule;
        std::optional<QString> nom;
        std::optional<QStringList> permissions;
        std::optional<QString> prenom;
        std::optional<QString> refreshToken;
        std::optional<int> regionId;
        std::optional<QString> role;
        std::optional<int> roleId;
        std::optional<QString> structureId;
        std::optional<QString> telephone;
        std::optional<QString> token;
    };
    // id, mfaRequired, mfaVerified and changerMdp are always kept.
    UserSession copyWith(const Changes& changes) const;

    // id above 0, with an e-mail and a token.
    bool isValid() const;
    // "prenom nom", without surrounding spaces.
    QString fullName() const;
    // Exactly that permission text; no role grants a permission by itself.
    bool hasPermission(const QString& code) const;
    // The permission of a feature's ability (its table, found by `permissionOf(ability)` beside
    // the ability's enumeration).
    template <typename Ability>
    requires std::is_enum_v<Ability>
    bool may(Ability ability) const {
        const QStringView code = permissionOf(ability);
        return !code.isEmpty() && hasPermission(code.toString());
    }

    // These compare the role code exactly ("super_admin" is not a national user).
    bool isAdminNational() const;
    bool isSuperviseurZolt() const;
    bool isNationalUser() const;
    bool isTechnicien() const;

    bool operator==(const UserSession&) const = default;
};
