#pragma once

#include "shared/components/table_column.h"

#include <QString>

#include <optional>

// Columns several lists describe alike.
namespace ListColumns {

// A person in charge and how to reach them, on two lines ("Agent QELT"): the contact only under a
// name (alone, it would say nothing of whom it reaches).
template <typename Item>
TableColumn<Item> person(QString title, ListColumnWidth width, std::optional<QString> Item::*name,
                         std::optional<QString> Item::*contact) {
    return TableColumn<Item>::twoLine(std::move(title), width, [name, contact](const Item& item) {
        const std::optional<QString>& who = item.*name;
        return ListTwoLine{who.value_or(QString()),
                           who ? (item.*contact).value_or(QString()) : QString(), std::nullopt};
    });
}

}  // namespace ListColumns
