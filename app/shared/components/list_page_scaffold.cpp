#include "shared/components/list_page_scaffold.h"

#include "shared/components/responsive_layout.h"

bool ListPageScaffold::isDesktopOf(const QWidget* widget) {
    return isDesktopWidth(windowLogicalWidth(widget));
}
