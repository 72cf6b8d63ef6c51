#pragma once

#include "engine_project.h"
#include "korvane_engine.h"
#include "win32_window.h"

#include <memory>

// The main window, filled with the engine's view. Shown once the application has drawn its first
// frame; the engine sees every message first; the engine stops when the window is destroyed.
class ViewhostWindow : public Win32Window {
  public:
    explicit ViewhostWindow(const EngineProject& project);
    ~ViewhostWindow() override;

  protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool OnCreate() override;
    void OnDestroy() override;

  private:
    struct EngineViewDeleter {
        void operator()(korvane_engine_view* view) const { korvane_engine_view_destroy(view); }
    };

    LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    bool CreateEngineView();
    void ReleaseEngineView();
    static void ShowOnFirstFrameCallback(void* user_data);

    EngineProject project_;
    std::unique_ptr<korvane_engine_view, EngineViewDeleter> engine_view_;
};
