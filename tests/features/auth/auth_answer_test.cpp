/*
 * Checks how AuthRemoteDataSource::extractData turns an answer into the fields of a sign-in.
 * answerOf gives each parsed body the status 200, so the outcome depends on the body alone; the
 * first test looks up one field per body, the second expects errors.
 */
#include "features/auth/data/auth_answer.h"
#include "core/json/json_document.h"
#include "core/network/api_request.h"
#include "core/network/api_response.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

ApiResponse answerOf(const char* json) {
    ApiResponse response;
    response.statusCode = 200;
    response.body = JsonDocument::parse(json).root();
    return response;
}

// Top-level members are laid over those of data: with "old" inside data and "new" beside it, the
// token read is "new". The envelope's own success and message are dropped, while a message inside
// data stays. When data is not an object, the body itself supplies the fields.
TEST(AuthAnswer, DataMembersWithTheOtherTopLevelMembersOverThem) {
    struct Case {
        const char* name;
        const char* body;
        const char* key;
        const char* expected;  // the field's text; "missing" when absent
    };
    const Case cases[] = {
        {"a data member", R"({"success":true,"data":{"token":"t-1"}})", "token", "t-1"},
        {"a top-level member beside data",
         R"({"success":true,"data":{"id":1},"mfa_required":true})", "mfa_required", "true"},
        {"the top level wins", R"({"success":true,"data":{"token":"old"},"token":"new"})", "token",
         "new"},
        {"a top-level null still wins", R"({"success":true,"data":{"token":"old"},"token":null})",
         "token", ""},
        {"success is not a field", R"({"success":true,"data":{}})", "success", "missing"},
        {"message is not a field", R"({"success":true,"message":"OK","data":{}})", "message",
         "missing"},
        {"data's own message stays", R"({"success":true,"message":"OK","data":{"message":"m"}})",
         "message", "m"},
        {"without a data object: the body", R"({"success":true,"data":[1],"token":"t"})", "token",
         "t"},
        {"without a data object: data as it is", R"({"success":true,"data":[1]})", "data", "[1]"},
        {"without a data object: no message", R"({"success":true,"message":"OK"})", "message",
         "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fields = AuthRemoteDataSource::extractData(ApiRequest{}, answerOf(c.body));
        ASSERT_TRUE(fields.has_value());
        const JsonValue value = (*fields)[c.key];
        // A null member is present and reads as an empty text, so an absent one needs a check of
        // its own.
        if (QByteArrayView(c.expected) == "missing") {
            EXPECT_TRUE(value.isMissing());
        } else {
            EXPECT_EQ(value.text(), QString::fromUtf8(c.expected));
        }
    }
}

// success must be the boolean true; the text "true" is refused even beside a data object. The
// server's message is passed on when it is a text, while an absent one or the number 7 gives
// "Erreur inconnue".
TEST(AuthAnswer, AnythingButASuccessfulObjectIsTheServersError) {
    struct Case {
        const char* body;
        QString message;
    };
    const Case cases[] = {
        {R"({"success":false,"message":"Identifiants invalides"})",
         QStringLiteral("Identifiants invalides")},
        {R"({"success":"true","data":{}})", QStringLiteral("Erreur inconnue")},
        {R"({"message":7})", QStringLiteral("Erreur inconnue")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto fields = AuthRemoteDataSource::extractData(ApiRequest{}, answerOf(c.body));
        ASSERT_FALSE(fields.has_value());
        EXPECT_EQ(fields.error().client.message, c.message);
    }
    // A body that is an array and a response without a body are errors too.
    EXPECT_FALSE(AuthRemoteDataSource::extractData(ApiRequest{}, answerOf("[1]")).has_value());
    EXPECT_FALSE(AuthRemoteDataSource::extractData(ApiRequest{}, ApiResponse{}).has_value());
}

}  // namespace
