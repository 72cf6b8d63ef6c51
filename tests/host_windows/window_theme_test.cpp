/*
 * Checks that the title bar follows the app theme setting, and that the setting is read properly.
 * The first two tests replace the setting with a fake that also records each dark-mode change as a
 * pair of window and value. The last one works on the real registry value of the current user,
 * through a guard that puts it back.
 */
#include "window_theme.h"

#include "support/fake_window_theme.h"
#include "win32_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct ThemeCase {
    const char* name;
    // std::nullopt stands for a value that is missing, which must leave the title bar untouched
    // and not count as 0.
    std::optional<DWORD> apps_use_light_theme;
    std::vector<BOOL> expected_dark;
};

TEST(ApplyWindowThemeTest, TitleBarFollowsTheAppTheme) {
    const std::vector<ThemeCase> cases = {
        {"value missing: nothing set", std::nullopt, {}},
        {"0: dark", 0, {TRUE}},
        {"1: light", 1, {FALSE}},
        {"any other value: light", 2, {FALSE}},
    };
    // An invented handle: the test does no more than compare it with the recorded one.
    const HWND window = reinterpret_cast<HWND>(0x1234);
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindowTheme theme(c.apps_use_light_theme);
        ApplyWindowTheme(window);
        std::vector<BOOL> dark;
        for (const auto& [changed, value] : theme.Changes()) {
            EXPECT_EQ(changed, window);
            dark.push_back(value);
        }
        EXPECT_EQ(dark, c.expected_dark);
    }
}

TEST(ApplyWindowThemeTest, WindowIsThemedAtCreationAndReReadsOnColourisationChange) {
    FakeWindowTheme theme(0);
    Win32Window window;
    ASSERT_TRUE(window.CreateWindowScaled(L"theme", {10, 10}, {320, 200}));
    // The size is asserted before the entry is read; exactly one change also shows that creation
    // does not set the theme twice.
    ASSERT_EQ(theme.Changes().size(), 1u);
    EXPECT_EQ(theme.Changes()[0], std::make_pair(window.GetHandle(), TRUE));

    theme.SetValue(1);
    SendMessageW(window.GetHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    ASSERT_EQ(theme.Changes().size(), 2u);
    EXPECT_EQ(theme.Changes()[1], std::make_pair(window.GetHandle(), FALSE));
}

// The registry value of the current user, put back as it was afterwards.
class PersonalizeValue {
  public:
    PersonalizeValue() { previous_ = ReadAppsUseLightTheme(); }
    // Runs when a check has failed too. A value that did not exist before is removed again,
    // because writing a default would change what the user had.
    ~PersonalizeValue() {
        if (previous_) {
            Set(*previous_);
        } else {
            Remove();
        }
    }
    void Set(DWORD value) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kName, REG_DWORD, &value, sizeof(value));
    }
    void Remove() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kName); }

  private:
    static constexpr wchar_t kKey[] =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    static constexpr wchar_t kName[] = L"AppsUseLightTheme";
    std::optional<DWORD> previous_;
};

TEST(ReadAppsUseLightThemeTest, ReadsTheCurrentUsersValueOrNothing) {
    PersonalizeValue value;
    value.Set(0);
    EXPECT_EQ(ReadAppsUseLightTheme(), std::optional<DWORD>(0));
    value.Set(1);
    EXPECT_EQ(ReadAppsUseLightTheme(), std::optional<DWORD>(1));
    value.Remove();
    EXPECT_EQ(ReadAppsUseLightTheme(), std::nullopt);
}

}  // namespace
