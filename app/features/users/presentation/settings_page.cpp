/*
 * Builds the settings column for the signed-in user and keeps its live parts in step with the
 * session, theme, sound and offline sources. A session goes to the frame, whose answer decides
 * whether the column is built; building creates the sections, keeps pointers to the widgets that
 * change, then runs the render functions. Later notices run just the render function concerned,
 * which skips widgets that are not there. Taps leave through the navigator, the confirmation or
 * the URL opener. The server test and the sign-out are coroutines that check the page still exists
 * after their wait.
 */
#include "features/users/presentation/settings_page.h"
#include "features/offline/offline_paths.h"
#include "shared/navigation/app_paths.h"

#include "core/notifications/notification_sound_notifier.h"
#include "core/router/navigator.h"
#include "core/theme/color_scheme.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/updates/app_version.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/offline_notifier.h"
#include "features/offline/presentation/pending_writes_warning.h"
#include "features/users/presentation/settings_catalog.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/widgets/settings_section.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/painted_icon_engine.h"
#include "shared/components/styled_label.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Left to us: the credit of the team behind the application (its contacts are the deployment's).
const char* const kDeveloperName = "Équipe Korvane";

// A section's mark in a hue of the page's scheme.
SettingsSection::Tint hue(Hue hue) {
    // Captures the hue and not a colour: the colour is looked up in whichever scheme is passed, so
    // one tint serves light and dark.
    return [hue](const ColorScheme& scheme) {
        return scheme.hue(hue);
    };
}

ConfirmQuestion signOutQuestion(int pendingWrites) {
    QString question =
        l10n().twin(u"Voulez-vous vraiment vous déconnecter ?", u"Do you really want to sign out?");
    // The warning's text decides, not the count: when it is empty the plain question stands,
    // otherwise it follows after a blank line.
    if (const QString warning = offlinePendingWritesWarning(pendingWrites, l10n().isFrench());
        !warning.isEmpty()) {
        question += QStringLiteral("\n\n") + warning;
    }
    return {l10n().twin(u"Déconnexion", u"Sign out"), question,
            l10n().twin(u"Se déconnecter", u"Sign out"), false};
}

// An entry's glyph, drawn like the page's own glyphs.
QIcon settingsEntryIcon(ShellGlyph glyph) {
    return PaintedIconEngine::glyphIcon(&ShellIcons::paint, glyph, QColor(Qt::black));
}

// The default behind openUrl_. It returns whether the desktop accepted the URL, an answer
// launchUrl drops.
bool openWithDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

// A label and its value on one line, the value at the right.
QHBoxLayout* valueRow(const QString& label, QLabel* value) {
    // The row is made without a parent; its labels get theirs when the caller adds it to a column
    // that sits on a widget.
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(StyledLabel::text(label, "bodyMedium", "muted"));
    row->addStretch(1);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    return row;
}

QLabel* selectable(const QString& text, const char* name) {
    auto* label = StyledLabel::text(text, "bodyMedium");
    label->setObjectName(QLatin1String(name));
    // Lets the user select a version or server address with the mouse to copy it, which a plain
    // label does not allow.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setCursor(Qt::IBeamCursor);
    return label;
}

}  // namespace

// confirm_ and openUrl_ start as the real dialog and the desktop opener. They are held as
// replaceable callables, and both are tested for being set before a call.
SettingsPage::SettingsPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent),
      deps_(std::move(dependencies)),
      confirm_(askConfirmation),
      openUrl_(openWithDesktop) {
    setObjectName(QStringLiteral("settingsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new AccountPageFrame(this);
    layout->addWidget(frame_);
    // Connected before the session is watched, so a layout notice sent while the first column goes
    // in still reaches the shortcuts grid.
    connect(frame_, &AccountPageFrame::desktopApplied, this, &SettingsPage::fitQuickNav);

    deps_.session->watchSession(this,
                                [this](const std::optional<UserSession>& s) { onSession(s); });
    // The listeners ignore the value they are handed: the render functions read the source's
    // current state, so they can serve both a notice and a fresh build.
    deps_.themeMode->listen(this, [this](ThemeMode) { renderTheme(); });
    deps_.sound->listen(this, [this](bool) { renderSound(); });
    deps_.offline->listen(this, [this](const OfflineState&) { renderOffline(); });
}

SettingsPage::~SettingsPage() = default;

// Limits what a link may open to phone, mail and https. For the first two the target is the URL's
// path, so a bare "mailto:" is refused; https needs a host instead. Other schemes, plain http
// included, are refused, as is an empty QUrl, which is not valid.
bool SettingsPage::isLaunchable(const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"tel" || scheme == u"mailto") {
        return !url.path().isEmpty();
    }
    return scheme == u"https" && !url.host().isEmpty();
}

// Checks the URL again although the about card filters its links, so the rule holds for any
// caller. An unset openUrl_ makes this a no-op.
void SettingsPage::launchUrl(const QUrl& url) {
    if (isLaunchable(url) && openUrl_) {
        // A link that nothing can open does nothing.
        (void)openUrl_(url);
    }
}

void SettingsPage::onSession(const std::optional<UserSession>& session) {
    if (!session) {
        // Cleared before the frame takes the empty session, so a theme, sound or offline notice
        // arriving from here on finds no widget to draw. The chip's icon and text are not cleared:
        // they are reached only after serverButton_ or serverChip_ has been checked.
        profileCard_ = nullptr;
        themeSelector_ = nullptr;
        soundSwitch_ = nullptr;
        soundTile_ = nullptr;
        connectionTile_ = nullptr;
        connectionMark_ = nullptr;
        serverButton_ = nullptr;
        serverSpinner_ = nullptr;
        serverChip_ = nullptr;
        quickNav_ = nullptr;
        contactLinks_.clear();
    }
    // build dereferences the session, so this relies on takeSession answering true only when there
    // is one. When it answers false no new column is built.
    if (frame_->takeSession(session)) {
        build(*session);
    }
}

void SettingsPage::build(const UserSession& user) {
    const AccountPageFrame::Column column = AccountPageFrame::makeColumn(
        QStringLiteral("settingsColumn"), l10n().twin(u"Paramètres", u"Settings"), 6, 22);
    column.hero->setSubtitle(user.email);
    column.hero->setLeading(new HeroIconBox(UserIcons::icon(UserGlyph::settings, Qt::black)));
    QVBoxLayout* layout = column.body;

    auto* card =
        new SettingsProfileCard(user.fullName(), user.email,
                                UserL10n::userRoleLabelForCode(l10n(), user.role), column.widget);
    connect(card, &SettingsProfileCard::editRequested, this, [this] { go(AppPaths::profile()); });
    // Asked once the click is over: the dialog's own event loop must not run under the button.
    connect(card, &SettingsProfileCard::signOutRequested, this, &SettingsPage::confirmLogout,
            Qt::QueuedConnection);
    profileCard_ = card;
    layout->addWidget(card);

    layout->addWidget(buildAccountSection());
    layout->addWidget(buildAppearanceSection());
    layout->addWidget(buildConnectionSection());
    // Null when the user may see none of the administration entries; the section is then left out,
    // heading included.
    if (QWidget* administration = buildAdministrationSection(user)) {
        layout->addWidget(administration);
    }
    layout->addWidget(buildSystemSection());
    layout->addWidget(buildQuickNavSection(user));
    layout->addWidget(buildAboutCard());

    frame_->setColumn(column);
    // Rendering comes last because the build functions set the pointers it needs. They leave the
    // changing parts blank, and these calls fill them from the current state, so a rebuilt column
    // also shows a server test still running or its last result.
    renderTheme();
    renderSound();
    renderOffline();
    renderServer();
}

QWidget* SettingsPage::buildAccountSection() {
    auto* section =
        new SettingsSection(UserIcons::icon(UserGlyph::shield, Qt::black), hue(Hue::green),
                            l10n().twin(u"Compte & sécurité", u"Account & security"));
    auto* profile = new SettingsTile(UserIcons::icon(UserGlyph::person, Qt::black),
                                     l10n().twin(u"Modifier le profil", u"Edit profile"),
                                     l10n().twin(u"Coordonnées et informations personnelles",
                                                 u"Contact details and personal information"));
    profile->setOnTap([this] { go(AppPaths::profile()); });
    section->addRow(profile);
    auto* password = new SettingsTile(
        UserIcons::icon(UserGlyph::lock, Qt::black),
        l10n().twin(u"Changer le mot de passe", u"Change password"),
        l10n().twin(u"Renouveler votre mot de passe de connexion", u"Renew your sign-in password"));
    password->setOnTap([this] { go(AppPaths::password()); });
    section->addRow(password);
    auto* signOut = new SettingsTile(
        UserIcons::icon(UserGlyph::logout, Qt::black), l10n().twin(u"Se déconnecter", u"Sign out"),
        l10n().twin(u"Fermer la session en cours", u"Close the current session"));
    signOut->setDestructive(true);
    // Delayed for the same reason as the card's sign-out, but by hand, since a tap callback is not
    // a signal connection. With the page as context, the queued call is dropped if the page is
    // destroyed first.
    signOut->setOnTap([this] {
        QMetaObject::invokeMethod(
            this, [this] { confirmLogout(); }, Qt::QueuedConnection);
    });
    section->addRow(signOut);
    return section;
}

QWidget* SettingsPage::buildAppearanceSection() {
    auto* section =
        new SettingsSection(UserIcons::icon(UserGlyph::palette, Qt::black), hue(Hue::orange),
                            l10n().twin(u"Apparence & préférences", u"Appearance & preferences"));
    auto* theme = new SettingsTile(
        UserIcons::icon(UserGlyph::contrast, Qt::black),
        l10n().twin(u"Thème de l'application", u"Application theme"),
        l10n().twin(u"Clair, sombre ou selon le système", u"Light, dark or system"));
    auto* selector = new ThemeModeSelector;
    connect(selector, &ThemeModeSelector::modeSelected, this, &SettingsPage::selectTheme);
    theme->setTrailing(selector);
    themeSelector_ = selector;
    section->addRow(theme);

    auto* sound = new SettingsTile(
        UserIcons::icon(UserGlyph::volumeUp, Qt::black),
        l10n().twin(u"Bip de notification", u"Notification sound"),
        l10n().twin(u"Jouer un son à la réception d'un message ou d'une notification",
                    u"Play a sound when a message or notification arrives"));
    auto* toggle = new QCheckBox;
    toggle->setObjectName(QStringLiteral("soundSwitch"));
    toggle->setProperty("variant", "switch");
    toggle->setCursor(Qt::PointingHandCursor);
    // The checkbox has no text of its own, the wording being in the tile, so a screen reader needs
    // the name given here.
    toggle->setAccessibleName(l10n().twin(u"Bip de notification", u"Notification sound"));
    connect(toggle, &QCheckBox::toggled, this, &SettingsPage::setSound);
    sound->setTrailing(toggle);
    soundSwitch_ = toggle;
    soundTile_ = sound;
    section->addRow(sound);
    return section;
}

QWidget* SettingsPage::buildConnectionSection() {
    auto* section = new SettingsSection(
        UserIcons::icon(UserGlyph::wifi, Qt::black), hue(Hue::blue),
        l10n().twin(u"Connexion & synchronisation", u"Connection & synchronization"));
    // The tile's line starts empty; renderOffline words it, and sets the icon and mark, once the
    // column is in place.
    auto* status =
        new SettingsTile(UserIcons::icon(UserGlyph::cloudDone, Qt::black),
                         l10n().twin(u"État de la connexion", u"Connection status"), QString());
    status->setObjectName(QStringLiteral("connectionTile"));
    auto* mark = new QLabel;
    mark->setObjectName(QStringLiteral("connectionMark"));
    // The same 22 by 22 that renderOffline asks for its pixmap, so the mark fills the label
    // without being cut.
    mark->setFixedSize(22, 22);
    status->setTrailing(mark);
    connectionTile_ = status;
    connectionMark_ = mark;
    section->addRow(status);

    auto* offline = new SettingsTile(UserIcons::icon(UserGlyph::sync, Qt::black),
                                     l10n().twin(u"Mode hors ligne", u"Offline mode"),
                                     l10n().twin(u"File de synchronisation, cache local et erreurs",
                                                 u"Sync queue, local cache and errors"));
    offline->setOnTap([this] { push(OfflinePaths::settings()); });
    section->addRow(offline);
    return section;
}

QWidget* SettingsPage::buildAdministrationSection(const UserSession& user) {
    const std::vector<SettingsEntry> entries =
        visibleSettingsEntries(deps_.entries, SettingsGroup::administration, user, deps_.access);
    // Answers null rather than an empty section; build tests for it.
    if (entries.empty()) {
        return nullptr;
    }
    auto* section = new SettingsSection(UserIcons::icon(UserGlyph::adminShield, Qt::black),
                                        hue(Hue::purple), QStringLiteral("Administration"));
    for (const SettingsEntry& entry : entries) {
        auto* tile = new SettingsTile(settingsEntryIcon(entry.glyph), entry.title.in(l10n()),
                                      entry.line.in(l10n()));
        // The entry is captured by value because the list it comes from is local and gone by the
        // time of a tap.
        tile->setOnTap([this, entry] { follow(entry); });
        section->addRow(tile);
    }
    return section;
}

QWidget* SettingsPage::buildSystemSection() {
    auto* section = new SettingsSection(
        UserIcons::icon(UserGlyph::server, Qt::black),
        [](const ColorScheme& scheme) { return scheme.onSurfaceVariant; },
        l10n().twin(u"Système & maintenance", u"System & maintenance"));
    auto* system = new QWidget;
    system->setObjectName(QStringLiteral("systemTile"));
    auto* column = new QVBoxLayout(system);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    column->addLayout(valueRow(l10n().twin(u"Serveur API", u"API server"),
                               selectable(deps_.serverUrl.toString(), "systemServerUrl")));
    column->addLayout(valueRow(QStringLiteral("Version"),
                               selectable(QString::fromLatin1(kAppVersion), "systemVersion")));

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("serverTestButton"));
    button->setMinimumHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(20, 20));
    // A layout on the button itself sets the spinner over its left end. The button still paints
    // its own text and takes no account of this layout's content, which is why renderServer widens
    // it during a test.
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(18, 0, 0, 0);
    auto* spinner = new BusyIndicator(18, button);
    inside->addWidget(spinner, 0, Qt::AlignVCenter);
    inside->addStretch(1);
    spinner->hide();
    connect(button, &QPushButton::clicked, this, &SettingsPage::testConnection);
    actions->addWidget(button);
    serverButton_ = button;
    serverSpinner_ = spinner;

    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("serverResultChip"));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(10, 6, 12, 6);
    chipRow->setSpacing(6);
    auto* chipIcon = new QLabel;
    chipIcon->setFixedSize(18, 18);
    auto* chipText = new QLabel;
    chipText->setObjectName(QStringLiteral("serverResultText"));
    chipText->setProperty("textStyle", QStringLiteral("labelLarge"));
    chipRow->addWidget(chipIcon);
    chipRow->addWidget(chipText);
    // Stays hidden until renderServer has a result to show, so the row starts with the button
    // alone.
    chip->hide();
    actions->addWidget(chip, 0, Qt::AlignVCenter);
    actions->addStretch(1);
    column->addLayout(actions);
    serverChip_ = chip;
    serverChipIcon_ = chipIcon;
    serverChipText_ = chipText;

    section->addRow(system);
    return section;
}

QWidget* SettingsPage::buildQuickNavSection(const UserSession& user) {
    auto* section =
        new SettingsSection(UserIcons::icon(UserGlyph::apps, Qt::black), hue(Hue::green),
                            l10n().twin(u"Navigation rapide", u"Quick navigation"));
    // The grid gets its margins from this holder, which goes into the section as a single row.
    auto* holder = new QWidget;
    auto* padding = new QVBoxLayout(holder);
    padding->setContentsMargins(14, 10, 14, 10);
    auto* grid = new QuickNavGrid;
    const std::vector<SettingsEntry> shortcuts =
        visibleSettingsEntries(deps_.entries, SettingsGroup::quickNavigation, user, deps_.access);
    QList<QuickNavGrid::Entry> cells;
    for (const SettingsEntry& entry : shortcuts) {
        cells.append({settingsEntryIcon(entry.glyph), entry.title.in(l10n()), entry.route});
    }
    grid->setEntries(cells);
    // The grid reports just a route, but the entry also says whether to push or go, so it is
    // looked up again in a captured copy of the shortcuts. If two share a route, the first one
    // decides the move.
    connect(grid, &QuickNavGrid::entryActivated, this, [this, shortcuts](const QString& route) {
        for (const SettingsEntry& entry : shortcuts) {
            if (entry.route == route) {
                follow(entry);
                return;
            }
        }
    });
    padding->addWidget(grid);
    quickNav_ = grid;
    section->addRow(holder);
    return section;
}

QWidget* SettingsPage::buildAboutCard() {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("aboutCard"));
    card->setProperty("card", true);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(
        StyledLabel::icon(AppIcons::icon(AppIcon::info, ThemeColors::island().primary), 22));
    heading->addWidget(
        StyledLabel::text(l10n().twin(u"À propos", u"About"), "titleMedium", "primary"), 1);
    column->addLayout(heading);

    column->addLayout(valueRow(
        QStringLiteral("Version"),
        selectable(QStringLiteral("v") + QString::fromLatin1(kAppVersion), "aboutVersion")));
    column->addLayout(valueRow(l10n().twin(u"Serveur", u"Server"),
                               selectable(deps_.serverUrl.toString(), "aboutServer")));
    column->addLayout(valueRow(l10n().twin(u"Propulsé par", u"Powered by"),
                               selectable(QStringLiteral("Halvorix"), "aboutPoweredBy")));

    auto* divider = new QFrame;
    divider->setProperty("role", "divider");
    column->addWidget(divider);
    column->addWidget(
        StyledLabel::text(l10n().twin(u"Développeur", u"Developer"), "labelMedium", "muted"));
    auto* name = StyledLabel::text(QString::fromUtf8(kDeveloperName), "titleSmall");
    name->setObjectName(QStringLiteral("developerName"));
    column->addWidget(name);
    column->addWidget(StyledLabel::text(
        l10n().twin(u"Direction des systèmes d'information", u"Information systems department"),
        "bodySmall", "muted"));
    column->addWidget(
        StyledLabel::text(l10n().twin(u"Conception, développement et support de l'application",
                                      u"Application design, development and support"),
                          "bodySmall", "muted"));

    // Links from an earlier build belong to the earlier column, so the list starts afresh with
    // this card.
    contactLinks_.clear();
    const SupportContacts& support = deps_.contacts;
    // The candidates in the order shown, each name becoming the link's object name. The web
    // contact is worded by its host alone, so a website without a host has empty text and is
    // skipped below.
    const struct {
        UserGlyph glyph;
        QString text;
        QUrl url;
        const char* name;
    } contacts[] = {{UserGlyph::phone, support.phone, support.phoneUrl(), "contactPhone"},
                    {UserGlyph::mail, support.email, support.emailUrl(), "contactEmail"},
                    {UserGlyph::globe, support.website.host(), support.website, "contactWeb"}};
    const QColor linkColour = ThemeColors::island().primary;
    for (const auto& contact : contacts) {
        // The test is the one launchUrl makes, so a link that is shown is not refused there when
        // clicked.
        if (contact.text.isEmpty() || !isLaunchable(contact.url)) {
            continue;  // not set for this deployment
        }
        auto* link = new QToolButton;
        link->setObjectName(QLatin1String(contact.name));
        link->setText(contact.text);
        link->setIcon(UserIcons::icon(contact.glyph, linkColour));
        link->setIconSize(QSize(18, 18));
        link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        link->setAutoRaise(true);
        link->setCursor(Qt::PointingHandCursor);
        // Copied out of the local table, which no longer exists when the link is clicked; the
        // handler keeps its own copy.
        const QUrl url = contact.url;
        link->setProperty("url", url);
        link->setToolTip(url.toString());
        QFont font = link->font();
        font.setUnderline(true);
        font.setPixelSize(14);
        link->setFont(font);
        QPalette palette = link->palette();
        palette.setColor(QPalette::ButtonText, linkColour);
        link->setPalette(palette);
        connect(link, &QToolButton::clicked, this, [this, url] { launchUrl(url); });
        column->addWidget(link, 0, Qt::AlignLeft);
        contactLinks_.append(link);
    }
    return card;
}

void SettingsPage::renderTheme() {
    if (themeSelector_) {
        themeSelector_->setMode(deps_.themeMode->mode());
    }
}

void SettingsPage::renderSound() {
    // The switch and its tile are set together in the build and cleared together at sign-out, so
    // this one check covers both.
    if (!soundSwitch_) {
        return;
    }
    const bool enabled = deps_.sound->state();
    {
        // Without the blocker, setChecked would emit toggled whenever the state differs, and
        // setSound would write back to the notifier a value that has just come from it. It ends
        // with the inner block.
        const QSignalBlocker blocker(soundSwitch_.data());
        soundSwitch_->setChecked(enabled);
    }
    soundTile_->setIcon(
        UserIcons::icon(enabled ? UserGlyph::volumeUp : UserGlyph::volumeOff, Qt::black));
}

void SettingsPage::renderOffline() {
    const OfflineState& offline = deps_.offline->state();
    // Notices can come before the first session or after sign-out, so the card and the tile are
    // each checked before use.
    if (profileCard_) {
        profileCard_->setOnline(offline.isOnline);
    }
    // Covers connectionMark_ as well, which is set and cleared along with the tile.
    if (!connectionTile_) {
        return;
    }
    const QColor tint =
        ThemeColors::island().tone(offline.isOnline ? Tone::success : Tone::caution);
    connectionTile_->setIcon(
        UserIcons::icon(offline.isOnline ? UserGlyph::cloudDone : UserGlyph::cloudOff, Qt::black));
    connectionTile_->setIconColor(tint);
    connectionTile_->setLine(SettingsCatalog::connectionLine(l10n(), offline));
    // The pixmap is asked for at the screen's pixel ratio to stay sharp: at a ratio of 2, the 22
    // by 22 mark is drawn with 44 by 44 pixels.
    connectionMark_->setPixmap(
        AppIcons::icon(offline.isOnline ? AppIcon::checkCircle : AppIcon::errorOutline, tint)
            .pixmap(QSize(22, 22), devicePixelRatioF()));
}

// Draws the button, spinner and chip from testing_ and result_ alone. Before a test the button is
// enabled and the chip hidden; during one the button is disabled, the spinner shows and the chip
// stays hidden; afterwards the button is back and the chip tells the result.
void SettingsPage::renderServer() {
    if (!serverButton_) {
        return;
    }
    serverButton_->setEnabled(!testing_);
    serverSpinner_->setVisible(testing_);
    if (testing_) {
        // Set before the width is worked out, since the measure uses the button's current text: a
        // text 90 pixels wide gives a minimum of 90 + 2 * 48 = 186.
        serverButton_->setText(l10n().twin(u"Test en cours...", u"Testing..."));
        serverButton_->setIcon(QIcon());
        // Room for the spinner at the start of the button, on both sides of the centred text.
        serverButton_->setMinimumWidth(
            serverButton_->fontMetrics().horizontalAdvance(serverButton_->text()) + 2 * 48);
    } else {
        serverButton_->setText(l10n().twin(u"Tester la connexion", u"Test connection"));
        serverButton_->setIcon(UserIcons::icon(UserGlyph::networkCheck, Qt::white));
    }
    // A running test hides the chip whatever result_ holds, so an older answer is not read as the
    // new one.
    const bool shown = !testing_ && result_ != ServerResult::none;
    serverChip_->setVisible(shown);
    if (!shown) {
        return;
    }
    const bool reachable = result_ == ServerResult::reachable;
    const Tone tone = reachable ? Tone::success : Tone::danger;
    const QLatin1String toneName(reachable ? "success" : "danger");
    // A style sheet rule that depends on a property is not applied again when the property
    // changes, hence the unpolish and polish. They run only when the tone differs; on the first
    // result the property is unset, reads as empty and so differs.
    if (serverChipText_->property("tone").toString() != toneName) {
        serverChipText_->setProperty("tone", toneName);
        serverChipText_->style()->unpolish(serverChipText_);
        serverChipText_->style()->polish(serverChipText_);
    }
    serverChipIcon_->setPixmap(AppIcons::icon(reachable ? AppIcon::checkCircle : AppIcon::cancel,
                                              ThemeColors::island().tone(tone))
                                   .pixmap(QSize(18, 18), devicePixelRatioF()));
    // The time is worded just for a server that answered: 42 in elapsedMs_ gives "Server OK — 42
    // ms" in English.
    serverChipText_->setText(reachable
                                 ? l10n().twin(u"Serveur OK — ", u"Server OK — ") +
                                       QString::number(elapsedMs_) + QStringLiteral(" ms")
                                 : l10n().twin(u"Serveur injoignable", u"Server unreachable"));
}

QString SettingsPage::serverResultText() const {
    // isHidden tells whether the chip itself was hidden. isVisible would also be false while the
    // page is not on screen, and the text would then be lost.
    return serverChip_ && !serverChip_->isHidden() ? serverChipText_->text() : QString();
}

void SettingsPage::testConnection() {
    // The button is disabled while a test runs; a second call changes nothing.
    if (testing_) {
        return;
    }
    // The state is set and drawn before the coroutine starts, because it runs at once up to its
    // first real wait. If the check answers without waiting, testing_ is false again on return,
    // and setting it afterwards would leave the button disabled.
    testing_ = true;
    result_ = ServerResult::none;
    renderServer();
    // The task is not kept: a QCoro task runs on to its end without its handle.
    runServerTest();
}

QCoro::Task<void> SettingsPage::runServerTest() {
    QPointer<SettingsPage> self(this);
    // A share of its own keeps the checker alive during the wait even when the page, and deps_
    // with it, is destroyed.
    const std::shared_ptr<ServerHealthCheck> check = deps_.serverHealth;
    const ServerHealth health = co_await check->check();
    // No member may be touched past the wait until this has shown that the page still exists.
    if (!self) {
        co_return;
    }
    // Set even if the user signed out meanwhile: renderServer then draws nothing, but the next
    // column is built with the button enabled and the result shown.
    testing_ = false;
    result_ = health.reachable ? ServerResult::reachable : ServerResult::unreachable;
    // A failed check leaves the earlier time as it was; the unreachable text does not use it.
    if (health.reachable) {
        elapsedMs_ = health.elapsedMs;
    }
    renderServer();
}

QCoro::Task<void> SettingsPage::confirmLogout() {
    QPointer<SettingsPage> self(this);
    // Read as the question is asked, so the warning counts the writes waiting then; it does not
    // change while the dialog is open.
    const int pending = deps_.offline ? deps_.offline->state().pendingCount : 0;
    // An unset confirm_ counts as a refusal, so nobody is signed out without having agreed.
    const bool yes = confirm_ && co_await confirm_(this, signOutQuestion(pending));
    // The page can be destroyed while the question is open, so self is tested before deps_ is used
    // again, even after a yes.
    if (!yes || !self) {
        co_return;
    }
    // The router's redirect takes the user to the sign-in page once signed out.
    if (deps_.signOut) {
        deps_.signOut();
    }
}

// Hands the choice to the notifier and draws nothing; the selector is updated when the notifier
// calls the page's listener. setSound works the same way.
void SettingsPage::selectTheme(ThemeMode mode) {
    deps_.themeMode->setMode(mode);
}

void SettingsPage::setSound(bool enabled) {
    deps_.sound->setEnabled(enabled);
}

// Does nothing without a navigator, as does push, so the tiles can be tapped on a page that was
// given none.
void SettingsPage::go(const QString& route) {
    if (deps_.navigator) {
        deps_.navigator->go(route);
    }
}

void SettingsPage::push(const QString& route) {
    if (deps_.navigator) {
        deps_.navigator->push(route);
    }
}

// Entries carry their own way of moving; any move other than push is treated as go.
void SettingsPage::follow(const SettingsEntry& entry) {
    if (entry.move == SettingsMove::push) {
        push(entry.route);
    } else {
        go(entry.route);
    }
}

// Searched for in the current column at each call rather than kept, so the answer follows a
// rebuild; with no column it is empty.
QList<SettingsSection*> SettingsPage::sections() const {
    QWidget* column = frame_->column();
    return column ? column->findChildren<SettingsSection*>() : QList<SettingsSection*>();
}

// Titles are compared as shown, so the one to pass depends on the interface language. Null when
// none matches.
SettingsSection* SettingsPage::section(const QString& title) const {
    for (SettingsSection* section : sections()) {
        if (section->title() == title) {
            return section;
        }
    }
    return nullptr;
}

QList<SettingsTile*> SettingsPage::tiles() const {
    QWidget* column = frame_->column();
    return column ? column->findChildren<SettingsTile*>() : QList<SettingsTile*>();
}

// Looks through the tiles of the whole column, whatever their section, and returns the first with
// this title in the language shown.
SettingsTile* SettingsPage::tile(const QString& title) const {
    for (SettingsTile* tile : tiles()) {
        if (tile->title() == title) {
            return tile;
        }
    }
    return nullptr;
}

QList<QAbstractButton*> SettingsPage::contactLinks() const {
    QList<QAbstractButton*> links;
    // The guarded pointers turn null when their links are destroyed with an old column; those are
    // left out, so callers get live buttons.
    for (const QPointer<QAbstractButton>& link : contactLinks_) {
        if (link) {
            links.append(link);
        }
    }
    return links;
}

// Six columns on a desktop width, two otherwise: twelve shortcuts take two rows or six. A notice
// that comes while no grid exists is dropped.
void SettingsPage::fitQuickNav(bool desktop) {
    if (quickNav_) {
        quickNav_->setColumns(desktop ? 6 : 2);
    }
}
