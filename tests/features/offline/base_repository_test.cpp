/*
 * Checks what a repository does with a write that cannot reach the server. One group of tests
 * settles which errors count as network errors. The other calls handleOfflineMutation(), which
 * tells whether the write was queued, and offlineWriteFailure(), which turns the same decision
 * into the failure shown to the user. Behind both stands a SyncService over a real LocalDatabase
 * in a temporary folder, with a FakeConnectivity the tests can switch. The queue table and the
 * captured log are then read to confirm the outcome.
 */
#include "core/data/base_repository.h"
#include "core/database/local_database.h"
#include "core/network/api_error.h"
#include "core/time/system_clock.h"
#include "fake_connectivity.h"
#include "features/offline/data/sync_service.h"
#include "support/coro.h"
#include "support/log_capture.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>
#include <typeinfo>

namespace {

// A bare repository for reaching what BaseRepository offers. The service is optional, and leaving
// it null is the case of a repository built without synchronisation.
class TicketRepository final : public BaseRepository {
  public:
    explicit TicketRepository(std::shared_ptr<SyncService> service = nullptr)
        : BaseRepository(std::move(service)) {}
};

// Failure has no empty state, which QCoro::waitFor needs.
QCoro::Task<std::optional<Failure>> optionally(QCoro::Task<Failure> task) {
    // The task is a parameter by value, so it lives in this coroutine's frame until the awaited
    // result is there.
    co_return co_await std::move(task);
}

// The optional can be dereferenced without a check, because optionally() either returns a Failure
// or lets an exception through.
Failure awaitFailure(QCoro::Task<Failure>&& task) {
    return *await(optionally(std::move(task)));
}

// Builds the object member by member from QString keys. QJsonObject keeps its keys sorted and a
// repeated key takes the last value, so the order of the arguments does not show in the result.
QJsonObject object(std::initializer_list<QPair<QString, QJsonValue>> members) {
    QJsonObject o;
    for (const auto& [key, value] : members) {
        o.insert(key, value);
    }
    return o;
}

// Tests start offline and get their service from service(), which also stores the database in
// database_. That shared pointer is how a test reads the same queue the service writes to. It
// stays null until service() has been called.
class OfflineMutationTest : public ::testing::Test {
  protected:
    std::shared_ptr<SyncService> service(const QString& dbPath) {
        database_ = std::make_shared<LocalDatabase>(dbPath);
        // The first argument is null, so these tests only queue writes and never send them.
        return std::make_shared<SyncService>(nullptr, database_, connectivity_,
                                             std::make_shared<SystemClock>());
    }

    QTemporaryDir dir_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(false);
    std::shared_ptr<LocalDatabase> database_;
    LogCapture log_;
};

// For an ApiError the kind alone decides. The three time-outs and the connection error count. A
// bad certificate, a bad response, a cancellation and an unknown error do not, although every case
// carries a text about a lost network connection.
TEST(BaseRepositoryNetworkError, OnlyTimeOutsAndConnectionErrorsOfTheClientCount) {
    struct Case {
        ApiErrorKind kind;
        bool network;
    };
    const Case cases[] = {
        {ApiErrorKind::connectionTimeout, true}, {ApiErrorKind::sendTimeout, true},
        {ApiErrorKind::receiveTimeout, true},    {ApiErrorKind::connectionError, true},
        {ApiErrorKind::badCertificate, false},   {ApiErrorKind::badResponse, false},
        {ApiErrorKind::cancel, false},           {ApiErrorKind::unknown, false},
    };
    for (const Case& c : cases) {
        ApiError error;
        error.kind = c.kind;
        // The text never decides for the client's own errors.
        error.message = QStringLiteral("network connection lost");
        // A bad response means the server did answer, so this kind gets a response with status
        // 500.
        if (c.kind == ApiErrorKind::badResponse) {
            error.response = ApiResponse{500, {}, {}, {}};
        }
        EXPECT_EQ(BaseRepository::isNetworkError(error), c.network) << static_cast<int>(c.kind);
    }
}

// For other exceptions both the type and the text matter. A std::runtime_error counts when its
// text speaks of the network or a connection, in capitals or not, and std::system_error derives
// from it. The std::logic_error mentions the network too but is a programming error, so it must
// not be taken for a lost connection.
TEST(BaseRepositoryNetworkError, OtherRunTimeErrorsCountWhenTheirTextMentionsTheNetwork) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool network;
    };
    const Case cases[] = {
        {"NETWORK in capitals", [] { throw std::runtime_error("NETWORK is unreachable"); }, true},
        {"connection reset", [] { throw std::runtime_error("Connection reset by peer"); }, true},
        {"system error",
         [] {
             throw std::system_error(std::make_error_code(std::errc::connection_refused),
                                     "connect");
         },
         true},
        {"unrelated run-time error", [] { throw std::runtime_error("disk full"); }, false},
        {"programming error", [] { throw std::logic_error("network index out of range"); }, false},
        {"failed cast", [] { throw std::bad_cast(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.raise();
            // Reached only if the case raised nothing, which would otherwise pass without checking
            // anything.
            FAIL() << "nothing raised";
        } catch (const std::exception& e) {
            EXPECT_EQ(BaseRepository::isNetworkError(e), c.network);
        }
    }
}

// With no service the write is lost, so the method returns false and logs a severe line with the
// verb and path. offlineWriteFailure() must then give a NetworkFailure and not the "mis en file"
// text, which would promise the user a later synchronisation.
TEST_F(OfflineMutationTest, WithoutASyncServiceNothingIsQueuedAndItIsLogged) {
    TicketRepository repository;
    EXPECT_FALSE(await(repository.handleOfflineMutation(u"POST"_qs, u"/tickets"_qs,
                                                        object({{u"titre"_qs, u"Écran"_qs}}))));
    EXPECT_EQ(log_.messages(),
              QStringList{u"[SEVERE] [AppLogger] [OFFLINE] Mutation offline NON mise en file : "
                          u"SyncService non injecté (POST /tickets)"_qs});
    const Failure failure = awaitFailure(repository.offlineWriteFailure(
        u"POST"_qs, u"/tickets"_qs, {}, u"Ticket mis en file d'attente pour synchronisation"_qs));
    EXPECT_EQ(failure, NetworkFailure());
}

TEST_F(OfflineMutationTest, WithANetworkTheFailureStandsAndNothingIsWritten) {
    TicketRepository repository(service(dir_.filePath(u"db/korvane_local.db"_qs)));
    // The service shares this connectivity object, so the change reaches it after it was built.
    connectivity_->setOnline(true);
    EXPECT_FALSE(await(repository.handleOfflineMutation(u"PUT"_qs, u"/tickets/3"_qs,
                                                        object({{u"statut"_qs, u"ouvert"_qs}}))));
    EXPECT_EQ(await(database_->count(LocalTable::syncQueue)), 0);
    EXPECT_TRUE(log_.lines().isEmpty());
    // Server down while the network is up: the user is told there is no connection, not "queued".
    EXPECT_EQ(
        awaitFailure(repository.offlineWriteFailure(u"PUT"_qs, u"/tickets/3"_qs, {}, u"x"_qs)),
        NetworkFailure());
}

// Both methods queue when offline: the POST goes in through handleOfflineMutation() and the PATCH
// through offlineWriteFailure(). The second is therefore more than a translation into a message,
// and two calls leave two rows.
TEST_F(OfflineMutationTest, OfflineTheWriteIsQueuedAndReportedAsQueued) {
    TicketRepository repository(service(dir_.filePath(u"korvane_local.db"_qs)));
    const QJsonObject body = object({{u"titre"_qs, u"Imprimante"_qs}, {u"priorite"_qs, 2}});
    EXPECT_TRUE(await(repository.handleOfflineMutation(u"POST"_qs, u"/tickets"_qs, body)));
    const Failure failure = awaitFailure(
        repository.offlineWriteFailure(u"PATCH"_qs, u"/tickets/9/statut"_qs, body,
                                       u"Ticket mis en file d'attente pour synchronisation"_qs));
    EXPECT_EQ(failure, OfflineFailure(u"Ticket mis en file d'attente pour synchronisation"_qs));

    // Ascending ids give the rows in the order they were queued, which the checks by index rely
    // on.
    const QList<LocalRow> rows =
        await(database_->query(LocalTable::syncQueue, {}, LocalOrder::idAscending));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(u"endpoint"_qs).toString(), u"/tickets");
    EXPECT_EQ(rows[0].value(u"method"_qs).toString(), u"POST");
    // The body is stored as compact JSON with sorted keys, so "priorite" comes before "titre"
    // although the body above lists them the other way round.
    EXPECT_EQ(rows[0].value(u"data"_qs).toString(), u"{\"priorite\":2,\"titre\":\"Imprimante\"}");
    EXPECT_EQ(rows[1].value(u"method"_qs).toString(), u"PATCH");
    EXPECT_TRUE(log_.lines().isEmpty());
}

// The names of the keys decide, in snake case or camel case, and at any depth shown here:
// "motDePasse" sits in a nested object and "api_key" in an object inside an array. Such a body
// must not be written to the local database, whichever of the three ways it arrives.
TEST_F(OfflineMutationTest, ABodyCarryingASecretIsNeverQueued) {
    const std::shared_ptr<SyncService> queue = service(dir_.filePath(u"korvane_local.db"_qs));
    TicketRepository repository(queue);
    const QJsonObject refused[] = {
        object({{u"email"_qs, u"a@b.ci"_qs}, {u"mot_de_passe"_qs, u"Xy9!"_qs}}),
        object({{u"password"_qs, u"Xy9!"_qs}}),
        object({{u"current_password"_qs, u"a"_qs}, {u"new_password"_qs, u"b"_qs}}),
        object({{u"refresh_token"_qs, u"r"_qs}}),
        object({{u"token"_qs, u"t"_qs}}),
        object({{u"profil"_qs, object({{u"motDePasse"_qs, u"x"_qs}})}}),
        object({{u"cles"_qs, QJsonArray{object({{u"api_key"_qs, u"k"_qs}})}}}),
    };
    for (const QJsonObject& body : refused) {
        SCOPED_TRACE(body.keys().join(u',').toStdString());
        EXPECT_TRUE(SyncService::carriesSecret(body));
        EXPECT_FALSE(await(repository.handleOfflineMutation(u"POST"_qs, u"/users"_qs, body)));
        const Failure failure =
            awaitFailure(repository.offlineWriteFailure(u"POST"_qs, u"/users"_qs, body, u"x"_qs));
        EXPECT_EQ(failure.code(), FailureCode::network);
        // The code is that of a network failure, but the message is a special one, so the user
        // learns why this write was not kept.
        EXPECT_EQ(failure.message(), BaseRepository::secretRefusedMessage());
        // Nor through the service directly.
        EXPECT_FALSE(await(queue->addToSyncQueue(u"/users"_qs, u"POST"_qs, body)));
    }
    EXPECT_EQ(await(database_->count(LocalTable::syncQueue)), 0);
    EXPECT_TRUE(log_.messages().first().endsWith(
        u"Mutation offline NON mise en file : données sensibles (POST /users)"));
    // The log may name the verb and path of the refused write but must not show the password's
    // value.
    for (const QString& line : log_.lines()) {
        EXPECT_FALSE(line.contains(u"Xy9!"));
    }
    // Ordinary fields still pass, including "passage", which merely begins like a password key.
    EXPECT_FALSE(SyncService::carriesSecret(
        object({{u"nom"_qs, u"Kouassi"_qs}, {u"passage"_qs, 1}, {u"statut"_qs, u"actif"_qs}})));
}

TEST_F(OfflineMutationTest, AnUnavailableDatabaseIsReportedAsNotQueued) {
    // An ordinary file stands where the database path needs a folder, so the database cannot be
    // created under it.
    QFile blocker(dir_.filePath(u"plain-file"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    TicketRepository repository(service(blocker.fileName() + u"/korvane_local.db"_qs));
    // The device is offline and a service is present, so only the failed write can make this
    // false.
    EXPECT_FALSE(await(repository.handleOfflineMutation(u"DELETE"_qs, u"/tickets/4"_qs)));
    EXPECT_TRUE(
        log_.messages().last().endsWith(u"Mutation offline NON mise en file : erreur d'écriture en "
                                        u"base locale (DELETE /tickets/4)"));
    // A write that could not be stored is reported as a missing connection, never as queued.
    EXPECT_EQ(
        awaitFailure(repository.offlineWriteFailure(u"DELETE"_qs, u"/tickets/4"_qs, {}, u"x"_qs)),
        NetworkFailure());
}

}  // namespace
