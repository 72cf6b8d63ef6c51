#pragma once

#include "core/router/router.h"
#include "shared/components/deferred_page.h"

#include <QTest>

// The page a route shows, looking through the loader of screens built on demand; null when no
// page of that kind shows within five seconds.
template <typename Page>
Page* shownPage(Router& router) {
    Page* page = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            QWidget* current = router.currentPage();
            if (auto* deferred = qobject_cast<DeferredPage*>(current)) {
                current = deferred->content();
            }
            page = qobject_cast<Page*>(current);
            return page != nullptr;
        },
        5000);
    return page;
}
