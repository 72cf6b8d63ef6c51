#pragma once

#include "features/stock/domain/stock_magasin.h"
#include "features/stock/presentation/stock_list_screen.h"
#include "shared/components/list_screen.h"

#include <memory>
#include <optional>

// The stores, fifteen more each time the list is scrolled near its end; the stock's figures in
// the hero; by permission: a new store, the import template, an import with its report, an
// export in CSV or Excel, and each store's edit (also by opening it) and deletion.
class MagasinListPage : public ListScreen<StockMagasin> {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<MagasinNotifier> magasins;
        // The session, clock, file picker, snack bars, navigator, save and report seams.
        StockListScreen::Seams seams;
    };

    explicit MagasinListPage(Dependencies dependencies, QWidget* parent = nullptr);

    void openForm(const std::optional<StockMagasin>& magasin);

  private:
    Dependencies deps_;
};
