/* The UI engine as the Windows host sees it. Plain C across this boundary: the host is built with
 * mingw-w64 and the engine may be built by another compiler (the Qt one), so nothing here needs a
 * C++ ABI match. Every function is called on the thread that runs the host's message loop. */
#ifndef KORVANE_ENGINE_H
#define KORVANE_ENGINE_H

#include <windows.h>

#ifdef KORVANE_ENGINE_BUILDING
#define KORVANE_ENGINE_API __declspec(dllexport)
#else
#define KORVANE_ENGINE_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What the engine runs. Paths are absolute: the host resolves them against its own folder. */
typedef struct korvane_engine_project {
    unsigned int struct_size; /* sizeof(korvane_engine_project), for later growth */
    const wchar_t* assets_path;
    const wchar_t* icu_data_path;
    const wchar_t* app_library_path;
    const char* entrypoint; /* UTF-8; empty means the application's default entry point */
    int argc;               /* start arguments, UTF-8 */
    const char* const* argv;
    int option_a; /* two engine options; 0 keeps the engine's defaults */
    int option_b;
} korvane_engine_project;

/* A view controller: one engine and one view. */
typedef struct korvane_engine_view korvane_engine_view;

/* The engine side of one native plug-in. */
typedef struct korvane_engine_registrar korvane_engine_registrar;

typedef void (*korvane_engine_frame_fn)(void* user_data);

/* Makes a view of the given size in physical pixels. Null when the engine cannot start; the view's
 * window may still be missing, see korvane_engine_view_window. */
KORVANE_ENGINE_API korvane_engine_view* korvane_engine_view_create(
    int width, int height, const korvane_engine_project* project);

/* The view's native window (to be embedded as a child), or null when the view could not be made. */
KORVANE_ENGINE_API HWND korvane_engine_view_window(korvane_engine_view* view);

/* Offers a message of the top-level window to the engine first. Answers non-zero, with *result
 * set, when the engine handled it. */
KORVANE_ENGINE_API int korvane_engine_view_handle_toplevel_message(korvane_engine_view* view,
                                                                   HWND window, UINT message,
                                                                   WPARAM wparam, LPARAM lparam,
                                                                   LRESULT* result);

KORVANE_ENGINE_API void korvane_engine_view_reload_system_fonts(korvane_engine_view* view);

/* Runs `callback` once, on the message loop's thread, when the next frame has been produced. */
KORVANE_ENGINE_API void korvane_engine_view_set_next_frame_callback(
    korvane_engine_view* view, korvane_engine_frame_fn callback, void* user_data);

/* Schedules a frame even when nothing changed. */
KORVANE_ENGINE_API void korvane_engine_view_force_redraw(korvane_engine_view* view);

/* The registrar of the plug-in published under `name` (UTF-8); owned by the view. */
KORVANE_ENGINE_API korvane_engine_registrar* korvane_engine_view_registrar(
    korvane_engine_view* view, const char* name);

/* Tells the engine that the plug-in behind `registrar` is present, so its channel is served. */
KORVANE_ENGINE_API void korvane_engine_registrar_enable(korvane_engine_registrar* registrar);

/* Stops the engine and releases the view and its window. */
KORVANE_ENGINE_API void korvane_engine_view_destroy(korvane_engine_view* view);

/* The DPI of a monitor as the engine scales for it (96 is 100 %). */
KORVANE_ENGINE_API UINT korvane_engine_dpi_for_monitor(HMONITOR monitor);

/* Makes the engine's own output streams follow a console attached after the process started. */
KORVANE_ENGINE_API void korvane_engine_resync_output_streams(void);

#ifdef __cplusplus
}
#endif

#endif
