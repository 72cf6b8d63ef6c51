#pragma once

#include "core/domain/use_case.h"
#include "features/stock/domain/stock_repository.h"

// The stock writes the screens make, each straight to the repository (which lives until the
// operation ends).
using CreateStockArticle = UseCase<StockRepository, &StockRepository::createArticle>;
using UpdateStockArticle = UseCase<StockRepository, &StockRepository::updateArticle>;
using DeleteStockArticle = UseCase<StockRepository, &StockRepository::deleteArticle>;
using CreateStockMagasin = UseCase<StockRepository, &StockRepository::createMagasin>;
using UpdateStockMagasin = UseCase<StockRepository, &StockRepository::updateMagasin>;
using DeleteStockMagasin = UseCase<StockRepository, &StockRepository::deleteMagasin>;
using CreateStockMouvement = UseCase<StockRepository, &StockRepository::createMouvement>;
