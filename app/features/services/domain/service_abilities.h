#pragma once

#include "core/domain/ability_table.h"

// What the services referential lets a user do.
enum class ServiceAbility {
    manage,  // create, edit, delete, import and export the services
};

inline constexpr AbilityTable<ServiceAbility, 1> serviceAbilities{{{
    {ServiceAbility::manage, u"services.gerer"},
}}};

inline QStringView permissionOf(ServiceAbility ability) {
    return serviceAbilities.code(ability);
}
