// The offline write queue's costs, on a real database file and against the loopback fake server
// (on a thread of its own, so that its work is not the client's):
// - queueing N writes one after the other, as repositories do offline (each one durable before it
//   is acknowledged);
// - replaying them, signed in as their author (a replay sends only the rows of the author signed
//   in), with the time spent waiting for the server's answers taken out: what remains is the
//   replay's own bookkeeping (reading the queue, removing each row, progress); the writes the
//   server received, and under which token, are counted;
// - the longest time the UI thread went without running its event loop while the database worked
//   (a 1 ms heartbeat timer measures it), to compare with one 60 Hz frame (16 ms).
//
//   offline_queue_bench [writes (default 10000)] [folder for the database file (default: a
//   temporary folder)]

#include "core/data/base_repository.h"
#include "core/data/write_author.h"
#include "core/logging/app_logger.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/token_storage_providers.h"
#include "features/offline/offline_providers.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"
#include "support/test_certificates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Always online: the bench queues through the service directly.
class Online final : public Connectivity {
  public:
    bool isOnline() const override { return true; }
};

// Measures how long each call waits for its answer.
class TimedApiClient final : public ApiClient {
  public:
    explicit TimedApiClient(std::shared_ptr<ApiClient> inner) : inner_(std::move(inner)) {}

    QCoro::Task<ApiResult<ApiResponse>> send(ApiRequest request) override {
        QElapsedTimer timer;
        timer.start();
        auto inner = inner_;
        ApiResult<ApiResponse> answer = co_await inner->send(std::move(request));
        waitedNs += timer.nsecsElapsed();
        co_return answer;
    }

    qint64 waitedNs = 0;

  private:
    std::shared_ptr<ApiClient> inner_;
};

// Records the longest gap between two ticks of a 1 ms timer on the UI thread.
class Heartbeat {
  public:
    Heartbeat() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longestNs_ = std::max(longestNs_, clock_.nsecsElapsed());
            clock_.restart();
        });
    }
    void start() {
        longestNs_ = 0;
        clock_.start();
        timer_.start();
    }
    double stopMs() {
        timer_.stop();
        return longestNs_ / 1e6;
    }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longestNs_ = 0;
};

// The fake server on a thread of its own, accepting every replayed write.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_ = new FakeApiServer(TestCertificates::instance().trusted());
        server_->on("POST", QStringLiteral("/interventions/*/commentaires"),
                    FakeReply::envelope(QJsonObject{{QStringLiteral("id"), 1}}));
        server_->moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            server_, [this] { listening_ = server_->listen(); }, Qt::BlockingQueuedConnection);
    }
    ~LoopbackServer() {
        QMetaObject::invokeMethod(
            server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    bool listening() const { return listening_; }
    // The writes the server received, and how many of them carried `bearer`.
    std::pair<int, int> receivedWrites(const QByteArray& bearer) const {
        std::pair<int, int> counts;
        QMetaObject::invokeMethod(
            server_,
            [&] {
                const QList<RecordedRequest> writes =
                    server_->requestsTo("POST", QStringLiteral("/interventions/*/commentaires"));
                counts.first = static_cast<int>(writes.size());
                counts.second = static_cast<int>(std::count_if(
                    writes.begin(), writes.end(), [&](const RecordedRequest& request) {
                        return request.header("Authorization") == bearer;
                    }));
            },
            Qt::BlockingQueuedConnection);
        return counts;
    }
    const FakeApiServer& server() const { return *server_; }  // for its address only

  private:
    QThread thread_;
    FakeApiServer* server_ = nullptr;  // lives and dies on thread_
    bool listening_ = false;
};

QCoro::Task<int> queueWrites(std::shared_ptr<SyncService> service, int count) {
    int queued = 0;
    for (int i = 0; i < count; ++i) {
        QJsonObject body;
        body.insert(QStringLiteral("texte"),
                    QStringLiteral("Remplacement du disque, commentaire %1").arg(i));
        body.insert(QStringLiteral("auteur_id"), 42);
        const bool ok = co_await service->addToSyncQueue(
            QStringLiteral("/interventions/%1/commentaires").arg(i % 500), QStringLiteral("POST"),
            body);
        queued += ok ? 1 : 0;
    }
    co_return queued;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int writes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    const QString databasePath = folder + QStringLiteral("/bench_korvane_local.db");
    QFile::remove(databasePath);

    if (!TestCertificates::instance().isValid()) {
        std::fprintf(stderr, "no test certificates: %s\n",
                     qPrintable(TestCertificates::instance().error()));
        return 1;
    }
    // Ten thousand request lines would measure the terminal.
    AppLogger::instance().setSink([](QByteArrayView) {});

    LoopbackServer loopback;
    if (!loopback.listening()) {
        std::fprintf(stderr, "the loopback server could not listen\n");
        return 1;
    }
    ProviderContainer container;
    useLoopbackServer(container, loopback.server());
    std::shared_ptr<TimedApiClient> client;
    container.overrideProvider(apiClientProvider, [&client](ProviderContainer& c) {
        client = std::make_shared<TimedApiClient>(
            std::make_shared<HttpApiClient>(c.read(httpClientProvider)));
        return std::static_pointer_cast<ApiClient>(client);
    });
    container.overrideWithValue(localDatabaseProvider,
                                std::make_shared<LocalDatabase>(databasePath));
    container.overrideWithValue<Connectivity>(connectivityProvider, std::make_shared<Online>());
    // Signed in as the author of the writes, as the user who queued them offline.
    const QString author = QStringLiteral("42");
    const QString token = QStringLiteral("bench-access-token-42");
    container.read(writeAuthorProvider)->set(author);
    if (!QCoro::waitFor(container.read(tokenStorageProvider)->writeAccessToken(token))) {
        std::fprintf(stderr, "the access token could not be stored\n");
        return 1;
    }
    const std::shared_ptr<SyncService> service = container.read(syncServiceProvider);
    int progressReports = 0;
    service->setOnProgress([&progressReports](double, const QString&) { ++progressReports; });

    Heartbeat heartbeat;
    QElapsedTimer clock;

    heartbeat.start();
    clock.start();
    const int queued = QCoro::waitFor(queueWrites(service, writes));
    const qint64 queueNs = clock.nsecsElapsed();
    const double queueStallMs = heartbeat.stopMs();

    const int pending = QCoro::waitFor(service->getPendingCount());
    heartbeat.start();
    clock.start();
    QCoro::waitFor(service->processSyncQueue());
    const qint64 replayNs = clock.nsecsElapsed();
    const double replayStallMs = heartbeat.stopMs();
    const int left = QCoro::waitFor(service->getPendingCount());
    const auto [received, underToken] =
        loopback.receivedWrites(QByteArrayLiteral("Bearer ") + token.toUtf8());

    const double queueMsPerWrite = queueNs / 1e6 / writes;
    const double bookkeepingMsPerWrite = (replayNs - client->waitedNs) / 1e6 / writes;
    std::printf("offline queue: %d writes, database %s\n", writes, qPrintable(databasePath));
    std::printf(
        "  queued %d, pending for author %s %d, replayed %d, left %d, errors %d, progress "
        "reports %d\n",
        queued, qPrintable(author), pending, pending - left, left,
        static_cast<int>(service->getSyncErrors().size()), progressReports);
    std::printf("  received by the server:   %d writes, %d of them under the author's token\n",
                received, underToken);
    std::printf("  queueing:                 %8.3f ms a write (%.1f s in all)\n", queueMsPerWrite,
                queueNs / 1e9);
    std::printf(
        "  replay, server excluded:  %8.3f ms a write (replay %.1f s, waiting for "
        "answers %.1f s)\n",
        bookkeepingMsPerWrite, replayNs / 1e9, client->waitedNs / 1e9);
    std::printf("  client's own time:        %8.3f ms a write (target 1 ms)\n",
                queueMsPerWrite + bookkeepingMsPerWrite);
    std::printf(
        "  longest UI-thread stall while queueing (database only): %.2f ms (one frame "
        "is 16 ms)\n",
        queueStallMs);
    std::printf("  longest UI-thread stall while replaying (database and HTTP client): %.2f ms\n",
                replayStallMs);
    // A replay that sent nothing measured nothing.
    const bool complete = queued == writes && pending == writes && left == 0 &&
                          received == writes && underToken == writes;
    if (!complete) {
        std::fprintf(stderr, "the replay did not send every write under its author's session\n");
    }
    return complete ? 0 : 1;
}
