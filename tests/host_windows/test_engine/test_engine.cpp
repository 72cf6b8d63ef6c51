// An engine for the host's tests: a plain child window stands in for the application's view. It is
// steered by environment variables and logs, one line each, what the host asked of it.
//   TEST_ENGINE_LOG        the log file (default: engine.log beside the program)
//   TEST_ENGINE_FAIL       "engine": no engine starts; "view": an engine without a view window
//   TEST_ENGINE_DPI        what the monitor DPI query answers (default 96)
//   TEST_ENGINE_PROBE      after the first frame, send the top-level window a font change and the
//                          message the engine claims, and log what came back
//   TEST_ENGINE_AUTOCLOSE  close the top-level window after the first frame
#include "korvane_engine.h"

#include <windows.h>

#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct korvane_engine_registrar {
    std::string name;
};

// Created by korvane_engine_view_create and freed by korvane_engine_view_destroy. The window also
// keeps the address of this object in its user data, which is how ViewProcedure finds it.
struct korvane_engine_view {
    HWND window = nullptr;
    korvane_engine_frame_fn frame_callback = nullptr;
    void* frame_user_data = nullptr;
    // The host receives raw pointers to these. Holding them by unique_ptr keeps the pointers valid
    // when the vector grows; they end with the view.
    std::vector<std::unique_ptr<korvane_engine_registrar>> registrars;
};

namespace {

// Posted to the view window by korvane_engine_view_force_redraw and turned into a frame by
// ViewProcedure.
constexpr UINT kFrameMessage = WM_APP + 1;
// The one top-level message this engine handles itself, and its answer.
constexpr UINT kClaimedMessage = WM_APP + 7;
constexpr LRESULT kClaimedAnswer = 42;
constexpr wchar_t kViewClassName[] = L"KORVANE_TEST_ENGINE_VIEW";

// Set in DllMain, so that the window class and the view windows belong to this library and not to
// the program that loaded it.
HINSTANCE engine_module = nullptr;

// Answers nullopt only when the size is 0, as for an unset variable. One set to an empty text has
// size 1 for the closing null and gives an empty string, so it still switches on options that are
// only tested for presence.
std::optional<std::wstring> Environment(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

// The first call measures and the second fills the buffer. Empty text returns early, because the
// conversion treats a length of 0 as an error.
std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::wstring LogPath() {
    if (auto path = Environment(L"TEST_ENGINE_LOG")) {
        return *path;
    }
    std::wstring program(MAX_PATH, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), MAX_PATH));
    // Adding 1 keeps the backslash: "C:\x\a.exe" gives "C:\x\engine.log".
    return program.substr(0, program.find_last_of(L'\\') + 1) + L"engine.log";
}

// The path is looked up and the file opened and closed for each line, so a test can point to
// another log between calls and read this one while the engine is loaded. Append access puts each
// line at the end. If the file cannot be opened, the line is dropped.
void Log(const std::string& line) {
    HANDLE file =
        CreateFileW(LogPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

// Gives width and height whatever the position: left 10 and right 1290 count as 1280.
std::string Size(const RECT& rect) {
    return std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

// Produces the one frame the host asked for: runs its callback, logs the window's state around it,
// then carries out the optional probe and close. Without a pending callback it does nothing.
void OnFrame(korvane_engine_view* view) {
    HWND root = GetAncestor(view->window, GA_ROOT);
    korvane_engine_frame_fn callback = view->frame_callback;
    void* user_data = view->frame_user_data;
    // Cleared before the call, so the callback runs once and may itself register the next one
    // without that being wiped afterwards.
    view->frame_callback = nullptr;
    if (!callback) {
        return;
    }
    // Read on both sides of the callback, so the log shows whether the callback made the window
    // visible. The values are logged as 0 or 1.
    const bool visible_before = IsWindowVisible(root);
    callback(user_data);
    const bool visible_after = IsWindowVisible(root);
    RECT window{};
    RECT client{};
    RECT child{};
    GetWindowRect(root, &window);
    GetClientRect(root, &client);
    GetClientRect(view->window, &child);
    Log("frame visible-before=" + std::to_string(visible_before) +
        " visible-after=" + std::to_string(visible_after) +
        " window=" + std::to_string(window.left) + "," + std::to_string(window.top) + "," +
        Size(window) + " client=" + Size(client) + " child=" + Size(child));

    if (Environment(L"TEST_ENGINE_PROBE")) {
        // Both probe messages are sent, not posted: the host's window procedure has finished with
        // each one before the next line runs, and its answer can be logged.
        SendMessageW(root, WM_FONTCHANGE, 0, 0);
        const LRESULT answer = SendMessageW(root, kClaimedMessage, 0, 0);
        Log("claimed message answered " + std::to_string(answer));
    }
    if (Environment(L"TEST_ENGINE_AUTOCLOSE")) {
        // Posted, so that closing starts only after this function has returned. A close handled
        // right here could destroy the view while it is still in use.
        PostMessageW(root, WM_CLOSE, 0, 0);
    }
}

LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kFrameMessage) {
        // The user data is null until korvane_engine_view_create has stored the view, so a frame
        // message before that is ignored.
        if (auto* view =
                reinterpret_cast<korvane_engine_view*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
            OnFrame(view);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool RegisterViewClass() {
    WNDCLASSW view_class{};
    view_class.lpfnWndProc = &ViewProcedure;
    view_class.hInstance = engine_module;
    view_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    view_class.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    view_class.lpszClassName = kViewClassName;
    // A second view in the same process finds the class already registered, which counts as
    // success.
    return RegisterClassW(&view_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        engine_module = instance;
    }
    return TRUE;
}

extern "C" {

// Logs the whole request before deciding anything, so a refused start can be checked too. The
// answer is null when no engine starts, a view without a window, or a complete view. The project's
// strings must not be null, since they are turned into std::string and std::wstring here.
korvane_engine_view* korvane_engine_view_create(int width, int height,
                                                const korvane_engine_project* project) {
    Log("create " + std::to_string(width) + "x" + std::to_string(height) +
        " assets=" + Utf8(project->assets_path) + " icu=" + Utf8(project->icu_data_path) +
        " app=" + Utf8(project->app_library_path) + " entrypoint=[" + project->entrypoint +
        "] argc=" + std::to_string(project->argc) +
        " options=" + std::to_string(project->option_a) + "," + std::to_string(project->option_b));
    for (int i = 0; i < project->argc; ++i) {
        Log("arg " + std::to_string(i) + " [" + project->argv[i] + "]");
    }

    const std::wstring failure = Environment(L"TEST_ENGINE_FAIL").value_or(L"");
    if (failure == L"engine") {
        Log("not created: told to fail");
        return nullptr;
    }
    // Only the existence of the file is checked; it is never loaded.
    if (GetFileAttributesW(project->app_library_path) == INVALID_FILE_ATTRIBUTES) {
        Log("not created: no application library");
        return nullptr;
    }
    auto view = std::make_unique<korvane_engine_view>();
    if (failure != L"view" && RegisterViewClass()) {
        // Parked under the message-only window until the host makes it its child.
        view->window = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width,
                                       height, HWND_MESSAGE, nullptr, engine_module, nullptr);
        // ViewProcedure gets the plain pointer, while `view` remains the owner until the release
        // below.
        SetWindowLongPtrW(view->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view.get()));
    }
    Log(view->window ? "created" : "created without a view window");
    // Ownership passes to the host, which gives the view back through korvane_engine_view_destroy.
    return view.release();
}

// Null when the view was created without a window, so the host has to check it.
HWND korvane_engine_view_window(korvane_engine_view* view) {
    return view->window;
}

// Answers 1 when the engine has dealt with the message and filled in `result`. On 0 `result` is
// left untouched, and the caller has to handle the message itself.
int korvane_engine_view_handle_toplevel_message(korvane_engine_view* /*view*/, HWND /*window*/,
                                                UINT message, WPARAM /*wparam*/, LPARAM /*lparam*/,
                                                LRESULT* result) {
    if (message != kClaimedMessage) {
        return 0;
    }
    *result = kClaimedAnswer;
    return 1;
}

void korvane_engine_view_reload_system_fonts(korvane_engine_view* /*view*/) {
    Log("fonts reloaded");
}

// Holds a single callback: a second call before the frame replaces the first. `user_data` is
// passed on as it is and must stay valid until the frame runs.
void korvane_engine_view_set_next_frame_callback(korvane_engine_view* view,
                                                 korvane_engine_frame_fn callback,
                                                 void* user_data) {
    view->frame_callback = callback;
    view->frame_user_data = user_data;
    Log("next frame callback set");
}

void korvane_engine_view_force_redraw(korvane_engine_view* view) {
    // A frame is produced from the message loop, never from a paint: the hidden top-level window
    // gives its child no paint until the first frame has shown it.
    PostMessageW(view->window, kFrameMessage, 0, 0);
    // Appears in the log before the frame's own line, because the posted message still waits for
    // the message loop.
    Log("redraw forced");
}

// Makes a new registrar on each call, even for a name seen before. The view owns it, so the host
// must not free it.
korvane_engine_registrar* korvane_engine_view_registrar(korvane_engine_view* view,
                                                        const char* name) {
    Log(std::string("registrar ") + name);
    view->registrars.push_back(std::make_unique<korvane_engine_registrar>());
    view->registrars.back()->name = name;
    return view->registrars.back().get();
}

void korvane_engine_registrar_enable(korvane_engine_registrar* registrar) {
    Log("enable " + registrar->name);
}

// The window may already be gone, since Windows destroys child windows along with their parent. If
// it still exists it goes first, so no later message can reach a deleted view through its user
// data.
void korvane_engine_view_destroy(korvane_engine_view* view) {
    Log("destroy");
    if (view->window && IsWindow(view->window)) {
        DestroyWindow(view->window);
    }
    delete view;
}

// Gives the same answer for each monitor: 96 when the variable is unset, 144 for "144", and 0 for
// text that does not start with a number.
UINT korvane_engine_dpi_for_monitor(HMONITOR /*monitor*/) {
    const std::wstring dpi = Environment(L"TEST_ENGINE_DPI").value_or(L"96");
    return static_cast<UINT>(std::wcstoul(dpi.c_str(), nullptr, 10));
}

void korvane_engine_resync_output_streams(void) {
    Log("output streams resynchronised");
}

}  // extern "C"
