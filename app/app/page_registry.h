#pragma once

#include "core/router/route.h"

#include <QHash>
#include <QString>

// The pages of each route, by route name. Each feature registers its factories here, in one place
// (`registerFeaturePages`); a route whose page is not registered shows a placeholder naming it.
class PageRegistry {
  public:
    void add(const QString& routeName, PageFactory factory) {
        factories_.insert(routeName, std::move(factory));
    }
    PageFactory find(const QString& routeName) const { return factories_.value(routeName); }

  private:
    QHash<QString, PageFactory> factories_;
};
