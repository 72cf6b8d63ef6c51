/*
 * Checks one value at a time and answers with the message in the current language, or with an
 * empty text when it passes. Within a rule the missing value is tested before the malformed one,
 * so an empty field is reported as required and not as invalid.
 */
#include "features/users/presentation/user_form_validators.h"

namespace {

// Both texts of the length message spell out this number, so they have to change with it.
constexpr int kPasswordMinLength = 8;

}  // namespace

QString UserFormValidators::firstName(const AppLocalizations& l10n, const QString& text) {
    return text.trimmed().isEmpty() ? l10n.twin(u"Le prénom est requis", u"First name is required")
                                    : QString();
}

QString UserFormValidators::lastName(const AppLocalizations& l10n, const QString& text) {
    return text.trimmed().isEmpty() ? l10n.twin(u"Le nom est requis", u"Last name is required")
                                    : QString();
}

QString UserFormValidators::email(const AppLocalizations& l10n, const QString& text) {
    if (text.trimmed().isEmpty()) {
        return l10n.twin(u"L'email est requis", u"Email is required");
    }
    // Tests presence, not order or position: "a.b@c" passes, while "a@b" fails for want of a dot.
    if (!text.contains(u'@') || !text.contains(u'.')) {
        return l10n.twin(u"Email invalide", u"Invalid email");
    }
    return {};
}

QString UserFormValidators::role(const AppLocalizations& l10n,
                                 const std::optional<UserRole>& role) {
    return role ? QString() : l10n.twin(u"Le rôle est requis", u"Role is required");
}

QString UserFormValidators::structure(const AppLocalizations& l10n,
                                      const std::optional<UserRole>& role, bool structureShown) {
    // Without a role this passes, because the role rule already reports that gap.
    if (role && *role == UserRole::viewer && !structureShown) {
        return l10n.twin(u"La structure est obligatoire pour un agent",
                         u"A structure is required for an agent");
    }
    return {};
}

QString UserFormValidators::password(const AppLocalizations& l10n, const QString& text) {
    if (text.isEmpty()) {
        return l10n.twin(u"Le mot de passe est requis", u"Password is required");
    }
    if (text.size() < kPasswordMinLength) {
        return l10n.twin(u"Minimum 8 caractères", u"Minimum 8 characters");
    }
    return {};
}

QString UserFormValidators::confirmation(const AppLocalizations& l10n, const QString& password,
                                         const QString& confirmation) {
    // Two empty texts match; the password rule is the one that reports the missing password.
    return confirmation == password
               ? QString()
               : l10n.twin(u"Les mots de passe ne correspondent pas", u"Passwords do not match");
}
