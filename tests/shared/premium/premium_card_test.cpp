/*
 * Checks a card widget from the outside: its entrance effect, its border under the pointer and its
 * tap callback. Apart from the entrance check, the cards are built with the animation off, so that
 * nothing but the behaviour under test changes them. Pointer moves are sent as events straight to
 * the widget, and animated values are awaited at their end points instead of being sampled midway.
 */
#include "shared/premium/premium_card.h"

#include "shared/components/theme_colors.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGraphicsEffect>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// sendEvent delivers synchronously, so the widget has handled the event on return, wherever the
// real cursor is. An animation started by it still needs the event loop, hence the waits after the
// calls.
void hover(QWidget& widget, bool in) {
    if (in) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

TEST(PremiumCard, ACardThatDoesNotAnimateIsFullyVisibleAtOnce) {
    PremiumCardOptions still;
    still.animate = false;
    PremiumCard card(new QLabel(QStringLiteral("Fournisseur")), still);
    EXPECT_EQ(card.graphicsEffect(), nullptr);

    // Default options play the entrance, which shows as a graphics effect already present before
    // the card is shown.
    PremiumCard animated(new QLabel(QStringLiteral("Fournisseur")));
    ASSERT_NE(animated.graphicsEffect(), nullptr);
    animated.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return animated.graphicsEffect() == nullptr; }, 2000))
        << "the entrance removes itself once played";
}

TEST(PremiumCard, OutlinedBorderWarmsOnHoverUnlessAColourIsGiven) {
    PremiumCardOptions plain;
    plain.type = PremiumCardType::outlined;
    plain.animate = false;
    PremiumCard card(new QLabel, plain);
    card.show();
    const ColorScheme& scheme = ThemeColors::of(&card);
    EXPECT_EQ(card.borderColor(), scheme.outlineVariant);
    EXPECT_DOUBLE_EQ(card.borderWidth(), 1.0);
    hover(card, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.hoverProgress() == 1.0; }, 1500));
    EXPECT_EQ(card.borderColor(), ThemeColors::withAlpha(scheme.primary, 77));
    EXPECT_DOUBLE_EQ(card.borderWidth(), 1.5);

    // The copy keeps the outlined type and differs just in its colour, so the width must still
    // grow from 1.0 to 1.5 while the colour stays put.
    PremiumCardOptions coloured = plain;
    coloured.borderColor = QColor(0xF7, 0x7F, 0x00);
    PremiumCard given(new QLabel, coloured);
    given.show();
    hover(given, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return given.hoverProgress() == 1.0; }, 1500));
    EXPECT_EQ(given.borderColor(), QColor(0xF7, 0x7F, 0x00));
    EXPECT_DOUBLE_EQ(given.borderWidth(), 1.5);

    hover(given, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return given.hoverProgress() == 0.0; }, 1500));
    EXPECT_DOUBLE_EQ(given.borderWidth(), 1.0);
}

TEST(PremiumCard, WithoutHoverThePointerChangesNothing) {
    PremiumCardOptions options;
    options.type = PremiumCardType::outlined;
    options.enableHover = false;
    options.animate = false;
    PremiumCard card(new QLabel, options);
    card.show();
    hover(card, true);
    // There is no end state to wait for, so a fixed pause gives an unwanted hover animation time
    // to show itself.
    QTest::qWait(50);
    EXPECT_FALSE(card.isHovered());
    EXPECT_DOUBLE_EQ(card.borderWidth(), 1.0);
}

TEST(PremiumCard, ATapRunsItsAction) {
    int taps = 0;
    PremiumCardOptions options;
    options.animate = false;
    options.onTap = [&] {
        ++taps;
    };
    PremiumCard card(new QLabel(QStringLiteral("Service")), options);
    card.resize(300, 120);
    card.show();
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(taps, 1);
}

}  // namespace
