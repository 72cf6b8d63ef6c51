/*
 * Checks, with one table of cases per test, how wide text is turned into UTF-8 and how a command
 * line is split into arguments. Expected non-ASCII text is written as UTF-8 byte escapes, so it
 * does not depend on the encoding of the source. The argument cases expect the same bytes, and the
 * same empty text for malformed input, as the conversion cases do.
 */
#include "utils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct WideCase {
    const char* name;
    // std::nullopt is passed on as a null pointer, a case apart from the empty string.
    std::optional<std::wstring> input;
    std::string expected;
};

TEST(WideToUtf8Test, ConvertsValidTextAndGivesEmptyTextForInvalidUtf16) {
    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in UTF-8. Half
    // a pair on its own empties the whole result, the valid letter beside it included.
    const std::vector<WideCase> cases = {
        {"no text", std::nullopt, ""},
        {"empty", L"", ""},
        {"ASCII", L"KORVANE", "KORVANE"},
        {"e acute", L"\u00e9", "\xC3\xA9"},
        {"mixed", L"caf\u00e9 \u20ac", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"surrogate pair", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xF0\x9F\x98\x80"},
        {"lone high surrogate", std::wstring{L'a', wchar_t(0xD800)}, ""},
        {"lone low surrogate", std::wstring{wchar_t(0xDC00), L'b'}, ""},
    };
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WideToUtf8(c.input ? c.input->c_str() : nullptr), c.expected);
    }
}

struct CommandLineCase {
    const char* name;
    std::optional<std::wstring> command_line;
    std::vector<std::string> expected;
};

TEST(ArgumentsFromCommandLineTest, SplitsWithTheWindowsRulesAfterTheProgramPath) {
    const std::vector<CommandLineCase> cases = {
        {"no command line", std::nullopt, {}},
        {"program only", L"korvane_app.exe", {}},
        {"quoted program path", L"\"C:\\Program Files\\Korvane\\korvane_app.exe\"", {}},
        {"quoted argument with a space", L"korvane_app.exe \"a b\" c", {"a b", "c"}},
        {"empty quoted argument kept", L"korvane_app.exe \"\" x", {"", "x"}},
        {"escaped quote", L"korvane_app.exe a\\\"b", {"a\"b"}},
        {"non-ASCII",
         L"korvane_app.exe \u00e9 \"\u00fc \u00df\"",
         {"\xC3\xA9", "\xC3\xBC \xC3\x9F"}},
        {"invalid UTF-16 keeps its position",
         std::wstring(L"korvane_app.exe a ") + wchar_t(0xD800) + L" b",
         {"a", "", "b"}},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArgumentsFromCommandLine(c.command_line ? c.command_line->c_str() : nullptr),
                  c.expected);
    }
}

}  // namespace
