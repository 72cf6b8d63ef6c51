/* The application library's entry point. Plain C across this boundary, so that a host built by
 * another compiler (the Windows host) can call it. */
#ifndef KORVANE_ENTRY_H
#define KORVANE_ENTRY_H

#if defined(_WIN32)
#define KORVANE_API __declspec(dllexport)
#else
#define KORVANE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What the `window` argument of korvane_start is. */
enum korvane_window_kind {
    /* A QWidget* made by the host, in the same Qt the library uses (the Linux host). */
    KORVANE_WINDOW_QT_WIDGET = 0,
    /* A native window handle (HWND, X11 window id) that the application is embedded in. */
    KORVANE_WINDOW_NATIVE = 1
};

enum korvane_status {
    KORVANE_OK = 0,
    KORVANE_ERROR_NO_APPLICATION = 1, /* no Qt application object exists yet */
    KORVANE_ERROR_NO_WINDOW = 2,
    KORVANE_ERROR_ALREADY_STARTED = 3,
    KORVANE_ERROR_STARTUP = 4
};

/* Called once, on the UI thread, when the first frame of the application is ready to be shown. */
typedef void (*korvane_first_frame_fn)(void* user_data);

/* Starts the application inside `window`. The start arguments are accepted and not read.
 * Returns a korvane_status. */
KORVANE_API int korvane_start(int window_kind, void* window, int argc, const char* const* argv,
                              korvane_first_frame_fn on_first_frame, void* user_data);

/* Releases what korvane_start made; safe to call more than once. Call before the window and the
 * application object are destroyed. */
KORVANE_API void korvane_stop(void);

/* The application's version text, such as "1.0.24". */
KORVANE_API const char* korvane_version(void);

#ifdef __cplusplus
}
#endif

#endif
