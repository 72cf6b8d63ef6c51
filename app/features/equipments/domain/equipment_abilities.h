#pragma once

#include "core/domain/ability_table.h"

// What the equipment inventory let a user do.
enum class EquipmentAbility {
    read,        // see the inventory
    create,      // add equipment
    edit,        // edit equipment
    remove,      // delete equipment
    import,      // import a file of equipment
    exportList,  // export the list
};

inline constexpr AbilityTable<EquipmentAbility, 6> equipmentAbilities{{{
    {EquipmentAbility::read, u"equipements.lire"},
    {EquipmentAbility::create, u"equipements.creer"},
    {EquipmentAbility::edit, u"equipements.modifier"},
    {EquipmentAbility::remove, u"equipements.supprimer"},
    {EquipmentAbility::import, u"equipements.importer"},
    {EquipmentAbility::exportList, u"equipements.exporter"},
}}};

inline QStringView permissionOf(EquipmentAbility ability) {
    return equipmentAbilities.code(ability);
}
