#pragma once

#include "core/logging/app_logger.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Collects the process logger's lines while it lives, then puts the real sink back.
class LogCapture {
  public:
    LogCapture() {
        previous_ = AppLogger::instance().setSink(
            [this](QByteArrayView line) { lines_.append(QString::fromUtf8(line).trimmed()); });
    }
    ~LogCapture() { AppLogger::instance().setSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Each line without its date: "[INFO] [AppLogger] [API] → GET /equipements".
    QStringList messages() const {
        QStringList out;
        for (const QString& line : lines_) {
            out.append(line.section(QStringLiteral("] "), 1));
        }
        return out;
    }
    // The lines carrying a tag, with only their message text.
    QStringList tagged(const QString& tag) const {
        QStringList out;
        const QString marker = QStringLiteral("[%1] ").arg(tag);
        for (const QString& line : lines_) {
            const qsizetype at = line.indexOf(marker);
            if (at >= 0) {
                out.append(line.mid(at + marker.size()));
            }
        }
        return out;
    }
    const QStringList& lines() const { return lines_; }

  private:
    QStringList lines_;
    AppLogger::Sink previous_;
};
