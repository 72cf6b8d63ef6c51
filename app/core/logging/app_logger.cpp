/*
 * Turns each log call into one UTF-8 line and hands it to a replaceable sink, standard output by
 * default. The public calls differ only in level and meet in log(), which reads the clock, formats
 * and writes under one mutex, the same one that guards swapping clock or sink.
 */
#include "core/logging/app_logger.h"

#include <cstdio>

namespace {

const char* levelName(AppLogger::Level level) {
    switch (level) {
        case AppLogger::Level::info:
            return "INFO";
        case AppLogger::Level::warning:
            return "WARNING";
        case AppLogger::Level::severe:
            break;
    }
    return "SEVERE";
}

// Written by size because a view need not end in a zero byte; the flush makes each line appear at
// once.
void writeToStdout(QByteArrayView line) {
    std::fwrite(line.data(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

// 7 gives "07"; 12 stays "12".
QString pad(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

AppLogger::AppLogger()
    : clock_([] { return QDateTime::currentDateTime(); }), sink_(writeToStdout) {}

AppLogger& AppLogger::instance() {
    static AppLogger logger;
    return logger;
}

void AppLogger::info(const QString& message, const QString& tag) {
    log(Level::info, tag, message);
}

void AppLogger::warning(const QString& message, const QString& tag) {
    log(Level::warning, tag, message);
}

void AppLogger::error(const QString& message, const QString& tag, const QString& /*error*/,
                      const QString& /*stackTrace*/) {
    log(Level::severe, tag, message);
}

AppLogger::Clock AppLogger::setClock(Clock clock) {
    std::lock_guard lock(mutex_);
    return std::exchange(clock_, std::move(clock));
}

// Waits for a record being written, so the old sink is no longer running on return.
AppLogger::Sink AppLogger::setSink(Sink sink) {
    std::lock_guard lock(mutex_);
    return std::exchange(sink_, std::move(sink));
}

QByteArray AppLogger::formatLine(const QDateTime& at, Level level, const QString& tag,
                                 const QString& message) {
    const QDate d = at.date();
    const QTime t = at.time();
    // One arg() call fills all the places in a single pass, so a "%1" inside a message stays as it
    // is.
    const QString line =
        QStringLiteral("[%1-%2-%3 %4:%5:%6] [%7] [AppLogger] [%8] %9\n")
            .arg(QString::number(d.year()), pad(d.month()), pad(d.day()), pad(t.hour()),
                 pad(t.minute()), pad(t.second()), QLatin1String(levelName(level)), tag, message);
    return line.toUtf8();
}

void AppLogger::log(Level level, const QString& tag, const QString& message) {
    // Held through the sink call so lines cannot mix; a clock or sink must therefore never log or
    // call the setters itself.
    std::lock_guard lock(mutex_);
    sink_(formatLine(clock_(), level, tag, message));
}
