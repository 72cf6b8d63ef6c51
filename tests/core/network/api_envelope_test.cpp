#include "core/network/api_envelope.h"
#include "core/json/json_document.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

JsonValue parse(const char* json) {
    return JsonDocument::parse(json).root();
}

TEST(ApiEnvelope, OnlyTheBooleanTrueIsSuccess) {
    struct Case {
        const char* body;
        bool success;
    };
    const Case cases[] = {
        {R"({"success":true})", true},    {R"({"success":false})", false},
        {R"({"success":"true"})", false}, {R"({"success":1})", false},
        {R"({"data":[]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(ApiEnvelope::read(parse(c.body))->success, c.success);
    }
}

TEST(ApiEnvelope, ABodyThatIsNotAnObjectHasNoEnvelope) {
    EXPECT_FALSE(ApiEnvelope::read(parse("[1,2]")).has_value());
    EXPECT_FALSE(ApiEnvelope::read(parse(R"("OK")")).has_value());
    EXPECT_FALSE(ApiEnvelope::read(parse("null")).has_value());
    EXPECT_FALSE(ApiEnvelope::read(JsonValue()).has_value());
}

TEST(ApiEnvelope, ReadsDataMessageAndFieldErrors) {
    const auto envelope = ApiEnvelope::read(parse(
        R"({"success":false,"message":"Données invalides","data":{"id":3},
            "errors":{"email":["Déjà pris","Trop long"],"nom":"Requis","age":12}})"));
    ASSERT_TRUE(envelope.has_value());
    EXPECT_EQ(envelope->message, QStringLiteral("Données invalides"));
    EXPECT_EQ(envelope->data["id"].integer(), 3);
    const FieldErrors expected{
        {QStringLiteral("email"), {QStringLiteral("Déjà pris"), QStringLiteral("Trop long")}},
        {QStringLiteral("nom"), {QStringLiteral("Requis")}}};
    EXPECT_EQ(envelope->errors, expected);
    EXPECT_FALSE(envelope->pagination.has_value());
    EXPECT_TRUE(ApiEnvelope::read(parse(R"({"success":true})"))->data.isMissing());
    EXPECT_TRUE(ApiEnvelope::read(parse(R"({"data":null})"))->data.isNull());
    EXPECT_FALSE(ApiEnvelope::read(parse(R"({"message":7})"))->message.has_value());
}

TEST(ApiEnvelope, PaginationNumbersMayArriveAsDecimalText) {
    struct Case {
        const char* body;
        ApiPagination pagination;
    };
    const Case cases[] = {
        {R"({"pagination":{"total":42,"page":2,"per_page":8}})", {42, 2, 8}},
        {R"({"pagination":{"total":"42","page":" 2 ","per_page":"8"}})", {42, 2, 8}},
        {R"({"pagination":{"total":42.0,"page":"2.5","per_page":"huit"}})",
         {42, std::nullopt, std::nullopt}},
        {R"({"pagination":{}})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto envelope = ApiEnvelope::read(parse(c.body));
        ASSERT_TRUE(envelope->pagination.has_value());
        EXPECT_EQ(*envelope->pagination, c.pagination);
    }
}

TEST(ApiEnvelope, FieldsOfTheWrongTypeAreLeftOut) {
    const auto envelope = ApiEnvelope::read(parse(
        R"({"success":"true","message":["a"],"errors":["Requis"],"pagination":"1/3","data":4})"));
    ASSERT_TRUE(envelope.has_value());
    EXPECT_FALSE(envelope->success);
    EXPECT_FALSE(envelope->message.has_value());
    EXPECT_TRUE(envelope->errors.isEmpty());
    EXPECT_FALSE(envelope->pagination.has_value());
    EXPECT_EQ(envelope->data.integer(), 4);
}

}  // namespace
