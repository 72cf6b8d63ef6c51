/*
 * Sends made-up enter, leave and mouse events to a widget and reads the pill state back from the
 * tracker attached to it, once on a plain widget and once on a push button. A last test does
 * without widgets: it paints a wash into a small image and compares the alpha of one pixel. The
 * two helpers use QApplication::sendEvent, so the event has been delivered by the time they
 * return.
 */
#include "shared/components/hover_press_tracker.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void enter(QWidget* widget) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

TEST(HoverPressTracker, FollowsThePointerAndThePressOfAPlainWidget) {
    QWidget row;
    row.resize(100, 40);
    row.show();
    auto* tracker = new HoverPressTracker(&row);
    EXPECT_EQ(tracker->state(), PillState::rest);
    enter(&row);
    EXPECT_EQ(tracker->state(), PillState::hover);
    QTest::mousePress(&row, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(tracker->state(), PillState::pressed);
    QTest::mouseRelease(&row, Qt::LeftButton, {}, QPoint(5, 5));
    leave(&row);
    EXPECT_EQ(tracker->state(), PillState::rest);
}

TEST(HoverPressTracker, ReadsAButtonsDownStateAndCountsFocusOnlyWhenAsked) {
    QPushButton button(QStringLiteral("OK"));
    button.show();
    auto* tracker = new HoverPressTracker(&button);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_TRUE(tracker->isPressed());
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_FALSE(tracker->isPressed());
    button.activateWindow();
    (void)QTest::qWaitForWindowActive(&button);
    // A widget has focus only while its window is the active one, so the window is activated and
    // waited for first; the assertion on hasFocus() ends the test early where the platform
    // refuses.
    button.setFocus(Qt::TabFocusReason);
    leave(&button);  // the pointer is elsewhere: only focus is left
    ASSERT_TRUE(button.hasFocus());
    EXPECT_EQ(tracker->state(true), PillState::hover);
    EXPECT_EQ(tracker->state(false), PillState::rest);
}

TEST(PillPainter, FillsTheStatesWashAndNothingForATransparentOne) {
    struct Case {
        PillState state;
        int alpha;
    };
    // A black wash over a fully transparent image leaves its own alpha in the pixel, so 0x29 is
    // read back as 41 and 0x38 as 56.
    for (const Case c :
         {Case{PillState::rest, 0}, Case{PillState::hover, 0x29}, Case{PillState::pressed, 0x38}}) {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        PillPainter::wash(p, QRectF(0, 0, 20, 20), 0, Qt::black, {0, 0x29, 0x38}, c.state);
        p.end();
        EXPECT_EQ(qAlpha(image.pixel(10, 10)), c.alpha);
    }
}

}  // namespace
