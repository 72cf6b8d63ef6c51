#pragma once

#include "core/domain/ability_table.h"

// What the supplier directory (granted with the equipment rights) let a user do.
enum class SupplierAbility {
    read,    // see the directory
    create,  // add a supplier
    edit,    // edit a supplier
    remove,  // delete a supplier
};

inline constexpr AbilityTable<SupplierAbility, 4> supplierAbilities{{{
    {SupplierAbility::read, u"equipements.lire"},
    {SupplierAbility::create, u"equipements.creer"},
    {SupplierAbility::edit, u"equipements.modifier"},
    {SupplierAbility::remove, u"equipements.supprimer"},
}}};

inline QStringView permissionOf(SupplierAbility ability) {
    return supplierAbilities.code(ability);
}
