#pragma once

#include "app/korvane_app.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "features/auth/auth_providers.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/loopback_api.h"

#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>

// The whole application signed in against the seeded fake server, in a window of the given
// size: what the benchmarks and screenshot programs start from.
//
// With ServerThread::own the server answers from a thread of its own, so that the UI thread's
// figures are the client's alone (a large world's sorting and JSON building stay off it). The
// world is then the server's: touch it only before start().
class SignedInApp {
  public:
    enum class ServerThread { ui, own };

    explicit SignedInApp(ServerThread serverThread = ServerThread::ui)
        : server_(TestCertificates::instance().trusted()) {
        world_ = FakeSeedData::install(server_);
        if (serverThread == ServerThread::own) {
            serverThread_ = std::make_unique<QThread>();
            serverThread_->setObjectName(QStringLiteral("fake-server"));
            server_.moveToThread(serverThread_.get());
            serverThread_->start();
        }
    }

    ~SignedInApp() {
        app_.reset();
        if (serverThread_) {
            // Back to this thread before it is destroyed here with its sockets.
            QThread* home = QThread::currentThread();
            QMetaObject::invokeMethod(
                &server_, [this, home] { server_.moveToThread(home); },
                Qt::BlockingQueuedConnection);
            serverThread_->quit();
            serverThread_->wait();
        }
    }
    SignedInApp(const SignedInApp&) = delete;
    SignedInApp& operator=(const SignedInApp&) = delete;

    // False (with a line on stderr) when the server cannot listen or the shell does not show.
    bool start(const QString& email = QStringLiteral("admin@korvane.example"),
               QSize size = QSize(1280, 720)) {
        return open(size) && signIn(email);
    }

    // The window on the sign-in page, nobody signed in yet.
    bool open(QSize size = QSize(1280, 720)) {
        bool listening = false;
        if (serverThread_) {
            QMetaObject::invokeMethod(
                &server_, [this, &listening] { listening = server_.listen(); },
                Qt::BlockingQueuedConnection);
        } else {
            listening = server_.listen();
        }
        if (!listening) {
            std::fprintf(stderr, "the fake server could not listen\n");
            return false;
        }
        useLoopbackServer(container_, server_);
        app_ = std::make_unique<KorvaneApp>(container_);
        app_->resize(size);
        app_->show();
        // The stored session's restore ends before anyone signs in.
        const auto auth = container_.read(authProvider);
        return QTest::qWaitFor(
            [&] {
                const AuthStatus status = auth->state().status;
                return status != AuthStatus::initial && status != AuthStatus::loading;
            },
            5000);
    }

    // Signs `email` in with the seeded password and waits for the shell.
    bool signIn(const QString& email) {
        QCoro::waitFor(container_.read(authProvider)->login(email, QStringLiteral("Korvane2025!")));
        if (!QTest::qWaitFor([&] { return app_->router().isShellShown(); }, 5000)) {
            std::fprintf(stderr, "the shell did not show\n");
            return false;
        }
        return true;
    }

    KorvaneApp& app() { return *app_; }
    ProviderContainer& container() { return container_; }
    FakeWorld& world() { return *world_; }
    FakeApiServer& server() { return server_; }

  private:
    FakeApiServer server_;
    std::unique_ptr<QThread> serverThread_;
    std::shared_ptr<FakeWorld> world_;
    ProviderContainer container_;
    std::unique_ptr<KorvaneApp> app_;
};
