/*
 * Checks the widgets of the sign-in screen in two ways. The entrance curves and the background
 * blobs are static functions of a progress value, so they are compared with fixed numbers and need
 * no window. The notice, the prompt and the card are real widgets: each of those tests shows a
 * window, waits until it is exposed, acts, and reads back geometry, children or the recorded
 * navigation. Qt parents own the widgets made with new, so deleting one also tests what must stay
 * behind or go with it.
 */
#include "features/auth/presentation/widgets/aurora_background.h"
#include "features/auth/presentation/widgets/floating_notice.h"
#include "features/auth/presentation/widgets/glass_form_card.h"
#include "features/auth/presentation/widgets/sign_in_entrance.h"
#include "features/auth/presentation/widgets/temporary_password_prompt.h"
#include "recording_navigator.h"
#include "support/qt_printers.h"

#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace {

TEST(SignInEntranceTest, EachPartComesInOverItsShareOfTheRun) {
    struct Case {
        double progress;
        double fade, slide, scale, spin;
    };
    const double turn = 2 * std::numbers::pi;
    const Case cases[] = {
        {0.0, 0.0, 0.08, 0.6, 0.0}, {0.2, -1, 0.08, -1, 0.0},  // -1: somewhere in between
        {0.5, 1.0, -1, 1.0, -1},    {0.7, 1.0, 0.0, 1.0, -1}, {1.0, 1.0, 0.0, 1.0, turn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // A negative expected value asks for a result strictly between low and high. At 0.2 the
        // fade must lie above 0 and below 1, so a part still hidden or already finished fails.
        const auto check = [](double value, double expected, double low, double high) {
            if (expected >= 0) {
                EXPECT_NEAR(value, expected, 1e-9);
            } else {
                EXPECT_GT(value, low);
                EXPECT_LT(value, high);
            }
        };
        check(SignInEntrance::fadeInAt(c.progress), c.fade, 0, 1);
        check(SignInEntrance::slideUpAt(c.progress), c.slide, 0, 0.08);
        // The bound is 1.5 rather than 1, so at 0.2 the logo may grow past its final size before
        // it settles at 1.0.
        check(SignInEntrance::logoScaleAt(c.progress), c.scale, 0.6, 1.5);
        check(SignInEntrance::particleSpinAt(c.progress), c.spin, 0, turn);
    }
}

TEST(AuroraBackgroundTest, TheBlobsStartWhereTheLoopBeginsInEachTheme) {
    const QSizeF area(1000, 800);
    const auto dark = AuroraBackground::blobsAt(area, 0.0, true);
    const auto light = AuroraBackground::blobsAt(area, 0.0, false);
    // In this area of 1000 by 800 the blob's y is 0.16 * 800 = 128. QPointF compares
    // approximately, so rounding in the sum does no harm.
    EXPECT_EQ(dark[0].centre, QPointF(150, (0.10 + 0.06) * 800));
    EXPECT_DOUBLE_EQ(dark[0].radius, 550);
    EXPECT_EQ(dark[1].centre, QPointF((0.85 + 0.05) * 1000, 0.85 * 800));
    EXPECT_EQ(dark[2].colour.rgb(), QColor(0xF7, 0x7F, 0x00).rgb());
    // Alpha runs from 0 to 255: 26 is about 10 % and 61 about 24 %. Each blob is denser in the
    // light theme.
    const int darkAlpha[] = {26, 26, 20, 13};
    const int lightAlpha[] = {41, 41, 61, 36};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dark[static_cast<std::size_t>(i)].colour.alpha(), darkAlpha[i]) << i;
        EXPECT_EQ(light[static_cast<std::size_t>(i)].colour.alpha(), lightAlpha[i]) << i;
    }
    // Half-way through the loop the blobs have moved.
    EXPECT_NE(AuroraBackground::blobsAt(area, 0.5, true)[0].centre, dark[0].centre);
}

TEST(FloatingNoticeTest, ANoticeOutlivesThePageThatShowedIt) {
    QWidget window;
    window.resize(800, 600);
    auto* page = new QWidget(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    FloatingNotice::show(page, QStringLiteral("Mot de passe changé avec succès"));
    // Deleting a widget deletes its children, so the notice survives only if it was not attached
    // to the page passed to show().
    delete page;
    FloatingNotice* notice = FloatingNotice::of(&window);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("Mot de passe changé avec succès"));
    EXPECT_LE(notice->geometry().bottom(), window.height());

    // A second notice replaces the first.
    FloatingNotice::show(&window, QStringLiteral("Un nouveau code vous a été envoyé"));
    // One notice is left and the first pointer shows the new text, so the second call must reuse
    // the existing widget.
    EXPECT_EQ(window.findChildren<FloatingNotice*>().size(), 1);
    EXPECT_EQ(notice->text(), QStringLiteral("Un nouveau code vous a été envoyé"));
}

TEST(TemporaryPasswordPromptTest, OnlyChangeNowAnswersYes) {
    struct Case {
        const char* name;
        const char* button;  // null: Escape
        const char* location;
    };
    const Case cases[] = {
        {"change now", "temporaryPasswordChange", "/password"},
        {"later", "temporaryPasswordLater", "/dashboard"},
        {"escape", nullptr, "/dashboard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        RecordingNavigator navigator;
        TemporaryPasswordPrompt* prompt = TemporaryPasswordPrompt::askThenGo(&window, navigator);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(prompt));
        if (c.button) {
            QTest::mouseClick(prompt->findChild<QPushButton*>(QLatin1String(c.button)),
                              Qt::LeftButton);
        } else {
            QTest::keyClick(prompt, Qt::Key_Escape);
        }
        // The whole list is compared, so a second navigation fails as well as a missing one.
        EXPECT_EQ(navigator.gone, QStringList{QString::fromLatin1(c.location)});
    }
}

TEST(GlassFormCardTest, TheShadowFollowsTheCardUnderItInTheScrolledContent) {
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* row = new QWidget(content);
    auto* rowLayout = new QVBoxLayout(row);
    // The layout puts the card inside row, one level below the scrolled content. Its position
    // therefore has to be mapped to content before it can be compared with the shadow's.
    auto* card = new GlassFormCard(new QWidget, 32);
    card->setFixedSize(300, 200);
    rowLayout->addWidget(card);
    column->addSpacing(150);
    column->addWidget(row);
    area.setWidget(content);
    area.resize(800, 700);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    QWidget* shadow = card->shadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->parentWidget(), content);
    EXPECT_TRUE(shadow->isVisible());
    const QPoint cardAt = card->mapTo(content, QPoint(0, 0));
    // Centres are compared because the shadow need not have the card's size.
    EXPECT_EQ(shadow->geometry().center(), QRect(cardAt, card->size()).center());

    // Moved by its layout, the card takes its shadow along.
    column->insertSpacing(0, 40);
    // Layout changes are applied through posted events, so the event loop has to run before the
    // new position can be read.
    QTest::qWait(20);
    EXPECT_EQ(shadow->geometry().center(),
              QRect(card->mapTo(content, QPoint(0, 0)), card->size()).center());
    // The shadow is a child of content, not of the card, so Qt does not delete it along with the
    // card. It must be gone at once, without another turn of the event loop.
    delete card;
    EXPECT_TRUE(content->findChildren<QWidget*>(QStringLiteral("glassCardShadow")).isEmpty());
}

}  // namespace
