#pragma once

#include "core/domain/ability_table.h"

// What the software catalogue let a user do.
enum class SoftwareAbility {
    manage,  // add, edit and delete catalogue entries
};

inline constexpr AbilityTable<SoftwareAbility, 1> softwareAbilities{{{
    {SoftwareAbility::manage, u"logiciels.gerer"},
}}};

inline QStringView permissionOf(SoftwareAbility ability) {
    return softwareAbilities.code(ability);
}
