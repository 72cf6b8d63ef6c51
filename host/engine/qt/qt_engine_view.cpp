#include "qt_engine_view.h"

#include "korvane_entry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QTimer>

namespace {

constexpr wchar_t kViewClassName[] = L"KORVANE_QT_ENGINE_VIEW";

HMODULE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

// Qt wants its application object before the library starts. Made once; QApplication keeps
// references to these, so they live as long as it does.
struct QtRuntime {
    int argc = 1;
    char program[MAX_PATH] = "korvane_app";
    char* argv[2] = {program, nullptr};
    std::unique_ptr<QApplication> application;
};

QtRuntime& Runtime() {
    static QtRuntime runtime;
    return runtime;
}

void EnsureApplication() {
    QtRuntime& runtime = Runtime();
    if (!runtime.application) {
        GetModuleFileNameA(nullptr, runtime.program, MAX_PATH);
        runtime.application = std::make_unique<QApplication>(runtime.argc, runtime.argv);
    }
}

bool RegisterViewClass(WNDPROC procedure) {
    WNDCLASSW view_class{};
    view_class.lpfnWndProc = procedure;
    view_class.hInstance = ThisModule();
    view_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    view_class.lpszClassName = kViewClassName;
    return RegisterClassW(&view_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

std::unique_ptr<QtEngineView> QtEngineView::Create(int width, int height,
                                                   const korvane_engine_project& project) {
    std::unique_ptr<QtEngineView> view(new QtEngineView());
    if (!view->Start(width, height, project)) {
        return nullptr;
    }
    return view;
}

bool QtEngineView::Start(int width, int height, const korvane_engine_project& project) {
    // The library's own dependencies (Qt) resolve from its folder and the program's, never from
    // the working directory. The path is absolute: the host resolved it.
    HMODULE library =
        LoadLibraryExW(project.app_library_path, nullptr,
                       LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!library) {
        return false;
    }
    // Kept loaded for the process: Qt state the library registered must outlive the view.
    auto start = reinterpret_cast<StartFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "korvane_start")));
    stop_ =
        reinterpret_cast<StopFn>(reinterpret_cast<void*>(GetProcAddress(library, "korvane_stop")));
    if (!start || !stop_ || !RegisterViewClass(&ViewProcedure)) {
        return false;
    }

    EnsureApplication();
    timer_context_ = std::make_unique<QObject>();
    // Parked under the message-only window until the host makes it its child.
    window_ = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                              width, height, HWND_MESSAGE, nullptr, ThisModule(), nullptr);
    if (!window_) {
        return false;
    }

    const int status = start(KORVANE_WINDOW_NATIVE, window_, project.argc, project.argv,
                             &QtEngineView::OnFirstFrame, this);
    started_ = status == KORVANE_OK;
    return started_;
}

QtEngineView::~QtEngineView() {
    timer_context_.reset();  // drops a frame callback still pending
    if (started_ && stop_) {
        stop_();
        // exec() never runs here, so nothing else would delete what was left for later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (window_) {
        DestroyWindow(window_);
    }
    Runtime().application.reset();
}

void QtEngineView::SetNextFrameCallback(korvane_engine_frame_fn callback, void* user_data) {
    frame_callback_ = callback;
    frame_user_data_ = user_data;
}

void QtEngineView::ForceRedraw() {
    if (!first_frame_done_) {
        return;  // the application's first frame will fire the callback
    }
    // From a zero timer, never from a paint: the host's window stays hidden until the callback,
    // and a hidden window gets no paint.
    QTimer::singleShot(0, timer_context_.get(), [this] { FireFrameCallback(); });
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void QtEngineView::ReloadSystemFonts() {
    // The application draws with its bundled fonts; re-applying the font lets every widget lay
    // its text out again with what the system now offers.
    QApplication::setFont(QApplication::font());
}

korvane_engine_registrar* QtEngineView::Registrar(const char* name) {
    registrars_.push_back(std::make_unique<korvane_engine_registrar>());
    registrars_.back()->name = name;
    return registrars_.back().get();
}

void QtEngineView::FireFrameCallback() {
    korvane_engine_frame_fn callback = frame_callback_;
    frame_callback_ = nullptr;
    if (callback) {
        callback(frame_user_data_);
    }
}

void QtEngineView::OnFirstFrame(void* user_data) {
    auto* view = static_cast<QtEngineView*>(user_data);
    view->first_frame_done_ = true;
    view->FireFrameCallback();
}

LRESULT CALLBACK QtEngineView::ViewProcedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
    if (message == WM_SIZE) {
        // The application's own top-level window fills the view.
        if (HWND content = GetWindow(window, GW_CHILD)) {
            MoveWindow(content, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
