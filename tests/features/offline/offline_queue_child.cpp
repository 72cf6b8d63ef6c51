// The other process of the durability tests: it queues writes, or replays the queue, in a real
// process that the test kills (SIGKILL) at a moment of its choosing.
//
//   offline_queue_child queue <database file> <count>
//       queues POST /durabilite {"n": i} for i = 0 … count-1 as a repository does offline, and
//       prints "queued <i>" once each write is acknowledged
//   offline_queue_child replay <database file>
//       replays the queue against the server named by KORVANE_API_BASE_URL and
//       KORVANE_API_CA_BUNDLE, then prints "replayed <errors>"

#include "core/data/base_repository.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/time/system_clock.h"
#include "features/offline/offline_providers.h"

#include "fake_connectivity.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

class DurabilityRepository final : public BaseRepository {
  public:
    explicit DurabilityRepository(std::shared_ptr<SyncService> service)
        : BaseRepository(std::move(service)) {}
};

int queueWrites(const QString& databasePath, int count) {
    auto author = std::make_shared<WriteAuthor>();
    author->set(QStringLiteral("7"));
    auto service = std::make_shared<SyncService>(
        nullptr, std::make_shared<LocalDatabase>(databasePath),
        std::make_shared<FakeConnectivity>(false), std::make_shared<SystemClock>(), author);
    DurabilityRepository repository(service);
    for (int i = 0; i < count; ++i) {
        const bool queued = QCoro::waitFor(repository.handleOfflineMutation(
            QStringLiteral("POST"), QStringLiteral("/durabilite"), QJsonObject{{"n", i}}));
        if (!queued) {
            return 1;
        }
        std::printf("queued %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

int replay(const QString& databasePath) {
    ProviderContainer container;
    container.overrideWithValue<SecureStore>(secureStoreProvider,
                                             std::make_shared<InMemorySecureStore>());
    container.overrideWithValue(localDatabaseProvider,
                                std::make_shared<LocalDatabase>(databasePath));
    container.overrideWithValue<Connectivity>(connectivityProvider,
                                              std::make_shared<FakeConnectivity>(true));
    container.read(writeAuthorProvider)->set(QStringLiteral("7"));  // the author of the writes
    auto service = container.read(syncServiceProvider);
    QCoro::waitFor(service->processSyncQueue());
    std::printf("replayed %d\n", static_cast<int>(service->getSyncErrors().size()));
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"queue") {
        return queueWrites(args[2], args[3].toInt());
    }
    if (args.size() == 3 && args[1] == u"replay") {
        return replay(args[2]);
    }
    std::fprintf(stderr, "usage: offline_queue_child queue <db> <count> | replay <db>\n");
    return 2;
}
