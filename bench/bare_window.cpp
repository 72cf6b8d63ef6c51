// The yardstick of the start-up bench: a bare Qt Widgets window of the application's size that
// reports its first painted frame the way korvane_app does (KORVANE_STARTUP_REPORT=exit).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

QElapsedTimer sinceMain;

qint64 peakRssKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

class BareWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (reported_) {
            return;
        }
        reported_ = true;
        // After the paint has returned, as the application reports it.
        QTimer::singleShot(0, this, [] {
            std::printf("startup: first_frame_ms=%lld peak_rss_kib=%lld\n",
                        static_cast<long long>(sinceMain.elapsed()), peakRssKib());
            std::fflush(stdout);
            if (qEnvironmentVariable("KORVANE_STARTUP_REPORT") == QStringLiteral("exit")) {
                QCoreApplication::quit();
            }
        });
    }

  private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    sinceMain.start();
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(1280, 720);
    window.show();
    return app.exec();
}
