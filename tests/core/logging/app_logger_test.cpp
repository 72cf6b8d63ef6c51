/*
 * Checks the exact bytes the logger writes for a record. The fixture swaps the clock and the sink
 * of the process-wide logger for a fixed time and a list, and each case makes one call and
 * compares the line it finds there. A separate test calls the formatter directly for a year with
 * three digits.
 */
#include "core/logging/app_logger.h"

#include <gtest/gtest.h>

namespace {

// Captures the lines of the process logger under a fixed clock, and puts the real ones back.
class LoggerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Month, day, hour, minute and second all have one digit, so every padded field shows. The
        // 742 milliseconds must not appear in the line. The setter returns the clock it replaces,
        // which is kept for `TearDown`.
        previousClock_ = AppLogger::instance().setClock(
            [] { return QDateTime(QDate(2025, 1, 5), QTime(8, 3, 9, 742)); });
        // The sink captures `this`, so it must not stay installed once the fixture is gone.
        previousSink_ = AppLogger::instance().setSink(
            [this](QByteArrayView line) { lines_.append(line.toByteArray()); });
    }
    void TearDown() override {
        // The logger outlives each test, so without this step later records would go to a
        // destroyed list.
        AppLogger::instance().setClock(previousClock_);
        AppLogger::instance().setSink(previousSink_);
    }

    QList<QByteArray> lines_;

  private:
    AppLogger::Clock previousClock_;
    AppLogger::Sink previousSink_;
};

TEST_F(LoggerFixture, PrintsOneLinePerRecordInTheFixedFormat) {
    struct Case {
        const char* name;
        std::function<void(AppLogger&)> call;
        QByteArray line;
    };
    const Case cases[] = {
        {"info with padded date and time",
         [](AppLogger& l) { l.info(QStringLiteral("→ GET /equipements"), QStringLiteral("API")); },
         "[2025-01-05 08:03:09] [INFO] [AppLogger] [API] \xe2\x86\x92 GET /equipements\n"},
        {"warning",
         [](AppLogger& l) { l.warning(QStringLiteral("TLS pin: host=x"), QStringLiteral("TLS")); },
         "[2025-01-05 08:03:09] [WARNING] [AppLogger] [TLS] TLS pin: host=x\n"},
        {"error prints SEVERE and leaves its error object out",
         [](AppLogger& l) {
             l.error(QStringLiteral("Chargement des équipements"), QStringLiteral("EQUIPMENTS"),
                     QStringLiteral("secret body"), QStringLiteral("#0 main"));
         },
         "[2025-01-05 08:03:09] [SEVERE] [AppLogger] [EQUIPMENTS] Chargement des "
         "\xc3\xa9quipements\n"},
        {"empty tag", [](AppLogger& l) { l.info(QStringLiteral("hello"), QString()); },
         "[2025-01-05 08:03:09] [INFO] [AppLogger] [] hello\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        c.call(AppLogger::instance());
        // An assertion, because `first()` may not be called on an empty list.
        ASSERT_EQ(lines_.size(), 1);
        EXPECT_EQ(lines_.first(), c.line);
    }
}

TEST(AppLoggerFormat, YearIsUnpaddedAndEveryOtherFieldHasTwoDigits) {
    // Needs no fixture, since time, level, tag and message are all passed in. The single-digit
    // second prints as 01, while the year 987 stays as it is.
    const QByteArray line =
        AppLogger::formatLine(QDateTime(QDate(987, 12, 31), QTime(23, 59, 1)),
                              AppLogger::Level::info, QStringLiteral("X"), QStringLiteral("m"));
    EXPECT_EQ(line, QByteArray("[987-12-31 23:59:01] [INFO] [AppLogger] [X] m\n"));
}

TEST(AppLoggerInstance, IsOnePerProcess) {
    EXPECT_EQ(&AppLogger::instance(), &AppLogger::instance());
}

}  // namespace
