#pragma once

#include "core/logging/app_logger.h"
#include "core/providers/provider_container.h"
#include "core/storage/settings_preferences.h"
#include "features/auth/auth_providers.h"
#include "features/auth/data/user_session_model.h"
#include "features/offline/fake_connectivity.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/loopback_api.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

// The sign-in stack as the application builds it (real providers, real TLS to the loopback fake
// server), with the secrets in memory, connectivity driven by the test and a private preferences
// file. Every container made here shares the same secrets, as two runs of the program share the
// keyring.
class AuthFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(TestCertificates::instance().isValid());
        server_ = std::make_unique<FakeApiServer>(TestCertificates::instance().trusted());
        ASSERT_TRUE(server_->listen());
        preferencesPath_ = dir_.filePath(QStringLiteral("preferences.ini"));
    }

    // A container whose shared client reaches `options` (the fake server by default).
    std::unique_ptr<ProviderContainer> makeContainer(
        std::optional<HttpTransportOptions> options = {},
        std::chrono::milliseconds verifyTimeLimit = AuthRepositoryImpl::kVerifyTimeLimit) {
        auto container = std::make_unique<ProviderContainer>();
        container->overrideWithValue<SecureStore>(secureStoreProvider, store_);
        container->overrideWithValue(
            httpTransportProvider,
            std::make_shared<HttpTransport>(options ? *options : loopbackOptions(*server_)));
        container->overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        container->overrideWithValue<Preferences>(
            preferencesProvider, std::make_shared<SettingsPreferences>(preferencesPath_));
        container->overrideProvider(
            authRepositoryProvider, [verifyTimeLimit](ProviderContainer& c) {
                return std::make_shared<AuthRepositoryImpl>(
                    c.read(authRemoteDataSourceProvider), c.read(tokenStorageProvider),
                    c.read(preferencesProvider), c.read(connectivityProvider), nullptr,
                    AppLogger::instance(), verifyTimeLimit, c.read(sessionGateProvider));
            });
        return container;
    }

    // The sign-in state of a container, with its token renewal every `interval`. Restoring starts
    // at the next turn of the event loop.
    static std::shared_ptr<AuthNotifier> authOf(
        ProviderContainer& c, std::chrono::milliseconds interval = AuthNotifier::kRefreshInterval) {
        if (!c.exists(authProvider)) {
            c.overrideProvider(authProvider, [interval](ProviderContainer& c) {
                return std::make_shared<AuthNotifier>(
                    AuthNotifier::UseCases{
                        c.read(loginUseCaseProvider), c.read(mfaVerifyUseCaseProvider),
                        c.read(logoutUseCaseProvider), c.read(getCurrentUserUseCaseProvider),
                        c.read(refreshTokenUseCaseProvider),
                        c.read(refreshCurrentUserUseCaseProvider)},
                    interval);
            });
        }
        return c.read(authProvider);
    }

    // Waits for the end of the restore (or of any running operation).
    static bool settled(const AuthNotifier& auth, int timeoutMs = 5000) {
        return QTest::qWaitFor(
            [&] {
                const AuthStatus status = auth.state().status;
                return status != AuthStatus::initial && status != AuthStatus::loading;
            },
            timeoutMs);
    }

    // The fixture's default container, made on first use.
    ProviderContainer& container() {
        if (!container_) {
            container_ = makeContainer();
        }
        return *container_;
    }
    std::shared_ptr<AuthRepository> repository() {
        return container().read(authRepositoryProvider);
    }

    // Options that reach a port where nothing listens: the server is down.
    HttpTransportOptions serverDown() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        HttpTransportOptions options = loopbackOptions(*server_);
        options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
        return options;
    }

    static UserSession session(int id = 7, const QString& role = QStringLiteral("admin_national"),
                               const QString& token = QStringLiteral("access-stored")) {
        UserSession s;
        s.id = id;
        s.email = QStringLiteral("awa.kouassi@korvane.example");
        s.nom = QStringLiteral("Kouassi");
        s.prenom = QStringLiteral("Awa");
        s.role = role;
        s.roleId = 1;
        s.token = token;
        s.refreshToken = QStringLiteral("refresh-stored");
        s.permissions = {QStringLiteral("equipements.lire")};
        return s;
    }

    // Puts a session in the secure store as a previous run left it.
    void storeSession(const UserSession& s) {
        store_->setValue(QStringLiteral("auth_token"), s.token);
        if (s.refreshToken) {
            store_->setValue(QStringLiteral("auth_refresh_token"), *s.refreshToken);
        }
        store_->setValue(QStringLiteral("auth_user_session"),
                         QString::fromUtf8(UserSessionModel::toJsonText(s)));
    }

    std::optional<QString> stored(const char* key) const {
        return store_->value(QString::fromLatin1(key));
    }
    bool storageEmpty() const {
        return !stored("auth_token") && !stored("auth_refresh_token") &&
               !stored("auth_user_session");
    }
    std::optional<UserSession> storedSession() const {
        const std::optional<QString> text = stored("auth_user_session");
        if (!text) {
            return std::nullopt;
        }
        const Result<UserSession> s = UserSessionModel::fromJsonText(text->toUtf8());
        return s ? std::optional<UserSession>(*s) : std::nullopt;
    }

    FakeApiServer& server() { return *server_; }

    QTemporaryDir dir_;
    QString preferencesPath_;
    std::unique_ptr<FakeApiServer> server_;
    std::shared_ptr<InMemorySecureStore> store_ = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::unique_ptr<ProviderContainer> container_;
};
