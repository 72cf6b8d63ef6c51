#pragma once

#include "core/network/network_providers.h"
#include "features/notifications/data/notification_remote_data_source.h"
#include "features/notifications/data/notification_repository_impl.h"

inline const Provider<NotificationRemoteDataSource> notificationRemoteDataSourceProvider{
    "notificationRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<NotificationRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<NotificationRepository> notificationRepositoryProvider{
    "notificationRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<NotificationRepositoryImpl>(
            c.read(notificationRemoteDataSourceProvider));
    }};
