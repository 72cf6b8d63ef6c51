/*
 * Fills a Win32 window with the engine's view. Creation reaches OnCreate, which builds the view,
 * registers the plug-ins, embeds the view's window and requests a frame; the callback for that
 * frame shows the window, hidden until then. While the view exists it is offered messages first,
 * and the base class handles those it does not claim.
 */
#include "viewhost_window.h"

#include "engine_launch_description.h"
#include "plugin_registrant.h"
#include "utils.h"

ViewhostWindow::ViewhostWindow(const EngineProject& project) : project_(project) {}

// The release has to happen here: once the base destructor runs, its OnDestroy call no longer
// reaches this class's override.
ViewhostWindow::~ViewhostWindow() {
    ReleaseEngineView();
}

LRESULT ViewhostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return HandleWindowMessage(window, message, wparam, lparam);
}

bool ViewhostWindow::OnCreate() {
    return CreateEngineView();
}

void ViewhostWindow::OnDestroy() {
    ReleaseEngineView();
}

LRESULT ViewhostWindow::HandleWindowMessage(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
    if (engine_view_) {
        LRESULT result = 0;
        if (korvane_engine_view_handle_toplevel_message(engine_view_.get(), window, message, wparam,
                                                        lparam, &result)) {
            return result;
        }
    }
    if (message == WM_FONTCHANGE && engine_view_) {
        korvane_engine_view_reload_system_fonts(engine_view_.get());
    }
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

bool ViewhostWindow::CreateEngineView() {
    if (!Win32Window::OnCreate()) {
        return false;
    }
    // Without the program's folder the engine would look its files up from the working directory.
    const std::wstring folder = ProgramFolder();
    if (folder.empty()) {
        return false;
    }
    // The description and the strings its C form points into last until this function returns.
    const EngineLaunchDescription description(project_, folder);
    const RECT frame = ClientArea();
    engine_view_.reset(korvane_engine_view_create(frame.right - frame.left,
                                                  frame.bottom - frame.top, &description.Get()));
    if (!engine_view_ || !korvane_engine_view_window(engine_view_.get())) {
        engine_view_.reset();
        return false;
    }
    RegisterPluginsInOrder(engine_view_.get());
    EmbedChildWindow(korvane_engine_view_window(engine_view_.get()));
    korvane_engine_view_set_next_frame_callback(engine_view_.get(), &ShowOnFirstFrameCallback,
                                                this);
    // A frame must be pending even if the first one was done before the callback was set.
    korvane_engine_view_force_redraw(engine_view_.get());
    return true;
}

void ViewhostWindow::ReleaseEngineView() {
    // reset() empties the pointer before it runs the deleter, so messages arriving while the view
    // is being destroyed skip the engine. A repeated call finds the pointer empty and destroys
    // nothing.
    engine_view_.reset();
    Win32Window::OnDestroy();
}

void ViewhostWindow::ShowOnFirstFrameCallback(void* user_data) {
    static_cast<ViewhostWindow*>(user_data)->ShowNormal();
}
