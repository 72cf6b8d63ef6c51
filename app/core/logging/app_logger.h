#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <functional>
#include <mutex>

// The one diagnostic logger: each record is one line on standard output,
//   [2025-03-07 09:05:31] [INFO] [AppLogger] [API] → GET /equipements
// Headers, bodies, tokens and passwords never reach it.
class AppLogger {
  public:
    enum class Level { info, warning, severe };

    using Clock = std::function<QDateTime()>;
    using Sink = std::function<void(QByteArrayView line)>;

    static AppLogger& instance();

    void info(const QString& message, const QString& tag);
    void warning(const QString& message, const QString& tag);
    // The error object is kept out of the line on purpose: its text may carry request data.
    void error(const QString& message, const QString& tag, const QString& error = {},
               const QString& stackTrace = {});

    // Seams for tests; each returns what it replaced so a test can put it back.
    Clock setClock(Clock clock);
    Sink setSink(Sink sink);

    static QByteArray formatLine(const QDateTime& at, Level level, const QString& tag,
                                 const QString& message);

  private:
    AppLogger();
    void log(Level level, const QString& tag, const QString& message);

    std::mutex mutex_;  // the database worker may log too
    Clock clock_;
    Sink sink_;
};
