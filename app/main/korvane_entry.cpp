#include "main/korvane_entry.h"

#include "app/korvane_app.h"
#include "core/logging/app_logger.h"
#include "core/modules/on_demand_module.h"
#include "core/notifications/push_notification_service.h"
#include "core/providers/provider_container.h"
#include "main/startup.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace {

// What korvane_start makes, released by korvane_stop.
struct Runtime {
    std::unique_ptr<ProviderContainer> container;
    QPointer<KorvaneApp> root;
    std::unique_ptr<QWidget> embedded;  // top-level of our own when embedded in a native window
};

std::unique_ptr<Runtime>& runtime() {
    static std::unique_ptr<Runtime> instance;
    return instance;
}

// Releases the modules' background loads once the window's first frame has been painted (or,
// whatever happens to the window, after a few seconds).
class FirstPaintRelease final : public QObject {
  public:
    explicit FirstPaintRelease(QWidget* window) : QObject(window), window_(window) {
        OnDemandModule::holdBackgroundLoads();
        qApp->installEventFilter(this);
        QTimer::singleShot(3000, this, [this] { release(); });
    }
    ~FirstPaintRelease() override { OnDemandModule::releaseBackgroundLoads(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            qApp->removeEventFilter(this);
            // After the paint has returned.
            QTimer::singleShot(0, this, [this] { release(); });
        }
        return false;
    }

  private:
    void release() {
        qApp->removeEventFilter(this);
        OnDemandModule::releaseBackgroundLoads();
    }

    QWidget* window_;
};

QWidget* hostWidget(Runtime& rt, int kind, void* window) {
    if (kind == KORVANE_WINDOW_QT_WIDGET) {
        return static_cast<QWidget*>(window);
    }
    // A native window: our own top-level widget becomes its child.
    QWindow* foreign = QWindow::fromWinId(reinterpret_cast<WId>(window));
    if (!foreign) {
        return nullptr;
    }
    rt.embedded = std::make_unique<QWidget>();
    rt.embedded->setWindowFlags(Qt::FramelessWindowHint);
    rt.embedded->winId();
    rt.embedded->windowHandle()->setParent(foreign);
    rt.embedded->resize(foreign->size());
    rt.embedded->show();
    return rt.embedded.get();
}

}  // namespace

extern "C" int korvane_start(int window_kind, void* window, int /*argc*/,
                             const char* const* /*argv*/, korvane_first_frame_fn on_first_frame,
                             void* user_data) {
    // The start arguments are accepted and deliberately not read.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return KORVANE_ERROR_NO_APPLICATION;
    }
    if (!window) {
        return KORVANE_ERROR_NO_WINDOW;
    }
    if (runtime()) {
        return KORVANE_ERROR_ALREADY_STARTED;
    }
    auto rt = std::make_unique<Runtime>();
    if (QCoreApplication::organizationName().isEmpty()) {
        QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    }
    if (QCoreApplication::applicationName().isEmpty() ||
        QCoreApplication::applicationName() ==
            QCoreApplication::applicationFilePath().section(u'/', -1)) {
        QCoreApplication::setApplicationName(QStringLiteral("korvane"));
    }
    QCoreApplication::setApplicationVersion(QString::fromLatin1(korvane_version()));
    // Qt's raster engine splits a large picture's scaling and conversion across the global pool,
    // one thread per core, which the first frame's pictures would all start; two carry them.
    QThreadPool::globalInstance()->setMaxThreadCount(
        std::min(2, QThreadPool::globalInstance()->maxThreadCount()));
    if (!Startup::prepareProcess()) {
        return KORVANE_ERROR_STARTUP;
    }

    QWidget* host = hostWidget(*rt, window_kind, window);
    if (!host) {
        return KORVANE_ERROR_NO_WINDOW;
    }
    new FirstPaintRelease(host->window());
    rt->container = std::make_unique<ProviderContainer>();
    auto* root = new KorvaneApp(*rt->container, host);
    rt->root = root;
    if (!host->layout()) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    host->layout()->addWidget(root);
    if (host->windowTitle().isEmpty()) {
        host->setWindowTitle(QString::fromLatin1(KorvaneApp::kTitle));
    }
    runtime() = std::move(rt);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { korvane_stop(); });

    // The host shows its window once the root has been built and the event loop has laid it out.
    if (on_first_frame) {
        QTimer::singleShot(0, root, [on_first_frame, user_data] { on_first_frame(user_data); });
    }

    // Push is started last and not waited for; its answer changes nothing here.
    QTimer::singleShot(0, [] { PushNotificationService::init(); });
    return KORVANE_OK;
}

extern "C" void korvane_stop(void) {
    auto& rt = runtime();
    if (!rt) {
        return;
    }
    delete rt->root.data();
    rt->embedded.reset();
    rt->container.reset();
    rt.reset();
}

extern "C" const char* korvane_version(void) {
    return "1.0.24";
}
