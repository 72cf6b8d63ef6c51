/*
 * Wires the stock's objects together, each provider's function reading the ones below it from the
 * container. Reading a notifier for the first time therefore builds the repository, and through it
 * the remote data source. The reads run one way, from notifiers down to the API client, and must
 * stay free of cycles because a provider's function runs in the middle of another's.
 */
#pragma once

#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/auth/session_providers.h"
#include "features/offline/offline_providers.h"
#include "features/stock/data/stock_remote_data_source.h"
#include "features/stock/data/stock_repository_impl.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/mouvement_notifier.h"
#include "features/stock/presentation/stock_filter_notifier.h"

// The stock, from the /stock calls up to the states every stock screen shares. Each is made on
// first use (never at start-up) and kept for the process; the states empty themselves when the
// signed-in user changes.

inline const Provider<StockRemoteDataSource> stockRemoteDataSourceProvider{
    "stockRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<StockRemoteDataSource>(c.read(apiClientProvider));
    }};

// Typed as the StockRepository interface though it makes a StockRepositoryImpl, so the notifiers
// depend on the interface alone. The sync service comes in here, which keeps it out of the
// notifiers' constructors.
inline const Provider<StockRepository> stockRepositoryProvider{
    "stockRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<StockRepositoryImpl>(c.read(stockRemoteDataSourceProvider),
                                                     c.read(syncServiceProvider),
                                                     AppLogger::instance());
    }};

// One filter object is given to both the article and the store notifier, so a change made through
// one is a change to what the other holds.
inline const Provider<StockFilterNotifier> stockFilterProvider{
    "stockFilterProvider", [](ProviderContainer&) {
        return std::make_shared<StockFilterNotifier>();
    }};

inline const Provider<ArticleNotifier> articleStateProvider{
    "articleStateProvider", [](ProviderContainer& c) {
        return std::make_shared<ArticleNotifier>(
            c.read(stockRepositoryProvider), c.read(stockFilterProvider), c.read(sessionProvider));
    }};

inline const Provider<MagasinNotifier> magasinStateProvider{
    "magasinStateProvider", [](ProviderContainer& c) {
        return std::make_shared<MagasinNotifier>(
            c.read(stockRepositoryProvider), c.read(stockFilterProvider), c.read(sessionProvider));
    }};

// Movements take no filter notifier: only the repository and the session.
inline const Provider<MouvementNotifier> mouvementStateProvider{
    "mouvementStateProvider", [](ProviderContainer& c) {
        return std::make_shared<MouvementNotifier>(c.read(stockRepositoryProvider),
                                                   c.read(sessionProvider));
    }};
