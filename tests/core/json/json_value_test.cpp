/*
 * Fixes how a `JsonValue` reads: the lenient reads that convert between types, the strict ones
 * that do not, the walk through objects and lists, and the bridge to Qt's JSON types. Most tests
 * are tables that pass one JSON text through the `json` helper and compare a single read with the
 * expected result. They run under a French default locale, set and restored by the fixture. The
 * later tests parse whole documents and look at duplicate keys, repeated lookups and lifetime.
 */
#include "core/json/json_document.h"
#include "support/qt_printers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace {

// One value written as JSON text ("missing" stands for a key that is not there).
JsonValue json(const char* text) {
    // "missing" is not JSON, so it is caught before the parser sees it. Looking up an absent key
    // in an empty object gives a value of that kind.
    if (QByteArrayView(text) == "missing") {
        return JsonDocument::parse(R"({})").root()["x"];
    }
    // The text is wrapped in a list and read back as its first element, so `7` is parsed as `[7]`.
    // The document is a temporary, and the returned value keeps it alive.
    return JsonDocument::parse(QByteArray("[") + text + "]").root().at(0);
}

// Numbers from the server must read the same whatever the user's locale: the program runs with a
// French default locale, where "1,5" is one and a half.
class JsonReads : public ::testing::Test {
  protected:
    // The default locale belongs to the whole process, so the current one is saved before it is
    // replaced.
    void SetUp() override {
        previous_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    // Runs even after a failed assertion, so the French locale does not leak into later tests.
    void TearDown() override { QLocale::setDefault(previous_); }

  private:
    QLocale previous_;
};

TEST_F(JsonReads, KindsTellMissingFromNullAndIntegersFromReals) {
    struct Case {
        const char* json;
        JsonKind kind;
    };
    // The way a number is written decides its kind: 7 is an integer, while 7.0 and 1e3 are reals
    // although they are whole. Integers reach from -2^63 to 2^64 - 1.
    const Case cases[] = {
        {"missing", JsonKind::missing},
        {"null", JsonKind::null},
        {"false", JsonKind::boolean},
        {"7", JsonKind::integer},
        {"-9223372036854775808", JsonKind::integer},
        {"18446744073709551615", JsonKind::integer},
        {"7.0", JsonKind::real},
        {"1e3", JsonKind::real},
        {R"("7")", JsonKind::text},
        {"[]", JsonKind::array},
        {"{}", JsonKind::object},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const JsonValue value = json(c.json);
        EXPECT_EQ(value.kind(), c.kind);
        // Both helpers are compared with the expected kind in every case, so they are also checked
        // to be false for the kinds they leave out.
        EXPECT_EQ(value.isAbsent(), c.kind == JsonKind::missing || c.kind == JsonKind::null);
        EXPECT_EQ(value.isNumber(), c.kind == JsonKind::integer || c.kind == JsonKind::real);
    }
}

TEST_F(JsonReads, FlagReadsBooleansNumbersAndExactTextsElseTheFallback) {
    struct Case {
        const char* json;
        bool fallback;
        bool expected;
    };
    // Where the value itself must decide, the fallback is its opposite, so a read that wrongly
    // fell back would fail the case. Any number other than zero counts as true, even -1 and 0.5.
    // Texts match whatever their letter case but are not trimmed, so `"0 "` gives the fallback.
    const Case cases[] = {
        {"true", false, true},        {"false", true, false},
        {"2", false, true},           {"-1", false, true},
        {"0.0", true, false},         {"0", true, false},
        {"0.5", false, true},         {"18446744073709551615", false, true},
        {R"("TRUE")", false, true},   {R"("1")", false, true},
        {R"("False")", true, false},  {R"("0")", true, false},
        {R"("yes")", false, false},   {R"("yes")", true, true},
        {R"(" true")", false, false},  // not trimmed
        {R"("0 ")", true, true},      {R"("")", true, true},
        {"null", true, true},         {"missing", true, true},
        {"[1]", false, false},        {R"({"a":true})", true, true},
    };
    for (const Case& c : cases) {
        // Some texts appear with both fallbacks, so the trace tells which of the two cases failed.
        SCOPED_TRACE(std::string(c.json) + (c.fallback ? " fallback true" : ""));
        EXPECT_EQ(json(c.json).flag(c.fallback), c.expected);
    }
    // Without an argument the fallback is false.
    EXPECT_FALSE(JsonValue().flag());
}

TEST_F(JsonReads, NumberReadsNumbersAndDecimalTextWithAPointOnly) {
    struct Case {
        const char* json;
        // No value means "not a number", which keeps bad input apart from a real 0.
        std::optional<double> expected;
    };
    // White space around the text is dropped, then the whole rest must be a number: `"12abc"`
    // gives nothing, not 12. A value too large for a double gives nothing instead of infinity.
    // 2^64 - 1 has no exact double, and both sides of that case round to 2^64.
    const Case cases[] = {
        {R"("12.5")", 12.5},
        {R"(" 7 ")", 7.0},
        {R"("\t3\n")", 3.0},
        {R"("7\u00a0")", 7.0},  // Unicode white space around
        {"3", 3.0},
        {"-0.25", -0.25},
        {"18446744073709551615", 18446744073709551615.0},
        {R"("-2.5e3")", -2500.0},
        {R"("+4")", 4.0},
        {R"("1E-2")", 0.01},
        {R"(".5")", 0.5},
        {R"("5.")", 5.0},
        {R"("1,5")", std::nullopt},
        {R"("1 000")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("  ")", std::nullopt},
        {R"("abc")", std::nullopt},
        {R"("12abc")", std::nullopt},
        {R"("0x10")", std::nullopt},
        {R"(".")", std::nullopt},
        {R"("-")", std::nullopt},
        {R"("1e")", std::nullopt},
        {R"("1.2.3")", std::nullopt},
        {R"("nan")", std::nullopt},
        {R"("NaN")", std::nullopt},
        {R"("inf")", std::nullopt},
        {R"("-Infinity")", std::nullopt},
        {R"("1e999")", std::nullopt},
        {R"("\u0661\u0662")", std::nullopt},  // non-Latin digits
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"missing", std::nullopt},
        {"[1.5]", std::nullopt},
        {R"({"a":1})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Compared exactly, so a text must give the very double that the C++ literal stands for,
        // such as 0.01 for "1E-2".
        EXPECT_EQ(json(c.json).number(), c.expected);
    }
}

TEST_F(JsonReads, IntegerTakesWholeNumbersAndDecimalTextThatAnIntHolds) {
    struct Case {
        const char* json;
        std::optional<int> expected;
    };
    // A real is taken only when it is whole, so 42.0 gives 42 and 2.5 gives nothing rather than a
    // truncated 2. Values outside an int also give nothing: 2147483647 is read, 2147483648 is not.
    // The lowest int comes from `numeric_limits` because 2147483648 is not an int literal, and a
    // minus before it would give a wider type.
    const Case cases[] = {
        {"42", 42},
        {"42.0", 42},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"3e10", std::nullopt},
        {"9223372036854775807", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"2.5", std::nullopt},
        {R"("42")", 42},
        {R"(" 2 ")", 2},
        {R"("+3")", 3},
        {R"("2.5")", std::nullopt},
        {R"("huit")", std::nullopt},
        {R"("1 234")", std::nullopt},  // a French group separator
        {R"("")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"missing", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(json(c.json).integer(), c.expected);
    }
}

TEST_F(JsonReads, TextPrintsValuesAsTheServerWould) {
    struct Case {
        const char* json;
        QString expected;
    };
    // Whole reals lose their decimals, and minus zero loses its sign. 9007199254740993 is 2^53 +
    // 1, which would come out as 9007199254740992 after passing through a double. Lists and
    // objects print as compact JSON with sorted keys, so "a" comes before "b" although the text
    // has them the other way round.
    const Case cases[] = {
        {R"(" 1.0.25 ")", QStringLiteral(" 1.0.25 ")},
        {R"("Données \"citées\"\n")", QStringLiteral("Données \"citées\"\n")},
        {R"("\ud83d\ude00")", QStringLiteral("😀")},
        {"7", QStringLiteral("7")},
        {"7.0", QStringLiteral("7")},
        {"-0.0", QStringLiteral("0")},
        {"2.5", QStringLiteral("2.5")},
        {"0.1", QStringLiteral("0.1")},
        {"1e20", QStringLiteral("1e+20")},
        {"9007199254740993", QStringLiteral("9007199254740993")},  // exact, unlike a double
        {"18446744073709551615", QStringLiteral("18446744073709551615")},
        {"true", QStringLiteral("true")},
        {"false", QStringLiteral("false")},
        {"null", QString()},
        {"missing", QString()},
        {R"([1,"a",null])", QStringLiteral(R"([1,"a",null])")},
        {R"({"b":[true],"a":1.5})", QStringLiteral(R"({"a":1.5,"b":[true]})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A null QString equals an empty one, so the cases for null and missing only show that
        // nothing is printed.
        EXPECT_EQ(json(c.json).text(), c.expected);
    }
}

TEST_F(JsonReads, StrictReadsGiveAValueOnlyForTheirOwnType) {
    // Unlike `text` and `flag`, these reads convert nothing: 7 is no string, and neither 1 nor
    // "true" is a boolean, although `flag` takes the number 1 as true.
    EXPECT_EQ(json(R"("oui")").string(), QStringLiteral("oui"));
    EXPECT_EQ(json("7").string(), std::nullopt);
    EXPECT_EQ(json("null").string(), std::nullopt);
    EXPECT_EQ(json("true").boolean(), true);
    EXPECT_EQ(json("false").boolean(), false);
    EXPECT_EQ(json("1").boolean(), std::nullopt);
    EXPECT_EQ(json(R"("true")").boolean(), std::nullopt);
}

TEST(JsonValue, ObjectsAndListsAreReadInPlaceAndAnythingElseReadsAsMissing) {
    const JsonValue root = JsonDocument::parse(R"({
        "id": 3, "nom": null, "tags": ["a", {"b": 2}, [3]],
        "nested": {"deep": {"value": "x"}}, "a": 1, "a": 2})")
                               .root();
    // Counts members as written, so the doubled "a" counts twice: id, nom, tags, nested, a, a.
    EXPECT_EQ(root.size(), 6);
    EXPECT_EQ(root["id"].integer(), 3);
    EXPECT_TRUE(root["nom"].isNull());
    // A member set to null is there, so `contains` is true for it. Only a key that is not in the
    // object reads as missing.
    EXPECT_TRUE(root.contains("nom"));
    EXPECT_FALSE(root.contains("prenom"));
    EXPECT_TRUE(root["prenom"].isMissing());
    EXPECT_EQ(root["a"].integer(), 1);  // the first of duplicate keys
    EXPECT_EQ(root["nested"]["deep"]["value"].text(), QStringLiteral("x"));
    // A lookup in a number, or in a value that is itself missing, gives missing again, so a long
    // path can be followed without checking each step.
    EXPECT_TRUE(root["id"]["x"].isMissing());
    EXPECT_TRUE(root["nested"]["missing"]["x"].isMissing());

    const JsonValue tags = root["tags"];
    EXPECT_EQ(tags.size(), 3);
    EXPECT_EQ(tags.at(0).text(), QStringLiteral("a"));
    EXPECT_EQ(tags.at(1)["b"].integer(), 2);
    EXPECT_EQ(tags.at(2).at(0).integer(), 3);
    EXPECT_TRUE(tags.at(3).isMissing());
    // An index outside the list, negative ones included, reads as missing, as does a key asked of
    // a list or an index asked of an object.
    EXPECT_TRUE(tags.at(-1).isMissing());
    EXPECT_TRUE(tags["a"].isMissing());
    EXPECT_TRUE(root.at(0).isMissing());
    // Anything that is neither a list nor an object has size 0, so a loop over its size does
    // nothing.
    EXPECT_EQ(root["id"].size(), 0);
    EXPECT_EQ(JsonValue().size(), 0);

    QStringList walked;
    for (const JsonValue& tag : tags) {
        // The object is noted as a mere "{}", since its text would be its full content, `{"b":2}`.
        walked.append(tag.isObject() ? QStringLiteral("{}") : tag.text());
    }
    EXPECT_EQ(walked,
              (QStringList{QStringLiteral("a"), QStringLiteral("{}"), QStringLiteral("[3]")}));
    int elementsOfAnObject = 0;
    // Plain iteration is for lists and finds nothing in an object, even one with six members.
    // Objects are walked through `members()`.
    for (const JsonValue& ignored : root) {
        (void)ignored;
        ++elementsOfAnObject;
    }
    EXPECT_EQ(elementsOfAnObject, 0);

    QStringList keys;
    // Members come in the order of the text and duplicates are not merged, whereas a lookup of "a"
    // finds only the first.
    for (const auto& [key, value] : root.members()) {
        keys.append(key);
    }
    EXPECT_EQ(keys,
              (QStringList{QStringLiteral("id"), QStringLiteral("nom"), QStringLiteral("tags"),
                           QStringLiteral("nested"), QStringLiteral("a"), QStringLiteral("a")}));
    // A list has no members. Begin and end come from two separate calls here and must still
    // compare equal.
    EXPECT_EQ(tags.members().begin(), tags.members().end());
}

TEST(JsonValue, FieldsReadInAnyOrderAndAgainGiveTheSameValues) {
    const JsonValue item =
        JsonDocument::parse(R"({"a":1,"b":"deux","c":[3],"d":{"e":4},"f":null})").root();
    // The keys are asked for out of their order in the text, with an absent one in between, and
    // "a" is read again after later keys. The second round repeats it all on the same object, so a
    // result that depended on earlier lookups would show.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(item["f"].isNull());
        EXPECT_EQ(item["d"]["e"].integer(), 4);
        EXPECT_EQ(item["a"].integer(), 1);
        EXPECT_TRUE(item["g"].isMissing());
        EXPECT_EQ(item["c"].at(0).integer(), 3);
        EXPECT_EQ(item["b"].text(), QStringLiteral("deux"));
        EXPECT_EQ(item["a"].integer(), 1);
    }
}

TEST(JsonValue, ADoubledKeyReadsAsItsFirstMemberWhateverTheOrderOfReads) {
    struct Case {
        const char* what;
        const char* text;
        // The order is part of the case: all reads go to the same object, one after another. An
        // absent key expects an empty text.
        QList<std::pair<const char*, const char*>> reads;  // key, text expected, in order
    };
    const QList<Case> cases = {
        {"the key again after another one",
         R"({"a":1,"b":2,"a":3})",
         {{"a", "1"}, {"b", "2"}, {"a", "1"}}},
        {"the other one first", R"({"a":1,"b":2,"a":3})", {{"b", "2"}, {"a", "1"}}},
        {"three times in a row", R"({"a":1,"a":2,"a":3})", {{"a", "1"}, {"a", "1"}, {"a", "1"}}},
        {"a doubled success after the message and the data",
         R"({"success":false,"message":"Refusé","data":{},"success":true})",
         {{"success", "false"}, {"message", "Refusé"}, {"data", "{}"}, {"success", "false"}}},
        {"a missing key in between",
         R"({"a":1,"b":2,"a":3})",
         {{"b", "2"}, {"zz", ""}, {"a", "1"}, {"a", "1"}}},
        {"a nested object read in between",
         R"({"a":1,"o":{"a":5},"a":3})",
         {{"a", "1"}, {"o", "{\"a\":5}"}, {"a", "1"}}},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case, so lookups made in one case cannot influence the next.
        const JsonValue object = JsonDocument::parse(QByteArray(c.text)).root();
        for (const auto& [key, expected] : c.reads) {
            EXPECT_EQ(object[key].text(), QString::fromUtf8(expected)) << c.what << ", " << key;
        }
    }
    // With more keys than the search keeps bits for, keys read in order and again are found
    // where they are.
    QByteArray wide = "{";
    // Writes k0 to k99 with their own number as value. Each is followed by a comma, which the last
    // one needs because the doubled k0 and k99 are added after it with -1.
    for (int i = 0; i < 100; ++i) {
        wide += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
    }
    wide += R"("k0":-1,"k99":-1})";
    const JsonValue many = JsonDocument::parse(wide).root();
    // The second round asks for k0 right after k99, so the search has to go back to the start and
    // must not stop at the later k0, whose value is -1.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 100; ++i) {
            const QByteArray key = "k" + QByteArray::number(i);
            EXPECT_EQ(many[key.toStdString()].integer(), i) << key.constData();
        }
    }
    EXPECT_EQ(many["k0"].integer(), 0);
    // Every order of reads of the four members of a doubled envelope gives the same values.
    const JsonValue envelope =
        JsonDocument::parse(R"({"success":false,"message":"m","data":1,"success":true})").root();
    std::array<const char*, 4> order = {"data", "message", "success", "success"};
    // `next_permutation` visits every order only when it starts from the sorted one. The texts are
    // compared instead of the pointers, so the two "success" entries count as equal and 4! / 2 =
    // 12 orders are tried, all on the same object.
    std::sort(order.begin(), order.end(), [](const char* a, const char* b) {
        return std::string_view(a) < std::string_view(b);
    });
    do {
        for (const char* key : order) {
            EXPECT_EQ(envelope[key].text(), std::string_view(key) == "success"
                                                ? QStringLiteral("false")
                                            : std::string_view(key) == "data" ? QStringLiteral("1")
                                                                              : QStringLiteral("m"))
                << key;
        }
    } while (std::next_permutation(order.begin(), order.end(), [](const char* a, const char* b) {
        return std::string_view(a) < std::string_view(b);
    }));
}

TEST(JsonValue, AListOfMoreThanSixteenMillionElementsCountsItsElements) {
    // The parser's own count stops at 2^24 - 1; past it the elements are counted one by one.
    const int count = 0xFFFFFF + 2;
    // The first 0 plus count - 1 repeats give 16,777,217 elements in a text of about 33 MB.
    const QByteArray text = "[0" + QByteArray(",0").repeated(count - 1) + "]";
    EXPECT_EQ(JsonDocument::parse(text).root().size(), count);
}

TEST(JsonValue, AValueKeepsItsDocumentAlive) {
    JsonValue name;
    {
        const JsonDocument document =
            JsonDocument::parse(R"({"user":{"nom":"Kouassi","roles":["a","b"]}})");
        // The document ends with this block, so the name must hold on to the parsed data by
        // itself, although it is only a small part of it.
        name = document.root()["user"]["nom"];
    }
    EXPECT_EQ(name.text(), QStringLiteral("Kouassi"));
    // Both the document and the root are temporaries that are gone after this line, so the
    // iterator must keep the data alive for the read below.
    JsonValue::Iterator first = JsonDocument::parse(R"(["x","y"])").root().begin();
    EXPECT_EQ((*first).text(), QStringLiteral("x"));
}

TEST(JsonValue, TheBridgeToQtsJsonKeepsEveryValue) {
    const JsonValue root =
        JsonDocument::parse(
            R"({"s":"é","i":-3,"big":9007199254740993,"r":0.5,"t":true,"n":null,"l":[1,{"x":[]}]})")
            .root();
    const QJsonObject expected{
        {QStringLiteral("s"), QStringLiteral("é")},
        {QStringLiteral("i"), -3},
        {QStringLiteral("big"), qint64(9007199254740993)},
        {QStringLiteral("r"), 0.5},
        {QStringLiteral("t"), true},
        {QStringLiteral("n"), QJsonValue::Null},
        {QStringLiteral("l"), QJsonArray{1, QJsonObject{{QStringLiteral("x"), QJsonArray{}}}}}};
    EXPECT_EQ(root.toQJsonValue(), QJsonValue(expected));
    // Read back as an integer as well, since 2^53 + 1 cannot be held by a double, which would give
    // 9007199254740992.
    EXPECT_EQ(root["big"].toQJsonValue().toInteger(), qint64(9007199254740993));
    // A missing value becomes undefined, not null, so the difference between the two survives the
    // bridge.
    EXPECT_TRUE(JsonValue().toQJsonValue().isUndefined());
}

}  // namespace
