#pragma once

#include "core/network/network_providers.h"
#include "features/notifications/data/notification_remote_data_source.h"
#include "features/notifications/data/notification_repository_impl.h"
#include "features/notifications/domain/get_unread_count.h"
#include "features/notifications/presentation/notification_notifier.h"
#include "features/notifications/presentation/unread_count_notifier.h"

inline const Provider<NotificationRemoteDataSource> notificationRemoteDataSourceProvider{
    "notificationRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<NotificationRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<NotificationRepository> notificationRepositoryProvider{
    "notificationRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<NotificationRepositoryImpl>(
            c.read(notificationRemoteDataSourceProvider));
    }};

inline const Provider<GetUnreadCount> getUnreadCountProvider{
    "getUnreadCountProvider", [](ProviderContainer& c) {
        return std::make_shared<GetUnreadCount>(c.read(notificationRepositoryProvider));
    }};

// The unread count and, later, the list of notifications; kept for the process.
inline const Provider<NotificationNotifier> notificationStateProvider{
    "notificationStateProvider", [](ProviderContainer& c) {
        return std::make_shared<NotificationNotifier>(c.read(getUnreadCountProvider));
    }};

inline const Provider<UnreadCountNotifier> unreadCountProvider{
    "unreadCountProvider", [](ProviderContainer& c) {
        return std::make_shared<UnreadCountNotifier>(c.read(notificationStateProvider));
    }};
