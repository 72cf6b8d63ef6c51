/*
 * Checks what a write does to its owner's state when it ends, and how that ending is put into
 * words. The notifiers hand a server call to runWrite() with a handler for success and, in add(),
 * one for failure, while the caller gets the result itself. The server's answer is held back by a
 * ScriptedCall, so a test can delete the owner or move its epoch between start and answer.
 * sayWriteEnding() is tested apart, on results that are already there.
 */
#include "shared/kit/write_run.h"

#include "shared/kit/write_notice.h"

#include "scripted_call.h"
#include "support/coro.h"

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace {

// A notifier's state in small: the names it holds, the last failure it heard, and the account
// generation a sign-out moves on.
class NamesNotifier : public QObject {
  public:
    QStringList names;
    QString lastFailure;
    quint64 epoch = 0;
    // runWrite() takes owners with or without this method. With it, an answer arriving under
    // another epoch than the one the write started in reaches neither handler.
    quint64 writeEpoch() const { return epoch; }

    // The handlers receive the owner as self and capture nothing, so they hold no pointer that
    // could outlive it. The operation is moved because a task has a single holder.
    QCoro::Task<Result<QString>> add(QCoro::Task<Result<QString>> operation) {
        return runWrite(
            this, std::move(operation),
            [](NamesNotifier& self, const QString& name) { self.names.append(name); },
            [](NamesNotifier& self, const Failure& f) { self.lastFailure = f.message(); });
    }
    // With no value to store, the handler takes the owner alone. No failure handler is given, so
    // the failure is left to the caller.
    QCoro::Task<Result<void>> clear(QCoro::Task<Result<void>> operation) {
        return runWrite(this, std::move(operation),
                        [](NamesNotifier& self) { self.names.clear(); });
    }
};

// The same without a generation: only its end guards a write.
class PlainNotifier : public QObject {
  public:
    int stored = 0;
    QCoro::Task<Result<int>> write(QCoro::Task<Result<int>> operation) {
        // Adds instead of assigning, so a handler run twice would show: an answer of 3 would leave
        // 6.
        return runWrite(this, std::move(operation),
                        [](PlainNotifier& self, int value) { self.stored += value; });
    }
};

}  // namespace

TEST(WriteRunTest, EachEndingIsToldApartAndOnlyAStoredValuePatchesTheState) {
    struct Case {
        const char* name;
        Result<QString> answer;
        WriteEnding ending;
        QStringList names;
        QString failure;
    };
    // An OfflineFailure counts as queued, not refused, yet it still reaches the failure handler,
    // so lastFailure is filled in that case too. Names change in the stored case alone.
    const Case cases[] = {
        {"stored", QStringLiteral("Atelier"), WriteEnding::stored, {QStringLiteral("Atelier")}, {}},
        {"queued",
         fail(OfflineFailure{}),
         WriteEnding::queued,
         {},
         OfflineFailure::genericMessage()},
        {"refused",
         fail(ValidationFailure(QStringLiteral("Le nom est requis"),
                                {{QStringLiteral("nom"), {QStringLiteral("Le nom est requis")}}})),
         WriteEnding::refused,
         {},
         QStringLiteral("Le nom est requis")},
        {"no connection",
         fail(NetworkFailure{}),
         WriteEnding::refused,
         {},
         QStringLiteral("Pas de connexion internet")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NamesNotifier notifier;
        ScriptedCall<Result<QString>> server;
        // The write has to start before the answer, since answer(0) looks up a recorded call and
        // throws if there is none.
        QCoro::Task<Result<QString>> write = notifier.add(server.call({}));
        EXPECT_TRUE(notifier.names.isEmpty());  // nothing before the answer
        server.answer(0, c.answer);
        const Result<QString> result = await(std::move(write));
        EXPECT_EQ(writeEnding(result), c.ending);
        EXPECT_EQ(result, c.answer);  // answered as it came, field messages included
        EXPECT_EQ(notifier.names, c.names);
        EXPECT_EQ(notifier.lastFailure, c.failure);
    }
}

TEST(WriteRunTest, AWriteEndingAfterItsOwnerOrItsAccountLeftTouchesNothing) {
    ScriptedCall<Result<QString>> server;
    // Allocated by hand so that it can be deleted while its write is still waiting.
    auto* gone = new NamesNotifier;
    QCoro::Task<Result<QString>> first = gone->add(server.call({}));
    delete gone;
    server.answer(0, QStringLiteral("Atelier"));
    // The caller still gets the server's value: the owner's end holds back the handlers, not the
    // result.
    EXPECT_EQ(await(std::move(first)), Result<QString>(QStringLiteral("Atelier")));

    NamesNotifier signedOut;
    // Uses the same script as the first write, so this is call 1.
    QCoro::Task<Result<QString>> second = signedOut.add(server.call({}));
    signedOut.epoch += 1;  // another account signed in meanwhile
    // A failure this time, to show that the failure handler is held back as well: lastFailure
    // stays empty.
    server.answer(1, fail(ServerFailure(QStringLiteral("Refusé"))));
    EXPECT_FALSE(await(std::move(second)));
    EXPECT_TRUE(signedOut.names.isEmpty());
    EXPECT_TRUE(signedOut.lastFailure.isEmpty());

    ScriptedCall<Result<void>> clearing;
    // The same notifier under its new epoch: this write starts and ends in it, so its handler runs
    // and empties the list.
    signedOut.names = {QStringLiteral("Garage")};
    QCoro::Task<Result<void>> cleared = signedOut.clear(clearing.call({}));
    clearing.answer(0, ok());
    EXPECT_TRUE(await(std::move(cleared)));
    EXPECT_TRUE(signedOut.names.isEmpty());

    ScriptedCall<Result<int>> plainServer;
    // An owner without an epoch: being alive is enough for the value to be stored.
    PlainNotifier plain;
    QCoro::Task<Result<int>> counted = plain.write(plainServer.call({}));
    plainServer.answer(0, 3);
    EXPECT_EQ(await(std::move(counted)), Result<int>(3));
    EXPECT_EQ(plain.stored, 3);
}

// How a page says a write ended: its words once stored (nothing without), the failure's own words
// or the page's fallback, and a queued write as an error or not as the page asks.
TEST(SayWriteEnding, SaysTheStoredWordsTheFailuresOrTheFallback) {
    struct Case {
        const char* name;
        Result<int> result;
        QString done;
        bool queuedIsError;
        // Each notice expected, as its text and whether it was said as an error; an empty list
        // means silence.
        QList<QPair<QString, bool>> said;
    };
    const QString fallback = QStringLiteral("Échec du démarrage");
    // The queuedIsError flag matters for an OfflineFailure alone: "refused without words" passes
    // false and is still said as an error. The fallback is used just there, where the failure
    // brings no text of its own.
    const Case cases[] = {
        {"stored", 1, QStringLiteral("Démarrée"), true, {{QStringLiteral("Démarrée"), false}}},
        {"stored, nothing to say", 1, QString(), true, {}},
        {"refused with words",
         fail(ServerFailure(QStringLiteral("Accès refusé"))),
         QString(),
         true,
         {{QStringLiteral("Accès refusé"), true}}},
        {"refused without words", fail(ServerFailure()), QString(), false, {{fallback, true}}},
        {"queued, an error",
         fail(OfflineFailure(QStringLiteral("En file"))),
         QString(),
         true,
         {{QStringLiteral("En file"), true}}},
        {"queued, not an error",
         fail(OfflineFailure(QStringLiteral("En file"))),
         QString(),
         false,
         {{QStringLiteral("En file"), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that notices from one do not count in the next.
        QList<QPair<QString, bool>> said;
        const ScreenNotice notice = [&said](const QString& text, bool isError) {
            said.append({text, isError});
        };
        sayWriteEnding(notice, c.result, c.done, fallback, c.queuedIsError);
        EXPECT_EQ(said, c.said);
        sayWriteEnding(ScreenNotice(), c.result, c.done, fallback);  // no notice: nothing
    }
}
