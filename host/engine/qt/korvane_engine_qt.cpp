// The engine functions of korvane_engine.h for a Windows Qt build (see qt_engine_view.h).
#include "korvane_engine.h"
#include "qt_engine_view.h"

#include <windows.h>

#include <shellscalingapi.h>

#include <cstdio>
#include <memory>

namespace {

QtEngineView* View(korvane_engine_view* view) {
    return reinterpret_cast<QtEngineView*>(view);
}

}  // namespace

extern "C" {

korvane_engine_view* korvane_engine_view_create(int width, int height,
                                                const korvane_engine_project* project) {
    if (!project || project->struct_size < sizeof(korvane_engine_project)) {
        return nullptr;
    }
    std::unique_ptr<QtEngineView> view = QtEngineView::Create(width, height, *project);
    return reinterpret_cast<korvane_engine_view*>(view.release());
}

HWND korvane_engine_view_window(korvane_engine_view* view) {
    return View(view)->Window();
}

int korvane_engine_view_handle_toplevel_message(korvane_engine_view* /*view*/, HWND /*window*/,
                                                UINT /*message*/, WPARAM /*wparam*/,
                                                LPARAM /*lparam*/, LRESULT* /*result*/) {
    // Qt follows its own windows' messages; the host's window needs nothing from it.
    return 0;
}

void korvane_engine_view_reload_system_fonts(korvane_engine_view* view) {
    View(view)->ReloadSystemFonts();
}

void korvane_engine_view_set_next_frame_callback(korvane_engine_view* view,
                                                 korvane_engine_frame_fn callback,
                                                 void* user_data) {
    View(view)->SetNextFrameCallback(callback, user_data);
}

void korvane_engine_view_force_redraw(korvane_engine_view* view) {
    View(view)->ForceRedraw();
}

korvane_engine_registrar* korvane_engine_view_registrar(korvane_engine_view* view,
                                                        const char* name) {
    return View(view)->Registrar(name);
}

void korvane_engine_registrar_enable(korvane_engine_registrar* registrar) {
    // The plug-ins' capabilities are Qt modules inside the application library, always present.
    registrar->enabled = true;
}

void korvane_engine_view_destroy(korvane_engine_view* view) {
    std::unique_ptr<QtEngineView> owned(View(view));
}

UINT korvane_engine_dpi_for_monitor(HMONITOR monitor) {
    UINT dpi_x = 96;
    UINT dpi_y = 96;
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y))) {
        return 96;
    }
    return dpi_x;
}

void korvane_engine_resync_output_streams(void) {
    // This library may use another C runtime than the host's: point its streams at the console
    // the host just made too.
    FILE* unused = nullptr;
    freopen_s(&unused, "CONOUT$", "w", stdout);
    freopen_s(&unused, "CONOUT$", "w", stderr);
}

}  // extern "C"
