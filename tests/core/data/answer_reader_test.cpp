#include "core/data/answer_reader.h"
#include "core/json/json_document.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

struct Item {
    int id = 0;
    QString nom;
    bool operator==(const Item&) const = default;
};

Item itemOf(const JsonValue& json) {
    return Item{json["id"].integer().value_or(0), json["nom"].text()};
}

// An item without an id cannot be told apart: the whole answer is unreadable.
std::optional<Item> strictItemOf(const JsonValue& json) {
    const std::optional<int> id = json["id"].integer();
    return id ? std::optional<Item>(Item{*id, json["nom"].text()}) : std::nullopt;
}

ApiResult<ApiResponse> answered(int status, const char* body) {
    ApiResponse response;
    response.statusCode = status;
    response.body = JsonDocument::parse(QByteArray(body)).root();
    if (status >= 200 && status < 300) {
        return response;
    }
    ApiError error;
    error.kind = ApiErrorKind::badResponse;
    error.response = std::move(response);
    error.message = QStringLiteral("Réponse du serveur avec le statut %1").arg(status);
    return tl::make_unexpected(std::move(error));
}

ApiResult<ApiResponse> failedWith(ApiErrorKind kind, const char* message) {
    ApiError error;
    error.kind = kind;
    error.message = QString::fromUtf8(message);
    return tl::make_unexpected(std::move(error));
}

FailureRules rules(
    FailureRules::Refused refused = FailureRules::Refused::serverMessage,
    FailureRules::ErrorAnswer errorAnswer = FailureRules::ErrorAnswer::messageThenField,
    FailureRules::Other other = FailureRules::Other::unexpected) {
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
    const FieldErrors twoFields{{QStringLiteral("titre"), {u"Titre requis"_qs}},
                                {QStringLiteral("priorite"), {u"Trop haute"_qs, u"Inconnue"_qs}}};
    const char* refusedBody = R"({"success":false,"message":"Accès refusé"})";
    const char* silentBody = R"({"success":false})";
    const char* invalidBody =
        R"({"success":false,"errors":{"titre":["  Titre requis "],"priorite":["Trop haute","Inconnue"]}})";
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
        const int before = log_.tagged(QStringLiteral("TICKETS")).size();
        const Result<QList<Item>> read = reader_.list<Item>(c.answer, c.rules, itemOf);
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error(), c.expected);
        const QStringList logged = log_.tagged(QStringLiteral("TICKETS")).mid(before);
        if (c.logged) {
            ASSERT_EQ(logged.size(), 1);
            EXPECT_EQ(logged.first(), QString::fromUtf8(c.logged));
        } else {
            EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
        }
    }
}

TEST_F(AnswerReaderTest, ANotFoundStatusCarriesItsCodeWhenTheOperationAsks) {
    FailureRules detail = rules();
    detail.notFoundCode = true;
    const Result<Item> withMessage =
        reader_.item<Item>(answered(404, R"({"message":"Ticket introuvable"})"), detail, itemOf);
    EXPECT_EQ(withMessage.error(), ServerFailure(u"Ticket introuvable"_qs, FailureCode::notFound));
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
            EXPECT_EQ(page.error().code(), FailureCode::unknown);
        }
    }
    EXPECT_FALSE(
        reader_.page<Item>(answered(200, R"({"success":"true","data":[]})"), rules(), itemOf)
            .has_value())
        << "text is not success unless the feature says so";
}

TEST_F(AnswerReaderTest, AMapperThatRefusesAnElementMakesTheAnswerMalformed) {
    const auto answer = answered(200, R"({"success":true,"data":[{"id":1},{"nom":"sans id"}]})");
    const Result<QList<Item>> read = reader_.list<Item>(answer, rules(), strictItemOf);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error(), ServerFailure(QString(), FailureCode::unknown));
    EXPECT_EQ(log_.tagged(QStringLiteral("TICKETS")).last(),
              u"Chargement des tickets : élément de liste mal formé"_qs);

    const Result<Item> one =
        reader_.item<Item>(answered(200, R"({"success":true,"data":{"id":"4","nom":"Clavier"}})"),
                           rules(), strictItemOf);
    EXPECT_EQ(*one, (Item{4, u"Clavier"_qs}));
    const Result<Item> none =
        reader_.item<Item>(answered(200, R"({"success":true,"data":[1]})"), rules(), itemOf);
    EXPECT_FALSE(none.has_value());
}

}  // namespace
