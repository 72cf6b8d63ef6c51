/*
 * Checks what `JsonDocument::parse` makes of bytes: either a valid document with a root and no
 * error text, or an invalid one with a missing root and a reason. Two tables hold refused and
 * accepted texts. A third test parses small, huge and broken answers in turn, then two huge ones
 * on two threads, then the same series again, so that anything one parse leaves behind would show
 * in the next.
 */
#include "core/json/json_document.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(JsonDocument, TextThatIsNotJsonGivesAMissingRootAndTheReason) {
    struct Case {
        const char* name;
        QByteArray text;
    };
    // Balanced, so only the depth is wrong. The accepted cases of the next test include 1,000
    // levels, which puts the parser's limit between the two.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    // The texts with a raw NUL are given their length, 7, or they would end at the NUL. In `"[1,\0
    // 2]"` the space also keeps the 2 out of the escape, since `\02` would be a single byte.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"white space only", QByteArray(" \n\t ")},
        {"cut short", QByteArray(R"({"success":true,"data":[{"id":1},)")},
        {"cut in a text", QByteArray(R"({"message":"Donn)")},
        {"trailing garbage", QByteArray(R"({"a":1} x)")},
        {"two documents", QByteArray(R"({} {})")},
        {"single quotes", QByteArray(R"({'a':1})")},
        {"a trailing comma", QByteArray(R"([1,2,])")},
        {"invalid UTF-8", QByteArray("{\"nom\":\"\xff\xfe\"}")},
        {"an overlong UTF-8 form", QByteArray("[\"\xc0\xaf\"]")},
        {"a lone surrogate escape", QByteArray(R"(["\ud800"])")},
        {"a NUL byte in a text", QByteArray("[\"a\0b\"]", 7)},
        {"a NUL byte between values", QByteArray("[1,\0 2]", 7)},
        {"an integer past 64 bits", QByteArray("[123456789012345678901234567890]")},
        {"a real past a double", QByteArray("[1e400]")},
        {"nested 100,000 levels", deep},
        {"NaN", QByteArray("[NaN]")},
        {"a BOM only", QByteArray("\xEF\xBB\xBF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JsonDocument document = JsonDocument::parse(c.text);
        EXPECT_FALSE(document.isValid());
        EXPECT_TRUE(document.root().isMissing());
        EXPECT_FALSE(document.errorText().isEmpty());
    }
}

TEST(JsonDocument, ReadsAnyJsonValueAndSkipsAByteOrderMark) {
    struct Case {
        const char* name;
        QByteArray text;
        JsonKind kind;
    };
    const Case cases[] = {
        {"object", QByteArray(R"({"a":1})"), JsonKind::object},
        {"list with white space around", QByteArray(" \n[1] \r\n"), JsonKind::array},
        {"lone text", QByteArray(R"("OK")"), JsonKind::text},
        {"lone null", QByteArray("null"), JsonKind::null},
        {"byte order mark", QByteArray("\xEF\xBB\xBF{\"a\":1}"), JsonKind::object},
        {"escaped NUL in a text", QByteArray(R"(["a\u0000b"])"), JsonKind::array},
        {"nested 1,000 levels", QByteArray(1000, '[') + QByteArray(1000, ']'), JsonKind::array},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JsonDocument document = JsonDocument::parse(c.text);
        EXPECT_TRUE(document.isValid()) << document.errorText().toStdString();
        EXPECT_TRUE(document.errorText().isEmpty());
        EXPECT_EQ(document.root().kind(), c.kind);
    }
    // An escaped NUL is accepted where a raw one is refused, and it reads as a real character. The
    // expected text needs its length of 3, or it would be just "a".
    EXPECT_EQ(JsonDocument::parse(R"(["a\u0000b"])").root().at(0).text(),
              QString::fromUtf8("a\0b", 3));
}

TEST(JsonDocument, LargeAnswersAreReadInFullAndSoAreTheOnesAfterThem) {
    // A list of small numbers makes the parser grow most for its size; its memory is given back
    // once the answer is read, and the next answers, large or small, parse as well.
    QByteArray numbers = "[0";
    // Starts at 1 because "[0" already holds the first element. The element at index i is i % 10,
    // so the last of the 3,000,000 is 9.
    for (int i = 1; i < 3'000'000; ++i) {
        numbers += ",";
        numbers += QByteArray::number(i % 10);
    }
    numbers += "]";
    QByteArray texts = "[";
    for (int i = 0; i < 20'000; ++i) {
        texts += (i > 0 ? ",\"" : "\"") + QByteArray::number(i) + "\"";
    }
    texts += "]";
    struct Case {
        const char* name;
        QByteArray text;
        qsizetype size;  // -1: no JSON
    };
    // The order matters: a large parse that fails comes between large ones that succeed, and a
    // small answer comes last.
    const Case cases[] = {
        {"small", "[1,2,3]", 3},
        {"numbers", numbers, 3'000'000},
        {"numbers cut short", numbers.left(numbers.size() - 1), -1},
        {"texts", texts, 20'000},
        {"numbers again", numbers, 3'000'000},
        {"small again", "[4,5]", 2},
    };
    // In a lambda, `return` and a failed `ASSERT_EQ` leave only the current case, so the others
    // still run.
    const auto check = [](const Case& c) {
        SCOPED_TRACE(c.name);
        const JsonDocument document = JsonDocument::parse(c.text);
        if (c.size < 0) {
            EXPECT_FALSE(document.isValid());
            return;
        }
        const JsonValue root = document.root();
        ASSERT_EQ(root.size(), c.size);
        // The expected last element is cut from the text itself: what follows the last comma,
        // without the closing bracket and the quotes. For `[4,5]` that is "5]", then "5"; for the
        // texts it is "19999".
        EXPECT_EQ(root.at(c.size - 1).text(),
                  QString::fromLatin1(c.text.mid(c.text.lastIndexOf(',') + 1).chopped(1))
                      .remove(QLatin1Char('"')));
    };
    for (const Case& c : cases) {
        check(c);
    }
    // Two large answers alive at once, parsed on two threads, then let go in turn.
    JsonValue first;
    JsonValue second;
    // Each thread writes only its own variable, and both are joined before either is read, so no
    // lock is needed. The documents are temporaries that end on their threads, while the roots
    // live on here.
    std::thread a([&] { first = JsonDocument::parse(numbers).root(); });
    std::thread b([&] { second = JsonDocument::parse(numbers).root(); });
    a.join();
    b.join();
    EXPECT_EQ(first.size(), 3'000'000);
    // The second answer must still read in full after the first, parsed on another thread, has
    // been let go on this one.
    first = JsonValue();
    EXPECT_EQ(second.at(2'999'999).integer(), 2'999'999 % 10);
    second = JsonValue();
    for (const Case& c : cases) {
        check(c);
    }
}

TEST(JsonDocument, ADefaultDocumentHasNothing) {
    const JsonDocument document;
    EXPECT_FALSE(document.isValid());
    EXPECT_TRUE(document.root().isMissing());
}

}  // namespace
