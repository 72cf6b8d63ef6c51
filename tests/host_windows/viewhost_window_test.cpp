/*
 * Drives a real host window against an engine whose behaviour is steered by an environment
 * variable and whose calls are read back as lines of a text log. Each test creates the window
 * through the fixture, sends or pumps messages, then compares log lines and window state. The
 * order of the log lines is part of what is checked, as with the plugins. Window class and window
 * counts are read after the object is gone, since its destruction is what has to clean them up.
 */
#include "viewhost_window.h"

#include "engine_project.h"
#include "plugin_registrant.h"
#include "support/engine_log.h"
#include "support/fake_window_theme.h"
#include "support/message_pump.h"
#include "support/scoped_environment.h"
#include "support/window_census.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// WM_APP and the values above it are free for private use, so no system message shares this
// number.
constexpr UINT kMessageTheEngineClaims = WM_APP + 7;

class ViewhostWindowTest : public ::testing::Test {
  protected:
    // The outcome goes into created_ instead of failing here, because the failure test needs the
    // window object of an unsuccessful creation.
    std::unique_ptr<ViewhostWindow> Create() {
        auto window = std::make_unique<ViewhostWindow>(EngineProject(L"data"));
        created_ = window->CreateWindowScaled(L"KORVANE", {10, 10}, {1280, 720});
        return window;
    }

    bool FrameDrawn() const { return log_.Contains("frame "); }

    // Fixture members outlive the window, which is a local of the test body, so the theme and the
    // log are still there for messages sent while it is destroyed.
    FakeWindowTheme theme_;
    EngineLog log_;
    bool created_ = false;
};

struct EngineFailureCase {
    const wchar_t* failure;
    size_t views_released;
};

TEST_F(ViewhostWindowTest, EngineThatCannotStartFailsCreationAndLeavesNoWindow) {
    const std::vector<EngineFailureCase> cases = {
        {L"engine", 0},  // no controller at all
        {L"view", 1},    // a controller without a view window is released at once
    };
    for (const EngineFailureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.failure);
        ScopedEnvironment failure(L"TEST_ENGINE_FAIL", c.failure);
        // The log runs on through both cases, so the releases are counted as a difference.
        const size_t released_before = log_.LinesStartingWith("destroy").size();

        auto window = Create();
        EXPECT_FALSE(created_);
        // Destroyed before the checks: leaving no window and no registered class is asked of the
        // whole life of the object, not of the failed call alone.
        window.reset();

        EXPECT_EQ(WindowsOfTheHostClass(), 0);
        EXPECT_FALSE(HostClassRegistered());
        EXPECT_EQ(log_.LinesStartingWith("destroy").size() - released_before, c.views_released);
        EXPECT_FALSE(log_.Contains("registrar "));
    }
}

TEST_F(ViewhostWindowTest, EngineGetsTheProjectWithPathsUnderTheProgramFolder) {
    auto window = Create();
    ASSERT_TRUE(created_);

    const RECT client = window->ClientArea();
    const std::string expected =
        "create " + std::to_string(client.right) + "x" + std::to_string(client.bottom) +
        " assets=" + WideToUtf8(ProgramFolder().c_str()) + "\\data\\engine_assets";
    const std::vector<std::string> creates = log_.LinesStartingWith("create ");
    ASSERT_EQ(creates.size(), 1u);
    // rfind with position 0 can match at the start alone, which makes this a "starts with" test;
    // the rest of the line is checked piecewise below.
    EXPECT_EQ(creates[0].rfind(expected, 0), 0u) << creates[0];
    EXPECT_NE(creates[0].find(" app=" + WideToUtf8(ProgramFolder().c_str()) + "\\data\\app.so "),
              std::string::npos)
        << creates[0];
    EXPECT_NE(creates[0].find(" entrypoint=[] argc=0 options=0,0"), std::string::npos);
}

TEST_F(ViewhostWindowTest, RegistersTheNativePluginsInOrder) {
    auto window = Create();
    ASSERT_TRUE(created_);

    const std::vector<std::string> expected_registrars = {
        "registrar audio_playback",  "registrar network_status", "registrar file_open_dialog",
        "registrar firebase_core",   "registrar secure_store",   "registrar webrtc",
        "registrar audio_recording", "registrar share",          "registrar sqlite3",
        "registrar url_launcher",    "registrar video_player",
    };
    EXPECT_EQ(log_.LinesStartingWith("registrar "), expected_registrars);

    // The push vendor's slot is a placeholder: it asks for its registrar and enables nothing.
    std::vector<std::string> expected_enabled;
    for (const NativePlugin& plugin : NativePluginsInOrder()) {
        if (std::string(plugin.name) != "firebase_core") {
            expected_enabled.push_back(std::string("enable ") + plugin.name);
        }
    }
    EXPECT_EQ(log_.LinesStartingWith("enable "), expected_enabled);
}

TEST_F(ViewhostWindowTest, WindowStaysHiddenUntilTheFirstFrameAndIsShownThen) {
    auto window = Create();
    ASSERT_TRUE(created_);
    EXPECT_FALSE(IsWindowVisible(window->GetHandle()));

    // The first frame needs the message loop to run, so the window is still hidden up to this
    // point.
    ASSERT_TRUE(PumpMessagesUntil([this] { return FrameDrawn(); }));

    EXPECT_TRUE(IsWindowVisible(window->GetHandle()));
    const std::vector<std::string> frames = log_.LinesStartingWith("frame ");
    // Stops the test here if there is no frame, as the next line reads the first entry.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].rfind("frame visible-before=0 visible-after=1", 0), 0u) << frames[0];
}

TEST_F(ViewhostWindowTest, EngineSeesTheWindowMessagesFirst) {
    auto window = Create();
    ASSERT_TRUE(created_);

    // DefWindowProc answers 0 to a private message, so 42 shows that the engine's answer was taken
    // and returned.
    EXPECT_EQ(SendMessageW(window->GetHandle(), kMessageTheEngineClaims, 0, 0), 42);
    EXPECT_FALSE(log_.Contains("fonts reloaded"));
    SendMessageW(window->GetHandle(), WM_FONTCHANGE, 0, 0);
    EXPECT_TRUE(log_.Contains("fonts reloaded"));
}

TEST_F(ViewhostWindowTest, DestroyingTheWindowReleasesTheEngineOnceAndPostsQuit) {
    auto window = Create();
    ASSERT_TRUE(created_);
    window->SetQuitWhenClosed(true);

    // DestroyWindow delivers WM_DESTROY before it returns, so the results can be checked without
    // pumping.
    DestroyWindow(window->GetHandle());

    MSG quit;
    // Removing the quit message keeps it from ending a message loop of a later test on this
    // thread.
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
    EXPECT_EQ(log_.LinesStartingWith("destroy").size(), 1u);
    // Messages after the release no longer reach the engine.
    window.reset();
    EXPECT_EQ(log_.LinesStartingWith("destroy").size(), 1u);
    EXPECT_FALSE(HostClassRegistered());
}

}  // namespace
