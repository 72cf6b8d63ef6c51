#include "features/users/presentation/user_list_page.h"
#include "features/users/user_paths.h"

#include "core/errors/failure_message.h"
#include "core/network/http_client.h"
#include "core/router/navigator.h"
#include "core/theme/app_text_styles.h"
#include "core/theme/color_scheme.h"
#include "core/time/clock.h"
#include "core/utils/file_saver.h"
#include "features/auth/presentation/auth_notifier.h"
#include "features/users/presentation/user_actions.h"
#include "features/users/presentation/user_filter_notifier.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/user_notifier.h"
#include "features/users/presentation/widgets/user_avatar.h"
#include "features/users/presentation/widgets/user_card.h"
#include "features/users/presentation/widgets/user_role_badge.h"
#include "features/users/presentation/widgets/user_status_toggle.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/theme_colors.h"
#include "shared/premium/premium_empty_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* kUserIdProperty = "userId";

const AppLocalizations& l10n() {
    return AppLocalizations::current();
}

QString dash(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("—");
}

QWidget* textCell(const QString& text, bool muted = false) {
    auto* label = new ClampedText(text, AppTextStyles::bodyMedium);
    label->setSchemeColor(muted ? &ColorScheme::onSurfaceVariant : &ColorScheme::onSurface);
    label->setMaxLines(1);
    return label;
}

// The coroutines behind the save dialogs take their values by value, so that the dialog's action
// object may go before they finish.
QCoro::Task<bool> deleteEach(std::shared_ptr<UserNotifier> users, QList<int> ids,
                             std::shared_ptr<int> failures) {
    for (const int id : ids) {
        const bool done = co_await users->deleteUser(id);
        if (!done) {
            ++*failures;
        }
    }
    co_return *failures == 0;
}

QCoro::Task<bool> fetchAndSave(std::shared_ptr<UserNotifier> users, QString format, QString name) {
    Result<QByteArray> bytes = co_await users->exportUsers(format);
    if (!bytes) {
        co_return false;
    }
    QByteArray data = *bytes;
    const Result<void> saved = co_await saveBytesToDisk(std::move(data), std::move(name));
    co_return saved.has_value();
}

SaveAction bulkAction(std::shared_ptr<UserNotifier> users, QList<int> ids,
                      std::shared_ptr<int> failures) {
    return [users, ids, failures] {
        return deleteEach(users, ids, failures);
    };
}

SaveAction exportAction(std::shared_ptr<UserNotifier> users, QString format, QString name) {
    return [users, format, name] {
        return fetchAndSave(users, format, name);
    };
}

std::function<std::optional<QString>()> bulkFailureText(int count, std::shared_ptr<int> failures) {
    return [count, failures]() -> std::optional<QString> {
        if (*failures == 0) {
            return std::nullopt;
        }
        const QString ok = QString::number(count - *failures);
        const QString bad = QString::number(*failures);
        return l10n()
            .twin(u"%1 suppression(s) réussie(s), %2 échec(s)",
                  u"%1 deletion(s) succeeded, %2 failed")
            .arg(ok, bad);
    };
}

}  // namespace

UserListPage::UserListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), confirm_(UserActions::askYesNo) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new ListPageScaffold(l10n().twin(u"Utilisateurs", u"Users"), this);
    layout->addWidget(scaffold_);
    scaffold_->setLeadingIcon(AppIcons::icon(AppIcon::people, Qt::black));
    scaffold_->setActions(buildActions());
    scaffold_->setFilterBar(buildFilterBar());
    scaffold_->setSelectionBar(buildSelectionBar());

    auto* empty = new PremiumEmptyState(
        PremiumEmptyStateType::empty, AppIcons::icon(AppIcon::people, Qt::black),
        l10n().twin(u"Aucun utilisateur trouvé", u"No user found"),
        l10n().twin(u"Ajoutez un utilisateur ou modifiez vos filtres",
                    u"Add a user or adjust your filters"));
    empty->setAction(
        l10n().twin(u"Ajouter un utilisateur", u"Add a user"), [this] { newUser(); },
        AppIcons::icon(AppIcon::add, Qt::black));
    scaffold_->setEmptyState(empty);

    const auto t = [](QStringView fr, QStringView en) {
        return l10n().twin(fr, en);
    };
    list_ = new ItemList<User>(
        {column(QString(), 1, [this](const User& u) { return rowCheckBox(u); }),
         column(t(u"NOM ET PRÉNOMS", u"LAST AND FIRST NAMES"), 8,
                [this](const User& u) { return nameCell(u); }),
         column(QStringLiteral("CONTACT"), 4,
                [](const User& u) { return textCell(dash(u.telephone)); }),
         column(QStringLiteral("EMAIL"), 6, [](const User& u) { return textCell(u.email); }),
         // Room for the longest role chip, "Superviseur ZOLT", on a desktop-width window.
         column(t(u"RÔLE", u"ROLE"), 6,
                [](const User& u) -> QWidget* {
                    if (!u.roleCode) {
                        return textCell(QStringLiteral("N/A"), true);
                    }
                    return new UserRoleBadge(UserRole::fromValue(*u.roleCode), u.roleCode);
                }),
         column(QStringLiteral("DREN"), 4,
                [](const User& u) { return textCell(dash(u.regionNom)); }),
         column(QStringLiteral("STRUCTURE"), 4,
                [](const User& u) { return textCell(dash(u.structureNom)); }),
         column(t(u"STATUT", u"STATUS"), 4,
                [this](const User& u) -> QWidget* {
                    UserStatusToggle::Toggle toggle;
                    if (mayManageRow(deps_.auth->state(), u)) {
                        toggle = [this, u](bool) {
                            toggleStatus(u);
                        };
                    }
                    return new UserStatusToggle(u.actif, toggle);
                }),
         column(QStringLiteral("ACTIONS"), 3, [this](const User& u) { return rowActions(u); })},
        [this](const User& u) { return cardOf(u); });
    connect(list_, &ItemListView::itemsBuilt, this, [this] {
        if (!list_->isDesktop()) {
            return;
        }
        const auto& items = list_->items();
        const QList<QWidget*> rows = list_->itemWidgets();
        for (int i = 0; i < rows.size() && i < static_cast<int>(items.size()); ++i) {
            rows[i]->setProperty(kUserIdProperty, items[static_cast<size_t>(i)].id);
            rows[i]->setCursor(Qt::PointingHandCursor);
            rows[i]->installEventFilter(this);
        }
    });
    scaffold_->setContent(list_);
    pagination_ = new PaginationBar(l10n().twin(u"utilisateur(s)", u"user(s)"),
                                    [this](int page) { deps_.users->goToPage(page); });
    scaffold_->setFooter(pagination_);
    scaffold_->setOnRetry([this] { reload(); });

    deps_.users->listen(this, [this](const UserState&) { render(); });
    deps_.filters->listen(this, [this](const UserFilterState&) { renderFilters(); });
    deps_.auth->listen(this, [this](const AuthState&) { render(); });
    connect(scaffold_, &ListPageScaffold::desktopChanged, this, [this] { render(); });
    render();
    // The first load waits for the first frame.
    QTimer::singleShot(0, this, [this] { reload(); });
}

UserListPage::~UserListPage() = default;

QString UserListPage::exportFileName(const QString& format, const QDate& day) {
    return QStringLiteral("liste_utilisateurs_") + day.toString(QStringLiteral("yyyy-MM-dd")) +
           (format == u"pdf" ? QStringLiteral(".pdf") : QStringLiteral(".csv"));
}

bool UserListPage::mayManageUsers(const AuthState& auth) {
    return auth.user &&
           (auth.user->role == u"admin_national" || auth.user->role == u"admin_regional");
}

bool UserListPage::mayManageRow(const AuthState& auth, const User& user) {
    return mayManageUsers(auth) && auth.user->id != user.id;
}

ListColumn<User> UserListPage::column(const QString& title, int stretch,
                                      std::function<QWidget*(const User&)> cell) {
    return ListColumn<User>{title, std::move(cell), stretch};
}

QWidget* UserListPage::buildActions() {
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    exportButton_ = new QToolButton;
    exportButton_->setIcon(AppIcons::icon(AppIcon::download, Qt::white));
    exportButton_->setText(l10n().twin(u"Télécharger", u"Download"));
    exportButton_->setToolTip(l10n().twin(u"Télécharger la liste", u"Download list"));
    exportButton_->setPopupMode(QToolButton::InstantPopup);
    exportButton_->setStyleSheet(
        QStringLiteral("QToolButton { color: white; border: 1px solid white; border-radius: 18px;"
                       " padding: 6px 14px; background: transparent; }"
                       "QToolButton:hover { background-color: rgba(255,255,255,40); }"));
    auto* menu = new QMenu(exportButton_);
    // Menus are white in both themes: the light scheme's red.
    menu->addAction(AppIcons::icon(AppIcon::download, ThemeColors::island().error),
                    l10n().twin(u"Télécharger PDF (paysage)", u"Download PDF (landscape)"), this,
                    [this] { exportAs(QStringLiteral("pdf")); });
    menu->addAction(AppIcons::icon(AppIcon::download, QColor::fromRgba(0xFF1E8E5A)),
                    l10n().twin(u"Télécharger CSV", u"Download CSV"), this,
                    [this] { exportAs(QStringLiteral("csv")); });
    exportButton_->setMenu(menu);
    row->addWidget(exportButton_);

    newUserButton_ = new QToolButton;
    newUserButton_->setIcon(AppIcons::icon(AppIcon::add, Qt::white));
    newUserButton_->setText(l10n().twin(u"Nouvel utilisateur", u"New user"));
    newUserButton_->setToolTip(newUserButton_->text());
    newUserButton_->setStyleSheet(
        QStringLiteral("QToolButton { color: white; background-color: #F77F00; border: none;"
                       " border-radius: 18px; padding: 6px 14px; }"));
    connect(newUserButton_, &QToolButton::clicked, this, [this] { newUser(); });
    row->addWidget(newUserButton_);
    return actions;
}

QWidget* UserListPage::buildFilterBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    pageCheck_ = new QCheckBox;
    pageCheck_->setToolTip(l10n().twin(u"Sélectionner la page", u"Select the page"));
    connect(pageCheck_, &QCheckBox::clicked, this, [this](bool checked) { selectPage(checked); });
    row->addWidget(pageCheck_);

    search_ = new DebouncedSearchBar(
        l10n().twin(u"Rechercher un utilisateur...", u"Search for a user..."),
        [this](const QString& text) {
            if (syncingFilters_) {
                return;
            }
            // An emptied field (cleared or typed away) leaves no search filter.
            deps_.filters->setSearch(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
            reload();
        });
    connect(search_->field(), &QLineEdit::returnPressed, this, [this] { reload(); });
    row->addWidget(search_, 3);

    roleClear_ = new QToolButton;
    roleClear_->setIcon(AppIcons::icon(AppIcon::close, &ColorScheme::onSurfaceVariant));
    roleClear_->setAutoRaise(true);
    connect(roleClear_, &QToolButton::clicked, this, [this] {
        deps_.filters->setRoleCode(std::nullopt);
        reload();
    });
    row->addWidget(roleClear_);
    roleBox_ = new QComboBox;
    roleBox_->setPlaceholderText(l10n().twin(u"Rôle", u"Role"));
    for (const UserRole::Value role : UserRole::values()) {
        roleBox_->addItem(UserL10n::userRoleLabel(l10n(), role), UserRole(role).dbCode());
    }
    connect(roleBox_, &QComboBox::activated, this, [this](int index) {
        deps_.filters->setRoleCode(roleBox_->itemData(index).toString());
        reload();
    });
    row->addWidget(roleBox_, 1);

    statusClear_ = new QToolButton;
    statusClear_->setIcon(AppIcons::icon(AppIcon::close, &ColorScheme::onSurfaceVariant));
    statusClear_->setAutoRaise(true);
    connect(statusClear_, &QToolButton::clicked, this, [this] {
        deps_.filters->setActif(std::nullopt);
        reload();
    });
    row->addWidget(statusClear_);
    statusBox_ = new QComboBox;
    statusBox_->setPlaceholderText(l10n().twin(u"Statut", u"Status"));
    statusBox_->addItem(l10n().twin(u"Actif", u"Active"), 1);
    statusBox_->addItem(l10n().twin(u"Inactif", u"Inactive"), 0);
    connect(statusBox_, &QComboBox::activated, this, [this](int index) {
        deps_.filters->setActif(statusBox_->itemData(index).toInt() == 1);
        reload();
    });
    row->addWidget(statusBox_, 1);

    resetButton_ = new QToolButton;
    resetButton_->setIcon(AppIcons::icon(AppIcon::refresh, &ColorScheme::onSurfaceVariant));
    resetButton_->setToolTip(l10n().twin(u"Réinitialiser les filtres", u"Reset filters"));
    resetButton_->setAutoRaise(true);
    connect(resetButton_, &QToolButton::clicked, this, [this] {
        deps_.filters->resetFilters();
        // Emptied quietly: the field's delayed report would load the list a second time.
        search_->setText(QString());
        reload();
    });
    row->addWidget(resetButton_);
    renderFilters();
    return bar;
}

QWidget* UserListPage::buildSelectionBar() {
    selectionBar_ = new QWidget;
    selectionBar_->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(selectionBar_);
    row->setContentsMargins(12, 6, 12, 6);
    selectionMark_ = new QLabel;
    row->addWidget(selectionMark_);
    selectionLabel_ = new QLabel;
    row->addWidget(selectionLabel_, 1);
    auto* remove = new QToolButton;
    remove->setText(l10n().twin(u"Supprimer", u"Delete"));
    remove->setIcon(AppIcons::icon(AppIcon::cancel, &ColorScheme::error));
    remove->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    remove->setAutoRaise(true);
    connect(remove, &QToolButton::clicked, this, [this] { bulkDelete(); });
    row->addWidget(remove);
    selectionRemove_ = remove;
    auto* clear = new QToolButton;
    clear->setIcon(AppIcons::icon(AppIcon::close, &ColorScheme::onSurface));
    clear->setToolTip(l10n().twin(u"Effacer la sélection", u"Clear selection"));
    clear->setAutoRaise(true);
    connect(clear, &QToolButton::clicked, this, [this] {
        selection_.clear();
        renderSelection();
    });
    row->addWidget(clear);
    applySelectionColours();
    selectionBar_->hide();
    return selectionBar_;
}

void UserListPage::applySelectionColours() {
    // Read again after a theme change: the bar's fill, its mark and its red are fixed values.
    const ColorScheme& scheme = ThemeColors::of(this);
    QPalette palette = selectionBar_->palette();
    palette.setColor(QPalette::Window, scheme.primaryContainer);
    selectionBar_->setPalette(palette);
    selectionMark_->setPixmap(
        AppIcons::icon(AppIcon::check, scheme.primary).pixmap(QSize(18, 18), devicePixelRatioF()));
    selectionRemove_->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; }").arg(scheme.error.name()));
}

QWidget* UserListPage::rowCheckBox(const User& user) {
    auto* box = new QCheckBox;
    box->setChecked(selection_.contains(user.id));
    box->setEnabled(mayManageRow(deps_.auth->state(), user));
    const int id = user.id;
    connect(box, &QCheckBox::clicked, this, [this, id](bool checked) { setSelected(id, checked); });
    return box;
}

QWidget* UserListPage::nameCell(const User& user) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new UserAvatar(user, 36, deps_.fetchAvatar));
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    auto* name = new ClampedText(user.fullName(), AppTextStyles::bodyMedium);
    name->setSchemeColor(&ColorScheme::onSurface);
    name->setMaxLines(1);
    column->addWidget(name);
    if (user.matricule) {
        auto* number = new ClampedText(*user.matricule, AppTextStyles::labelSmall);
        number->setSchemeColor(&ColorScheme::onSurfaceVariant);
        number->setMaxLines(1);
        column->addWidget(number);
    }
    row->addLayout(column, 1);
    return cell;
}

QWidget* UserListPage::rowActions(const User& user) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const AuthState& auth = deps_.auth->state();
    if (mayManageUsers(auth)) {
        auto* edit = new QToolButton;
        edit->setObjectName(QStringLiteral("editUser"));
        edit->setIcon(AppIcons::icon(AppIcon::info, &ColorScheme::primary));
        edit->setToolTip(l10n().twin(u"Modifier", u"Edit"));
        edit->setAutoRaise(true);
        connect(edit, &QToolButton::clicked, this, [this, user] { editUser(user); });
        row->addWidget(edit);
    }
    if (mayManageRow(auth, user)) {
        auto* remove = new QToolButton;
        remove->setObjectName(QStringLiteral("deleteUser"));
        remove->setIcon(AppIcons::icon(AppIcon::cancel, &ColorScheme::error));
        remove->setToolTip(l10n().twin(u"Supprimer", u"Delete"));
        remove->setAutoRaise(true);
        connect(remove, &QToolButton::clicked, this, [this, user] { deleteOne(user); });
        row->addWidget(remove);
    }
    row->addStretch(1);
    return cell;
}

QWidget* UserListPage::cardOf(const User& user) {
    const bool manage = mayManageRow(deps_.auth->state(), user);
    const int id = user.id;
    UserCard::Actions actions;
    actions.fetchAvatar = deps_.fetchAvatar;
    actions.onTap = [this, id] {
        openUser(id);
    };
    if (manage) {
        actions.onDelete = [this, user] {
            deleteOne(user);
        };
        actions.onSelectChanged = [this, id](bool selected) {
            setSelected(id, selected);
        };
    }
    return new UserCard(user, selection_.contains(id), std::move(actions));
}

void UserListPage::render() {
    const UserState& state = deps_.users->state();
    const AuthState& auth = deps_.auth->state();
    const bool desktop = scaffold_->isDesktop();
    scaffold_->setSubtitle(
        QString::number(state.total) +
        l10n().twin(u" utilisateur(s) • Gestion des comptes", u" user(s) • Account management"));
    newUserButton_->setVisible(mayManageUsers(auth));
    newUserButton_->setToolButtonStyle(desktop ? Qt::ToolButtonTextBesideIcon
                                               : Qt::ToolButtonIconOnly);
    exportButton_->setToolButtonStyle(desktop ? Qt::ToolButtonTextBesideIcon
                                              : Qt::ToolButtonIconOnly);
    pageCheck_->setVisible(desktop);

    list_->setItems(std::vector<User>(state.users.begin(), state.users.end()));
    pagination_->setPage(state.currentPage, UserNotifier::pageCount(state.total), state.total);
    ListBodyState body;
    body.isLoading = state.isLoading && state.users.isEmpty();
    if (state.error && state.users.isEmpty()) {
        body.error = failureMessage(l10n(), *state.error);
    }
    body.isEmpty = state.users.isEmpty();
    scaffold_->setBodyState(body);
    renderSelection();
}

void UserListPage::renderFilters() {
    const UserFilterState& filters = deps_.filters->state();
    int roleIndex = -1;
    if (filters.roleCode) {
        roleIndex = roleBox_->findData(*filters.roleCode);
    }
    roleBox_->setCurrentIndex(roleIndex);
    roleClear_->setVisible(filters.roleCode.has_value());
    statusBox_->setCurrentIndex(filters.actif ? (*filters.actif ? 0 : 1) : -1);
    statusClear_->setVisible(filters.actif.has_value());
    resetButton_->setVisible(filters.hasActiveFilters());
}

void UserListPage::renderSelection() {
    selectionBar_->setVisible(!selection_.isEmpty());
    selectionLabel_->setText(QString::number(selection_.size()) +
                             l10n().twin(u" sélectionné(s)", u" selected"));
    const AuthState& auth = deps_.auth->state();
    bool any = false;
    bool all = true;
    for (const User& user : deps_.users->state().users) {
        if (mayManageRow(auth, user)) {
            any = true;
            all = all && selection_.contains(user.id);
        }
    }
    pageCheck_->setChecked(any && all);
    pageCheck_->setEnabled(any);
}

void UserListPage::setSelected(int id, bool selected) {
    if (selected && !selection_.contains(id)) {
        selection_.append(id);
    } else if (!selected) {
        selection_.removeAll(id);
    }
    renderSelection();
    // Cards show their selection in their frame: draw them again.
    if (!list_->isDesktop()) {
        QTimer::singleShot(0, this, [this] { render(); });
    }
}

void UserListPage::selectPage(bool selected) {
    const AuthState& auth = deps_.auth->state();
    for (const User& user : deps_.users->state().users) {
        if (selected && mayManageRow(auth, user) && !selection_.contains(user.id)) {
            selection_.append(user.id);
        } else if (!selected) {
            selection_.removeAll(user.id);
        }
    }
    render();
}

void UserListPage::reload() {
    deps_.users->loadUsers();
}

void UserListPage::openUser(int id) {
    if (deps_.navigator) {
        deps_.navigator->push(UserPaths::detail(id));
    }
}

void UserListPage::editUser(const User& user) {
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
    QPointer<UserListPage> self(this);
    const QList<int> ids = selection_;
    if (ids.isEmpty()) {
        co_return;
    }
    auto failures = std::make_shared<int>(0);
    SaveProgressOptions options = UserActions::deletionOptions(timings_);
    options.failureMessage = bulkFailureText(static_cast<int>(ids.size()), failures);
    const QString success = QString::number(ids.size()) +
                            l10n().twin(u" utilisateur(s) supprimé(s)", u" user(s) deleted");
    const bool done = co_await showSaveProgressDialog(this, bulkAction(deps_.users, ids, failures),
                                                      success, options);
    if (!self) {
        co_return;
    }
    if (done || *failures > 0) {
        self->selection_.clear();
        self->render();
    }
}

QCoro::Task<void> UserListPage::deleteOne(User user) {
    co_await UserActions::confirmAndDelete(this, confirm_, deps_.users, std::move(user), timings_);
}

QCoro::Task<void> UserListPage::toggleStatus(User user) {
    co_await UserActions::toggleStatus(this, deps_.users, std::move(user), timings_);
}

QCoro::Task<bool> UserListPage::exportAs(QString format) {
    const QString name = exportFileName(format, deps_.clock->today());
    SaveProgressOptions options;
    options.progressTitle = l10n().twin(u"Exportation en cours…", u"Exporting…");
    options.successTitle = l10n().twin(u"Exportation réussie", u"Export completed");
    options.failureTitle = l10n().twin(u"Échec de l'exportation", u"Export failed");
    options.timings = timings_;
    const bool done = co_await showSaveProgressDialog(
        this, exportAction(deps_.users, format, name),
        l10n().twin(u"Liste téléchargée : ", u"List downloaded: ") + name, options);
    co_return done;
}

void UserListPage::keyPressEvent(QKeyEvent* event) {
    // The desktop's stand-in for pulling the list down.
    if (event->key() == Qt::Key_F5) {
        reload();
        return;
    }
    QWidget::keyPressEvent(event);
}

void UserListPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && selectionBar_) {
        applySelectionColours();
    }
}

bool UserListPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const QVariant id = watched->property(kUserIdProperty);
        if (id.isValid()) {
            openUser(id.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
