/*
 * Ties a top-level window to an object. The window procedure stores the object's pointer in the
 * window's user data at WM_NCCREATE and hands later messages to the virtual HandleMessage.
 * CreateWindowScaled makes the window and then lets OnCreate fill it; teardown goes through
 * DestroyWindowAndClass, whether the object or the window ends first. The objects share one window
 * class, registered on demand and given up when the count of live objects reaches zero.
 */
#include "win32_window.h"

#include "dpi_scale.h"
#include "korvane_engine.h"
#include "resource.h"
#include "window_theme.h"

namespace {

// Shared by every window object, touched only on the message loop's thread.
int live_windows = 0;
// Stays false when registration fails, so the next creation tries again.
bool class_registered = false;

Win32Window* WindowObject(HWND window) {
    return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Lets the frame follow the DPI too, where the system offers it.
void EnableFrameDpiScaling(HWND window) {
    HMODULE user32 = LoadLibraryExW(L"User32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!user32) {
        return;
    }
    using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
    // Looking the function up at run time lets the program start on systems that lack it.
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable) {
        enable(window);
    }
    FreeLibrary(user32);
}

}  // namespace

Win32Window::Win32Window() {
    ++live_windows;
}

Win32Window::~Win32Window() {
    // The count drops before the teardown below, so that the last object finds it at zero and can
    // unregister the class.
    --live_windows;
    // The derived part is gone: the window's last messages must not reach this object.
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    }
    DestroyWindowAndClass();
}

const wchar_t* Win32Window::WindowClassName() {
    return L"VIEWHOST_RUNNER_WIN32_WINDOW";
}

bool Win32Window::CreateWindowScaled(const std::wstring& title, const Point& origin,
                                     const Size& size) {
    DestroyWindowAndClass();
    if (!class_registered) {
        RegisterWindowClass();
    }

    const POINT target{origin.x, origin.y};
    // The DPI is needed before the window exists, so it comes from the monitor at the target
    // point, or the nearest one if the point lies off every screen.
    HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    const ScaledFrame frame =
        ScaleToDpi(target, SIZE{size.width, size.height}, korvane_engine_dpi_for_monitor(monitor));

    // Without WS_VISIBLE the window starts hidden. The last argument reaches WindowProcedure
    // during this call, so window_ is already set when the call returns.
    HWND window = CreateWindowExW(0, WindowClassName(), title.c_str(), WS_OVERLAPPEDWINDOW, frame.x,
                                  frame.y, frame.width, frame.height, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (!window) {
        return false;
    }
    ApplyWindowTheme(window);
    return OnCreate();
}

void Win32Window::DestroyWindowAndClass() {
    OnDestroy();
    if (window_) {
        // DestroyWindow sends WM_DESTROY before it returns, and its handler calls this method
        // again. Clearing window_ first makes that inner call find no window to destroy, though
        // OnDestroy runs a second time.
        HWND window = window_;
        window_ = nullptr;
        child_ = nullptr;
        DestroyWindow(window);
    }
    UnregisterWindowClassIfUnused();
}

RECT Win32Window::ClientArea() const {
    RECT frame{};
    GetClientRect(window_, &frame);
    return frame;
}

void Win32Window::EmbedChildWindow(HWND content) {
    child_ = content;
    // The child is moved after it gets its parent, because MoveWindow then takes its position
    // relative to the parent's client area.
    SetParent(content, window_);
    const RECT frame = ClientArea();
    MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               TRUE);
    SetFocus(content);
}

void Win32Window::SetQuitWhenClosed(bool quit_when_closed) {
    quit_when_closed_ = quit_when_closed;
}

bool Win32Window::ShowNormal() {
    // ShowWindow answers whether the window was visible before, not whether showing it worked: the
    // first call on a hidden window gives false.
    return ShowWindow(window_, SW_SHOWNORMAL);
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    // Messages sent before this one find no object in the user data and get the default handling.
    // This one goes on to DefWindowProcW as well, whose result lets the creation continue.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* that = static_cast<Win32Window*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(that));
        EnableFrameDpiScaling(window);
        that->window_ = window;
    } else if (Win32Window* that = WindowObject(window)) {
        return that->HandleMessage(window, message, wparam, lparam);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_DESTROY:
            // The window is already being destroyed, so the handle is cleared to keep
            // DestroyWindowAndClass from destroying it again.
            window_ = nullptr;
            child_ = nullptr;
            DestroyWindowAndClass();
            if (quit_when_closed_) {
                PostQuitMessage(0);
            }
            return 0;

        case WM_DPICHANGED: {
            // The system supplies a rectangle suited to the new DPI; a resulting change of size
            // arrives as WM_SIZE, which refits the child.
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }

        case WM_SIZE:
            if (child_) {
                const RECT frame = ClientArea();
                MoveWindow(child_, frame.left, frame.top, frame.right - frame.left,
                           frame.bottom - frame.top, TRUE);
            }
            return 0;

        case WM_ACTIVATE:
            if (child_) {
                // Keyboard input goes to the window with the focus, so activation passes it on to
                // the embedded content.
                SetFocus(child_);
            }
            return 0;

        case WM_DWMCOLORIZATIONCOLORCHANGED:
            ApplyWindowTheme(window);
            return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool Win32Window::OnCreate() {
    return true;
}

void Win32Window::OnDestroy() {}

void Win32Window::RegisterWindowClass() {
    WNDCLASSW window_class{};
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = &Win32Window::WindowProcedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hIcon = LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = WindowClassName();
    // A class that already exists counts as registered. GetLastError is read only after
    // RegisterClassW has returned 0.
    class_registered =
        RegisterClassW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void Win32Window::UnregisterWindowClassIfUnused() {
    // Fails while a window of the class is still being destroyed; the flag then stays set and the
    // next call tries again.
    if (live_windows == 0 && class_registered &&
        UnregisterClassW(WindowClassName(), GetModuleHandleW(nullptr))) {
        class_registered = false;
    }
}
