/*
 * Sorts a window's width into three screen classes; a null widget measures 0 and so counts as
 * mobile.
 */
#include "shared/components/responsive_layout.h"

#include <QWidget>

int windowLogicalWidth(const QWidget* widget) {
    return widget ? widget->window()->width() : 0;
}

ScreenType ResponsiveLayout::of(int logicalWidth) {
    // Both limits are inclusive: 1024 is desktop, 1023 and 768 are tablet, 767 is mobile.
    if (logicalWidth >= kDesktopWidth) {
        return ScreenType::desktop;
    }
    if (logicalWidth >= kTabletWidth) {
        return ScreenType::tablet;
    }
    return ScreenType::mobile;
}

ScreenType ResponsiveLayout::of(const QWidget* widget) {
    return of(windowLogicalWidth(widget));
}
