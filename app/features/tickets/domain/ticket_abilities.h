#pragma once

#include "core/domain/ability_table.h"

// What the help-desk tickets let a user do.
enum class TicketAbility {
    create,   // open a ticket
    edit,     // edit a ticket
    remove,   // archive a ticket
    assign,   // assign a technician
    resolve,  // resolve a ticket
};

inline constexpr AbilityTable<TicketAbility, 5> ticketAbilities{{{
    {TicketAbility::create, u"tickets.creer"},
    {TicketAbility::edit, u"tickets.modifier"},
    {TicketAbility::remove, u"tickets.supprimer"},
    {TicketAbility::assign, u"tickets.assigner"},
    {TicketAbility::resolve, u"tickets.resoudre"},
}}};

inline QStringView permissionOf(TicketAbility ability) {
    return ticketAbilities.code(ability);
}
