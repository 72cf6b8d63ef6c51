/*
 * Opens a modal overlay over a page in a live window and checks its size, focus handling, ways of
 * closing and lifetime. The fixture shows and activates the window, focuses a field on the page,
 * then opens a panel of two buttons, so a test starts with the overlay already up. The overlay is
 * held through a QPointer because it is expected to delete itself after closing. Focus and
 * deletion depend on the event loop, so the tests wait for it or flush it before they look.
 */
#include "shared/components/modal_overlay.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with a page holding a field, and a panel of two buttons opened over it.
class ModalOverlayTest : public ::testing::Test {
  protected:
    // The window has to be active before anything is focused, because QApplication::focusWidget()
    // reports nothing for an inactive window. The field takes the focus before the overlay opens,
    // which gives the overlay a place to return it to on closing.
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(1200, 800);
        auto* column = new QVBoxLayout(window_.get());
        page_ = new QWidget;
        auto* pageColumn = new QVBoxLayout(page_);
        behind_ = new QLineEdit;
        pageColumn->addWidget(behind_);
        column->addWidget(page_);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        behind_->setFocus();

        panel_ = new QWidget;
        auto* buttons = new QVBoxLayout(panel_);
        first_ = new QPushButton(QStringLiteral("Un"));
        second_ = new QPushButton(QStringLiteral("Deux"));
        // Set explicitly so that Tab reaches both buttons whatever focus policy the platform gives
        // push buttons.
        first_->setFocusPolicy(Qt::StrongFocus);
        second_->setFocusPolicy(Qt::StrongFocus);
        buttons->addWidget(first_);
        buttons->addWidget(second_);
        // Content taller than the window allows.
        buttons->addSpacerItem(
            new QSpacerItem(0, 2000, QSizePolicy::Minimum, QSizePolicy::Preferred));
        overlay_ = ModalOverlay::open(page_, panel_);
    }

    // Owns the page and the field through the layouts. The other members are plain pointers into
    // widgets, so a test that deletes one must not use it afterwards.
    std::unique_ptr<QWidget> window_;
    QWidget* page_ = nullptr;
    QLineEdit* behind_ = nullptr;
    QWidget* panel_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* second_ = nullptr;
    QPointer<ModalOverlay> overlay_;
};

TEST_F(ModalOverlayTest, CoversTheWindowAndBoundsThePanel) {
    EXPECT_EQ(overlay_->geometry(), window_->rect());
    // The window behind is dimmed.
    const QImage shot = window_->grab().toImage();
    const QImage bare = behind_->grab().toImage();
    // With the panel 900 wide and centred in 1200, its left edge is at about 150, so pixel (2, 2)
    // shows the dimmed window and not the panel.
    EXPECT_LT(qGray(shot.pixel(2, 2)), 160) << qGray(bare.pixel(2, 2));
    // The width is capped at 900 although 1200 - 2 * 24 = 1152 would fit. At 700 the margins
    // decide instead: 700 - 48 = 652.
    EXPECT_EQ(panel_->width(), 900);
    EXPECT_EQ(panel_->height(), 680);  // 85 % of 800
    EXPECT_EQ(panel_->geometry().center().x(), window_->rect().center().x());
    window_->resize(700, 500);
    EXPECT_EQ(overlay_->geometry(), window_->rect());
    EXPECT_EQ(panel_->width(), 700 - 2 * 24);
    EXPECT_EQ(panel_->height(), 425);
}

TEST_F(ModalOverlayTest, TabStaysInsideThePanel) {
    EXPECT_EQ(QApplication::focusWidget(), first_);
    // Three Tabs from the first button give second, first, second: the middle step proves the wrap
    // past the last button.
    for (QWidget* expected : {second_, first_, second_}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), first_);
}

TEST_F(ModalOverlayTest, ClosesOnAClickOutsideOrEscapeButNotOnAClickInside) {
    QSignalSpy closed(overlay_.data(), &ModalOverlay::closed);
    // The click is delivered to the overlay itself, at a point inside the panel, so the overlay
    // has to tell inside from outside by position.
    QTest::mouseClick(overlay_, Qt::LeftButton, {}, panel_->geometry().center());
    EXPECT_FALSE(overlay_->isDismissed());
    QTest::mouseClick(overlay_, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(overlay_->isDismissed());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), behind_);
    QTest::qWait(0);
    // Deferred deletions wait for the event loop; flushing them here lets the QPointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay_.isNull());

    auto* other = new QWidget;
    other->setFocusPolicy(Qt::StrongFocus);
    QPointer<ModalOverlay> second = ModalOverlay::open(page_, other);
    QSignalSpy secondClosed(second.data(), &ModalOverlay::closed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(secondClosed.count(), 1);
}

// The page is half destroyed when its end is heard: what it connected to `closed` must not run
// on it then, while everyone else still hears the overlay close.
TEST_F(ModalOverlayTest, ClosesWhenThePageThatOpenedItGoesWithoutCallingBackIntoIt) {
    QSignalSpy closed(overlay_.data(), &ModalOverlay::closed);
    int heardByPage = 0;
    // The page is the context object of this connection, which is what ties the callback to its
    // life.
    QObject::connect(overlay_.data(), &ModalOverlay::closed, page_, [&] { ++heardByPage; });
    delete page_;
    EXPECT_FALSE(overlay_->isVisible());
    QTest::qWait(1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(heardByPage, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay_.isNull());
}

}  // namespace
