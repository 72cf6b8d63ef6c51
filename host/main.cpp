#include "korvane_entry.h"
#include "startup_report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

// Reports the first frame actually painted, then (when asked) ends the run: the start-up benchmark
// and the smoke test start the program, read this line and stop.
class FirstFrameProbe : public QObject {
  public:
    FirstFrameProbe(QWidget& window, const QElapsedTimer& clock, bool exitAfter)
        : window_(window), clock_(clock), exitAfter_(exitAfter) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The first paint of anything in the window: opaque pages cover the window itself, which
        // then never paints.
        if (event->type() == QEvent::Paint && !reported_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            reported_ = true;
            const qint64 ms = clock_.elapsed();
            // Read here, while the first frame is painted: what loads after it is not counted.
            const QString libraries = startupLibrariesReport();
            QMetaObject::invokeMethod(
                this,
                [this, ms, libraries] {
                    std::printf("%s\n%s\n", qPrintable(libraries),
                                qPrintable(startupReport(ms, window_)));
                    std::fflush(stdout);
                    if (exitAfter_) {
                        QCoreApplication::quit();
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    QWidget& window_;
    const QElapsedTimer& clock_;
    bool exitAfter_;
    bool reported_ = false;
};

void showWindow(void* window) {
    static_cast<QWidget*>(window)->show();
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("KORVANE"));
    window.move(10, 10);
    window.resize(1280, 720);

    const QByteArray report = qgetenv("KORVANE_STARTUP_REPORT");
    FirstFrameProbe probe(window, clock, report == "exit");
    if (!report.isEmpty()) {
        application.installEventFilter(&probe);
    }

    // Everything after the program's own name goes to the application, which does not read it.
    const int status =
        korvane_start(KORVANE_WINDOW_QT_WIDGET, &window, argc - 1, argv + 1, showWindow, &window);
    if (status != KORVANE_OK) {
        std::fprintf(stderr, "korvane_app: the application could not start (code %d)\n", status);
        return 1;
    }
    const int code = QApplication::exec();
    korvane_stop();
    return code;
}
