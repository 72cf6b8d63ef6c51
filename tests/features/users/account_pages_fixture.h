#pragma once

#include "core/database/database_providers.h"
#include "core/notifications/notification_providers.h"
#include "core/providers/provider_container.h"
#include "core/router/navigator.h"
#include "core/storage/settings_preferences.h"
#include "core/time/fixed_clock.h"
#include "features/auth/auth_providers.h"
#include "features/auth/data/user_session_model.h"
#include "features/offline/fake_connectivity.h"
#include "features/offline/offline_providers.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/loopback_api.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <any>
#include <memory>

// Navigation as the pages ask for it, recorded instead of performed.
class RecordingNavigator final : public Navigator {
  public:
    struct Move {
        QString kind;  // "go", "push" or "pop"
        QString location;
        std::any extra;
    };

    void go(const QString& location, std::any extra) override {
        moves.append({QStringLiteral("go"), location, std::move(extra)});
    }
    void push(const QString& location, std::any extra) override {
        moves.append({QStringLiteral("push"), location, std::move(extra)});
    }
    void pop() override { moves.append({QStringLiteral("pop"), QString(), {}}); }
    bool canPop() const override { return false; }
    QString currentLocation() const override { return QStringLiteral("/parametres"); }

    // "go /profile", "push /parametres/offline"…
    QStringList summary() const {
        QStringList lines;
        for (const Move& move : moves) {
            lines << move.kind + QLatin1Char(' ') + move.location;
        }
        return lines;
    }

    QList<Move> moves;
};

// The profile and settings pages as the application wires them (real notifiers, real TLS to the
// seeded loopback server), with the secrets in memory, connectivity set by the test, a private
// preferences file and database, and a silent notification sound. A signed-in user is any session
// the test writes into the secure store, restored as a previous run left it.
class AccountPagesFixture : public ::testing::Test {
  protected:
    class SilentPlayer final : public SoundPlayer {
      public:
        bool configure(QString*) override { return true; }
        bool replay(QString*) override { return true; }
    };

    void SetUp() override {
        ASSERT_TRUE(TestCertificates::instance().isValid());
        server_ = std::make_unique<FakeApiServer>(TestCertificates::instance().trusted());
        ASSERT_TRUE(server_->listen());
        FakeSeedData::install(*server_);
        preferencesPath_ = dir_.filePath(QStringLiteral("preferences.ini"));
    }

    // A container on the fixture's server, secrets, connectivity, preferences, database and clock.
    // Two containers made one after the other are two runs of the program.
    std::unique_ptr<ProviderContainer> makeContainer() {
        auto c = std::make_unique<ProviderContainer>();
        c->overrideWithValue<SecureStore>(secureStoreProvider, store_);
        c->overrideWithValue(httpTransportProvider,
                             std::make_shared<HttpTransport>(loopbackOptions(*server_)));
        c->overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        c->overrideWithValue<Preferences>(preferencesProvider,
                                          std::make_shared<SettingsPreferences>(preferencesPath_));
        c->overrideWithValue(localDatabaseProvider, std::make_shared<LocalDatabase>(
                                                        dir_.filePath(QStringLiteral("local.db"))));
        c->overrideWithValue<Clock>(clockProvider, clock_);
        c->overrideProvider(notificationSoundProvider, [](ProviderContainer& c) {
            return std::make_shared<NotificationSound>(std::make_unique<SilentPlayer>(),
                                                       c.read(clockProvider));
        });
        return c;
    }

    ProviderContainer& container() {
        if (!container_) {
            container_ = makeContainer();
        }
        return *container_;
    }

    // Signs `session` in: a fresh container restores it from the secure store, offline, so
    // without a request. The connection is reported present again afterwards.
    // The server issues the session's tokens, so its calls are accepted.
    std::shared_ptr<AuthNotifier> signInAs(UserSession session) {
        container_.reset();
        const FakeTokenAuthority::Tokens tokens = server_->tokens().issue();
        session.token = tokens.access;
        session.refreshToken = tokens.refresh;
        store_->setValue(QStringLiteral("auth_token"), tokens.access);
        store_->setValue(QStringLiteral("auth_refresh_token"), tokens.refresh);
        store_->setValue(QStringLiteral("auth_user_session"),
                         QString::fromUtf8(UserSessionModel::toJsonText(session)));
        connectivity_->setOnline(false);
        auto auth = container().read(authProvider);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return auth->state().status != AuthStatus::initial &&
                   auth->state().status != AuthStatus::loading;
        }));
        EXPECT_TRUE(auth->state().isAuthenticated) << session.role.toStdString();
        connectivity_->setOnline(true);
        return auth;
    }

    static UserSession session(const QString& role = QStringLiteral("admin_national"),
                               const QStringList& permissions = {}) {
        UserSession s;
        s.id = 7;
        s.email = QStringLiteral("awa.kouassi@korvane.example");
        s.nom = QStringLiteral("Kouassi");
        s.prenom = QStringLiteral("Awa");
        s.role = role;
        s.roleId = 1;
        s.regionId = 2;
        s.structureId = QStringLiteral("7");
        s.telephone = QStringLiteral("+225 07 00 00 07");
        s.fonction = QStringLiteral("Directrice des systèmes d'information");
        s.matricule = QStringLiteral("KV-0007");
        s.permissions = permissions;
        return s;
    }

    QTemporaryDir dir_;
    QString preferencesPath_;
    std::unique_ptr<FakeApiServer> server_;
    std::shared_ptr<InMemorySecureStore> store_ = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 31)));
    std::unique_ptr<ProviderContainer> container_;
    RecordingNavigator navigator_;
};
