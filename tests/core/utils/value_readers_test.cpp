/*
 * Feeds JSON values and variants to the readers for booleans, numbers and text, and compares the
 * results with tables of accepted and rejected input. JSON cases for booleans and numbers are read
 * twice, once directly and once wrapped in a variant, so both overloads must agree. Boolean and
 * number tests run under a French default locale, which the fixture sets and then restores.
 */
#include "core/utils/value_readers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Decoding as UTF-8 matters for the case with non-latin digits, which plain Latin-1 would garble.
QJsonValue text(const char* s) {
    return QJsonValue(QString::fromUtf8(s));
}

// Numbers from the server must read the same whatever the user's locale: the program runs with a
// French default locale, where "1,5" is one and a half.
class ValueReaders : public ::testing::Test {
  protected:
    void SetUp() override {
        // A default-constructed QLocale is the current default, so it has to be stored before the
        // next line changes it.
        previous_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override { QLocale::setDefault(previous_); }

  private:
    QLocale previous_;
};

TEST_F(ValueReaders, AsBoolReadsFlagsNumbersAndExactTextsElseTheFallback) {
    struct Case {
        const char* name;
        QJsonValue value;
        bool fallback;
        bool expected;
    };
    // Any non-zero number is true, and "true", "false", "1" and "0" match in any letter case but
    // without trimming. Everything else gives the fallback. Recognised values are paired with the
    // opposite fallback, so a reader that only returned the fallback would fail.
    const Case cases[] = {
        {"true", QJsonValue(true), false, true},
        {"false", QJsonValue(false), true, false},
        {"number 2", QJsonValue(2), false, true},
        {"number -1", QJsonValue(-1), false, true},
        {"number 0.0", QJsonValue(0.0), true, false},
        {"number 0.5", QJsonValue(0.5), false, true},
        {"text TRUE", text("TRUE"), false, true},
        {"text 1", text("1"), false, true},
        {"text False", text("False"), true, false},
        {"text 0", text("0"), true, false},
        {"text yes", text("yes"), false, false},
        {"text yes, fallback true", text("yes"), true, true},
        {"text true with a leading space", text(" true"), false, false},
        {"text 0 with a trailing space, fallback true", text("0 "), true, true},
        {"empty text", text(""), true, true},
        {"null, fallback true", QJsonValue(QJsonValue::Null), true, true},
        {"missing", QJsonValue(QJsonValue::Undefined), true, true},
        {"array", QJsonArray{1}, false, false},
        {"object", QJsonObject{{"a", true}}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asBool(c.value, c.fallback), c.expected);
        // The variant here holds a QJsonValue and not a plain bool or number, so the reader has to
        // unwrap it first.
        EXPECT_EQ(asBool(QVariant(c.value), c.fallback), c.expected);
    }
    // With no fallback given, null reads as false.
    EXPECT_FALSE(asBool(QJsonValue()));
}

TEST_F(ValueReaders, AsBoolReadsPlainVariants) {
    struct Case {
        const char* name;
        QVariant value;
        bool fallback;
        bool expected;
    };
    // Bytes are read like text. "oui" is not a recognised word even under the French locale, so it
    // gives the fallback.
    const Case cases[] = {
        {"invalid, fallback true", QVariant(), true, true},
        {"bool", QVariant(true), false, true},
        {"int 0", QVariant(0), true, false},
        {"long long 3", QVariant(qlonglong(3)), false, true},
        {"double 0.0", QVariant(0.0), true, false},
        {"text TRUE", QVariant(QStringLiteral("TRUE")), false, true},
        {"bytes 0", QVariant(QByteArray("0")), true, false},
        {"text oui", QVariant(QStringLiteral("oui")), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asBool(c.value, c.fallback), c.expected);
    }
}

TEST_F(ValueReaders, AsDoubleOrNullReadsNumbersAndDecimalTextWithAPointOnly) {
    struct Case {
        const char* name;
        QJsonValue value;
        std::optional<double> expected;
    };
    // White space is dropped around a number but not inside it: " 7 " is 7, "1 000" is nothing.
    // The whole text must be a number, so "12abc" and "0x10" are rejected, as are words such as
    // "nan" and "inf". "1e999" exceeds the range of a double and gives no value instead of
    // infinity. A boolean is not taken for 1.
    const Case cases[] = {
        {"text 12.5", text("12.5"), 12.5},
        {"text 7 between spaces", text(" 7 "), 7.0},
        {"tabs and new lines around", text("\t3\n"), 3.0},
        {"integer 3", QJsonValue(3), 3.0},
        {"real -0.25", QJsonValue(-0.25), -0.25},
        {"signed exponent", text("-2.5e3"), -2500.0},
        {"plus sign", text("+4"), 4.0},
        {"capital exponent", text("1E-2"), 0.01},
        {"leading point", text(".5"), 0.5},
        {"trailing point", text("5."), 5.0},
        {"decimal comma", text("1,5"), std::nullopt},
        {"group separator", text("1 000"), std::nullopt},
        {"empty text", text(""), std::nullopt},
        {"white space only", text("  "), std::nullopt},
        {"letters", text("abc"), std::nullopt},
        {"trailing letters", text("12abc"), std::nullopt},
        {"hexadecimal", text("0x10"), std::nullopt},
        {"lone point", text("."), std::nullopt},
        {"lone sign", text("-"), std::nullopt},
        {"exponent without digits", text("1e"), std::nullopt},
        {"two points", text("1.2.3"), std::nullopt},
        {"nan", text("nan"), std::nullopt},
        {"NaN", text("NaN"), std::nullopt},
        {"inf", text("inf"), std::nullopt},
        {"Infinity", text("-Infinity"), std::nullopt},
        {"overflow", text("1e999"), std::nullopt},
        {"non-latin digits", text("\u0661\u0662"), std::nullopt},
        {"boolean true", QJsonValue(true), std::nullopt},
        {"null", QJsonValue(QJsonValue::Null), std::nullopt},
        {"missing", QJsonValue(QJsonValue::Undefined), std::nullopt},
        {"array", QJsonArray{1.5}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asDoubleOrNull(c.value), c.expected);
        EXPECT_EQ(asDoubleOrNull(QVariant(c.value)), c.expected);
        // The plain reader follows the same rules and turns a missing value into 0.0, so its
        // callers cannot tell "abc" from a real zero.
        EXPECT_EQ(asDouble(c.value), c.expected.value_or(0.0));
    }
}

TEST_F(ValueReaders, AsDoubleOrNullReadsPlainVariants) {
    struct Case {
        const char* name;
        QVariant value;
        std::optional<double> expected;
    };
    // QVariant itself would convert true to 1.0, so the reader has to turn booleans away before
    // converting. 1.5 and 2.25 have exact binary forms, which makes the exact comparison valid for
    // the float and bytes cases.
    const Case cases[] = {
        {"invalid", QVariant(), std::nullopt},
        {"int", QVariant(3), 3.0},
        {"unsigned long long", QVariant(qulonglong(42)), 42.0},
        {"float", QVariant(1.5f), 1.5},
        {"text", QVariant(QStringLiteral("12.5")), 12.5},
        {"bytes", QVariant(QByteArray(" 2.25 ")), 2.25},
        {"decimal comma", QVariant(QStringLiteral("1,5")), std::nullopt},
        {"bool", QVariant(true), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asDoubleOrNull(c.value), c.expected);
    }
}

TEST_F(ValueReaders, AsDoubleGivesZeroForWhatIsNotANumber) {
    EXPECT_EQ(asDouble(text("pas un nombre")), 0.0);
    EXPECT_EQ(asDouble(QVariant(QStringLiteral("pas un nombre"))), 0.0);
    EXPECT_EQ(asDouble(QVariant()), 0.0);
    // The comparison is exact: parsing must give the same double as the literal 0.1, with no
    // rounding through a float.
    EXPECT_EQ(asDouble(text("0.1")), 0.1);
}

}  // namespace

namespace {

TEST(AsText, PrintsValuesAsTheServerWould) {
    struct Case {
        const char* name;
        QJsonValue value;
        QString expected;
    };
    // Text keeps its surrounding spaces, unlike in the number reader. A double with no fraction
    // prints without a decimal part, 7.0 as "7", while null and absent values print as nothing.
    const Case cases[] = {
        {"text as is", QJsonValue(QStringLiteral(" 1.0.25 ")), QStringLiteral(" 1.0.25 ")},
        {"whole number without decimals", QJsonValue(7.0), QStringLiteral("7")},
        {"other numbers in their shortest form", QJsonValue(2.5), QStringLiteral("2.5")},
        {"booleans", QJsonValue(true), QStringLiteral("true")},
        {"null", QJsonValue(QJsonValue::Null), QString()},
        {"absent", QJsonValue(QJsonValue::Undefined), QString()},
        {"list as compact JSON", QJsonValue(QJsonArray{1, QStringLiteral("a")}),
         QStringLiteral("[1,\"a\"]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asText(c.value), c.expected);
    }
}

}  // namespace
