#pragma once

#include "core/providers/state_notifier.h"
#include "features/stock/presentation/stock_filter_state.h"

// The article list's filter, kept for the process. Setting it loads nothing: the caller then
// loads the list again.
class StockFilterNotifier : public StateNotifier<StockFilterState> {
  public:
    StockFilterNotifier() : StateNotifier(StockFilterState{}) {}

    void setAlerte(std::optional<bool> alerte) {
        update([&](StockFilterState& s) { s.alerte = alerte; });
    }
    void setSearch(std::optional<QString> search) {
        update([&](StockFilterState& s) { s.search = std::move(search); });
    }
    void resetFilters() { setState(StockFilterState{}); }
};
