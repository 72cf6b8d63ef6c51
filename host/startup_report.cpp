#include "startup_report.h"

#include <QFile>
#include <QWidget>

qint64 peakRssKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

QString startupReport(qint64 firstFrameMs, const QWidget& window) {
    return QStringLiteral(
               "startup: first_frame_ms=%1 peak_rss_kib=%2 title=\"%3\" size=%4x%5 pos=%6,%7")
        .arg(firstFrameMs)
        .arg(peakRssKib())
        .arg(window.windowTitle())
        .arg(window.width())
        .arg(window.height())
        .arg(window.x())
        .arg(window.y());
}
