/*
 * Builds the start-up report lines from the process's own /proc/self entries and from the window,
 * leaving the printing to the caller. The entries are read anew on every call, so the figures
 * depend on when the call is made.
 */
#include "startup_report.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QWidget>

qint64 peakRssKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // A line such as "VmHWM:   51200 kB" loses its six-character label, is trimmed and split at
    // the space, which leaves 51200.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

QStringList mappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {};
    }
    QSet<QString> names;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.lastIndexOf('/');
        // Looking for .so anywhere after the last slash also accepts versioned names such as
        // libfoo.so.6. A library is usually mapped in several segments, and the set keeps its name
        // once.
        if (slash >= 0 && line.indexOf(".so", slash) > slash) {
            names.insert(QString::fromUtf8(line.mid(slash + 1)));
        }
    }
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted;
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

QString startupLibrariesReport() {
    return QStringLiteral("startup: libraries=%1").arg(mappedLibraries().join(u','));
}
