/*
 * Lets a test see whether host windows or their window class are left over after a teardown.
 */
#include "support/window_census.h"

#include "win32_window.h"

#include <windows.h>

#include <string>

namespace {

// `counter` carries the address of the caller's int. Returning TRUE keeps the enumeration going
// past windows of other classes.
BOOL CALLBACK CountHostWindow(HWND window, LPARAM counter) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) == Win32Window::WindowClassName()) {
        ++*reinterpret_cast<int*>(counter);
    }
    return TRUE;
}

}  // namespace

int WindowsOfTheHostClass() {
    int count = 0;
    // Covers only top-level windows of the calling thread, so call it from the thread that created
    // them.
    EnumThreadWindows(GetCurrentThreadId(), &CountHostWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

bool HostClassRegistered() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    return GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::WindowClassName(), &info);
}
