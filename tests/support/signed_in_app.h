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

#include <cstdio>
#include <memory>

// The whole application signed in against the seeded fake server, in a window of the given
// size: what the benchmarks and screenshot programs start from.
class SignedInApp {
  public:
    SignedInApp() : server_(TestCertificates::instance().trusted()) {
        world_ = FakeSeedData::install(server_);
    }

    // False (with a line on stderr) when the server cannot listen or the shell does not show.
    bool start(const QString& email = QStringLiteral("admin@korvane.example"),
               QSize size = QSize(1280, 720)) {
        if (!server_.listen()) {
            std::fprintf(stderr, "the fake server could not listen\n");
            return false;
        }
        useLoopbackServer(container_, server_);
        app_ = std::make_unique<KorvaneApp>(container_);
        app_->resize(size);
        app_->show();
        QTest::qWait(300);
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
    std::shared_ptr<FakeWorld> world_;
    ProviderContainer container_;
    std::unique_ptr<KorvaneApp> app_;
};
