#pragma once

#include "features/structures/domain/structure.h"
#include "features/structures/presentation/structures_notifier.h"
#include "shared/components/list_page_hero_stat.h"
#include "shared/kit/list_feed.h"

#include <QIcon>

#include <memory>

// The structures list on its notifier: the pages (told of the figures' changes too, and loaded
// with them) and the hero's figures.
namespace StructureListFeed {

ListFeed<Structure> of(const std::shared_ptr<StructuresNotifier>& structures);
// The count, the active and inactive ones, then each type but DREN that holds some.
QList<ListPageHeroStat> figures(const StructuresNotifier& structures);
// The structures' glyph in a colour.
QIcon icon(const QColor& colour);

}  // namespace StructureListFeed
