/*
 * Checks how an AnswerReader turns an API answer, or a failure to get one, into a typed value or a
 * Failure. Answers are built in memory by small helpers, so no request is sent; they pass through
 * the reader with a set of failure rules, a mapper for the elements and sometimes a shape. Log
 * lines are captured under the reader's tag and compared along with the results. The reads that
 * may leave the UI thread are held against the direct read of the same answer, and the last tests
 * check their order of arrival and what happens when an owner disappears during the mapping.
 */
#include "core/data/answer_reader.h"
#include "core/json/json_document.h"
#include "support/coro.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// The defaulted comparison lets the tests compare whole lists, pages and results instead of going
// field by field.
struct Item {
    int id = 0;
    QString nom;
    bool operator==(const Item&) const = default;
};

// This mapper never refuses: an element without a readable id becomes an item with id 0. When a
// read using it fails, the cause therefore lies in the reader's own checks and not in the mapping.
Item itemOf(const JsonValue& json) {
    return Item{json["id"].integer().value_or(0), json["nom"].text()};
}

// An item without an id cannot be told apart: the whole answer is unreadable.
std::optional<Item> strictItemOf(const JsonValue& json) {
    // integer() also reads a number written as text, so an id of "4" counts as present and gives
    // 4.
    const std::optional<int> id = json["id"].integer();
    return id ? std::optional<Item>(Item{*id, json["nom"].text()}) : std::nullopt;
}

// Sorts by status the way the callers see it: 200 to 299 gives a value, anything else an error
// that still holds the response. A refusal sent with status 200 and "success":false is thus a
// value here, and it is up to the reader to turn it into a failure.
ApiResult<ApiResponse> answered(int status, const char* body) {
    ApiResponse response;
    response.statusCode = status;
    response.body = JsonDocument::parse(QByteArray(body)).root();
    if (status >= 200 && status < 300) {
        return response;
    }
    ApiError error;
    error.kind = ApiErrorKind::badResponse;
    // The response travels inside the error, so the reader can still get at the status and at the
    // texts of the body, such as the field errors of a 422.
    error.response = std::move(response);
    // This sentence reappears in expected results: with status 422 it follows the operation's text
    // and a colon, with 500 it follows "Erreur: " or goes to the log.
    error.message = QStringLiteral("Réponse du serveur avec le statut %1").arg(status);
    return tl::make_unexpected(std::move(error));
}

// Stands for a call that got no answer: error.response is left as constructed, with no status or
// body filled in.
ApiResult<ApiResponse> failedWith(ApiErrorKind kind, const char* message) {
    ApiError error;
    error.kind = kind;
    error.message = QString::fromUtf8(message);
    return tl::make_unexpected(std::move(error));
}

// The defaults show the server's own message, look at the first field when an error answer has
// none, and treat the remaining cases as unexpected. Tests override just the rule they are about.
FailureRules rules(
    FailureRules::Refused refused = FailureRules::Refused::serverMessage,
    FailureRules::ErrorAnswer errorAnswer = FailureRules::ErrorAnswer::messageThenField,
    FailureRules::Other other = FailureRules::Other::unexpected) {
    // The name and the text have separate uses: the name opens the log lines ("Chargement des
    // tickets : ..."), while the text is what a failure carries when the rules ask for the
    // operation's own words.
    FailureRules out = FailureRules::named(QStringLiteral("Chargement des tickets"));
    out.text = QStringLiteral("Erreur lors du chargement des tickets");
    out.refused = refused;
    out.errorAnswer = errorAnswer;
    out.other = other;
    return out;
}

using R = FailureRules::Refused;
using E = FailureRules::ErrorAnswer;
using O = FailureRules::Other;

class AnswerReaderTest : public ::testing::Test {
  protected:
    // Declared before the reader, so the capture is in place before the reader is built and goes
    // away after it.
    LogCapture log_;
    AnswerReader reader_{QStringLiteral("TICKETS"), AppLogger::instance()};
};

TEST_F(AnswerReaderTest, EachFailureReadsAsTheOperationsRulesSay) {
    struct Case {
        const char* name;
        ApiResult<ApiResponse> answer;
        FailureRules rules;
        Failure expected;
        const char* logged;  // the line under the tag, or nothing
    };
    // The expected texts are trimmed: the 422 body below has "  Titre requis " with spaces around
    // it. Both messages of the second field are kept, in the order of the body.
    const FieldErrors twoFields{{QStringLiteral("titre"), {u"Titre requis"_qs}},
                                {QStringLiteral("priorite"), {u"Trop haute"_qs, u"Inconnue"_qs}}};
    const char* refusedBody = R"({"success":false,"message":"Accès refusé"})";
    const char* silentBody = R"({"success":false})";
    const char* invalidBody =
        R"({"success":false,"errors":{"titre":["  Titre requis "],"priorite":["Trop haute","Inconnue"]}})";
    // Rows with status 200 go through the refused rule, those with an error status through
    // errorAnswer, and those from failedWith have no answer to read. In the messageOnly row the
    // 422 body has field errors but no message, so the text comes from the other rule, yet the
    // failure still carries every field.
    const Case cases[] = {
        {"refused, its message", answered(200, refusedBody), rules(),
         ServerFailure(u"Accès refusé"_qs), nullptr},
        {"refused silently: empty, with a warning", answered(200, silentBody), rules(),
         ServerFailure(), "Chargement des tickets : réponse serveur sans message"},
        {"refused, the operation's text", answered(200, refusedBody), rules(R::text),
         ServerFailure(u"Erreur lors du chargement des tickets"_qs), nullptr},
        {"refused silently, the operation's text", answered(200, silentBody),
         rules(R::serverMessageOrText), ServerFailure(u"Erreur lors du chargement des tickets"_qs),
         nullptr},
        {"refused, its message trimmed",
         answered(200, R"({"success":false,"message":"  Occupé "})"),
         rules(R::trimmedMessageOrText), ServerFailure(u"Occupé"_qs), nullptr},
        {"refused with a blank message, the operation's text",
         answered(200, R"({"success":false,"message":"   "})"), rules(R::trimmedMessageOrText),
         ServerFailure(u"Erreur lors du chargement des tickets"_qs), nullptr},
        {"not an object", answered(200, "[1,2]"), rules(), ServerFailure(),
         "Chargement des tickets : réponse serveur sans message"},
        {"error status with a message", answered(403, R"({"message":" Interdit "})"), rules(),
         ServerFailure(u"Interdit"_qs), nullptr},
        {"422: the first field's message, every field kept", answered(422, invalidBody), rules(),
         Failure(FailureKind::server, FailureCode::server, u"Titre requis"_qs, twoFields), nullptr},
        {"422 read message only: without one, as other", answered(422, invalidBody),
         rules(R::serverMessage, E::messageOnly, O::textAndError),
         Failure(FailureKind::server, FailureCode::server,
                 u"Erreur lors du chargement des tickets: Réponse du serveur avec le statut 422"_qs,
                 twoFields),
         nullptr},
        {"error status without a body: logged, unknown", answered(500, ""), rules(),
         ServerFailure(QString(), FailureCode::unknown),
         "Chargement des tickets : Réponse du serveur avec le statut 500"},
        {"error status, texts not read", answered(500, R"({"message":"Boom"})"),
         rules(R::serverMessage, E::asOther, O::errorPrefixed),
         ServerFailure(u"Erreur: Réponse du serveur avec le statut 500"_qs), nullptr},
        {"no connection", failedWith(ApiErrorKind::connectionError, "Pas de connexion"), rules(),
         NetworkFailure(), nullptr},
        {"time-out", failedWith(ApiErrorKind::receiveTimeout, "Délai dépassé"), rules(),
         NetworkFailure(), nullptr},
        {"refused certificate, with the operation's text",
         failedWith(ApiErrorKind::badCertificate, "Certificat refusé"),
         rules(R::serverMessage, E::messageThenField, O::text),
         ServerFailure(u"Erreur lors du chargement des tickets"_qs), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture keeps growing from row to row, so the size before the read marks where this
        // row's own lines begin.
        const int before = log_.tagged(QStringLiteral("TICKETS")).size();
        const Result<QList<Item>> read = reader_.list<Item>(c.answer, c.rules, itemOf);
        // Stops the test if a value came back, since error() must not be called on a result that
        // holds one.
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error(), c.expected);
        const QStringList logged = log_.tagged(QStringLiteral("TICKETS")).mid(before);
        if (c.logged) {
            ASSERT_EQ(logged.size(), 1);
            EXPECT_EQ(logged.first(), QString::fromUtf8(c.logged));
        } else {
            // On a mismatch the unexpected lines are printed, which tells which path the reader
            // took.
            EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
        }
    }
}

TEST_F(AnswerReaderTest, ANotFoundStatusCarriesItsCodeWhenTheOperationAsks) {
    // The same 404 body is read with and without this flag: the message stays "Ticket introuvable"
    // and only the code differs.
    FailureRules detail = rules();
    detail.notFoundCode = true;
    const Result<Item> withMessage =
        reader_.item<Item>(answered(404, R"({"message":"Ticket introuvable"})"), detail, itemOf);
    EXPECT_EQ(withMessage.error(), ServerFailure(u"Ticket introuvable"_qs, FailureCode::notFound));
    // Without a body the message is empty but the code is still notFound, whereas the empty 500
    // answer in the table above ends as unknown.
    const Result<Item> bare = reader_.item<Item>(answered(404, ""), detail, itemOf);
    EXPECT_EQ(bare.error(), ServerFailure(QString(), FailureCode::notFound));
    const Result<Item> plain =
        reader_.item<Item>(answered(404, R"({"message":"Ticket introuvable"})"), rules(), itemOf);
    EXPECT_EQ(plain.error(), ServerFailure(u"Ticket introuvable"_qs));
}

TEST_F(AnswerReaderTest, ListsAndPagesFollowTheirShape) {
    struct Case {
        const char* name;
        const char* body;
        AnswerShape shape;
        std::optional<Paginated<Item>> expected;  // none: a malformed answer
    };
    // With this shape, a total of "12" written as text is enough to refuse the page, even though
    // page and per_page are plain numbers.
    AnswerShape strict;
    strict.missingIsEmpty = false;
    strict.paginationRequired = true;
    strict.paginationAsText = false;
    AnswerShape skipping;
    skipping.skipNonObjects = true;
    AnswerShape anySuccess;
    anySuccess.successRequired = false;
    AnswerShape textSuccess;
    textSuccess.successAsText = true;
    const Item a{1, u"Imprimante"_qs};
    const Item b{2, u"Écran"_qs};
    // Rows with {} use the default shape. Without pagination the total is the number of items
    // kept, the page is 1 and per_page is 0: [7, item] read with skipNonObjects gives a total of
    // 1, not 2.
    const Case cases[] = {
        {"a page",
         R"({"success":true,"data":[{"id":1,"nom":"Imprimante"},{"id":"2","nom":"Écran"}],"pagination":{"total":12,"page":2,"per_page":8}})",
         {},
         Paginated<Item>{{a, b}, 12, 2, 8}},
        {"numbers as text",
         R"({"success":true,"data":[],"pagination":{"total":"12","page":" 2 ","per_page":"8"}})",
         {},
         Paginated<Item>{{}, 12, 2, 8}},
        {"numbers as text refused when strict",
         R"({"success":true,"data":[],"pagination":{"total":"12","page":2,"per_page":8}})", strict,
         std::nullopt},
        {"no pagination: the list's size, page 1",
         R"({"success":true,"data":[{"id":1,"nom":"Imprimante"}]})",
         {},
         Paginated<Item>{{a}, 1, 1, 0}},
        {"no pagination refused when required",
         R"({"success":true,"data":[{"id":1,"nom":"Imprimante"}]})", strict, std::nullopt},
        {"no data: empty", R"({"success":true,"data":null})", {}, Paginated<Item>{{}, 0, 1, 0}},
        {"no data refused when strict", R"({"success":true})", strict, std::nullopt},
        {"data not a list", R"({"success":true,"data":{"id":1}})", {}, std::nullopt},
        {"an element not an object",
         R"({"success":true,"data":[{"id":1,"nom":"Imprimante"},7]})",
         {},
         std::nullopt},
        {"an element not an object, skipped",
         R"({"success":true,"data":[7,{"id":1,"nom":"Imprimante"}]})", skipping,
         Paginated<Item>{{a}, 1, 1, 0}},
        {"success not asked", R"({"data":[{"id":1,"nom":"Imprimante"}]})", anySuccess,
         Paginated<Item>{{a}, 1, 1, 0}},
        {"success as text", R"({"success":"TRUE","data":[]})", textSuccess,
         Paginated<Item>{{}, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<Paginated<Item>> page =
            reader_.page<Item>(answered(200, c.body), rules(), itemOf, c.shape);
        if (c.expected) {
            ASSERT_TRUE(page.has_value()) << page.error().message().toStdString();
            EXPECT_EQ(*page, *c.expected);
        } else {
            ASSERT_FALSE(page.has_value());
            // A malformed answer is told apart by its code: the server reported success, so there
            // is no message of its own to show.
            EXPECT_EQ(page.error().code(), FailureCode::unknown);
        }
    }
    // The default shape wants a JSON true; the text "true" passes only with successAsText, which
    // the last row of the table sets.
    EXPECT_FALSE(
        reader_.page<Item>(answered(200, R"({"success":"true","data":[]})"), rules(), itemOf)
            .has_value())
        << "text is not success unless the feature says so";
}

TEST_F(AnswerReaderTest, AMapperThatRefusesAnElementMakesTheAnswerMalformed) {
    const auto answer = answered(200, R"({"success":true,"data":[{"id":1},{"nom":"sans id"}]})");
    // The first element is fine and the second has no id: no partial list comes back, the failure
    // covers the whole answer.
    const Result<QList<Item>> read = reader_.list<Item>(answer, rules(), strictItemOf);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error(), ServerFailure(QString(), FailureCode::unknown));
    EXPECT_EQ(log_.tagged(QStringLiteral("TICKETS")).last(),
              u"Chargement des tickets : élément de liste mal formé"_qs);

    const Result<Item> one =
        reader_.item<Item>(answered(200, R"({"success":true,"data":{"id":"4","nom":"Clavier"}})"),
                           rules(), strictItemOf);
    EXPECT_EQ(*one, (Item{4, u"Clavier"_qs}));
    // itemOf accepts anything, so this failure comes from the reader, which wants an object under
    // data and finds a list.
    const Result<Item> none =
        reader_.item<Item>(answered(200, R"({"success":true,"data":[1]})"), rules(), itemOf);
    EXPECT_FALSE(none.has_value());
}

// A page of `count` items numbered from `first`, as the server writes it.
ApiResult<ApiResponse> longPage(int first, int count, const char* bad = nullptr) {
    QByteArray body = R"({"success":true,"data":[)";
    for (int i = 0; i < count; ++i) {
        // The comma goes before every item but the first. longPage(5001, 2) writes ids 5001 and
        // 5002, named "Poste 5001" and "Poste 5002". The QByteArray next to the conditional makes
        // this a concatenation and not pointer arithmetic.
        body += (i > 0 ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(first + i) +
                R"(,"nom":"Poste )" + QByteArray::number(first + i) + R"("})";
    }
    // The extra element follows the numbered ones and brings its own comma, so count must be at
    // least 1 when it is given, or the list would open with a comma.
    if (bad != nullptr) {
        body += QByteArray(",") + bad;
    }
    // The total and the page size are count, leaving out the bad element.
    body += R"(],"pagination":{"total":)" + QByteArray::number(count) + R"(,"page":1,"per_page":)" +
            QByteArray::number(count) + "}}";
    return answered(200, body.constData());
}

TEST_F(AnswerReaderTest, ALongAnswerIsMappedOffTheUiThreadAndReadsAsOnIt) {
    struct Case {
        const char* name;
        int count;
        const char* bad;
        bool offThread;
    };
    const Case cases[] = {
        {"a page of twenty", 20, nullptr, false},
        {"just short of long", int(AnswerReader::kOffThreadFrom) - 1, nullptr, false},
        {"ten thousand rows", 10000, nullptr, true},
        {"ten thousand rows and a bad one", 10000, R"({"nom":"sans id"})", true},
    };
    // Noted before any read, as the reference against which the mapper compares the thread it runs
    // on.
    QThread* const ui = QThread::currentThread();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Atomic because the mapper may add to it from another thread; declared inside the loop,
        // it starts again at 0 for each row.
        std::atomic<int> mappedElsewhere{0};
        // Holds the counter by reference, so both reads that use it have to be finished before the
        // iteration ends; awaiting each of them sees to that.
        const auto map = [ui, &mappedElsewhere](const JsonValue& json) {
            mappedElsewhere += QThread::currentThread() != ui ? 1 : 0;
            return strictItemOf(json);
        };
        const ApiResult<ApiResponse> answer = longPage(1, c.count, c.bad);
        // The direct read gives the expected result, so the rows need no expected page of their
        // own.
        const Result<Paginated<Item>> onUi = reader_.page<Item>(answer, rules(), strictItemOf);
        // Taken after the direct read, which logs a line of its own for a bad answer. The page and
        // the list read off the thread then add one each, hence the two expected below.
        const qsizetype logged = log_.tagged(QStringLiteral("TICKETS")).size();
        const Result<Paginated<Item>> page =
            await(reader_.pageOffThread<Item>(answer, rules(), map));
        const Result<QList<Item>> list = await(reader_.listOffThread<Item>(answer, rules(), map));
        // Asks only whether any element was mapped elsewhere, not how many: the counter adds up
        // the page read and the list read.
        EXPECT_EQ(mappedElsewhere > 0, c.offThread);
        ASSERT_EQ(page.has_value(), onUi.has_value());
        ASSERT_EQ(list.has_value(), onUi.has_value());
        if (onUi) {
            EXPECT_EQ(*page, *onUi);
            EXPECT_EQ(*list, onUi->items);
            EXPECT_EQ(page->items.size(), c.count);
        } else {
            EXPECT_EQ(page.error(), onUi.error());
            EXPECT_EQ(list.error(), onUi.error());
            // Logged from the worker as from the UI thread, under the feature's tag.
            EXPECT_EQ(log_.tagged(QStringLiteral("TICKETS")).size(), logged + 2);
        }
    }
    // A failure without an answer never leaves the UI thread.
    const Result<Paginated<Item>> offline = await(reader_.pageOffThread<Item>(
        failedWith(ApiErrorKind::connectionError, "Connexion refusée"), rules(), itemOf));
    EXPECT_EQ(offline.error(), NetworkFailure());
}

// Awaits a long page and notes its first id, unless its owner is gone by then.
class PageOwner : public QObject {
  public:
    // Holds the first id of each page in order of arrival, or -1 for a failed read, which cannot
    // be mistaken for an id since these tests number from 1 upwards.
    QList<int> arrived;
    QList<QThread*> resumedOn;

    // The answer and the mapper are taken by value so that they live in the coroutine and not with
    // the caller. The reader is a reference and may be destroyed during the wait, so it must not
    // be used after the co_await.
    QCoro::Task<void> load(const AnswerReader& reader, ApiResult<ApiResponse> answer,
                           std::function<Item(const JsonValue&)> map) {
        // Must be made before the wait: once the owner is destroyed this dangles, while the
        // QPointer kept in the coroutine turns null.
        QPointer<PageOwner> self(this);
        const Result<Paginated<Item>> page =
            co_await reader.pageOffThread<Item>(std::move(answer), rules(), std::move(map));
        // Comes before any use of a member, since both lists die with the owner.
        if (!self) {
            co_return;
        }
        resumedOn.append(QThread::currentThread());
        // front() needs at least one item, so load is only for pages that are not empty.
        arrived.append(page ? page->items.front().id : -1);
    }
};

TEST_F(AnswerReaderTest, LongAnswersArriveInTheOrderTheyWereHandedOverOnTheUiThread) {
    PageOwner owner;
    // The first is the slowest to map: read side by side, it would arrive last.
    const auto slow = [](const JsonValue& json) {
        // Sleeping 5 microseconds on each of 3000 rows adds at least 15 ms to the first page; the
        // other two have 300 and 250 rows and no sleep.
        QThread::usleep(5);
        return itemOf(json);
    };
    std::vector<QCoro::Task<void>> loads;
    // The id ranges 1 to 3000, 5001 to 5300 and 9001 to 9250 do not overlap, so a first id is
    // enough to tell which page arrived.
    loads.push_back(owner.load(reader_, longPage(1, 3000), slow));
    loads.push_back(owner.load(reader_, longPage(5001, 300), itemOf));
    loads.push_back(owner.load(reader_, longPage(9001, 250), itemOf));
    EXPECT_TRUE(owner.arrived.isEmpty()) << "nothing is handed back within the call";
    // Waiting this way keeps the event loop running, which the UI thread needs to resume the
    // coroutines; a blocking wait would hold them up until the ten seconds ran out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.arrived.size() == 3; }, 10000));
    EXPECT_EQ(owner.arrived, (QList<int>{1, 5001, 9001}));
    EXPECT_EQ(owner.resumedOn, QList<QThread*>(3, QThread::currentThread()));
}

TEST_F(AnswerReaderTest, ALongAnswerWhoseOwnerAndReaderWentMeanwhileIsDropped) {
    // Held by pointer, unlike the fixture's reader, so that the test can destroy it halfway
    // through.
    auto reader = std::make_unique<AnswerReader>(QStringLiteral("TICKETS"), AppLogger::instance());
    auto gone = std::make_unique<PageOwner>();
    PageOwner stays;
    // 2000 rows at 5 microseconds take at least 10 ms, which leaves time to destroy the owner and
    // the reader while the mapping is under way.
    const auto slow = [](const JsonValue& json) {
        QThread::usleep(5);
        return itemOf(json);
    };
    QCoro::Task<void> dropped = gone->load(*reader, longPage(1, 2000), slow);
    QCoro::Task<void> kept = stays.load(*reader, longPage(7001, 400), itemOf);
    // The page and the repository that held the reader close while the rows are mapped.
    gone.reset();
    // The second read was handed over before this and still has to deliver, so it cannot depend on
    // the reader staying alive.
    reader.reset();
    // The dropped load has to finish too: it resumes, finds its owner gone and returns. Waiting
    // for the kept one alone would not show that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropped.isReady() && kept.isReady(); }, 10000));
    EXPECT_EQ(stays.arrived, QList<int>{7001});
}

}  // namespace
