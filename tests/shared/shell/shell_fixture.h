/*
 * Base for tests of the shell's polling: it puts a fake server and replaceable services behind the
 * real notifiers. SetUp starts the server, registers its answers and installs the container's
 * overrides. These must be in place before services() reads the providers, because that is where
 * the notifiers are obtained. A test then calls makePolling, changes counts, clock or connectivity
 * through the members, and reads the effect from the recorded requests and the counters.
 */
#pragma once

#include "core/notifications/notification_providers.h"
#include "core/providers/provider_container.h"
#include "core/storage/settings_preferences.h"
#include "core/time/fixed_clock.h"
#include "features/messagerie/messagerie_providers.h"
#include "features/notifications/notification_providers.h"
#include "features/offline/fake_connectivity.h"
#include "features/offline/offline_providers.h"
#include "shared/shell/shell_polling.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The shell's services as the application builds them (real notifiers, real TLS to the loopback
// server), with counts the test sets, a sound that counts what it plays on a clock the test moves,
// and connectivity the test reports.
class ShellFixture : public ::testing::Test {
  protected:
    class CountingPlayer : public SoundPlayer {
      public:
        explicit CountingPlayer(int* plays) : plays_(plays) {}
        bool configure(QString*) override { return true; }
        bool replay(QString*) override {
            ++*plays_;
            return true;
        }

      private:
        // Not owned. The count lives in the fixture, so a test can still read it after the player
        // has been moved into the sound service.
        int* plays_;
    };

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // certificate or a listening server.
        ASSERT_TRUE(TestCertificates::instance().isValid());
        server_ = std::make_unique<FakeApiServer>(TestCertificates::instance().trusted());
        ASSERT_TRUE(server_->listen());
        // The reply is built for each request from the member's current value. It says 3 at first,
        // and if a test sets notifications_ to 4, the next poll gets 4. The message count below
        // works the same way, starting at 5.
        server_->on("GET", QStringLiteral("/notifications/unread-count"),
                    [this](const RecordedRequest&) {
                        return FakeReply::envelope(QJsonObject{{"count", notifications_}});
                    });
        server_->on("GET", QStringLiteral("/messagerie/non-lu"), [this](const RecordedRequest&) {
            return FakeReply::envelope(QJsonObject{{"count", messages_}});
        });
        server_->on("GET", QStringLiteral("/messagerie/conversations"),
                    FakeReply::envelope(QJsonArray{QJsonObject{{"id", 1}, {"titre", "Atelier"}}}));
        server_->on("GET", QStringLiteral("/appels/actif"), FakeReply::envelope(QJsonValue::Null));
        server_->on("GET", QStringLiteral("/app/version"),
                    FakeReply::envelope(QJsonObject{{"version", "1.0.24"}}));

        useLoopbackServer(container_, *server_);
        // The preferences go to a file in a temporary directory, so a test neither reads nor
        // alters the user's own settings.
        container_.overrideWithValue<Preferences>(
            preferencesProvider,
            std::make_shared<SettingsPreferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        // The fixture keeps its own pointer to the connectivity and the clock, so a change made by
        // a test reaches the very objects the providers hand out.
        container_.overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        container_.overrideWithValue<Clock>(clockProvider, clock_);
        container_.overrideProvider(notificationSoundProvider, [this](ProviderContainer& c) {
            return std::make_shared<NotificationSound>(std::make_unique<CountingPlayer>(&plays_),
                                                       c.read(clockProvider));
        });
    }

    ShellPolling::Services services() {
        ShellPolling::Services s;
        s.notifications = container_.read(notificationStateProvider);
        s.messagerie = container_.read(messagerieStateProvider);
        s.sound = container_.read(notificationSoundProvider);
        // Reading the provider is what loads the preference. Wrapped in a callback, it happens
        // when the polling asks for it and not while the services are being gathered.
        s.loadSoundPreference = [this] {
            (void)container_.read(notificationSoundEnabledProvider);
        };
        s.calls = container_.read(appelProvider);
        s.offline = container_.read(offlineProvider);
        // Counts the update checks in place of running one.
        s.checkForUpdate = [this] {
            ++updateChecks_;
        };
        return s;
    }

    // The default interval of an hour keeps periodic ticks out of a normal test, so the requests
    // it sees come from the start or from a reported change. A test of the ticking itself passes a
    // short interval.
    std::unique_ptr<ShellPolling> makePolling(
        std::optional<Qt::ApplicationState> state = Qt::ApplicationActive,
        std::chrono::milliseconds interval = std::chrono::hours(1)) {
        return std::make_unique<ShellPolling>(services(), state, interval);
    }

    int requestsTo(const char* path) const {
        return int(server_->requestsTo("GET", QString::fromLatin1(path)).size());
    }

    // Members are destroyed in reverse order, so the container goes before the server and the
    // preferences directory that its services use.
    QTemporaryDir dir_;
    std::unique_ptr<FakeApiServer> server_;
    ProviderContainer container_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    int notifications_ = 3;
    int messages_ = 5;
    int plays_ = 0;
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 31)));
    int updateChecks_ = 0;
};
