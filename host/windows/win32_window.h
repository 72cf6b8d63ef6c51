#pragma once

#include <windows.h>

#include <string>

// A plain top-level Win32 window: class registration, creation scaled to the monitor's DPI,
// messages dispatched to the object, a title bar following the app theme, one embedded child.
class Win32Window {
  public:
    struct Point {
        LONG x = 0;
        LONG y = 0;
    };
    struct Size {
        LONG width = 0;
        LONG height = 0;
    };

    Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;
    virtual ~Win32Window();

    // Creates the window, hidden, at `origin` with `size`, both in logical pixels. Answers whether
    // the window and its content were made.
    bool CreateWindowScaled(const std::wstring& title, const Point& origin, const Size& size);

    // Runs the destroy hook, destroys the window if it still exists and unregisters the window
    // class once no window object is left.
    void DestroyWindowAndClass();

    RECT ClientArea() const;
    void EmbedChildWindow(HWND content);
    void SetQuitWhenClosed(bool quit_when_closed);
    bool ShowNormal();

    HWND GetHandle() const { return window_; }

    static const wchar_t* WindowClassName();
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam);

  protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Makes the window's content; false fails the creation.
    virtual bool OnCreate();
    // Releases the content; may run more than once.
    virtual void OnDestroy();

  private:
    static void RegisterWindowClass();
    static void UnregisterWindowClassIfUnused();

    HWND window_ = nullptr;
    HWND child_ = nullptr;
    bool quit_when_closed_ = false;
};
