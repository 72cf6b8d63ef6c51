/*
 * Exercises the ticket data layer against a fake server: wire values and their labels, decoding of
 * loosely typed JSON into tickets, the repository's requests, results and failure wording, and the
 * per-structure technician list. A repository test sets up replies on the fixture's server_,
 * awaits a call, then compares the result and often the recorded requests. Replies queued for one
 * path are expected to be used in the order they were queued, so the order of the enqueue calls is
 * part of a test. Where writes meet a dead network, RecordingQueue takes the place of the write
 * queue and shows what was handed to it.
 */
#include "core/data/write_queue.h"
#include "core/json/json_document.h"
#include "features/tickets/data/ticket_model.h"
#include "features/tickets/presentation/ticket_l10n.h"
#include "features/tickets/presentation/ticket_structure_agents.h"
#include "features/tickets/tickets_providers.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "tickets_fixture.h"

namespace {

// The JsonDocument is a temporary that ends with this statement, so the returned JsonValue has to
// be usable without it.
JsonValue parsed(const char* json) {
    return JsonDocument::parse(QByteArray(json)).root();
}

// A queue that records what it is handed and stores it only while the device is offline.
class RecordingQueue final : public WriteQueue {
  public:
    // Filled by position in enqueue, so the field order must stay endpoint, method, body; swapping
    // the two strings would still compile.
    struct Row {
        QString endpoint, method;
        QJsonObject body;
    };
    // Feeds isOnline only. A test sets it before the repository call, since that is when the
    // repository can ask.
    bool online = true;
    QList<Row> rows;

    bool isOnline() const override { return online; }
    // Appends whatever online says and reports success in both cases, so an empty rows list after
    // a write proves that the repository did not call it at all. Nothing is awaited inside, and a
    // QCoro task starts at once, so the row is there as soon as the call returns.
    QCoro::Task<bool> enqueue(QString endpoint, QString method, QJsonObject body) override {
        rows.append({endpoint, method, body});
        co_return true;
    }
};

// Reading a wire value ignores case ("Ouvert" gives ouvert) and does not fail on text it cannot
// match; each table has a value to fall back on.
TEST(TicketValues, WireValuesAndLabelsInBothLanguages) {
    EXPECT_EQ(ticketStatuses.fromWire(QStringLiteral("Ouvert")), TicketStatus::ouvert);
    // An empty status reads as ouvert, an unmatched priority such as "critique" as normale, and an
    // unmatched category such as "autre" as logiciel.
    EXPECT_EQ(ticketStatuses.fromWire(QString()), TicketStatus::ouvert);
    EXPECT_EQ(ticketStatuses.fromWire(QStringLiteral("en_cours")), TicketStatus::enCours);
    EXPECT_EQ(ticketPriorities.fromWire(QStringLiteral("critique")), TicketPriority::normale);
    EXPECT_EQ(ticketCategories.fromWire(QStringLiteral("autre")), TicketCategory::logiciel);
    EXPECT_EQ(TicketValues::debugName(TicketStatus::enCours),
              QStringLiteral("TicketStatus.enCours"));

    const AppLocalizationsFr fr;
    const AppLocalizationsEn en;
    // Holds the labels already computed, beside the wanted text for each language. The last two
    // rows fix the range of the satisfaction labels: 5 has one, while 0 and 6 lie just outside and
    // give an empty string, not a failure.
    struct Case {
        QString fr, en, frWant, enWant;
    };
    const Case cases[] = {
        {ticketStatuses.label(TicketStatus::resolu, fr),
         ticketStatuses.label(TicketStatus::resolu, en), "Résolu", "Resolved"},
        {ticketCategories.label(TicketCategory::materiel, fr),
         ticketCategories.label(TicketCategory::materiel, en), "Matériel", "Hardware"},
        {ticketCategories.label(TicketCategory::internet, fr),
         ticketCategories.label(TicketCategory::internet, en), "Internet", "Internet"},
        {ticketPriorities.label(TicketPriority::urgente, fr),
         ticketPriorities.label(TicketPriority::urgente, en), "Urgente", "Urgent"},
        {TicketL10n::ticketSatisfactionLabel(fr, 5), TicketL10n::ticketSatisfactionLabel(en, 5),
         "Très satisfait", "Very satisfied"},
        {TicketL10n::ticketSatisfactionLabel(fr, 0), TicketL10n::ticketSatisfactionLabel(en, 6), "",
         ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fr, c.frWant);
        EXPECT_EQ(c.en, c.enWant);
    }
}

// A new Ticket has no names, which gives a different placeholder for the technician and for the
// creator. One known part is enough to replace the placeholder, with no stray space around it:
// "Yao" stays "Yao".
TEST(TicketValues, FullNamesTellAnUnknownPersonFromAnEmptyName) {
    Ticket t;
    EXPECT_EQ(t.technicienFullName(), QStringLiteral("Non assigné"));
    EXPECT_EQ(t.createurFullName(), QStringLiteral("Inconnu"));
    t.technicienNom = QStringLiteral("Yao");
    EXPECT_EQ(t.technicienFullName(), QStringLiteral("Yao"));
    // Assigning an empty QString still counts as a known name, so the result is empty and no
    // longer "Inconnu". Code that tests only for emptiness would lose this difference.
    t.createurNom = QString();
    t.createurPrenom = QString();
    EXPECT_EQ(t.createurFullName(), QString());
    // The copy differs in a single late field, which shows that equality takes the agent's e-mail
    // into account.
    Ticket other = t;
    other.agentQeltEmail = QStringLiteral("a@b.c");
    EXPECT_NE(t, other);
}

// Two kinds of bad input are told apart. Unreadable ids, numbers and dates fall back ("abc" gives
// user 0, "hier" gives no date), while a text field holding a number or an object refuses the
// whole ticket.
TEST(TicketModelTest, ReadsTheServersLooseFieldsAndRefusesWrongTypes) {
    struct Case {
        const char* name;
        const char* json;
        bool decodes;
        // A null id and an absent id both read as no id, whereas the user id has no such state and
        // falls to 0. The 3.5 in the third row is not rounded to 3 or 4; it also becomes 0.
        std::optional<int> id;
        int utilisateurId;
        std::optional<QDateTime> created;
    };
    // Both are in UTC to match the trailing Z of the JSON dates. They differ by an hour so that a
    // row shows which of created_at and date_creation was used.
    const QDateTime eight(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    const QDateTime nine(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    const Case cases[] = {
        {"id as text", R"({"id":"42","utilisateur_id":"abc"})", true, 42, 0, std::nullopt},
        {"null id", R"({"id":null,"utilisateur_id":3})", true, std::nullopt, 3, std::nullopt},
        {"no id, a real", R"({"utilisateur_id":3.5})", true, std::nullopt, 0, std::nullopt},
        {"created_at wins",
         R"({"id":1,"created_at":"2026-03-02T08:00:00Z","date_creation":"2026-03-02T09:00:00Z"})",
         true, 1, 0, eight},
        {"null created_at falls back",
         R"({"id":1,"created_at":null,"date_creation":"2026-03-02T09:00:00Z"})", true, 1, 0, nine},
        {"a date that is not one", R"({"id":1,"date_creation":"hier"})", true, 1, 0, std::nullopt},
        {"subject as a number", R"({"id":1,"sujet":12})", false, std::nullopt, 0, std::nullopt},
        {"description as an object", R"({"id":1,"description":{}})", false, std::nullopt, 0,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Ticket> t = TicketModel::entityOf(parsed(c.json));
        // An ASSERT leaves the whole test, not just this row, so the rows after a mismatch are not
        // run. For a row that expects a refusal it passes with an empty optional, hence the
        // continue before anything is dereferenced.
        ASSERT_EQ(t.has_value(), c.decodes);
        if (!t) {
            continue;
        }
        EXPECT_EQ(t->id, c.id);
        EXPECT_EQ(t->utilisateurId, c.utilisateurId);
        EXPECT_EQ(t->dateCreation, c.created);
    }
    // One ticket with several flaws at once still decodes: the missing category and priority and
    // the unknown status take their defaults, the bad resolution date is dropped, "7" as text
    // becomes technician 7, and utilisateur_nom supplies the creator's name.
    const std::optional<Ticket> defaults = TicketModel::entityOf(parsed(
        R"({"statut":"inconnu","date_resolution":"hier","utilisateur_nom":"Traoré","technicien_id":"7"})"));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->categorie, TicketCategory::logiciel);
    EXPECT_EQ(defaults->priorite, TicketPriority::normale);
    EXPECT_EQ(defaults->statut, TicketStatus::ouvert);
    EXPECT_EQ(defaults->dateResolution, std::nullopt);
    EXPECT_EQ(defaults->createurNom, QStringLiteral("Traoré"));
    EXPECT_EQ(defaults->technicienId, 7);
}

// Adds nothing to the fixture; it gives these tests their own suite name while server_,
// repository() and client() come from TicketsFixture.
class TicketRepositoryTest : public TicketsFixture {};

// Entries of data that are not objects are skipped, so the object, "x" and 7 leave one item, but
// an object with a wrongly typed subject refuses the whole page. The success flag must be a real
// boolean and pagination must be present, even if empty.
TEST_F(TicketRepositoryTest, ListAnswersReadByTheirOwnRule) {
    struct Case {
        const char* name;
        const char* body;
        bool ok;
        // Compared only when ok is true. The page falls back to the one asked for, so the second
        // row expects 3 because getTickets is called with 3, and its null total reads as 0.
        int count, total, page;
    };
    const Case cases[] = {
        {"total as text, page as a real",
         R"({"success":true,"data":[{"id":1},"x",7],"pagination":{"total":"17","page":2.0}})", true,
         1, 17, 2},
        {"null total, no page: the page asked for",
         R"({"success":true,"data":[],"pagination":{"total":null}})", true, 0, 0, 3},
        {"success as text", R"({"success":"true","data":[],"pagination":{}})", false, 0, 0, 0},
        {"no pagination", R"({"success":true,"data":[]})", false, 0, 0, 0},
        {"a ticket that cannot be read",
         R"({"success":true,"data":[{"id":1,"sujet":5}],"pagination":{}})", false, 0, 0, 0},
        {"refused with a message", R"({"success":false,"message":"Non"})", false, 0, 0, 0},
    };
    auto repo = repository();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The status is 200 in every row, so a refusal can only come from the body. The reply is
        // queued just before the call that uses it.
        server_.enqueue("GET", "/tickets", FakeReply::raw(200, c.body, "application/json"));
        const Result<PaginatedTickets> page =
            await(repo->getTickets(3, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
        ASSERT_EQ(page.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(page->items.size(), c.count);
            EXPECT_EQ(page->total, c.total);
            EXPECT_EQ(page->page, c.page);
        } else {
            // The wording is the same for every refused row, including the one whose body carries
            // "Non": a list does not pass the server's message on.
            EXPECT_EQ(page.error().message(),
                      QStringLiteral("Erreur lors du chargement des tickets"));
        }
    }
}

TEST_F(TicketRepositoryTest, EachOperationWordsItsFailure) {
    auto repo = repository();
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        FakeReply reply;
        // A function rather than a task, because a QCoro task starts running when it is created.
        // Tasks stored in the table would send their requests before the loop had queued any
        // reply.
        std::function<QCoro::Task<std::optional<Failure>>()> call;
        QString expected;
    };
    // Brings tasks with different value types down to one type, so that they fit in one table: no
    // value for success, the failure otherwise. The task is taken by value and lives in the
    // coroutine's frame, so it survives suspension, and with no captures the coroutine does not
    // depend on the lambda object.
    const auto failureOf = [](auto task) -> QCoro::Task<std::optional<Failure>> {
        auto result = co_await std::move(task);
        if (result) {
            co_return std::nullopt;
        }
        co_return result.error();
    };
    // A message in a 200 body with success false is trimmed and shown; if only blanks remain, the
    // operation's own sentence is used. HTTP errors go straight to that sentence, so a 404 saying
    // "Ticket introuvable" still reads "Erreur lors du chargement du ticket". That same text is
    // expected only when a successful answer holds a list instead of a ticket.
    const Case cases[] = {
        {"assign refused, message trimmed", "PUT", "/tickets/4/assign",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "  Déjà assigné  "}}),
         [&] { return failureOf(repo->assignTicket(4, 3)); }, "Déjà assigné"},
        {"assign refused, blank message", "PUT", "/tickets/4/assign",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "   "}}),
         [&] { return failureOf(repo->assignTicket(4, 3)); },
         "Erreur lors de l'assignation du ticket"},
        {"a list where one ticket is expected", "GET", "/tickets/4",
         FakeReply::envelope(QJsonArray{}), [&] { return failureOf(repo->getTicketById(4)); },
         "Ticket introuvable"},
        {"404 on one ticket", "GET", "/tickets/4",
         FakeReply::failure(404, QStringLiteral("Ticket introuvable")),
         [&] { return failureOf(repo->getTicketById(4)); }, "Erreur lors du chargement du ticket"},
        {"500 on a creation", "POST", "/tickets", FakeReply::failure(500, QStringLiteral("Boum")),
         [&] {
             return failureOf(repo->createTicket(QJsonObject{{"sujet", "x"}}));
         },
         "Erreur lors de la création du ticket"},
        {"a deletion answered success false", "DELETE", "/tickets/4",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Ticket verrouillé"}}),
         [&] { return failureOf(repo->deleteTicket(4)); }, "Ticket verrouillé"},
        {"a deletion answered success false without a message", "DELETE", "/tickets/4",
         FakeReply::json(200, QJsonObject{{"success", false}}),
         [&] { return failureOf(repo->deleteTicket(4)); },
         "Erreur lors de la suppression du ticket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.enqueue(c.method, c.path, c.reply);
        const std::optional<Failure> failure = await(c.call());
        // Must be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->message(), c.expected);
    }
    // A deletion answered with no body, or a body without "success", is done.
    server_.enqueue("DELETE", "/tickets/5", FakeReply::empty(204));
    EXPECT_TRUE(await(repo->deleteTicket(5)).has_value());
    server_.enqueue("DELETE", "/tickets/6", FakeReply::json(200, QJsonObject{{"message", "ok"}}));
    EXPECT_TRUE(await(repo->deleteTicket(6)).has_value());
}

// A resolution may answer with the ticket nested under "ticket" or with the ticket itself as the
// data, and both must be read.
TEST_F(TicketRepositoryTest, ResolutionsReceiptsAndTheirBodies) {
    auto repo = repository();
    server_.enqueue("PUT", "/tickets/4/resolve",
                    FakeReply::envelope(QJsonObject{{"ticket", ticketJson(4, "Interne")}}));
    const Result<Ticket> nested = await(repo->resolveTicket(4, QStringLiteral("Câble changé"), 4));
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->sujet, QStringLiteral("Interne"));
    // The "ticket" key is present here but holds the number 3. The nested form must therefore be
    // chosen by finding an object there, not merely the key.
    server_.enqueue("PUT", "/tickets/4/resolve",
                    FakeReply::envelope(QJsonObject{{"id", 4}, {"sujet", "Plat"}, {"ticket", 3}}));
    const Result<Ticket> flat = await(repo->resolveTicket(4, QStringLiteral("Fait"), std::nullopt));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->sujet, QStringLiteral("Plat"));
    const QList<RecordedRequest> sent = server_.requestsTo("PUT", "/tickets/4/resolve");
    ASSERT_EQ(sent.size(), 2);
    // Sent online, the rating appears only when one was given: 4 is sent in the first body, and
    // the second has no satisfaction key at all.
    EXPECT_EQ(sent[0].json.toObject(),
              (QJsonObject{{"solution", "Câble changé"}, {"satisfaction", 4}}));
    EXPECT_EQ(sent[1].json.toObject(), (QJsonObject{{"solution", "Fait"}}));

    // A null file_url is not a failure: the call succeeds with an empty address. Qt treats null
    // and empty strings as equal, so the comparison accepts either.
    server_.enqueue("POST", "/tickets/4/receipt",
                    FakeReply::envelope(QJsonObject{{"file_url", QJsonValue::Null}}));
    const Result<QString> url = await(repo->generateReceipt(4));
    ASSERT_TRUE(url);
    EXPECT_EQ(*url, QString());
}

TEST_F(TicketRepositoryTest, QueriesKeepTheServersOrder) {
    auto repo = repository();
    // A standing reply serves both calls. Its content does not matter here, since only the
    // recorded queries are looked at.
    server_.on("GET", "/tickets", ticketPage(1, 1, 1, 1));
    (void)await(repo->getTickets(2, QStringLiteral("ouvert"), std::nullopt,
                                 QStringLiteral("reseau"), QString()));
    (void)await(repo->getTickets(1, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    const QList<RecordedRequest> lists = server_.requestsTo("GET", "/tickets");
    ASSERT_EQ(lists.size(), 2);
    // Comparing lists of pairs checks the order as well as the values. An absent filter leaves no
    // pair, but an empty search that was passed is still sent as an empty value, so "not given"
    // and "given empty" must not be merged.
    EXPECT_EQ(lists[0].query, (QList<QPair<QString, QString>>{{"page", "2"},
                                                              {"per_page", "8"},
                                                              {"statut", "ouvert"},
                                                              {"categorie", "reseau"},
                                                              {"search", ""}}));
    EXPECT_EQ(lists[1].query, (QList<QPair<QString, QString>>{{"page", "1"}, {"per_page", "8"}}));

    server_.on("GET", "/tickets/export", FakeReply::raw(200, "a;b\n", "text/csv"));
    // Filled by position. The filter left out in fourth place must leave no pair in the query, and
    // the empty list at the end means that no tickets were picked by id.
    const TicketExportQuery byFilters{
        "csv",        QStringLiteral("ouvert"),     QStringLiteral("haute"),
        std::nullopt, QStringLiteral("imprimante"), {}};
    // Picked ids replace the filters: the status given here must not appear in the query. The ids
    // are joined by commas in the order given, "12,5,40", not sorted.
    const TicketExportQuery byIds{
        "pdf", QStringLiteral("ouvert"), std::nullopt, std::nullopt, std::nullopt, {12, 5, 40}};
    const TicketExportQuery plain{"pdf",        std::nullopt, std::nullopt,
                                  std::nullopt, std::nullopt, {}};
    // The order of this list decides which query is exports[0], [1] and [2] below.
    for (const TicketExportQuery& q : {byFilters, byIds, plain}) {
        EXPECT_TRUE(await(repo->exportTickets(q)).has_value());
    }
    const QList<RecordedRequest> exports = server_.requestsTo("GET", "/tickets/export");
    ASSERT_EQ(exports.size(), 3);
    EXPECT_EQ(exports[0].query, (QList<QPair<QString, QString>>{{"format", "csv"},
                                                                {"statut", "ouvert"},
                                                                {"priorite", "haute"},
                                                                {"search", "imprimante"}}));
    // The Accept header follows the requested format: text/csv for "csv", application/pdf for
    // "pdf".
    EXPECT_EQ(exports[0].header("Accept"), QByteArray("text/csv"));
    EXPECT_EQ(exports[1].query,
              (QList<QPair<QString, QString>>{{"format", "pdf"}, {"ids", "12,5,40"}}));
    EXPECT_EQ(exports[1].header("Accept"), QByteArray("application/pdf"));
    EXPECT_EQ(exports[2].query, (QList<QPair<QString, QString>>{{"format", "pdf"}}));
}

// Writes that meet a network error: queued, and said so, only when the device is offline.
TEST_F(TicketRepositoryTest, AWriteIsSaidQueuedOnlyWhenItWasQueued) {
    struct Case {
        const char* name;
        bool online;
        // Takes the repository as an argument because the loop builds a new one around a new queue
        // for each row.
        std::function<QCoro::Task<std::optional<Failure>>(TicketRepositoryImpl&)> call;
        // These fields and the two after them matter only for offline rows. Online rows leave them
        // empty, as the loop continues before comparing them.
        QString method, endpoint;
        QJsonObject body;
        QString queuedText;
    };
    const auto failureOf = [](auto task) -> QCoro::Task<std::optional<Failure>> {
        auto result = co_await std::move(task);
        if (result) {
            co_return std::nullopt;
        }
        co_return result.error();
    };
    const QJsonObject body{{"sujet", "Wifi"}, {"description", "Coupé depuis ce matin"}};
    const auto del = [&](TicketRepositoryImpl& r) {
        return failureOf(r.deleteTicket(9));
    };
    const auto create = [&](TicketRepositoryImpl& r) {
        return failureOf(r.createTicket(body));
    };
    const auto resolve = [&](TicketRepositoryImpl& r) {
        return failureOf(r.resolveTicket(9, QStringLiteral("Fait"), std::nullopt));
    };
    // The queued resolution keeps satisfaction as an explicit null, unlike the body sent online,
    // which drops the key. A deletion is queued with an empty body.
    const Case cases[] = {
        {"delete offline",
         false,
         del,
         "DELETE",
         "/tickets/9",
         {},
         "Suppression mise en file d'attente pour synchronisation"},
        {"create offline", false, create, "POST", "/tickets", body,
         "Ticket mis en file d'attente pour synchronisation"},
        {"resolve offline: the rating null", false, resolve, "PUT", "/tickets/9/resolve",
         QJsonObject{{"solution", "Fait"}, {"satisfaction", QJsonValue::Null}},
         "Résolution mise en file d'attente pour synchronisation"},
        {"delete with the device online", true, del, {}, {}, {}, {}},
        {"create with the device online", true, create, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new queue for each row, so that the expected size of 1 counts this write alone. The
        // test keeps its own shared pointer to read the rows after the call.
        auto queue = std::make_shared<RecordingQueue>();
        queue->online = c.online;
        TicketRepositoryImpl repo(std::make_shared<TicketRemoteDataSource>(client(false)), queue,
                                  AppLogger::instance());
        const std::optional<Failure> failure = await(c.call(repo));
        ASSERT_TRUE(failure.has_value());
        // The request failed in the same way, but with the device online the caller must see the
        // network error and not be told that the write will be synchronised later.
        if (c.online) {
            EXPECT_EQ(failure->code(), FailureCode::network);
            EXPECT_TRUE(queue->rows.isEmpty());
            continue;
        }
        EXPECT_EQ(failure->code(), FailureCode::offlineQueued);
        EXPECT_EQ(failure->message(), c.queuedText);
        ASSERT_EQ(queue->rows.size(), 1);
        EXPECT_EQ(queue->rows[0].method, c.method);
        EXPECT_EQ(queue->rows[0].endpoint, c.endpoint);
        EXPECT_EQ(queue->rows[0].body, c.body);
    }
    // Reads without network are network failures.
    auto queue = std::make_shared<RecordingQueue>();
    queue->online = false;
    TicketRepositoryImpl repo(std::make_shared<TicketRemoteDataSource>(client(false)), queue,
                              AppLogger::instance());
    const Result<Ticket> read = await(repo.getTicketById(3));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code(), FailureCode::network);
}

// Three replies are queued for one path, and each fetch uses one: a list, a refusal, then a 500.
// An extra or missing fetch would shift the replies and also break the final count of 3.
TEST_F(TicketRepositoryTest, TechniciansOfAStructureAreFetchedOncePerHolder) {
    ProviderContainer container;
    container.overrideWithValue<TicketRepository>(ticketRepositoryProvider, repository());
    // The second entry is a string and must be dropped, leaving one technician.
    server_.enqueue("GET", "/users/technicians",
                    FakeReply::envelope(QJsonArray{
                        QJsonObject{{"id", 3}, {"nom_complet", "Koffi Yao"}, {"telephone", "07"}},
                        QStringLiteral("pas un objet")}));
    server_.enqueue("GET", "/users/technicians",
                    FakeReply::json(200, QJsonObject{{"success", false}, {"data", QJsonArray{}}}));
    server_.enqueue("GET", "/users/technicians", FakeReply::failure(500, "Boum"));

    {
        // Structure 0 settles at once to an empty list without a request. No wait is needed, and
        // the first queued reply stays for the next block.
        auto none = container.read(ticketStructureAgentsProvider, 0);
        EXPECT_TRUE(none->state().technicians.isEmpty());
        EXPECT_FALSE(none->state().isLoading);
        EXPECT_TRUE(server_.requestsTo("GET", "/users/technicians").isEmpty());
    }
    {
        // The block sets the lifetime: agents and same hold the one notifier, and once both are
        // gone at the closing brace, the next read for structure 7 has to fetch again.
        auto agents = container.read(ticketStructureAgentsProvider, 7);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !agents->state().isLoading; }));
        EXPECT_EQ(agents->state().technicians,
                  (QList<TicketStructureTechnician>{{3, "Koffi Yao", "07"}}));
        // Held: read again, not fetched again.
        auto same = container.read(ticketStructureAgentsProvider, 7);
        EXPECT_EQ(same.get(), agents.get());
        EXPECT_EQ(server_.requestsTo("GET", "/users/technicians").size(), 1);
        EXPECT_EQ(server_.requestsTo("GET", "/users/technicians")[0].query,
                  (QList<QPair<QString, QString>>{{"structure_id", "7"}}));
    }
    {
        // Released, then fetched afresh: a refusal reads as none.
        auto agents = container.read(ticketStructureAgentsProvider, 7);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !agents->state().isLoading; }));
        EXPECT_TRUE(agents->state().technicians.isEmpty());
        EXPECT_FALSE(agents->state().error.has_value());
        // A failed request is an error, asked again on refresh.
        await(agents->refresh());
        EXPECT_TRUE(agents->state().error.has_value());
    }
    EXPECT_EQ(server_.requestsTo("GET", "/users/technicians").size(), 3);
}

}  // namespace
