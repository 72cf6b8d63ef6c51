#pragma once

class ModuleRegistry;

// Notifications: the list of the user's notifications and its navigation entries.
void declareNotificationsModule(ModuleRegistry& registry);
