#pragma once

#include "core/domain/ability_table.h"

// What the maintenance jobs let a user do.
enum class MaintenanceAbility {
    create,  // register a job
    edit,    // edit a job and change its status
    remove,  // delete a job
};

inline constexpr AbilityTable<MaintenanceAbility, 3> maintenanceAbilities{{{
    {MaintenanceAbility::create, u"maintenances.creer"},
    {MaintenanceAbility::edit, u"maintenances.modifier"},
    {MaintenanceAbility::remove, u"maintenances.supprimer"},
}}};

inline QStringView permissionOf(MaintenanceAbility ability) {
    return maintenanceAbilities.code(ability);
}
