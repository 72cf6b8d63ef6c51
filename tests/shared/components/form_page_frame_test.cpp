/*
 * Checks where a form page puts its banner and its fields at several window widths. Each case
 * shows a page with one field, lets the layout settle, and compares positions mapped into the
 * page's coordinates. The banner spans the page between the margins, while the form is centred and
 * capped at a width.
 */
#include "shared/components/form_page_frame.h"

#include "shared/components/list_page_hero.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// page owns the widget tree that frame and field are part of, so both pointers are good only while
// page lives.
struct Shown {
    std::unique_ptr<QWidget> page;
    FormPageFrame* frame;
    QLineEdit* field;
};

Shown show(FormPageFrame::Layout layout, int width) {
    Shown shown;
    shown.page = std::make_unique<QWidget>();
    shown.frame = FormPageFrame::fill(shown.page.get(),
                                      new ListPageHero(QStringLiteral("Nouvel article")), layout);
    shown.field = new QLineEdit;
    shown.frame->fields()->addWidget(shown.field);
    shown.page->resize(width, 700);
    shown.page->show();
    // The resize and the layout take effect through events, so they are handled before any
    // geometry is read.
    QCoreApplication::processEvents();
    return shown;
}

// Where a widget's edges lie in the page.
QRect inPage(const QWidget* widget, const QWidget* page) {
    return {widget->mapTo(page, QPoint(0, 0)), widget->size()};
}

}  // namespace

TEST(FormPageFrame, TheBannerAndTheFormLineUpAndTheFormStaysWithinItsWidth) {
    struct Case {
        const char* name;
        int width;
        FormPageFrame::Layout layout;
        int formWidth;  // expected
    };
    // An empty layout uses the defaults, a margin of 24 and a cap of 720. At 600 pixels the form
    // gets 552, under the cap; at 1200 it could have 1152 and is held to 720. A formWidth of 0
    // lifts the cap.
    const Case cases[] = {
        {"narrow window, form at full width", 600, {}, 600 - 2 * 24},
        {"wide window, form capped and centred", 1200, {}, 720},
        {"no cap", 1200, {.margin = 20, .formWidth = 0}, 1200 - 2 * 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown = show(c.layout, c.width);
        QWidget* page = shown.page.get();
        const QRect banner = inPage(shown.frame->hero()->banner(), page);
        const QRect form = inPage(shown.field, page);
        const int margin = c.layout.margin;
        EXPECT_EQ(form.width(), c.formWidth);
        // QRect::right() is left + width - 1, hence the extra 1. In the capped case left is 240
        // and right is 959, so both sides come to 216.
        EXPECT_EQ(form.left() - margin, page->width() - margin - form.right() - 1)
            << "the form is centred";
        // The banner's shadow room overhangs the page's margin: the banner itself keeps it.
        EXPECT_EQ(banner.left(), margin);
        EXPECT_EQ(banner.top(), margin);
        EXPECT_EQ(banner.right(), page->width() - margin - 1);
    }
}

TEST(FormPageFrame, TheBannerTakesTheDesktopLookOnlyWhenItFollowsTheWidth) {
    for (const bool follows : {false, true}) {
        SCOPED_TRACE(follows);
        Shown shown = show({.heroFollowsWidth = follows}, 1200);
        EXPECT_EQ(shown.frame->hero()->isDesktop(), follows);
        // Narrowing the shown page has to bring the banner back from the desktop look, so the
        // width is followed after the first layout too.
        shown.page->resize(600, 700);
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown.frame->hero()->isDesktop());
    }
}
