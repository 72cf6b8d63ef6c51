/*
 * Checks the window widths at which the layout changes class, and that a widget is judged by its
 * window and not by its own size.
 */
#include "shared/components/responsive_layout.h"
#include "shared/components/list_page_scaffold.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ResponsiveLayout, WidthClassesAndTheListFramesOwnBreakpoint) {
    struct Case {
        int width;
        ScreenType type;
        bool listDesktop;
    };
    // The widths sit on both sides of each limit: 767/768, 899/900 and 1023/1024. From 900 to 1023
    // the screen is a tablet while the list frame is already in its desktop form.
    const Case cases[] = {
        {360, ScreenType::mobile, false},  {767, ScreenType::mobile, false},
        {768, ScreenType::tablet, false},  {899, ScreenType::tablet, false},
        {900, ScreenType::tablet, true},   {1000, ScreenType::tablet, true},
        {1023, ScreenType::tablet, true},  {1024, ScreenType::desktop, true},
        {1280, ScreenType::desktop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ResponsiveLayout::of(c.width), c.type);
        EXPECT_EQ(ListPageScaffold::isDesktopWidth(c.width), c.listDesktop);
    }
}

TEST(ResponsiveLayout, MeasuresTheWholeWindowNotTheWidget) {
    QWidget window;
    // The window's 1100 is desktop for both checks, while the child's own 300 would be mobile.
    window.resize(1100, 700);
    auto* child = new QWidget(&window);
    child->resize(300, 200);
    EXPECT_TRUE(ResponsiveLayout::isDesktop(child));
    EXPECT_TRUE(ListPageScaffold::isDesktopOf(child));
}

}  // namespace
