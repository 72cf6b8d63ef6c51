#include "features/users/presentation/settings_page.h"
#include "app/app_modules.h"
#include "core/theme/color_scheme.h"
#include "shared/navigation/module_registry.h"

#include "account_pages_fixture.h"
#include "core/network/server_health_providers.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_providers.h"
#include "core/time/system_clock.h"
#include "features/users/presentation/settings_catalog.h"
#include "features/users/presentation/widgets/account_page_frame.h"
#include "features/users/presentation/widgets/quick_nav_grid.h"
#include "features/users/presentation/widgets/settings_profile_card.h"
#include "features/users/presentation/widgets/settings_section.h"
#include "features/users/presentation/widgets/settings_tile.h"
#include "features/users/presentation/widgets/theme_mode_selector.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "l10n/app_localizations.h"
#include "shared/components/clamped_text.h"
#include "shared/components/icon_tile.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"
#include "support/coro.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTcpServer>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

const QString kStructures = QStringLiteral("structures.lire");
const QString kSoftware = QStringLiteral("logiciels.gerer");
const QString kServices = QStringLiteral("services.gerer");
const QString kEquipment = QStringLiteral("equipements.lire");

std::shared_ptr<ServerHealthCheck> checkOver(HttpTransportOptions options) {
    return std::make_shared<ServerHealthCheck>(
        std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options)))),
        std::make_shared<SystemClock>());
}

// Answers the next modal dialog once it shows.
void answerNextDialog(std::function<void(QMessageBox*)> answer) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        answer(box);
    });
    poll->start();
}

QPushButton* buttonOf(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) {
            return qobject_cast<QPushButton*>(button);
        }
    }
    return nullptr;
}

class SettingsPageTest : public AccountPagesFixture {
  protected:
    void TearDown() override { page_.reset(); }

    static SupportContacts allContacts() {
        return {.phone = QStringLiteral("+225 27 20 00 00 00"),
                .email = QStringLiteral("support@korvane.example"),
                .website = QUrl(QStringLiteral("https://korvane.example"))};
    }

    // What the application's modules declare.
    static const ModuleRegistry& modules() {
        static const std::shared_ptr<ModuleRegistry> registry = buildAppModuleRegistry();
        return *registry;
    }

    SettingsPage* open(const UserSession& s, int width = 1280,
                       const SupportContacts& contacts = allContacts(),
                       std::optional<std::vector<SettingsEntry>> entries = std::nullopt) {
        page_.reset();
        auto auth = signInAs(s);
        ProviderContainer& c = container();
        page_ = std::make_unique<SettingsPage>(SettingsPage::Dependencies{
            auth, c.read(themeModeProvider), c.read(notificationSoundEnabledProvider),
            c.read(offlineProvider), c.read(serverHealthCheckProvider), server_->baseUrl(),
            &navigator_, modules().access(), entries.value_or(modules().settingsEntries()),
            contacts, [auth] {
                return auth->logout();
            }});
        page_->setOpenUrl([this](const QUrl& url) {
            opened_.append(url);
            return true;
        });
        page_->resize(width, 900);
        page_->show();
        return page_.get();
    }

    QStringList tileTitles(SettingsSection* section) const {
        QStringList titles;
        for (QWidget* row : section->rows()) {
            if (auto* tile = qobject_cast<SettingsTile*>(row)) {
                titles << tile->title();
            }
        }
        return titles;
    }

    QStringList cellLabels() const {
        QStringList labels;
        for (QAbstractButton* cell : page_->quickNav()->cells()) {
            labels << cell->text();
        }
        return labels;
    }

    bool signedIn() { return container().read(authProvider)->state().isAuthenticated; }

    std::unique_ptr<SettingsPage> page_;
    QList<QUrl> opened_;
};

TEST_F(SettingsPageTest, AdministrationTilesFollowTheRoleAndThePermissions) {
    struct Case {
        const char* role;
        QStringList permissions;
        QStringList titles;  // empty: no section at all
    };
    const Case cases[] = {
        {"admin_national", {}, {"Gestion des utilisateurs"}},
        {"admin_regional",
         {kSoftware, kServices, kStructures, kEquipment},
         {"Gestion des utilisateurs", "Gestion des logiciels", "Gestion des services",
          "Gestion des structures", "Gestion des fournisseurs"}},
        {"superviseur_zolt", {}, {}},
        {"superviseur_zolt", {QStringLiteral("rapports.lire")}, {}},
        {"chef_service", {}, {}},
        {"agent", {}, {}},
        {"chef_service", {kEquipment}, {"Gestion des fournisseurs"}},
        {"superviseur_zolt",
         {kServices, kSoftware},
         {"Gestion des logiciels", "Gestion des services"}},
        {"agent", {kStructures}, {"Gestion des structures"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.permissions.join(u',').toStdString());
        SettingsPage* page = open(session(QString::fromLatin1(c.role), c.permissions));
        SettingsSection* section = page->section(QStringLiteral("Administration"));
        if (c.titles.isEmpty()) {
            EXPECT_EQ(section, nullptr);
            continue;
        }
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(tileTitles(section), c.titles);
    }
}

TEST_F(SettingsPageTest, TilesGoToTheirRoutesOrOpenTheirScreensOnTop) {
    SettingsPage* page = open(
        session(QStringLiteral("admin_national"), {kSoftware, kServices, kStructures, kEquipment}));
    const struct {
        const char* title;
        const char* move;
    } cases[] = {
        {"Modifier le profil", "go /profile"},
        {"Changer le mot de passe", "go /password"},
        {"Mode hors ligne", "push /parametres/offline"},
        {"Gestion des utilisateurs", "go /utilisateurs"},
        {"Gestion des logiciels", "go /documents/logiciels"},
        {"Gestion des services", "push /parametres/services"},
        {"Gestion des structures", "push /parametres/structures"},
        {"Gestion des fournisseurs", "push /parametres/fournisseurs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        navigator_.moves.clear();
        SettingsTile* tile = page->tile(QString::fromUtf8(c.title));
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->isTappable());
        QTest::mouseClick(tile, Qt::LeftButton);
        EXPECT_EQ(navigator_.summary(), QStringList{QString::fromLatin1(c.move)});
    }
    // The card's edit button goes to the profile as well; the keyboard opens a tile too.
    navigator_.moves.clear();
    QTest::mouseClick(page->profileCard()->editButton(), Qt::LeftButton);
    page->tile(QStringLiteral("Mode hors ligne"))->setFocus();
    QTest::keyClick(page->tile(QStringLiteral("Mode hors ligne")), Qt::Key_Return);
    EXPECT_EQ(navigator_.summary(), (QStringList{"go /profile", "push /parametres/offline"}));
    // The state tiles are not tappable.
    EXPECT_FALSE(page->connectionTile()->isTappable());
    EXPECT_FALSE(page->soundTile()->isTappable());
    EXPECT_TRUE(page->tile(QStringLiteral("Se déconnecter"))->isDestructive());
}

TEST_F(SettingsPageTest, ShortcutsFollowTheRoleAndTheStructuresPermission) {
    struct Case {
        const char* role;
        QStringList permissions;
        int count;
        bool formations;
    };
    const Case cases[] = {
        {"agent", {}, 11, false},
        {"agent", {kStructures}, 12, false},
        {"viewer", {}, 11, false},
        {"admin_national", {}, 12, true},
        {"admin_national", {kStructures}, 13, true},
        {"superviseur_zolt", {}, 12, true},
        {"chef_service", {kStructures}, 13, true},
        {"admin_regional", {}, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.permissions.join(u',').toStdString());
        open(session(QString::fromLatin1(c.role), c.permissions));
        EXPECT_EQ(page_->quickNav()->cells().size(), c.count);
        EXPECT_EQ(cellLabels().contains(QStringLiteral("Formations")), c.formations);
        EXPECT_EQ(cellLabels().contains(QStringLiteral("Structures")),
                  c.permissions.contains(kStructures));
    }
    open(session(QStringLiteral("agent"), {kStructures}));
    EXPECT_EQ(cellLabels(),
              (QStringList{"Tableau de bord", "Équipements", "Maintenances", "Tickets",
                           "Interventions", "Rapports", "Documents", "Logiciels", "Forum",
                           "Tutoriels", "Archives", "Structures"}));
    // Every shortcut replaces the current location, the structures one included.
    navigator_.moves.clear();
    QTest::mouseClick(page_->quickNav()->cells().first(), Qt::LeftButton);
    QTest::mouseClick(page_->quickNav()->cells().last(), Qt::LeftButton);
    EXPECT_EQ(navigator_.summary(), (QStringList{"go /dashboard", "go /parametres/structures"}));
}

// The page shows what the modules declare: a section's entries by their order, each seen by the
// roles its route admits and the holders of its permission, opened the way it says.
TEST_F(SettingsPageTest, TheModulesEntriesMakeTheTilesAndShortcutsInTheirOrder) {
    const auto entry = [](SettingsGroup group, int order, const char* title, const char* route,
                          SettingsMove move, const char* permission) {
        return SettingsEntry{.group = group,
                             .order = order,
                             .title = {QString::fromUtf8(title), QStringLiteral("en")},
                             .line = {QStringLiteral("ligne"), QStringLiteral("line")},
                             .route = QString::fromLatin1(route),
                             .move = move,
                             .permission = QString::fromLatin1(permission)};
    };
    using G = SettingsGroup;
    using M = SettingsMove;
    const std::vector<SettingsEntry> entries{
        entry(G::administration, 30, "Comptes", "/utilisateurs", M::go, ""),
        entry(G::quickNavigation, 20, "Carte", "/carte", M::push, ""),
        entry(G::administration, 10, "Annuaire", "/parametres/fournisseurs", M::push, "a.lire"),
        entry(G::quickNavigation, 10, "Forum", "/forum", M::go, ""),
        entry(G::quickNavigation, 30, "Formations", "/formations", M::go, ""),
    };
    struct Case {
        const char* role;
        QStringList permissions;
        QStringList tiles;
        QStringList shortcuts;
    };
    const Case cases[] = {
        {"admin_national", {"a.lire"}, {"Annuaire", "Comptes"}, {"Forum", "Carte", "Formations"}},
        {"admin_national", {}, {"Comptes"}, {"Forum", "Carte", "Formations"}},
        {"agent", {"a.lire"}, {"Annuaire"}, {"Forum", "Carte"}},
        {"agent", {"b.lire"}, {}, {"Forum", "Carte"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.permissions.join(u',').toStdString());
        SettingsPage* page =
            open(session(QString::fromLatin1(c.role), c.permissions), 1280, allContacts(), entries);
        SettingsSection* section = page->section(QStringLiteral("Administration"));
        EXPECT_EQ(section ? tileTitles(section) : QStringList(), c.tiles);
        EXPECT_EQ(cellLabels(), c.shortcuts);
    }
    open(session(QStringLiteral("admin_national"), {QStringLiteral("a.lire")}), 1280, allContacts(),
         entries);
    EXPECT_EQ(page_->tile(QStringLiteral("Annuaire"))->line(), QStringLiteral("ligne"));
    navigator_.moves.clear();
    QTest::mouseClick(page_->tile(QStringLiteral("Annuaire")), Qt::LeftButton);
    QTest::mouseClick(page_->tile(QStringLiteral("Comptes")), Qt::LeftButton);
    for (QAbstractButton* cell : page_->quickNav()->cells()) {
        QTest::mouseClick(cell, Qt::LeftButton);
    }
    EXPECT_EQ(navigator_.summary(),
              (QStringList{"push /parametres/fournisseurs", "go /utilisateurs", "go /forum",
                           "push /carte", "go /formations"}));
}

TEST_F(SettingsPageTest, TheShortcutGridHasSixColumnsFrom900PixelsAndTwoBelow) {
    const struct {
        int width;
        int columns;
    } cases[] = {{1280, 6}, {900, 6}, {899, 2}, {500, 2}};
    open(session());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        page_->resize(c.width, 900);
        QuickNavGrid* grid = page_->quickNav();
        EXPECT_EQ(grid->columns(), c.columns);
        const int rows = (int(grid->cells().size()) + c.columns - 1) / c.columns;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QList<QAbstractButton*> cells = grid->cells();
            return cells[0]->width() > 0 &&
                   grid->height() == rows * cells[0]->height() + (rows - 1) * QuickNavGrid::kGap &&
                   cells[c.columns]->y() > cells[c.columns - 1]->y() &&
                   cells[c.columns - 1]->y() == cells[0]->y();
        }));
        const QRect first = grid->cells()[0]->geometry();
        EXPECT_NEAR(first.width() / double(first.height()), 1.5, 0.05);
        EXPECT_EQ(grid->cells()[1]->x() - first.right() - 1, QuickNavGrid::kGap);
        EXPECT_EQ(grid->cells()[c.columns]->y() - first.bottom() - 1, QuickNavGrid::kGap);
        // The grid is as tall as its rows: the scroll area scrolls, never the grid.
        EXPECT_EQ(grid->height(), rows * first.height() + (rows - 1) * QuickNavGrid::kGap);
    }
}

TEST_F(SettingsPageTest, TheServerTestShowsTheTimeOfTheHealthCallInWholeMilliseconds) {
    // The server takes 250.7 ms on the clock.
    server_->on("GET", QStringLiteral("/health"), [this](const RecordedRequest&) {
        clock_->advance(250700us);
        return FakeReply::envelope(QJsonObject{{"status", "ok"}}).after(150ms);
    });
    SettingsPage* page = open(session());

    QPushButton* button = page->serverTestButton();
    EXPECT_EQ(button->text(), QStringLiteral("Tester la connexion"));
    EXPECT_FALSE(page->serverResultChip()->isVisibleTo(page));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(page->isTestingServer());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Test en cours..."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isTestingServer(); }, 5000));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Tester la connexion"));
    EXPECT_EQ(page->serverResult(), SettingsPage::ServerResult::reachable);
    EXPECT_EQ(page->serverResultText(), QStringLiteral("Serveur OK — 250 ms"));
    EXPECT_TRUE(page->serverResultChip()->isVisibleTo(page));

    // Through the shared client: its interceptors put the session's token on the call.
    const QList<RecordedRequest> calls = server_->requestsTo("GET", QStringLiteral("/health"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().header("Authorization").value_or(QByteArray()),
              "Bearer " + container().read(authProvider)->state().user->token.toUtf8());

    // A new test hides the last result while it runs.
    server_->on("GET", QStringLiteral("/health"), FakeReply::failure(500, "Erreur").after(150ms));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(page->serverResultChip()->isVisibleTo(page));
    EXPECT_EQ(page->serverResultText(), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isTestingServer(); }, 5000));
    EXPECT_EQ(page->serverResult(), SettingsPage::ServerResult::unreachable);
    EXPECT_EQ(page->serverResultText(), QStringLiteral("Serveur injoignable"));
}

TEST_F(SettingsPageTest, EveryKindOfFailureOfTheHealthCallIsUnreachable) {
    FakeApiServer stranger(TestCertificates::instance().unpinned());
    ASSERT_TRUE(stranger.listen());
    stranger.on("GET", QStringLiteral("/health"), FakeReply::envelope(QJsonObject{}));
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 closedPort = probe.serverPort();
    probe.close();

    HttpTransportOptions down = loopbackOptions(*server_);
    down.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(closedPort));
    HttpTransportOptions slow = loopbackOptions(*server_, 5s, 300ms);
    HttpTransportOptions untrusted = loopbackOptions(stranger);

    struct Case {
        const char* name;
        std::optional<FakeReply> reply;
        HttpTransportOptions options;
        bool reachable;
    };
    const Case cases[] = {
        {"no content", FakeReply::empty(204), loopbackOptions(*server_), true},
        {"plain text body", FakeReply::raw(200, "OK", "text/plain"), loopbackOptions(*server_),
         true},
        {"server error", FakeReply::failure(500, QStringLiteral("Erreur")),
         loopbackOptions(*server_), false},
        {"not found", FakeReply::failure(404, QStringLiteral("Introuvable")),
         loopbackOptions(*server_), false},
        {"server down", std::nullopt, down, false},
        {"time-out", FakeReply::neverAnswer(), slow, false},
        {"refused certificate", std::nullopt, untrusted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply) {
            server_->on("GET", QStringLiteral("/health"), *c.reply);
        }
        const ServerHealth health = await(checkOver(c.options)->check());
        EXPECT_EQ(health.reachable, c.reachable);
        if (!c.reachable) {
            EXPECT_EQ(health.elapsedMs, 0);
        }
    }
}

TEST_F(SettingsPageTest, APageClosedDuringTheServerTestIsLeftAlone) {
    server_->on("GET", QStringLiteral("/health"), FakeReply::envelope(QJsonObject{}).after(200ms));
    SettingsPage* page = open(session());
    QTest::mouseClick(page->serverTestButton(), Qt::LeftButton);
    page_.reset();
    QTest::qWait(400);
    EXPECT_EQ(server_->requestsTo("GET", QStringLiteral("/health")).size(), 1);
}

TEST_F(SettingsPageTest, TheConnectionLineJoinsItsParts) {
    const QDateTime synced(QDate(2025, 3, 4), QTime(9, 5, 41));
    struct Case {
        bool online;
        int pending;
        std::optional<QDateTime> lastSync;
        const char* french;
        const char* english;
    };
    const Case cases[] = {
        {true, 0, std::nullopt, "En ligne", "Online"},
        {false, 0, std::nullopt, "Hors ligne", "Offline"},
        {true, 3, std::nullopt, "En ligne · 3 élément(s) en attente de synchronisation",
         "Online · 3 item(s) awaiting synchronization"},
        {true, 0, synced, "En ligne · Dernière sync : 04/03/2025 09:05",
         "Online · Last sync: 04/03/2025 09:05"},
        {false, 1, synced,
         "Hors ligne · 1 élément(s) en attente de synchronisation · Dernière sync : 04/03/2025 "
         "09:05",
         "Offline · 1 item(s) awaiting synchronization · Last sync: 04/03/2025 09:05"},
    };
    const auto english = lookupAppLocalizations(QStringLiteral("en"));
    ASSERT_TRUE(english.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.french);
        OfflineState state;
        state.isOnline = c.online;
        state.pendingCount = c.pending;
        state.lastSyncAt = c.lastSync;
        EXPECT_EQ(SettingsCatalog::connectionLine(AppLocalizations::current(), state),
                  QString::fromUtf8(c.french));
        EXPECT_EQ(SettingsCatalog::connectionLine(**english, state), QString::fromUtf8(c.english));
    }
}

TEST_F(SettingsPageTest, TheConnectionTileFollowsTheOfflineState) {
    SettingsPage* page = open(session());
    SettingsTile* tile = page->connectionTile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->line() == QStringLiteral("En ligne"); }));
    EXPECT_EQ(tile->iconColor(), ThemeColors::island().tone(Tone::success));
    EXPECT_EQ(page->profileCard()->connectionLabel(), QStringLiteral("Connecté"));

    connectivity_->report(false);
    EXPECT_EQ(tile->line(), QStringLiteral("Hors ligne"));
    EXPECT_EQ(tile->iconColor(), ThemeColors::island().tone(Tone::caution));
    EXPECT_EQ(page->profileCard()->connectionLabel(), QStringLiteral("Hors ligne"));

    server_->on("PUT", QStringLiteral("/users/*"), FakeReply::envelope(QJsonObject{}));
    auto sync = container().read(syncServiceProvider);
    ASSERT_TRUE(await(sync->addToSyncQueue(QStringLiteral("/users/3"), QStringLiteral("PUT"),
                                           QJsonObject{{"actif", 0}})));
    ASSERT_TRUE(await(sync->addToSyncQueue(QStringLiteral("/users/4"), QStringLiteral("PUT"),
                                           QJsonObject{{"actif", 1}})));
    await(container().read(offlineProvider)->checkConnection());
    EXPECT_EQ(tile->line(),
              QStringLiteral("Hors ligne · 2 élément(s) en attente de synchronisation"));

    // Back online the queue is replayed; the line then tells when.
    connectivity_->report(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return tile->line().startsWith(QStringLiteral("En ligne · Dernière sync : ")); },
        5000));
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^En ligne · Dernière sync : \\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}$"))
            .match(tile->line())
            .hasMatch())
        << tile->line().toStdString();
    EXPECT_EQ(page->profileCard()->connectionLabel(), QStringLiteral("Connecté"));
}

TEST_F(SettingsPageTest, TheProfileCardShowsTheInitialsOfTheFirstTwoWords) {
    const struct {
        const char* name;
        const char* initials;
    } cases[] = {
        {"Awa Kouassi", "AK"},
        {"Awa  Kouassi", "A"},
        {"jean marie konan", "JM"},
        {"Kouassi", "K"},
        {"", ""},
        {"  awa kouassi  ", "AK"},
        {"élodie yao", "ÉY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsCatalog::initials(QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.initials));
    }
    // A first name that ends with a space leaves an empty word between the two names.
    UserSession s = session(QStringLiteral("chef_service"));
    s.prenom = QStringLiteral("Awa ");
    SettingsPage* page = open(s);
    EXPECT_EQ(page->profileCard()->initials(), QStringLiteral("A"));
    EXPECT_EQ(page->profileCard()->fullName(), QStringLiteral("Awa  Kouassi"));
    EXPECT_EQ(page->profileCard()->roleLabel(), QStringLiteral("CSIA"));
    EXPECT_EQ(page->hero()->titleText()->text(), QStringLiteral("Paramètres"));
    EXPECT_EQ(page->hero()->subtitleText()->text(), QStringLiteral("awa.kouassi@korvane.example"));

    s.role = QStringLiteral("technicien_reseau");
    open(s);
    EXPECT_EQ(page_->profileCard()->roleLabel(), QStringLiteral("technicien_reseau"));
}

TEST_F(SettingsPageTest, TheThemeAndSoundChoicesApplyAtOnceAndOutliveARestart) {
    const QPalette palette = QApplication::palette();
    const QString sheet = qApp->styleSheet();
    SettingsPage* page = open(session());
    auto modes = container().read(themeModeProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return modes->isLoaded(); }));
    auto controller = std::make_unique<ThemeController>(modes, nullptr);
    EXPECT_FALSE(ThemeColors::isDark(page));
    EXPECT_TRUE(page->themeSelector()->button(ThemeMode::light)->isChecked());

    QTest::mouseClick(page->themeSelector()->button(ThemeMode::dark), Qt::LeftButton);
    EXPECT_EQ(modes->mode(), ThemeMode::dark);
    // The whole application is redrawn dark, the page stays where it is.
    EXPECT_TRUE(controller->isDark());
    EXPECT_TRUE(ThemeColors::isDark(page));
    EXPECT_EQ(page, page_.get());
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->themeSelector()->button(ThemeMode::dark)->isChecked());
    EXPECT_FALSE(page->themeSelector()->button(ThemeMode::light)->isChecked());

    QCheckBox* sound = page->soundSwitch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sound->isChecked(); }));
    QTest::mouseClick(sound, Qt::LeftButton);
    EXPECT_FALSE(container().read(notificationSoundEnabledProvider)->state());

    ASSERT_TRUE(QTest::qWaitFor([&] {
        QSettings stored(preferencesPath_, QSettings::IniFormat);
        return stored.value(QStringLiteral("app_theme_mode")).toString() == u"dark" &&
               stored.contains(QStringLiteral("notification_sound_enabled"));
    }));
    page_.reset();
    controller.reset();
    container_.reset();

    auto restarted = makeContainer();
    auto nextModes = restarted->read(themeModeProvider);
    auto nextSound = restarted->read(notificationSoundEnabledProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nextModes->isLoaded(); }));
    EXPECT_EQ(nextModes->mode(), ThemeMode::dark);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !nextSound->state(); }));

    QApplication::setPalette(palette);
    qApp->setStyleSheet(sheet);
}

TEST_F(SettingsPageTest, OnlyAnExplicitYesSignsOut) {
    const struct {
        const char* name;
        std::function<void(QMessageBox*)> answer;
        bool signedOut;
    } cases[] = {
        {"escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"closed", [](QMessageBox* box) { box->close(); }, false},
        {"cancel",
         [](QMessageBox* box) { QTest::mouseClick(buttonOf(box, "Annuler"), Qt::LeftButton); },
         false},
        {"sign out",
         [](QMessageBox* box) {
             QTest::mouseClick(buttonOf(box, "Se déconnecter"), Qt::LeftButton);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsPage* page = open(session());
        server_->clearRequests();
        QString title;
        QString text;
        answerNextDialog([&, answer = c.answer](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            answer(box);
        });
        QTest::mouseClick(page->tile(QStringLiteral("Se déconnecter")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !title.isEmpty(); }, 5000));
        EXPECT_EQ(title, QStringLiteral("Déconnexion"));
        EXPECT_EQ(text, QStringLiteral("Voulez-vous vraiment vous déconnecter ?"));
        if (c.signedOut) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !signedIn(); }, 5000));
            EXPECT_EQ(server_->requestsTo("POST", QStringLiteral("/auth/logout")).size(), 1);
            EXPECT_TRUE(page->frame()->isSignedOutShown());
        } else {
            QTest::qWait(50);
            EXPECT_TRUE(signedIn());
            EXPECT_TRUE(server_->requestsTo("POST", QStringLiteral("/auth/logout")).isEmpty());
            EXPECT_FALSE(page->frame()->isSignedOutShown());
        }
    }
}

TEST_F(SettingsPageTest, TheSignOutQuestionCancelsWithATextButtonAndSignsOutWithAFilledOne) {
    const QPalette palette = QApplication::palette();
    const QString sheet = qApp->styleSheet();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        SettingsPage* page = open(session());
        QRgb cancelFill = 0;
        QRgb yesFill = 0;
        QColor cancelText;
        bool answered = false;
        answerNextDialog([&](QMessageBox* box) {
            QPushButton* cancel = buttonOf(box, QStringLiteral("Annuler"));
            QPushButton* yes = buttonOf(box, QStringLiteral("Se déconnecter"));
            if (cancel && yes) {
                // Just inside the left edge, clear of the text: the button's own fill, if any.
                const QImage shot = box->grab().toImage();
                const auto fillOf = [&shot, box](QPushButton* button) {
                    return shot.pixel(button->mapTo(box, QPoint(3, button->height() / 2)));
                };
                cancelFill = fillOf(cancel);
                yesFill = fillOf(yes);
                cancelText = cancel->palette().color(QPalette::ButtonText);
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
            answered = true;
        });
        QTest::mouseClick(page->tile(QStringLiteral("Se déconnecter")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
        // The dialog is white in both themes; only "Se déconnecter" is filled.
        EXPECT_EQ(cancelFill, 0xFFFFFFFFu);
        EXPECT_EQ(yesFill, AppColors::primary);
        EXPECT_EQ(cancelText, QColor::fromRgba(AppColors::primary));
        QTest::qWait(50);
        EXPECT_TRUE(signedIn());
    }
    QApplication::setPalette(palette);
    qApp->setStyleSheet(sheet);
}

TEST_F(SettingsPageTest, SectionMarksOnThePageFollowTheThemeWhenItChanges) {
    const QPalette palette = QApplication::palette();
    const QString sheet = qApp->styleSheet();
    AppTheme::apply(AppTheme::lightTheme());
    SettingsPage* page = open(session());
    const struct {
        const char* title;
        Hue hue;
    } cases[] = {
        {"Compte & sécurité", Hue::green},
        {"Apparence & préférences", Hue::orange},
        {"Connexion & synchronisation", Hue::blue},
    };
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "to dark" : "back to light");
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        const ColorScheme scheme = dark ? ColorScheme::dark() : ColorScheme::light();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.title);
            SettingsSection* section = page->section(QString::fromUtf8(c.title));
            ASSERT_NE(section, nullptr);
            // The page's hue, lifted on the dark page, over a tint of itself (20 % there).
            EXPECT_EQ(section->mark()->iconColor(), scheme.hue(c.hue));
            EXPECT_EQ(section->mark()->fillColor(),
                      ThemeColors::withAlpha(scheme.hue(c.hue), dark ? 0x33 : 0x26));
        }
    }
    EXPECT_NE(ColorScheme::dark().hue(Hue::green), ColorScheme::light().hue(Hue::green));
    QApplication::setPalette(palette);
    qApp->setStyleSheet(sheet);
}

TEST_F(SettingsPageTest, TheCardsSignOutButtonAsksThroughTheSameConfirmation) {
    SettingsPage* page = open(session());
    int asked = 0;
    page->setConfirm([&asked](QWidget*, ConfirmQuestion) -> QCoro::Task<bool> {
        ++asked;
        co_return asked > 1;
    });
    QTest::mouseClick(page->profileCard()->signOutButton(), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(signedIn());
    QTest::mouseClick(page->profileCard()->signOutButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !signedIn(); }, 5000));
    EXPECT_EQ(asked, 2);
}

TEST_F(SettingsPageTest, ContactLinksOpenOnlySafeSchemesThroughTheSystem) {
    SettingsPage* page = open(session());
    for (QAbstractButton* link : page->contactLinks()) {
        QTest::mouseClick(link, Qt::LeftButton);
    }
    EXPECT_EQ(opened_, (QList<QUrl>{QUrl(QStringLiteral("tel:+2252720000000")),
                                    QUrl(QStringLiteral("mailto:support@korvane.example")),
                                    QUrl(QStringLiteral("https://korvane.example"))}));
    const struct {
        const char* url;
        bool launched;
    } cases[] = {
        {"tel:+2252720000000", true},
        {"mailto:support@korvane.example", true},
        {"https://korvane.example/aide", true},
        {"http://korvane.example", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"tel:", false},
        {"https://", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        opened_.clear();
        page->launchUrl(QUrl(QString::fromLatin1(c.url)));
        EXPECT_EQ(opened_.size(), c.launched ? 1 : 0);
    }
    // A link that nothing opens does nothing more.
    page->setOpenUrl([](const QUrl&) { return false; });
    page->launchUrl(QUrl(QStringLiteral("https://korvane.example")));
}

TEST_F(SettingsPageTest, TheAboutCardShowsOnlyTheContactsTheDeploymentSets) {
    const auto shown = [this](const SupportContacts& contacts) {
        QStringList names;
        for (QAbstractButton* link : open(session(), 1280, contacts)->contactLinks()) {
            names.append(link->objectName() + u'=' + link->text());
        }
        return names;
    };
    EXPECT_EQ(shown({}), QStringList());
    EXPECT_EQ(shown({.email = QStringLiteral("aide@dsi.example")}),
              QStringList{QStringLiteral("contactEmail=aide@dsi.example")});
    EXPECT_EQ(shown(allContacts()),
              (QStringList{QStringLiteral("contactPhone=+225 27 20 00 00 00"),
                           QStringLiteral("contactEmail=support@korvane.example"),
                           QStringLiteral("contactWeb=korvane.example")}));
}

TEST_F(SettingsPageTest, TheAboutCardAndTheSystemTileShowTheVersionAndTheServer) {
    SettingsPage* page = open(session());
    const QString base = server_->baseUrl().toString();
    const auto text = [page](const char* name) {
        auto* label = page->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(text("systemServerUrl"), base);
    EXPECT_EQ(text("systemVersion"), QStringLiteral("1.0.24"));
    EXPECT_EQ(text("aboutVersion"), QStringLiteral("v1.0.24"));
    EXPECT_EQ(text("aboutServer"), base);
    EXPECT_EQ(text("aboutPoweredBy"), QStringLiteral("Halvorix"));
    EXPECT_EQ(text("developerName"), QStringLiteral("Équipe Korvane"));
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("aboutServer"))->textInteractionFlags() &
                Qt::TextSelectableByMouse);
}

TEST_F(SettingsPageTest, SectionsComeInTheirOrder) {
    SettingsPage* page = open(session(QStringLiteral("admin_national")));
    QStringList titles;
    for (SettingsSection* section : page->sections()) {
        titles << section->title();
    }
    EXPECT_EQ(titles, (QStringList{"Compte & sécurité", "Apparence & préférences",
                                   "Connexion & synchronisation", "Administration",
                                   "Système & maintenance", "Navigation rapide"}));
}

TEST_F(SettingsPageTest, EnglishTextsComeFromTheTwins) {
    const auto english = lookupAppLocalizations(QStringLiteral("en"));
    ASSERT_TRUE(english.has_value());
    ScopedLocalizations scoped(**english);
    SettingsPage* page = open(session(QStringLiteral("admin_national"), {kEquipment}));
    QStringList titles;
    for (SettingsSection* section : page->sections()) {
        titles << section->title();
    }
    EXPECT_EQ(titles, (QStringList{"Account & security", "Appearance & preferences",
                                   "Connection & synchronization", "Administration",
                                   "System & maintenance", "Quick navigation"}));
    EXPECT_EQ(tileTitles(page->section(QStringLiteral("Administration"))),
              (QStringList{"User management", "Supplier management"}));
    EXPECT_EQ(cellLabels().mid(0, 6), (QStringList{"Dashboard", "Equipment", "Maintenance",
                                                   "Tickets", "Interventions", "Training"}));
    EXPECT_EQ(page->hero()->titleText()->text(), QStringLiteral("Settings"));
    EXPECT_EQ(page->serverTestButton()->text(), QStringLiteral("Test connection"));
    EXPECT_EQ(page->profileCard()->connectionLabel(), QStringLiteral("Online"));
    EXPECT_EQ(page->profileCard()->roleLabel(), QStringLiteral("Super Admin"));
}

TEST_F(SettingsPageTest, WithoutASignedInUserOnlyTheNoticeShows) {
    SettingsPage* page = open(session());
    EXPECT_FALSE(page->frame()->isSignedOutShown());
    await(container().read(authProvider)->logout());
    EXPECT_TRUE(page->frame()->isSignedOutShown());
    EXPECT_EQ(page->frame()->signedOutLabel()->text(), QStringLiteral("Utilisateur non connecté"));
    EXPECT_EQ(page->quickNav(), nullptr);
    EXPECT_EQ(page->serverTestButton(), nullptr);
}

// A wrong code point draws an empty box (or another glyph) on every account page.
TEST(UserIcons, EveryGlyphIsADistinctCharacterOfTheBundledFace) {
    const QFontMetricsF face(ShellIcons::font(24));
    const UserGlyph glyphs[] = {
        UserGlyph::person,       UserGlyph::personAdd, UserGlyph::mail,
        UserGlyph::phone,        UserGlyph::badge,     UserGlyph::work,
        UserGlyph::role,         UserGlyph::toggle,    UserGlyph::fingerprint,
        UserGlyph::location,     UserGlyph::building,  UserGlyph::service,
        UserGlyph::edit,         UserGlyph::remove,    UserGlyph::settings,
        UserGlyph::lock,         UserGlyph::logout,    UserGlyph::shield,
        UserGlyph::adminShield,  UserGlyph::palette,   UserGlyph::contrast,
        UserGlyph::volumeUp,     UserGlyph::volumeOff, UserGlyph::cloudDone,
        UserGlyph::cloudOff,     UserGlyph::wifi,      UserGlyph::sync,
        UserGlyph::networkCheck, UserGlyph::server,    UserGlyph::apps,
        UserGlyph::globe};
    QSet<QChar> seen;
    for (const UserGlyph glyph : glyphs) {
        const QChar c = UserIcons::character(glyph);
        EXPECT_TRUE(face.inFont(c)) << int(c.unicode());
        EXPECT_FALSE(seen.contains(c)) << int(c.unicode());
        seen.insert(c);
    }
}

}  // namespace
