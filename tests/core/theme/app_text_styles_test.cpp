/*
 * Checks the text scale at three points: looking a style up by name, turning it into a QFont, and
 * having a label pick it up from its textStyle property under each theme.
 */
#include "core/theme/app_text_styles.h"
#include "core/theme/app_theme.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(AppTextStyles, NamesFindTheirStepOfTheScaleAndUnknownNamesNone) {
    EXPECT_EQ(AppTextStyles::byName(u"displayMedium"), AppTextStyles::displayMedium);
    EXPECT_EQ(AppTextStyles::byName(u"labelSmall"), AppTextStyles::labelSmall);
    // The lookup is case-sensitive, and a name that is not found gives no value rather than a
    // default style, so the caller has to choose its own.
    EXPECT_EQ(AppTextStyles::byName(u"DisplayMedium"), std::nullopt);
    EXPECT_EQ(AppTextStyles::byName(u""), std::nullopt);
}

TEST(AppTextStyles, FontIsInterWithTheStylesSizeWeightAndAbsoluteSpacing) {
    const QFont font = AppTextStyles::displayLarge.font();
    EXPECT_EQ(font.family(), QStringLiteral("Inter"));
    EXPECT_EQ(font.pixelSize(), 57);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(font.letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_DOUBLE_EQ(font.letterSpacing(), -0.25);
    EXPECT_EQ(AppTextStyles::bodyLarge.lineHeightPixels(), 24);
}

// The style sheet is the path most screens take: a label only names its style.
TEST(AppTextStyles, LabelsNamingAStyleGetItThroughTheStyleSheetInBothThemes) {
    for (const ThemeData* theme : {&AppTheme::lightTheme(), &AppTheme::darkTheme()}) {
        AppTheme::apply(*theme);
        // Walks the whole table, so a style added to it is checked here without a change to the
        // test.
        for (const NamedTextStyle& named : AppTextStyles::all) {
            SCOPED_TRACE(named.name);
            QLabel label(QStringLiteral("Korvane"));
            label.setProperty("textStyle", QString::fromLatin1(named.name));
            // The label is not shown, and a widget is normally polished only when first shown.
            // Without this call its font would not yet follow the property.
            label.ensurePolished();
            EXPECT_EQ(label.font().pixelSize(), named.style.size);
            EXPECT_EQ(label.font().weight(), named.style.weight);
            // Fonts keep letter spacing in 1/64 px.
            EXPECT_NEAR(label.font().letterSpacing(), named.style.letterSpacing, 1.0 / 64);
        }
    }
}

}  // namespace
