/*
 * Checks how typed values are read from a JSON record by key. A value of the wrong kind does not
 * stop the reading: the reader answers something usable, remembers the refusal, and lets the
 * caller check ok() once at the end.
 */
#include "core/json/field_reader.h"
#include "core/json/json_document.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A record with the one field "f" written as given ("missing" leaves it out).
JsonValue recordWith(const char* field) {
    // "missing" is a marker of these tests and not JSON, so it is handled before the text is
    // joined into a record.
    if (QByteArrayView(field) == "missing") {
        return JsonDocument::parse(R"({"other":1})").root();
    }
    // The field goes in unquoted, so a string case must bring its own quotes.
    return JsonDocument::parse(QByteArray(R"({"f":)") + field + "}").root();
}

}  // namespace

TEST(FieldReaderTest, EachReadTakesItsKindAndRefusesAnother) {
    struct Case {
        const char* field;
        std::optional<QString> text;
        std::optional<int> whole;
        bool textOk;
        bool wholeOk;
    };
    // An absent field and null are accepted and give no value. Fractions are cut toward zero, so
    // 7.9 gives 7 and -7.9 gives -7, while 3e10 does not fit a 32-bit int and is refused.
    const Case cases[] = {
        {"missing", std::nullopt, std::nullopt, true, true},
        {"null", std::nullopt, std::nullopt, true, true},
        {R"("7")", QStringLiteral("7"), std::nullopt, true, false},
        {R"("")", QString(), std::nullopt, true, false},
        {"7", std::nullopt, 7, false, true},
        {"7.9", std::nullopt, 7, false, true},
        {"-7.9", std::nullopt, -7, false, true},
        {"3e10", std::nullopt, std::nullopt, false, false},
        {"true", std::nullopt, std::nullopt, false, false},
        {"[1]", std::nullopt, std::nullopt, false, false},
        {R"({"a":1})", std::nullopt, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        FieldReader asText(recordWith(c.field));
        EXPECT_EQ(asText.text("f"), c.text);
        EXPECT_EQ(asText.ok(), c.textOk);
        EXPECT_EQ(asText.refusedKey(), c.textOk ? QString() : QStringLiteral("f"));

        // A new reader is needed because a refusal stays recorded.
        FieldReader asWhole(recordWith(c.field));
        EXPECT_EQ(asWhole.whole("f"), c.whole);
        EXPECT_EQ(asWhole.ok(), c.wholeOk);
    }
}

TEST(FieldReaderTest, AnActiveFlagIsActiveUnlessItSaysOtherwise) {
    struct Case {
        const char* field;
        bool active;
        bool ok;
    };
    // Text is compared without outer spaces or case, so " FALSE " is inactive, while "oui" is no
    // known negative and stays active. A list or object is refused but still answers true.
    const Case cases[] = {
        {"missing", true, true}, {"null", true, true},
        {"true", true, true},    {"false", false, true},
        {"1", true, true},       {"0", false, true},
        {"0.0", false, true},    {R"(" FALSE ")", false, true},
        {R"("0")", false, true}, {R"("oui")", true, true},
        {"[]", true, false},     {"{}", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        FieldReader fields(recordWith(c.field));
        EXPECT_EQ(fields.activeFlag("f"), c.active);
        EXPECT_EQ(fields.ok(), c.ok);
    }
}

TEST(FieldReaderTest, TheFirstRefusedFieldIsNamedAndLaterReadsStillAnswer) {
    const JsonValue record =
        JsonDocument::parse(R"({"code":5,"libelle":"Atelier","region_id":"x","actif":0})").root();
    FieldReader fields(record);
    // 5 is not text, so "code" is refused first. "region_id" is refused later, yet refusedKey()
    // keeps the first name.
    EXPECT_EQ(fields.text("code"), std::nullopt);
    EXPECT_EQ(fields.text("libelle", QString()), QStringLiteral("Atelier"));
    EXPECT_EQ(fields.whole("region_id"), std::nullopt);
    EXPECT_FALSE(fields.activeFlag("actif"));
    EXPECT_FALSE(fields.ok());
    EXPECT_EQ(fields.refusedKey(), QStringLiteral("code"));
}
