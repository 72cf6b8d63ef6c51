/*
 * Exercises the base window class through real Win32 windows: creation and scaling, the child that
 * fills it, focus, theme-independent messages, quitting and the registration of the window class.
 * A small subclass supplies a child window as content and counts its destroy hook, and the helpers
 * turn handles into rectangles that can be compared. SendMessageW, SetWindowPos and DestroyWindow
 * deliver their messages before they return on the window's own thread, so the tests check results
 * at once without a message loop.
 */
#include "win32_window.h"

#include "support/fake_window_theme.h"
#include "support/scoped_environment.h"
#include "support/window_census.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window whose content is a plain child window, as the engine's view would be.
class ChildHostWindow : public Win32Window {
  public:
    // Passing false makes OnCreate refuse, which is how the failed creation is provoked.
    explicit ChildHostWindow(bool create_succeeds = true) : create_succeeds_(create_succeeds) {}

    HWND Child() const { return child_; }
    int DestroyHookRuns() const { return destroy_hook_runs_; }

  protected:
    bool OnCreate() override {
        if (!create_succeeds_) {
            return false;
        }
        // The child starts under the message-only parent HWND_MESSAGE; EmbedChildWindow has to
        // move it under the host, which the first test confirms with GetParent.
        child_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                 HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
        EmbedChildWindow(child_);
        return child_ != nullptr;
    }
    void OnDestroy() override { ++destroy_hook_runs_; }

  private:
    bool create_succeeds_;
    HWND child_ = nullptr;
    int destroy_hook_runs_ = 0;
};

// Takes the quit message off the queue as well as reporting it, so that it cannot leak into the
// test that expects none. Without a message, *code keeps its value.
bool QuitPosted(WPARAM* code) {
    MSG message;
    if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        return false;
    }
    *code = message.wParam;
    return true;
}

RECT WindowFrame(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

RECT ClientOf(HWND window) {
    RECT frame{};
    GetClientRect(window, &frame);
    return frame;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class Win32WindowTest : public ::testing::Test {
  protected:
    FakeWindowTheme theme_;
};

TEST_F(Win32WindowTest, CreatesAHiddenWindowScaledToTheMonitorDpi) {
    // 144 DPI is 1.5 times the base of 96: the origin 10 becomes 15, and 1280 by 720 becomes 1920
    // by 1080.
    ScopedEnvironment dpi(L"TEST_ENGINE_DPI", L"144");
    ChildHostWindow window;
    ASSERT_TRUE(window.CreateWindowScaled(L"KORVANE", {10, 10}, {1280, 720}));

    EXPECT_TRUE(SameRect(WindowFrame(window.GetHandle()), RECT{15, 15, 15 + 1920, 15 + 1080}));
    EXPECT_FALSE(IsWindowVisible(window.GetHandle()));
    EXPECT_EQ(GetParent(window.Child()), window.GetHandle());
    EXPECT_EQ(GetFocus(), window.Child());
    wchar_t title[32] = {};
    GetWindowTextW(window.GetHandle(), title, 32);
    EXPECT_STREQ(title, L"KORVANE");
}

TEST_F(Win32WindowTest, SizeMessageKeepsTheChildFillingTheClientArea) {
    ChildHostWindow window;
    ASSERT_TRUE(window.CreateWindowScaled(L"size", {10, 10}, {640, 480}));

    // SWP_NOMOVE makes the two zeros for the position ignored; the size alone changes.
    SetWindowPos(window.GetHandle(), nullptr, 0, 0, 900, 500, SWP_NOMOVE | SWP_NOZORDER);

    const RECT client = ClientOf(window.GetHandle());
    RECT child{};
    GetWindowRect(window.Child(), &child);
    // A RECT is laid out as two POINTs, so both corners are mapped from screen to client
    // coordinates in one call.
    MapWindowPoints(HWND_DESKTOP, window.GetHandle(), reinterpret_cast<POINT*>(&child), 2);
    EXPECT_TRUE(SameRect(child, client));
    // Two empty rectangles would also be equal; this rules that out.
    EXPECT_GT(client.right, 0);
}

TEST_F(Win32WindowTest, ActivateMessageGivesTheChildTheFocus) {
    ChildHostWindow window;
    ASSERT_TRUE(window.CreateWindowScaled(L"activate", {10, 10}, {640, 480}));
    // Creation has already focused the child, so the focus is taken away first; otherwise the
    // final check would pass without WM_ACTIVATE doing anything.
    SetFocus(nullptr);
    ASSERT_NE(GetFocus(), window.Child());

    SendMessageW(window.GetHandle(), WM_ACTIVATE, WA_ACTIVE, 0);

    EXPECT_EQ(GetFocus(), window.Child());
}

TEST_F(Win32WindowTest, DpiChangedMessageAppliesTheSuggestedRectangle) {
    ChildHostWindow window;
    ASSERT_TRUE(window.CreateWindowScaled(L"dpi", {10, 10}, {640, 480}));
    // Position and size both differ from the created ones, so an answer that applied just one of
    // them would fail.
    RECT suggested{100, 50, 100 + 960, 50 + 720};

    const LRESULT answer = SendMessageW(window.GetHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                                        reinterpret_cast<LPARAM>(&suggested));

    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(SameRect(WindowFrame(window.GetHandle()), suggested));
}

TEST_F(Win32WindowTest, DestroyMessagePostsQuitZeroAndRunsTheDestroyHookOnce) {
    ChildHostWindow window;
    ASSERT_TRUE(window.CreateWindowScaled(L"destroy", {10, 10}, {640, 480}));
    window.SetQuitWhenClosed(true);
    // Taken as a baseline, so that hook runs during creation do not count.
    const int hook_runs_before = window.DestroyHookRuns();

    DestroyWindow(window.GetHandle());

    // A starting value other than 0 proves that the code was really written.
    WPARAM code = 99;
    ASSERT_TRUE(QuitPosted(&code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(window.DestroyHookRuns() - hook_runs_before, 1);
    EXPECT_EQ(window.GetHandle(), nullptr);
}

TEST_F(Win32WindowTest, DestroyPostsNoQuitUnlessAsked) {
    ChildHostWindow window;
    ASSERT_TRUE(window.CreateWindowScaled(L"destroy", {10, 10}, {640, 480}));

    DestroyWindow(window.GetHandle());

    WPARAM code = 0;
    EXPECT_FALSE(QuitPosted(&code));
}

TEST_F(Win32WindowTest, ClassIsUnregisteredAfterTheLastWindowObject) {
    auto first = std::make_unique<ChildHostWindow>();
    auto second = std::make_unique<ChildHostWindow>();
    ASSERT_TRUE(first->CreateWindowScaled(L"first", {10, 10}, {320, 200}));
    ASSERT_TRUE(second->CreateWindowScaled(L"second", {20, 20}, {320, 200}));
    ASSERT_TRUE(HostClassRegistered());

    // One window is gone but the second object still needs the class, so the registration has to
    // survive until the last object goes.
    DestroyWindow(first->GetHandle());
    first.reset();
    EXPECT_TRUE(HostClassRegistered());

    second.reset();
    EXPECT_FALSE(HostClassRegistered());
}

TEST_F(Win32WindowTest, FailedContentFailsCreationAndTheWindowGoesWithTheObject) {
    auto window = std::make_unique<ChildHostWindow>(false);
    EXPECT_FALSE(window->CreateWindowScaled(L"fails", {10, 10}, {320, 200}));
    // Read while the object exists. A null handle is fine too, since IsWindow answers false for
    // it.
    const HWND half_made = window->GetHandle();

    window.reset();

    EXPECT_FALSE(IsWindow(half_made));
    EXPECT_EQ(WindowsOfTheHostClass(), 0);
    EXPECT_FALSE(HostClassRegistered());
}

TEST_F(Win32WindowTest, CreatingAgainReplacesTheEarlierWindow) {
    ChildHostWindow window;
    ASSERT_TRUE(window.CreateWindowScaled(L"first", {10, 10}, {320, 200}));
    // Kept because GetHandle names the new window after the second creation.
    const HWND first = window.GetHandle();

    ASSERT_TRUE(window.CreateWindowScaled(L"second", {10, 10}, {320, 200}));

    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(window.GetHandle()));
}

}  // namespace
