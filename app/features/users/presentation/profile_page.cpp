#include "features/users/presentation/profile_page.h"
#include "features/users/user_paths.h"
#include "shared/navigation/app_paths.h"

#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/widgets/account_page_frame.h"
#include "features/users/presentation/widgets/profile_photo_box.h"
#include "features/users/presentation/widgets/profile_role_badge.h"
#include "features/users/presentation/widgets/user_detail_section.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "l10n/app_localizations.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/theme_colors.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct InfoRow {
    UserGlyph glyph;
    QString label;
    QString value;
};

bool present(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

QWidget* infoCard(const QString& title, const QList<InfoRow>& rows) {
    auto* card = new UserDetailSection(title, UserDetailSection::Title::inside);
    card->setObjectName(QStringLiteral("profileCard"));
    const QColor tint = ThemeColors::island().onSurfaceVariant;
    for (const InfoRow& row : rows) {
        card->addRow(QStringLiteral("profileRow"), UserIcons::icon(row.glyph, tint), row.label,
                     row.value);
    }
    return card;
}

QPushButton* outlinedButton(const QString& text, UserGlyph glyph) {
    auto* button = new QPushButton(text);
    button->setProperty("variant", "outlined");
    // On the page, beside the button's text: the glyph follows the scheme like the text does.
    button->setIcon(UserIcons::icon(glyph, &ColorScheme::primary));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace

ProfilePage::ProfilePage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("profilePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new AccountPageFrame(this);
    layout->addWidget(frame_);
    deps_.session->watchSession(this, [this](const std::optional<UserSession>& s) { render(s); });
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

void ProfilePage::render(const std::optional<UserSession>& session) {
    if (!session) {
        rows_.clear();
    }
    if (frame_->takeSession(session)) {
        build(*session);
    }
}

void ProfilePage::build(const UserSession& session) {
    const AccountPageFrame::Column column =
        AccountPageFrame::makeColumn(QStringLiteral("profileColumn"), session.fullName(), 4, 16);
    column.hero->setSubtitle(session.email);
    auto* photo = new ProfilePhotoBox;
    column.hero->setLeading(photo);
    photo_ = photo;
    QVBoxLayout* layout = column.body;

    auto* badge = new ProfileRoleBadge(session.role, column.widget);
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    badge_ = badge;

    rows_.clear();
    QList<InfoRow> contact{{UserGlyph::mail, QStringLiteral("Email"), session.email}};
    if (present(session.telephone)) {
        contact.append({UserGlyph::phone, l10n().twin(u"Téléphone", u"Phone"), *session.telephone});
    }
    QList<InfoRow> information;
    if (present(session.fonction)) {
        information.append(
            {UserGlyph::work, l10n().twin(u"Fonction", u"Position"), *session.fonction});
    }
    if (present(session.matricule)) {
        information.append(
            {UserGlyph::badge, l10n().twin(u"Matricule", u"Staff number"), *session.matricule});
    }
    information.append({UserGlyph::shield, l10n().twin(u"Rôle", u"Role"),
                        UserL10n::userRoleLabelForCode(l10n(), session.role)});
    for (const QList<InfoRow>* rows : {&contact, &information}) {
        for (const InfoRow& row : *rows) {
            rows_.append({row.label, row.value});
        }
    }
    layout->addWidget(infoCard(QStringLiteral("Contact"), contact));
    layout->addWidget(infoCard(l10n().twin(u"Informations", u"Information"), information));

    auto* edit =
        outlinedButton(l10n().twin(u"Modifier le profil", u"Edit profile"), UserGlyph::edit);
    edit->setObjectName(QStringLiteral("editProfileButton"));
    connect(edit, &QPushButton::clicked, this, &ProfilePage::openProfileForm);
    layout->addWidget(edit);
    editButton_ = edit;
    auto* password = outlinedButton(l10n().twin(u"Changer le mot de passe", u"Change password"),
                                    UserGlyph::lock);
    password->setObjectName(QStringLiteral("changePasswordButton"));
    connect(password, &QPushButton::clicked, this, &ProfilePage::openPasswordChange);
    layout->addWidget(password);
    passwordButton_ = password;

    frame_->setColumn(column);

    if (present(session.avatar) && deps_.fetchAvatar) {
        loadPhoto(*session.avatar);
    } else {
        photo->setPhoto(QPixmap());
    }
}

QCoro::Task<void> ProfilePage::loadPhoto(QString value) {
    const QPointer<ProfilePhotoBox> box = photo_;
    const UserAvatar::ImageFetch fetch = deps_.fetchAvatar;
    box->setLoading();
    const QPixmap photo = co_await fetch(std::move(value));
    // The box goes with the page, or with a newer drawing of it.
    if (!box) {
        co_return;
    }
    box->setPhoto(photo);
}

void ProfilePage::openProfileForm() {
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

ListPageHero* ProfilePage::hero() const {
    return frame_->hero();
}

ProfilePhotoBox* ProfilePage::photoBox() const {
    return photo_;
}

ProfileRoleBadge* ProfilePage::roleBadge() const {
    return badge_;
}

QPushButton* ProfilePage::editButton() const {
    return editButton_;
}

QPushButton* ProfilePage::passwordButton() const {
    return passwordButton_;
}
