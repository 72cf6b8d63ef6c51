#include "features/users/presentation/user_detail_page.h"
#include "features/users/user_paths.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "core/theme/app_text_styles.h"
#include "features/auth/domain/session_source.h"
#include "features/users/domain/user_access.h"
#include "features/users/presentation/user_actions.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/user_notifier.h"
#include "features/users/presentation/widgets/user_detail_section.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "features/users/presentation/widgets/user_role_badge.h"
#include "features/users/presentation/widgets/user_status_toggle.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/detail_frame.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/styled_label.h"
#include "shared/components/theme_colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr QRgb kMfaGreen = 0xFF1E8E5A;

QIcon islandIcon(UserGlyph glyph) {
    return UserIcons::icon(glyph, ThemeColors::island().primary);
}

}  // namespace

UserDetailPage::UserDetailPage(int userId, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), id_(userId), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("userDetailPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new DetailFrame(l10n().twin(u"Utilisateur introuvable", u"User not found"), this);
    frame_->setOnLoad([this] { load(); });
    frame_->contentArea()->setObjectName(QStringLiteral("userDetailContent"));
    layout->addWidget(frame_);

    deps_.users->listen(this, [this](const UserState&) { render(); });
    deps_.session->listenSession(this, [this](const std::optional<UserSession>&) { render(); });
    render();
}

UserDetailPage::~UserDetailPage() = default;

std::optional<User> UserDetailPage::shownUser() const {
    if (body() != Body::content || !shown_) {
        return std::nullopt;
    }
    return shown_->user;
}

ListPageHero* UserDetailPage::hero() const {
    return body() == Body::content ? hero_ : nullptr;
}

UserDetailSection* UserDetailPage::section(Section which) const {
    if (body() != Body::content) {
        return nullptr;
    }
    switch (which) {
        case Section::general:
            return general_;
        case Section::access:
            return access_;
        case Section::assignment:
            return assignment_;
    }
    return nullptr;
}

UserStatusToggle* UserDetailPage::statusToggle() const {
    return body() == Body::content ? statusToggle_ : nullptr;
}

QLabel* UserDetailPage::mfaLine() const {
    return body() == Body::content ? mfaLine_ : nullptr;
}

QPushButton* UserDetailPage::editButton() const {
    return body() == Body::content ? editButton_ : nullptr;
}

QPushButton* UserDetailPage::deleteButton() const {
    return body() == Body::content ? deleteButton_ : nullptr;
}

QPushButton* UserDetailPage::retryButton() const {
    return body() == Body::error ? frame_->retryButton() : nullptr;
}

ClampedText* UserDetailPage::errorText() const {
    return body() == Body::error ? frame_->errorText() : nullptr;
}

QLabel* UserDetailPage::notFoundText() const {
    return body() == Body::notFound ? frame_->notFoundLabel() : nullptr;
}

void UserDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    render();
}

void UserDetailPage::load() {
    loadStarted_ = true;
    deps_.users->loadUserById(id_);
}

void UserDetailPage::render() {
    const UserState& state = deps_.users->state();
    // Only this page's account is ever shown: the shared state may still hold the account another
    // screen opened, and its buttons would act on that one.
    std::optional<User> user;
    if (state.selectedUser && state.selectedUser->id == id_) {
        user = state.selectedUser;
    }
    DetailView view;
    view.started = loadStarted_;
    view.isLoading = state.isLoading;
    if (state.error) {
        view.error = failureMessage(l10n(), *state.error);
    }
    view.hasItem = user.has_value();
    if (user && !state.isLoading) {
        // Only national and regional administrators edit accounts; they manage (status,
        // deletion) every account but their own.
        const AccessPolicy access(deps_.session->currentSession());
        const Shown shown{*user, access.can(manageUsers), access.can(manageAccount, *user),
                          ListPageScaffold::isDesktopOf(this)};
        // Built again only when what it shows changed.
        if (shown_ != shown) {
            shown_ = shown;
            hero_ = nullptr;
            general_ = access_ = assignment_ = nullptr;
            statusToggle_ = nullptr;
            mfaLine_ = nullptr;
            editButton_ = deleteButton_ = nullptr;
            frame_->setContent(buildContent(shown));
        }
    }
    frame_->render(view);
}

QWidget* UserDetailPage::buildContent(const Shown& shown) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The design's margins around the banner, less the room the banner keeps for its shadow.
    const QMargins design = shown.desktop ? QMargins(32, 24, 32, 20) : QMargins(16, 16, 16, 16);
    auto* heroHolder = new QWidget(content);
    auto* heroLayout = new QVBoxLayout(heroHolder);
    heroLayout->setContentsMargins(design - ListPageHero::kShadowMargins);
    heroLayout->addWidget(buildHero(shown));
    column->addWidget(heroHolder);

    auto* body = new QVBoxLayout;
    const int side = shown.desktop ? 32 : 16;
    body->setContentsMargins(side, 4, side, 24);
    body->setSpacing(20);
    body->addWidget(buildGeneral(shown.user));
    body->addWidget(buildAccess(shown));
    if (QWidget* assignment = buildAssignment(shown.user)) {
        body->addWidget(assignment);
    }
    body->addWidget(buildActions(shown));
    column->addLayout(body);
    column->addStretch(1);
    return content;
}

QWidget* UserDetailPage::buildHero(const Shown& shown) {
    const User& user = shown.user;
    hero_ = new ListPageHero(user.fullName());
    hero_->setSubtitle(user.email);
    hero_->setDesktop(shown.desktop);

    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("userDetailAvatarBox"));
    const int side = shown.desktop ? 56 : 44;
    box->setFixedSize(side, side);
    box->setStyleSheet(QStringLiteral("QFrame#userDetailAvatarBox { background-color: white;"
                                      " border: none; border-radius: %1px; }")
                           .arg(shown.desktop ? 16 : 12));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(new UserAvatar(user, shown.desktop ? 44 : 32, deps_.fetchAvatar, box), 0,
                         Qt::AlignCenter);
    hero_->setLeading(box);

    hero_->setStats({ListPageHeroStat{UserIcons::icon(UserGlyph::toggle, Qt::white),
                                      l10n().twin(u"Statut", u"Status"),
                                      UserL10n::userActiveStatusLabel(l10n(), user.actif)}});
    return hero_;
}

QWidget* UserDetailPage::buildGeneral(const User& user) {
    general_ =
        new UserDetailSection(l10n().twin(u"Informations générales", u"General information"));
    general_->setObjectName(QStringLiteral("generalSection"));
    general_->addRow(QStringLiteral("email"), islandIcon(UserGlyph::mail), QStringLiteral("Email"),
                     user.email);
    if (user.telephone) {
        general_->addRow(QStringLiteral("telephone"), islandIcon(UserGlyph::phone),
                         l10n().twin(u"Téléphone", u"Phone"), *user.telephone);
    }
    if (user.matricule) {
        general_->addRow(QStringLiteral("matricule"), islandIcon(UserGlyph::badge),
                         l10n().twin(u"Matricule", u"Staff ID"), *user.matricule);
    }
    if (user.fonction) {
        general_->addRow(QStringLiteral("fonction"), islandIcon(UserGlyph::work),
                         l10n().twin(u"Fonction", u"Position"), *user.fonction);
    }
    return general_;
}

QWidget* UserDetailPage::buildAccess(const Shown& shown) {
    const User& user = shown.user;
    access_ = new UserDetailSection(l10n().twin(u"Accès et sécurité", u"Access and security"));
    access_->setObjectName(QStringLiteral("accessSection"));

    QString roleValue = QStringLiteral("N/A");
    QWidget* badge = nullptr;
    if (user.roleCode) {
        const UserRole role = UserRole::fromValue(*user.roleCode);
        roleValue = UserL10n::userRoleLabel(l10n(), role);
        badge = new UserRoleBadge(role, user.roleCode);
    }
    access_->addRow(QStringLiteral("role"), islandIcon(UserGlyph::role),
                    l10n().twin(u"Rôle", u"Role"), roleValue, badge);
    access_->addDivider();

    UserStatusToggle::Toggle toggle;
    if (shown.canManage) {
        toggle = [this, user](bool) {
            toggleStatus(user);
        };
    }
    statusToggle_ = new UserStatusToggle(user.actif, std::move(toggle));
    access_->addRow(QStringLiteral("status"), islandIcon(UserGlyph::toggle),
                    l10n().twin(u"Statut", u"Status"),
                    UserL10n::userActiveStatusLabel(l10n(), user.actif), statusToggle_);

    if (user.mfaActif) {
        const QColor green = QColor::fromRgba(kMfaGreen);
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("mfa"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(12);
        row->addWidget(StyledLabel::icon(UserIcons::icon(UserGlyph::fingerprint, green), 20));
        mfaLine_ = StyledLabel::text(l10n().twin(u"Authentification à deux facteurs activée",
                                                 u"Two-factor authentication enabled"),
                                     "bodyMedium");
        mfaLine_->setStyleSheet(QStringLiteral("color: %1;").arg(green.name()));
        row->addWidget(mfaLine_, 1);
        access_->addWidget(line);
    }
    return access_;
}

QWidget* UserDetailPage::buildAssignment(const User& user) {
    if (!user.regionNom && !user.structureNom && !user.serviceNom) {
        return nullptr;
    }
    assignment_ = new UserDetailSection(l10n().twin(u"Rattachement", u"Assignment"));
    assignment_->setObjectName(QStringLiteral("assignmentSection"));
    if (user.regionNom) {
        assignment_->addRow(QStringLiteral("region"), islandIcon(UserGlyph::location),
                            l10n().twin(u"Région", u"Region"), *user.regionNom);
    }
    if (user.structureNom) {
        assignment_->addRow(QStringLiteral("structure"), islandIcon(UserGlyph::building),
                            QStringLiteral("Structure"), *user.structureNom);
    }
    if (user.serviceNom) {
        assignment_->addRow(QStringLiteral("service"), islandIcon(UserGlyph::service),
                            l10n().twin(u"Service", u"Department"), *user.serviceNom);
    }
    return assignment_;
}

QWidget* UserDetailPage::buildActions(const Shown& shown) {
    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("userDetailActions"));
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const User user = shown.user;
    if (shown.canEdit) {
        editButton_ = new QPushButton(l10n().twin(u"Modifier", u"Edit"));
        editButton_->setObjectName(QStringLiteral("editUser"));
        editButton_->setProperty("variant", QStringLiteral("outlined"));
        editButton_->setIcon(UserIcons::icon(UserGlyph::edit, &ColorScheme::primary));
        editButton_->setCursor(Qt::PointingHandCursor);
        connect(editButton_, &QPushButton::clicked, this, [this, user] { edit(user); });
        row->addWidget(editButton_, 1);
    }
    if (shown.canManage) {
        deleteButton_ = new QPushButton(l10n().twin(u"Supprimer", u"Delete"));
        deleteButton_->setObjectName(QStringLiteral("deleteUser"));
        deleteButton_->setProperty("variant", QStringLiteral("outlined"));
        deleteButton_->setProperty("tone", QStringLiteral("error"));
        deleteButton_->setIcon(UserIcons::icon(UserGlyph::remove, &ColorScheme::error));
        deleteButton_->setCursor(Qt::PointingHandCursor);
        connect(deleteButton_, &QPushButton::clicked, this, [this, user] {
            // The question waits in a loop of its own: let the button's click end first, as a
            // redraw meanwhile may replace the button.
            QTimer::singleShot(0, this, [this, user] { confirmAndDelete(user); });
        });
        row->addWidget(deleteButton_, 1);
    }
    return actions;
}

void UserDetailPage::edit(const User& user) {
    if (deps_.navigator) {
        deps_.navigator->push(UserPaths::edit(user.id), user);
    }
}

QCoro::Task<void> UserDetailPage::toggleStatus(User user) {
    co_await UserActions::toggleStatus(this, deps_.users, std::move(user), confirmed_.timings());
}

QCoro::Task<void> UserDetailPage::confirmAndDelete(User user) {
    QPointer<UserDetailPage> self(this);
    const int id = user.id;
    const ConfirmedOutcome outcome =
        co_await UserActions::confirmAndDelete(this, confirmed_, deps_.users, std::move(user));
    // A deletion kept in the offline queue leaves too: it is made when the server is back.
    const bool gone = outcome == ConfirmedOutcome::succeeded || outcome == ConfirmedOutcome::queued;
    if (!gone || !self) {
        co_return;
    }
    self->leaveAfterDeletion(id);
}

void UserDetailPage::leaveAfterDeletion(int deletedId) {
    QPointer<UserDetailPage> self(this);
    Navigator* navigator = deps_.navigator;
    Q_EMIT userDeleted(deletedId);
    if (!self || !navigator) {
        return;
    }
    if (navigator->canPop()) {
        navigator->pop();
    } else {
        // Opened without a page under it: the list stands in for the previous screen, rather than
        // leaving the deleted account on screen.
        navigator->go(UserPaths::list());
    }
}
