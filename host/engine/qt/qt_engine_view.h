#pragma once

#include "korvane_engine.h"

#include <QObject>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

struct korvane_engine_registrar {
    std::string name;
    bool enabled = false;
};

// The engine on a Windows Qt build: loads the application library (data\app.so) and starts it
// inside a native child window that the host embeds. Qt runs under the host's message loop
// (its event dispatcher is driven by the host's GetMessage/DispatchMessage); QApplication::exec()
// never runs.
class QtEngineView {
  public:
    // Null when the application library cannot be loaded or does not start.
    static std::unique_ptr<QtEngineView> Create(int width, int height,
                                                const korvane_engine_project& project);
    QtEngineView(const QtEngineView&) = delete;
    QtEngineView& operator=(const QtEngineView&) = delete;
    ~QtEngineView();

    HWND Window() const { return window_; }
    void SetNextFrameCallback(korvane_engine_frame_fn callback, void* user_data);
    void ForceRedraw();
    void ReloadSystemFonts();
    korvane_engine_registrar* Registrar(const char* name);

  private:
    using StartFn = int (*)(int, void*, int, const char* const*, void (*)(void*), void*);
    using StopFn = void (*)();

    QtEngineView() = default;
    bool Start(int width, int height, const korvane_engine_project& project);
    void FireFrameCallback();
    static void OnFirstFrame(void* user_data);
    static LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    HWND window_ = nullptr;
    std::unique_ptr<QObject> timer_context_;
    StopFn stop_ = nullptr;
    bool started_ = false;
    bool first_frame_done_ = false;
    korvane_engine_frame_fn frame_callback_ = nullptr;
    void* frame_user_data_ = nullptr;
    std::vector<std::unique_ptr<korvane_engine_registrar>> registrars_;
};
