#pragma once

#include "core/domain/ability_table.h"

// What the stock (stores, articles and movements share the movement rights) let a user do.
enum class StockAbility {
    read,    // see and export the stock
    create,  // create stores and articles, record movements, import
    edit,    // edit stores, articles and movements
    remove,  // delete stores, articles and movements
};

inline constexpr AbilityTable<StockAbility, 4> stockAbilities{{{
    {StockAbility::read, u"mouvements.lire"},
    {StockAbility::create, u"mouvements.creer"},
    {StockAbility::edit, u"mouvements.modifier"},
    {StockAbility::remove, u"mouvements.supprimer"},
}}};

inline QStringView permissionOf(StockAbility ability) {
    return stockAbilities.code(ability);
}
