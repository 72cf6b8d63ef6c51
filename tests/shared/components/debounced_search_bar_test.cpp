/*
 * Checks when a search field reports its text, by sending key events and logging each report with
 * its time. Typing is reported once, 400 ms after the last key, and Return does not shorten that.
 * Clearing reports an empty text at once and again when the delay ends.
 */
#include "shared/components/debounced_search_bar.h"

#include "l10n/app_localizations_en.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The lists grow together: at[i] is the time in milliseconds at which texts[i] was reported.
struct Reports {
    QStringList texts;
    QList<qint64> at;
    QElapsedTimer clock;
};

std::unique_ptr<DebouncedSearchBar> barReportingTo(Reports& reports) {
    // The clock has to run before the bar exists, since the callback reads it. The callback also
    // keeps a reference to reports, so callers declare reports before the bar and it is destroyed
    // after it.
    reports.clock.start();
    auto bar = std::make_unique<DebouncedSearchBar>(QStringLiteral("Rechercher…"),
                                                    [&reports](const QString& text) {
                                                        reports.texts << text;
                                                        reports.at << reports.clock.elapsed();
                                                    });
    bar->show();
    return bar;
}

TEST(DebouncedSearchBar, ReportsABurstOnce400msAfterTheLastKey) {
    Reports reports;
    auto bar = barReportingTo(reports);
    QTest::keyClicks(bar->field(), QStringLiteral("pom"));
    const qint64 lastKey = reports.clock.elapsed();
    QTest::qWait(250);
    EXPECT_TRUE(reports.texts.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reports.texts.isEmpty(); }, 1000));
    // Waiting longer than one more delay would bring out a second report of the same burst.
    QTest::qWait(450);
    EXPECT_EQ(reports.texts, QStringList{QStringLiteral("pom")});
    // lastKey is read just after the last key was handled and timers are not exact to the
    // millisecond, so 5 ms of slack is left under the 400.
    EXPECT_GE(reports.at.first() - lastKey, 395);
}

TEST(DebouncedSearchBar, ClearingReportsEmptyAtOnceAndAgainAfterTheDelay) {
    Reports reports;
    auto bar = barReportingTo(reports);
    QTest::keyClicks(bar->field(), QStringLiteral("po"));
    ASSERT_TRUE(bar->clearAction()->isVisible());
    bar->clearAction()->trigger();
    EXPECT_EQ(reports.texts, QStringList{QString()});
    EXPECT_FALSE(bar->field()->hasFocus());
    QTest::qWait(550);
    // The second empty report shows that the delay started by typing "po" ends with the field's
    // text at that time, not with the text typed before.
    EXPECT_EQ(reports.texts, (QStringList{QString(), QString()})) << "never the partial text";
    EXPECT_FALSE(bar->clearAction()->isVisible());
}

TEST(DebouncedSearchBar, EnterReportsNothingBeforeTheDelay) {
    Reports reports;
    auto bar = barReportingTo(reports);
    QTest::keyClicks(bar->field(), QStringLiteral("x"));
    QTest::keyClick(bar->field(), Qt::Key_Return);
    QTest::qWait(200);
    EXPECT_TRUE(reports.texts.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reports.texts.isEmpty(); }, 1000));
    EXPECT_EQ(reports.texts, QStringList{QStringLiteral("x")});
}

TEST(DebouncedSearchBar, ClearButtonShowsFromTheFirstCharacterAndSaysEffacerInBothLanguages) {
    ScopedLocalizations english(AppLocalizationsEn::instance());
    Reports reports;
    auto bar = barReportingTo(reports);
    EXPECT_FALSE(bar->clearAction()->isVisible());
    QTest::keyClicks(bar->field(), QStringLiteral("a"));
    EXPECT_TRUE(bar->clearAction()->isVisible());
    // The tooltip stays French although English is in force, and the placeholder is the very text
    // given to the constructor.
    EXPECT_EQ(bar->clearAction()->toolTip(), QStringLiteral("Effacer"));
    EXPECT_EQ(bar->field()->placeholderText(), QStringLiteral("Rechercher…"));
}

}  // namespace
