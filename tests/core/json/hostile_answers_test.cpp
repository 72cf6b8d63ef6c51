/*
 * Feeds spoiled and extreme server answers to `AnswerReaders::readEverywhere` and checks which of
 * its readings succeed. A seeded generator picks a well-formed answer, damages it in one of
 * several ways and hands the bytes over, so a run repeats the same bodies. Two tables then fix the
 * borders. The first lists bodies that must be refused as a whole, and the second lists readable
 * JSON with wrong types, where the envelope still reads and only the page of users may be lost.
 */
#include "core/json/json_document.h"
#include "fuzz/answer_readers.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <random>
#include <string_view>

namespace {

using namespace std::literals;

// Well-formed answers of every shape the readers expect; the generator spoils them.
const char* const kAnswers[] = {
    R"({"success":true,"data":[{"id":1,"nom":"Kouassi","prenom":"Awa","email":"a@k.ci",
        "telephone":"+225","role_id":2,"role_libelle":"Admin","role_code":"admin_regional",
        "region_id":"3","region_nom":"Abidjan","structure_id":7,"structure_nom":"DSI",
        "service_id":null,"service_nom":null,"matricule":"KV-1","fonction":"DSI","avatar":null,
        "signature":null,"actif":1,"mfa_actif":0}],
        "pagination":{"total":1,"page":1,"per_page":5}})",
    R"({"success":true,"data":{"user":{"id":"42","email":"a@k.ci","nom":"K","prenom":"A",
        "role_code":"agent","role_id":4,"region_id":3,"structure_id":7,"changer_mdp":1,
        "permissions":["structures.lire"]},"token":"t-1","refresh_token":"r-1"},
        "mfa_required":false,"mfa_verified":true})",
    R"({"success":true,"data":{"version":"1.0.30","notes":"Corrections",
        "windows":{"url":"https://d/x.exe"},"windows_portable":{"url":"https://d/x.zip"}}})",
    R"({"success":true,"data":[{"id":1,"titre":"Réseau","non_lus":3},{"id":"2","non_lus":"4"}]})",
    R"({"success":true,"data":{"count":5,"total":7}})",
    R"({"success":true,"data":{"id":9,"appelant_nom":"Awa"}})",
    R"({"success":false,"message":"Données invalides","errors":{"email":["Déjà pris"],"nom":"Requis"}})",
    R"({"data":[{"id":2.9,"libelle":"Bouaké","code":"BKE","ville":"Bouaké","region_id":1}]})",
};

// Values that readers must survive wherever they appear.
const std::string_view kHostileValues[] = {
    "1e400"sv,
    "-1e400"sv,
    "123456789012345678901234567890"sv,
    "18446744073709551615"sv,
    "18446744073709551616"sv,
    "-9223372036854775809"sv,
    "9223372036854775807"sv,
    "2147483648"sv,
    "-2147483649"sv,
    "1.7976931348623157e308"sv,
    "4.9e-324"sv,
    "-0"sv,
    "0.5"sv,
    "null"sv,
    "true"sv,
    "false"sv,
    "\"\""sv,
    "\" 7 \""sv,
    "\"1e999\""sv,
    "\"12abc\""sv,
    "\"\\u0000\""sv,
    "\"\\ud800\""sv,
    "\"\xff\xfe\""sv,
    "\"\xc0\xaf\""sv,
    "\"a\0b\""sv,
    "[]"sv,
    "{}"sv,
    "[[[[[[1]]]]]]"sv,
    "{\"data\":{\"data\":1}}"sv,
    "[null,{\"id\":\"x\"}]"sv,
    "{\"id\":{\"id\":[]}}"sv,
};

// A seeded generator of spoiled answers: values replaced by hostile ones or by values of the wrong
// type, texts cut short, bytes flipped, a byte order mark or a NUL byte put in.
class HostileAnswers {
  public:
    // The seed alone decides the whole sequence of bodies. The engine's numbers are fixed by the
    // C++ standard but those of `uniform_int_distribution` are not, so another standard library
    // may give other bodies for the same seed.
    explicit HostileAnswers(unsigned seed) : random_(seed) {}

    // Each call draws an answer, then one of six equally likely ways to spoil it. Draws 0, 1 and 5
    // replace values, so about half of the bodies are damaged in their values and the rest in
    // their bytes.
    QByteArray next() {
        QByteArray text(kAnswers[pick(std::size(kAnswers))]);
        switch (pick(6)) {
            case 0:
            case 1:
                text = replaceValues(text);
                break;
            case 2:
                // The new length lies between 0 and size - 1, so at least one byte is lost and the
                // text may end up empty.
                text.truncate(static_cast<qsizetype>(pick(static_cast<std::size_t>(text.size()))));
                break;
            case 3:
                // Writes 1 to 4 random bytes. A position can be drawn twice and a new byte can
                // equal the old one, so now and then the text comes out unchanged.
                for (int flips = 1 + static_cast<int>(pick(4)); flips > 0; --flips) {
                    text[static_cast<qsizetype>(pick(static_cast<std::size_t>(text.size())))] =
                        static_cast<char>(pick(256));
                }
                break;
            case 4:
                // The position is that of an existing byte, so the NUL lands before or inside the
                // text and never after its last byte.
                text.insert(static_cast<qsizetype>(pick(static_cast<std::size_t>(text.size()))),
                            '\0');
                break;
            default:
                text = replaceValues(text);
                // Half of these bodies get the three bytes of a UTF-8 byte order mark, which the
                // parser skips, so the mark alone does not make a body unreadable.
                if (pick(2) == 0) {
                    text.prepend("\xEF\xBB\xBF");
                }
                break;
        }
        return text;
    }

  private:
    // Gives an index from 0 to count - 1, each equally likely. A count of 0 gives 0 without a
    // draw, because count - 1 would wrap round to the largest size_t. The result may only be used
    // as an index when count is not 0.
    std::size_t pick(std::size_t count) {
        return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }

    // Each value after a colon, or each list element, may become a hostile value.
    QByteArray replaceValues(const QByteArray& text) {
        // Copies the text byte by byte and, after some colons and opening brackets, writes a
        // hostile value and jumps over the original. In `{"id":1,"nom":"K"}` the scan stops at the
        // first colon, finds the value's end at the comma, and may give `{"id":1e400,"nom":"K"}`.
        QByteArray out;
        bool inText = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char c = text[i];
            out += c;
            // A quote after a backslash does not open or close a text. Looking back one byte is
            // enough while the sample answers hold no text that ends in an escaped backslash.
            if (c == '"' && (i == 0 || text[i - 1] != '\\')) {
                inText = !inText;
            }
            // The draw comes last in the condition, so only a colon or bracket outside a text uses
            // up a random number. There, one place in four is replaced.
            if (inText || (c != ':' && c != '[') || pick(4) != 0) {
                continue;
            }
            // Skip the original value (a scalar) and write a hostile one instead.
            qsizetype end = i + 1;
            // For a text, `end` is set just past the closing quote. Without a closing quote
            // `indexOf` gives -1, `end` becomes 0, and the check below leaves the place alone.
            if (end < text.size() && text[end] == '"') {
                end = text.indexOf('"', end + 1) + 1;
            } else {
                // A bare scalar runs up to a comma, a closing bracket or a line end. An opening
                // brace or bracket stops the loop at once, so `end` stays at i + 1.
                while (end < text.size() && QByteArrayView(",}]\n").indexOf(text[end]) < 0 &&
                       text[end] != '{' && text[end] != '[') {
                    ++end;
                }
            }
            // An empty range means an object, a list or nothing follows. It is kept, and the scan
            // goes on into it, so the values inside get their own chance to be replaced.
            if (end <= i + 1 || end > text.size()) {
                continue;
            }
            const std::string_view value = kHostileValues[pick(std::size(kHostileValues))];
            // The size is passed along because one of the hostile values holds a raw NUL byte,
            // where a view made from the pointer alone would stop.
            out += QByteArrayView(value.data(), static_cast<qsizetype>(value.size()));
            // The loop's own increment moves on to `end`, so the comma or bracket after the old
            // value is copied as usual. The quotes of a skipped text are never seen, which keeps
            // `inText` false.
            i = end - 1;
        }
        return out;
    }

    // Shared by all draws, so adding, removing or reordering one changes every body after it.
    std::mt19937 random_;
};

TEST(HostileAnswers, SpoiledAnswersGiveFailuresOrLenientDefaultsAndNeverCrash) {
    HostileAnswers answers(20251217);
    QElapsedTimer clock;
    clock.start();
    int unreadable = 0;
    const int count = 4000;
    for (int i = 0; i < count; ++i) {
        const QByteArray body = answers.next();
        // Prints the body with any failure of this round, so that it can be turned into a case of
        // its own.
        SCOPED_TRACE(body.toStdString());
        const AnswerReadings readings = AnswerReaders::readEverywhere(body);
        // For a readable body nothing more is asserted: the round then only shows that all readers
        // return.
        if (!readings.json) {
            ++unreadable;
            // Nothing to read: every reader fails or falls back, none invents a value.
            EXPECT_FALSE(readings.envelope);
            EXPECT_FALSE(readings.userPage);
            EXPECT_FALSE(readings.anyRepositoryOk);
        }
    }
    // The generator must spoil answers both ways (unreadable, and readable with wrong values), and
    // stay quick.
    EXPECT_GT(unreadable, count / 5);
    // With 4000 rounds, count / 5 is 800, so more than 800 bodies must fall on each side. A change
    // to the generator that makes nearly all bodies unreadable, or nearly all readable, fails
    // here.
    EXPECT_GT(count - unreadable, count / 5);
    EXPECT_LT(clock.elapsed(), 20000);
}

TEST(HostileAnswers, ExtremeAnswersAreRefusedAsAWhole) {
    struct Case {
        const char* name;
        QByteArray body;
    };
    // Both deep bodies close everything they open, so they are well formed and only their depth
    // can get them refused.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    const QByteArray deepObjects = QByteArray(R"({"success":true,"data":)") +
                                   QByteArray("{\"a\":").repeated(100000) + "1" +
                                   QByteArray(100000, '}') + "}";
    // The body with a NUL byte is given its length, 27. Without it the array would end at the NUL,
    // and the case would test a text cut short instead.
    const Case cases[] = {
        {"empty body", QByteArray()},
        {"white space", QByteArray("  \r\n")},
        {"byte order mark only", QByteArray("\xEF\xBB\xBF")},
        {"a lone text", QByteArray(R"("OK")")},
        {"a lone number", QByteArray("42")},
        {"HTML", QByteArray("<html><body>502 Bad Gateway</body></html>")},
        {"a list nested 100,000 levels", deep},
        {"objects nested 100,000 levels", deepObjects},
        {"an integer past 64 bits", QByteArray(R"({"success":true,"data":{"id":1e400}})")},
        {"NUL bytes", QByteArray("{\"success\":true,\0\"data\":[]}", 27)},
        {"invalid UTF-8 in a key", QByteArray("{\"succ\xff\":true}")},
        {"cut after the envelope", QByteArray(R"({"success":true,"data":[{"id":1},{"id":)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnswerReadings readings = AnswerReaders::readEverywhere(c.body);
        // A lone text is refused here although `JsonDocument::parse` accepts one, so this flag
        // asks for more than text that parses.
        EXPECT_FALSE(readings.json);
        EXPECT_FALSE(readings.envelope);
        EXPECT_FALSE(readings.anyRepositoryOk);
    }
}

TEST(HostileAnswers, WrongTypesEverywhereReadAsLenientDefaults) {
    struct Case {
        const char* name;
        const char* body;
        // Whether the page of users still reads. Wrong types inside the fields of an element do
        // not cost the page, but an element that is not an object or a pagination without usable
        // numbers does.
        bool userPage;
    };
    const Case cases[] = {
        {"data as a number",
         R"({"success":true,"data":4,"pagination":{"total":1,"page":1,"per_page":5}})", false},
        {"pagination as text", R"({"success":true,"data":[],"pagination":"1/3"})", false},
        {"pagination numbers as text",
         R"({"success":true,"data":[],"pagination":{"total":"1","page":"1","per_page":"5"}})",
         false},
        {"fields as lists and objects",
         R"({"success":true,"data":[{"id":[1],"nom":{"a":1},"actif":[],"region_id":{}}],"pagination":{"total":1,"page":1,"per_page":5}})",
         true},
        {"an element that is not an object",
         R"({"success":true,"data":[1],"pagination":{"total":1,"page":1,"per_page":5}})", false},
        {"huge pagination",
         R"({"success":true,"data":[],"pagination":{"total":18446744073709551615,"page":1,"per_page":5}})",
         false},
    };
    // The huge total, 2^64 - 1, still fits an unsigned 64-bit integer, so that body stays readable
    // JSON and only its page is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnswerReadings readings = AnswerReaders::readEverywhere(QByteArray(c.body));
        EXPECT_TRUE(readings.json);
        EXPECT_TRUE(readings.envelope);
        EXPECT_EQ(readings.userPage, c.userPage);
    }
}

}  // namespace
