#pragma once

#include "features/interventions/presentation/intervention_notifier.h"
#include "shared/components/list_page_hero_stat.h"
#include "shared/kit/file_export.h"
#include "shared/kit/list_feed.h"

#include <memory>

// The intervention list as a list screen reads it: the pages of InterventionList, with the
// header's figures and the day's interventions of InterventionNotifier, which load beside the
// first load ("Réessayer" loads again the figures that failed).
namespace InterventionListFeed {

ListFeed<Intervention> of(const std::shared_ptr<InterventionNotifier>& interventions);

// The figures once they came: the total, those in progress and done, and the day's count.
QList<ListPageHeroStat> stats(const InterventionState& state);

// The server's file of the filtered list, or of `ids` alone.
FileExport::Download exportOf(std::weak_ptr<InterventionNotifier> interventions,
                              QList<int> ids = {});

}  // namespace InterventionListFeed
