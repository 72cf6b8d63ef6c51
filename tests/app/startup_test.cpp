/*
 * Prepares the process once for the suite, starting from an English default locale, then checks
 * what that leaves behind for code that names no locale or font: French dates and numbers, French
 * texts on standard dialog buttons, and Inter as the application font.
 */
#include "main/startup.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class StartupFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The machine's own locale must not matter: start from English, as on an English desktop.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(Startup::prepareProcess().has_value());
    }
};

TEST_F(StartupFixture, DatesFormattedWithoutALocaleReadInFrench) {
    const QDate date(2025, 3, 7);
    EXPECT_EQ(QLocale().toString(date, QStringLiteral("dddd d MMMM yyyy")),
              QStringLiteral("vendredi 7 mars 2025"));
    EXPECT_EQ(QLocale().toString(date, QLocale::ShortFormat), QStringLiteral("07/03/2025"));
    // The thousands separator is U+202F, the narrow no-break space, so an ordinary space in the
    // expected text would not match.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1\u202f234,5"));
}

TEST_F(StartupFixture, StandardDialogButtonsSpeakFrench) {
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(box.button(QDialogButtonBox::Close)->text(), QStringLiteral("Fermer"));
}

TEST_F(StartupFixture, TheApplicationFontIsTheBundledInter) {
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Inter"));
}

}  // namespace
