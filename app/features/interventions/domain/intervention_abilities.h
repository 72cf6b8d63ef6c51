#pragma once

#include "core/domain/ability_table.h"

// What the interventions let a user do.
enum class InterventionAbility {
    create,  // plan or register an intervention
    edit,    // edit, start and complete one
    remove,  // delete one
};

inline constexpr AbilityTable<InterventionAbility, 3> interventionAbilities{{{
    {InterventionAbility::create, u"interventions.creer"},
    {InterventionAbility::edit, u"interventions.modifier"},
    {InterventionAbility::remove, u"interventions.supprimer"},
}}};

inline QStringView permissionOf(InterventionAbility ability) {
    return interventionAbilities.code(ability);
}
