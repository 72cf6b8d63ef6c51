#include "features/users/presentation/user_list_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "core/theme/color_scheme.h"
#include "core/time/clock.h"
#include "features/auth/domain/session_source.h"
#include "features/users/domain/user_access.h"
#include "features/users/domain/user_statuses.h"
#include "features/users/presentation/user_actions.h"
#include "features/users/presentation/user_filter_notifier.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/user_notifier.h"
#include "features/users/presentation/widgets/user_role_badge.h"
#include "features/users/user_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/selection_bar.h"
#include "shared/components/table_column.h"
#include "shared/kit/bulk_runner.h"
#include "shared/kit/export_format.h"
#include "shared/kit/file_export.h"
#include "shared/premium/premium_empty_state.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Column = TableColumn<User>;

constexpr QRgb kNewUserOrange = 0xFFF77F00;
constexpr QRgb kActiveDot = 0xFF1E8E5A;

ListAvatar avatarOf(const User& user) {
    QColor fill = QColor::fromRgba(user.avatarColor());
    fill.setAlpha(200);
    return {user.avatar.value_or(QString()), user.initials(), fill,
            user.actif ? QColor::fromRgba(kActiveDot) : QColor()};
}

ListChip roleChip(const User& user) {
    if (!user.roleCode) {
        return {};  // the column's "N/A"
    }
    return {UserL10n::userRoleLabelForCode(l10n(), *user.roleCode),
            UserRoleBadge::colourOf(UserRole::fromValue(*user.roleCode))};
}

QString statusText(bool active) {
    return userStatuses.label(userStatusOf(active));
}

// The status filter: the statuses' labels over the flag the server filters on (1 or 0).
QList<FilterChoice::Option> userStatusOptions() {
    QList<FilterChoice::Option> options;
    for (const CodedValue<UserStatus>& row : userStatuses) {
        options.append({userStatuses.label(row.value), row.value == UserStatus::active ? 1 : 0});
    }
    return options;
}

BulkTexts deletionTexts() {
    return {[](int deleted) {
                return QString::number(deleted) +
                       l10n().twin(u" utilisateur(s) supprimé(s)", u" user(s) deleted");
            },
            [](int deleted, int failed) {
                return l10n()
                    .twin(u"%1 suppression(s) réussie(s), %2 échec(s)",
                          u"%1 deletion(s) succeeded, %2 failed")
                    .arg(deleted)
                    .arg(failed);
            },
            [](int deleted, int queued, int failed) {
                if (deleted == 0 && failed == 0) {
                    return l10n()
                        .twin(u"%1 suppression(s) mise(s) en file d'attente",
                              u"%1 deletion(s) queued")
                        .arg(queued);
                }
                QString text = l10n()
                                   .twin(
                                       u"%1 suppression(s) réussie(s), %2 mise(s) en file "
                                       u"d'attente",
                                       u"%1 deletion(s) succeeded, %2 queued")
                                   .arg(deleted)
                                   .arg(queued);
                if (failed > 0) {
                    text += l10n().twin(u", %1 échec(s)", u", %1 failed").arg(failed);
                }
                return text;
            }};
}

}  // namespace

UserListPage::UserListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("userListPage"));
    bulk_ = new BulkRunner(&selection_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new ListPageScaffold(l10n().twin(u"Utilisateurs", u"Users"), this);
    layout->addWidget(scaffold_);
    scaffold_->setLeadingIcon(AppIcons::icon(AppIcon::people, Qt::black));
    scaffold_->setActions(buildActions());
    buildFilterBar();
    buildSelectionBar();
    buildList();

    auto* empty = new PremiumEmptyState(
        PremiumEmptyStateType::empty, AppIcons::icon(AppIcon::people, Qt::black),
        l10n().twin(u"Aucun utilisateur trouvé", u"No user found"),
        l10n().twin(u"Ajoutez un utilisateur ou modifiez vos filtres",
                    u"Add a user or adjust your filters"));
    empty->setAction(
        l10n().twin(u"Ajouter un utilisateur", u"Add a user"), [this] { newUser(); },
        AppIcons::icon(AppIcon::add, Qt::black));
    scaffold_->setEmptyState(empty);
    pagination_ = new PaginationBar(l10n().twin(u"utilisateur(s)", u"user(s)"),
                                    [this](int page) { deps_.users->goToPage(page); });
    scaffold_->setFooter(pagination_);
    scaffold_->setOnRetry([this] { reload(); });

    deps_.users->listen(this, [this](const UserState&) { render(); });
    deps_.filters->listen(this, [this](const UserFilterState&) { renderFilters(); });
    deps_.session->listenSession(this, [this](const std::optional<UserSession>&) { render(); });
    connect(scaffold_, &ListPageScaffold::desktopChanged, this, [this] { render(); });
    render();
    renderFilters();
    // The first load waits for the first frame.
    QTimer::singleShot(0, this, [this] { reload(); });
}

UserListPage::~UserListPage() = default;

AccessPolicy UserListPage::access() const {
    return AccessPolicy(deps_.session->currentSession());
}

void UserListPage::setProgressTimings(SaveProgressTimings timings) {
    confirmed_.setTimings(timings);
    SaveProgressOptions exporting;
    exporting.progressTitle = l10n().twin(u"Exportation en cours…", u"Exporting…");
    exporting.successTitle = l10n().twin(u"Exportation réussie", u"Export completed");
    exporting.failureTitle = l10n().twin(u"Échec de l'exportation", u"Export failed");
    exporting.timings = timings;
    export_->setProgressDialog(exporting,
                               l10n().twin(u"Liste téléchargée : ", u"List downloaded: "));
}

QWidget* UserListPage::buildActions() {
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    FileExport::Dependencies exportDeps;
    const std::shared_ptr<UserNotifier> users = deps_.users;
    // The whole list: the server's export takes no filter.
    exportDeps.download = [users](ExportFormat format) {
        return users->exportUsers(ExportFormats::code(format));
    };
    exportDeps.fileBase = QStringLiteral("liste_utilisateurs");
    exportDeps.clock = deps_.clock;
    exportDeps.save = deps_.save ? deps_.save : FileExport::temporaryFolder();
    export_ = new ExportMenuButton(
        {{ExportFormat::pdf,
          l10n().twin(u"Télécharger PDF (paysage)", u"Download PDF (landscape)"),
          {}},
         {ExportFormat::csv, l10n().twin(u"Télécharger CSV", u"Download CSV"), {}}},
        new FileExport(exportDeps));
    export_->setTexts(l10n().twin(u"Télécharger", u"Download"),
                      l10n().twin(u"Télécharger la liste", u"Download list"));
    setProgressTimings(confirmed_.timings());
    row->addWidget(export_);

    auto* create = new QToolButton;
    create->setObjectName(QStringLiteral("newUserButton"));
    create->setText(l10n().twin(u"Nouvel utilisateur", u"New user"));
    create->setToolTip(create->text());
    create->setCursor(Qt::PointingHandCursor);
    connect(create, &QToolButton::clicked, this, [this] { newUser(); });
    newUser_ = create;
    row->addWidget(create);
    return actions;
}

void UserListPage::buildFilterBar() {
    filterBar_ =
        new FilterBar(l10n().twin(u"Rechercher un utilisateur...", u"Search for a user..."));
    QList<FilterChoice::Option> roles;
    for (const UserRole::Value role : UserRole::values()) {
        roles.append({userRoles.label(role), userRoles.wire(role)});
    }
    role_ = filterBar_->addChoice(new FilterChoice(l10n().twin(u"Rôle", u"Role"), roles));
    status_ = filterBar_->addChoice(
        new FilterChoice(l10n().twin(u"Statut", u"Status"), userStatusOptions()));

    filterBar_->setOnSearch([this](const QString& text) {
        // An emptied field (cleared or typed away) leaves no search filter.
        deps_.filters->setSearch(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        reload();
    });
    connect(filterBar_->searchBar()->field(), &QLineEdit::returnPressed, this,
            [this] { reload(); });
    role_->setOnChanged([this](const std::optional<QVariant>& value) {
        deps_.filters->setRoleCode(value ? std::optional<QString>(value->toString())
                                         : std::nullopt);
        reload();
    });
    status_->setOnChanged([this](const std::optional<QVariant>& value) {
        deps_.filters->setActif(value ? std::optional<bool>(value->toInt() == 1) : std::nullopt);
        reload();
    });
    filterBar_->setOnReset([this] {
        deps_.filters->resetFilters();
        reload();
    });
    scaffold_->setFilterBar(filterBar_);
}

void UserListPage::buildSelectionBar() {
    selectionBar_ = new SelectionBar(&selection_, [](int count) {
        return QString::number(count) + l10n().twin(u" sélectionné(s)", u" selected");
    });
    selectionBar_->addAction(
        AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error),
        l10n().twin(u"Supprimer", u"Delete"), [this] { bulkDelete(); }, true);
    connect(bulk_, &BulkRunner::runningChanged, selectionBar_, &SelectionBar::setBusy);
    scaffold_->setSelectionBar(selectionBar_);
    selectionBar_->setVisible(!selection_.isEmpty());
}

void UserListPage::buildList() {
    model_ = new ListModel<User>([](const User& u) { return ListKey(u.id); }, this);
    const auto manages = [this] {
        return access().can(manageUsers);
    };
    const auto managesRow = [this](const User& u) {
        return access().can(manageAccount, u);
    };
    const RowAction<User> editRow{{AppIcons::icon(AppIcon::edit, Qt::black),
                                   l10n().twin(u"Modifier", u"Edit"), &ColorScheme::primary},
                                  [this](const User& u) { edit(u); },
                                  [manages](const User&) {
                                      return manages();
                                  }};
    const RowAction<User> removeRow{{AppIcons::icon(AppIcon::deleteOutline, Qt::black),
                                     l10n().twin(u"Supprimer", u"Delete"), &ColorScheme::error},
                                    [this](const User& u) { deleteOne(u); },
                                    managesRow};
    const auto dash = [](const std::optional<QString>& value) {
        return value.value_or(QString());  // the column's "—"
    };
    model_->setColumns({
        Column::check(),
        Column::twoLine(
            l10n().twin(u"NOM ET PRÉNOMS", u"LAST AND FIRST NAMES"), {2, 160},
            [](const User& u) {
                return ListTwoLine{u.fullName(), u.matricule.value_or(QString()), avatarOf(u)};
            }),
        Column::text(QStringLiteral("CONTACT"), {1, 96},
                     [dash](const User& u) { return dash(u.telephone); }),
        Column::text(QStringLiteral("EMAIL"), {2, 120}, [](const User& u) { return u.email; }),
        // Room for the longest chip, "Superviseur ZOLT".
        Column::chip(l10n().twin(u"RÔLE", u"ROLE"), {1, 150}, roleChip)
            .withPlaceholder(QStringLiteral("N/A")),
        Column::text(QStringLiteral("DREN"), {1, 64},
                     [dash](const User& u) { return dash(u.regionNom); }),
        Column::text(QStringLiteral("STRUCTURE"), {1, 80},
                     [dash](const User& u) { return dash(u.structureNom); }),
        Column::toggle(
            l10n().twin(u"STATUT", u"STATUS"), {1, 96},
            [managesRow](const User& u) {
                return ListToggle{u.actif, managesRow(u), statusText(u.actif)};
            },
            [this](const User& u) { toggleStatus(u); }),
        Column::actions(QStringLiteral("ACTIONS"), {0, 88}, {editRow, removeRow}),
    });
    // Cards offer no edit and no switch: the deletion and the selection only.
    ListCardSpec<User> card;
    card.content = [](const User& u) {
        ListCard c;
        c.avatar = avatarOf(u);
        c.title = u.fullName();
        c.subtitle = u.email;
        if (u.roleCode) {
            c.chips = {roleChip(u)};
        }
        if (const std::optional<QString> place = u.structureNom ? u.structureNom : u.regionNom) {
            c.lines << *place;
        }
        if (u.telephone) {
            c.lines << *u.telephone;
        }
        if (u.matricule) {
            c.lines << *u.matricule;
        }
        return c;
    };
    card.actions = {removeRow};
    card.check = true;
    card.height = 150;
    model_->setCard(card);
    model_->setCheckable(managesRow);
    model_->setOnOpen([this](const User& u) { open(u); });
    model_->setSelection(&selection_);
    model_->setAvatarFetch(deps_.fetchAvatar);
    content_ = new ListContent(model_);
    scaffold_->setContent(content_);
}

void UserListPage::render() {
    const UserState& state = deps_.users->state();
    const bool desktop = scaffold_->isDesktop();
    scaffold_->setSubtitle(
        QString::number(state.total) +
        l10n().twin(u" utilisateur(s) • Gestion des comptes", u" user(s) • Account management"));
    // Desktop: the filled orange button with its text; narrow: a tonal icon button.
    newUser_->setVisible(access().can(manageUsers));
    if (!styledDesktop_ || *styledDesktop_ != desktop) {
        styledDesktop_ = desktop;  // restyled only when the layout changes
        newUser_->setIcon(AppIcons::icon(
            AppIcon::add, desktop ? QColor(Qt::white) : QColor::fromRgba(kNewUserOrange)));
        static_cast<QToolButton*>(newUser_)->setToolButtonStyle(
            desktop ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        newUser_->setStyleSheet(
            desktop ? QStringLiteral("QToolButton { color: white; background-color: #F77F00;"
                                     " border: none; border-radius: 18px; padding: 6px 14px; }"
                                     "QToolButton:hover { background-color: #FF8F1A; }")
                    : QStringLiteral("QToolButton { background-color: rgba(255,255,255,220);"
                                     " border: none; border-radius: 18px; padding: 8px; }"
                                     "QToolButton:hover { background-color: white; }"));
        export_->setCompact(!desktop);
    }

    model_->setItems(state.users);
    // The rights may have changed with the same items.
    model_->refresh();
    pagination_->setPage(state.currentPage, UserNotifier::pageCount(state.total), state.total);
    ListBodyState body;
    body.isLoading = state.isLoading && state.users.isEmpty();
    if (state.error && state.users.isEmpty()) {
        body.error = failureMessage(l10n(), *state.error);
    }
    body.isEmpty = state.users.isEmpty();
    scaffold_->setBodyState(body);
}

void UserListPage::renderFilters() {
    const UserFilterState& filters = deps_.filters->state();
    role_->setValue(filters.roleCode ? std::optional<QVariant>(*filters.roleCode) : std::nullopt);
    status_->setValue(filters.actif ? std::optional<QVariant>(*filters.actif ? 1 : 0)
                                    : std::nullopt);
    filterBar_->setResetVisible(filters.hasActiveFilters());
}

void UserListPage::reload() {
    deps_.users->loadUsers();
}

void UserListPage::open(const User& user) {
    if (deps_.navigator) {
        deps_.navigator->push(UserPaths::detail(user.id));
    }
}

void UserListPage::edit(const User& user) {
    if (deps_.navigator) {
        deps_.navigator->push(UserPaths::edit(user.id), user);
    }
}

void UserListPage::newUser() {
    if (deps_.navigator) {
        deps_.navigator->push(UserPaths::create());
    }
}

QCoro::Task<void> UserListPage::bulkDelete() {
    // No question: the bar's button is the decision. One deletion at a time, in tick order.
    QPointer<UserListPage> self(this);
    const BulkOutcome outcome = co_await confirmed_.runSelected(
        this, bulk_, UserActions::deletion(deps_.users), deletionTexts(),
        UserActions::deletionOptions(confirmed_.timings()));
    if (!self || outcome.tried() == 0) {
        co_return;
    }
    // Refusals included: the dialog said which failed, and the ticks start again from nothing.
    self->selection_.clear();
}

QCoro::Task<void> UserListPage::deleteOne(User user) {
    // The selection is left as it is.
    co_await UserActions::confirmAndDelete(this, confirmed_, deps_.users, std::move(user));
}

QCoro::Task<void> UserListPage::toggleStatus(User user) {
    co_await UserActions::toggleStatus(this, deps_.users, std::move(user), confirmed_.timings());
}

void UserListPage::keyPressEvent(QKeyEvent* event) {
    // The desktop's stand-in for pulling the list down.
    if (event->key() == Qt::Key_F5) {
        reload();
        return;
    }
    QWidget::keyPressEvent(event);
}
