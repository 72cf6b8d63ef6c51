/*
 * Draws the signed-in user's profile from the session and leads to the profile form and the
 * password change. Each session notice goes through describe, which turns the session into a
 * DetailDescription; the result is kept in shown_ and handed to the detail screen. The accessors
 * read back from shown_ and the screen's sheet, so they follow what was last described. The footer
 * buttons call back into the page, which asks the navigator to move.
 */
#include "features/users/presentation/profile_page.h"

#include "core/router/navigator.h"
#include "core/theme/tone_colours.h"
#include "features/auth/domain/session_source.h"
#include "features/auth/domain/user_roles.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "features/users/user_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/detail_screen.h"
#include "shared/components/detail_sheet.h"
#include "shared/navigation/app_paths.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Treats a missing text and an empty one alike, so that neither gives a blank row or a picture to
// fetch.
bool present(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

}  // namespace

ProfilePage::ProfilePage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("profilePage"));
    screen_ = new DetailScreen(
        {.notFoundText = l10n().twin(u"Utilisateur non connecté", u"User not signed in")}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen_);
    // Watched last, since the callback draws into screen_. Without a session shown_ is emptied,
    // and the screen gets that empty value.
    deps_.session->watchSession(this, [this](const std::optional<UserSession>& session) {
        shown_ = session ? std::optional(describe(*session)) : std::nullopt;
        screen_->show(shown_);
    });
}

ProfilePage::~ProfilePage() = default;

User ProfilePage::userFromSession(const UserSession& session) {
    User user;
    user.id = session.id;
    user.nom = session.nom;
    user.prenom = session.prenom;
    user.email = session.email;
    user.telephone = session.telephone;
    user.roleId = session.roleId;
    user.roleCode = session.role;
    user.regionId = session.regionId;
    if (session.structureId) {
        bool ok = false;
        // The session holds the id as text: "12" gives 12, while "12b" clears ok and leaves the
        // structure unset rather than 0.
        const int id = session.structureId->toInt(&ok, 10);
        if (ok) {
            user.structureId = id;
        }
    }
    user.matricule = session.matricule;
    user.fonction = session.fonction;
    user.avatar = session.avatar;
    user.actif = true;
    user.mfaActif = false;
    return user;
}

QColor ProfilePage::roleColour(const QString& roleCode) {
    const UserRole role = UserRole::fromValue(roleCode);
    const UserRole::Value shown =
        role == UserRole::superviseurZolt ? UserRole::superAdmin : role.value();
    return ToneColours::of(userRoles.tone(shown));
}

DetailDescription ProfilePage::describe(const UserSession& session) const {
    // The footer actions live in the description and run later, so they hold a QPointer that turns
    // null with the page. The const_cast is needed because describe is const while the actions
    // call non-const methods.
    const QPointer<ProfilePage> self(const_cast<ProfilePage*>(this));
    DetailDescription d;
    d.hero.title = session.fullName();
    d.hero.subtitle = session.email;
    // Captures copies, not the page or the session reference, because the builder can be called
    // after describe has returned.
    d.hero.leading = [user = userFromSession(session), fetch = deps_.fetchAvatar] {
        // Without a stored picture the avatar gets an empty fetch even if the page was given one,
        // so it has nothing to request.
        const bool stored = present(user.avatar);
        return new UserAvatar(user, 72, stored ? fetch : UserAvatar::ImageFetch());
    };
    d.hero.badges = {{UserL10n::userRoleLabelForCode(l10n(), session.role),
                      roleColour(session.role), UserIcons::icon(UserGlyph::shield, Qt::black)}};

    DetailSection contact{.title = QStringLiteral("Contact")};
    contact.rows = {{QStringLiteral("Email"), session.email, {}}};
    if (present(session.telephone)) {
        contact.rows.append({l10n().twin(u"Téléphone", u"Phone"), session.telephone, {}});
    }
    DetailSection information{.title = l10n().twin(u"Informations", u"Information")};
    if (present(session.fonction)) {
        information.rows.append({l10n().twin(u"Fonction", u"Position"), session.fonction, {}});
    }
    if (present(session.matricule)) {
        information.rows.append(
            {l10n().twin(u"Matricule", u"Staff number"), session.matricule, {}});
    }
    information.rows.append(
        {l10n().twin(u"Rôle", u"Role"), UserL10n::userRoleLabelForCode(l10n(), session.role), {}});
    d.sections = {contact, information};
    d.footer = {
        {QStringLiteral("editProfileButton"), l10n().twin(u"Modifier le profil", u"Edit profile"),
         UserIcons::icon(UserGlyph::edit, &ColorScheme::primary), DetailAction::Look::outlined,
         true,
         [self] {
             if (self) {
                 self->openProfileForm();
             }
         }},
        {QStringLiteral("changePasswordButton"),
         l10n().twin(u"Changer le mot de passe", u"Change password"),
         UserIcons::icon(UserGlyph::lock, &ColorScheme::primary), DetailAction::Look::outlined,
         true,
         [self] {
             if (self) {
                 self->openPasswordChange();
             }
         }},
    };
    return d;
}

// Checking shown_ first makes the button and avatar accessors below return null too once nobody is
// signed in.
DetailSheet* ProfilePage::sheet() const {
    return shown_ ? screen_->sheet() : nullptr;
}

QList<QPair<QString, QString>> ProfilePage::rows() const {
    QList<QPair<QString, QString>> rows;
    // Both branches give a list by value, a copy of the sections or an empty one, and the loop
    // keeps it alive to its end.
    for (const DetailSection& section : shown_ ? shown_->sections : QList<DetailSection>()) {
        for (const DetailRow& row : section.rows) {
            rows.append({row.label, row.value.value_or(QString())});
        }
    }
    return rows;
}

QPushButton* ProfilePage::editButton() const {
    return sheet() ? sheet()->button(QStringLiteral("editProfileButton")) : nullptr;
}

QPushButton* ProfilePage::passwordButton() const {
    return sheet() ? sheet()->button(QStringLiteral("changePasswordButton")) : nullptr;
}

UserAvatar* ProfilePage::avatar() const {
    return sheet() ? sheet()->findChild<UserAvatar*>() : nullptr;
}

void ProfilePage::openProfileForm() {
    // The session is read again at the click, so the form starts from the current account and not
    // from the one last drawn; signed out, nothing opens.
    const std::optional<UserSession> user = deps_.session->currentSession();
    if (!user || !deps_.navigator) {
        return;
    }
    deps_.navigator->push(UserPaths::profileEdit(), userFromSession(*user));
}

void ProfilePage::openPasswordChange() {
    if (deps_.navigator) {
        deps_.navigator->go(AppPaths::password());
    }
}
