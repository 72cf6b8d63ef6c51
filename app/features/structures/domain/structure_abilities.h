#pragma once

#include "core/domain/ability_table.h"

// What the structures referential let a user do.
enum class StructureAbility {
    read,    // see the structures
    create,  // create a structure and import
    edit,    // edit a structure
    remove,  // archive a structure
};

inline constexpr AbilityTable<StructureAbility, 4> structureAbilities{{{
    {StructureAbility::read, u"structures.lire"},
    {StructureAbility::create, u"structures.creer"},
    {StructureAbility::edit, u"structures.modifier"},
    {StructureAbility::remove, u"structures.supprimer"},
}}};

inline QStringView permissionOf(StructureAbility ability) {
    return structureAbilities.code(ability);
}
