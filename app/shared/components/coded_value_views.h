#pragma once

#include "core/domain/coded_values.h"
#include "core/theme/tone_colours.h"
#include "shared/components/filter_choice.h"
#include "shared/components/list_cell.h"
#include "shared/components/list_cell_delegate.h"
#include "shared/components/table_column.h"

#include <QComboBox>
#include <QIcon>
#include <QList>

#include <functional>
#include <type_traits>

// What a coded field looks like on screen, from its one table: the options of a list's filter
// and of a form's drop-down (label shown, wire text as the value), and the chip or badge of a
// value (its label in its tone's colour).
template <typename Enum, std::size_t N>
QList<FilterChoice::Option> codedOptions(const CodedValues<Enum, N>& values) {
    QList<FilterChoice::Option> options;
    options.reserve(static_cast<qsizetype>(N));
    for (const CodedValue<Enum>& row : values) {
        options.append({values.label(row.value), row.wire.toString()});
    }
    return options;
}

// The same with the filter's own value for each coded value (a flag for a status of two values).
template <typename Enum, std::size_t N, typename ValueOf>
QList<FilterChoice::Option> codedOptions(const CodedValues<Enum, N>& values, ValueOf valueOf) {
    QList<FilterChoice::Option> options;
    options.reserve(static_cast<qsizetype>(N));
    for (const CodedValue<Enum>& row : values) {
        options.append({values.label(row.value), QVariant::fromValue(valueOf(row.value))});
    }
    return options;
}

template <typename Enum, std::size_t N>
void addCodedItems(QComboBox& box, const CodedValues<Enum, N>& values) {
    for (const CodedValue<Enum>& row : values) {
        box.addItem(values.label(row.value), row.wire.toString());
    }
}

template <typename Enum, std::size_t N>
ListChip codedChip(const CodedValues<Enum, N>& values, Enum value, QIcon icon = {}) {
    return ListChip{values.label(value), ToneColours::of(values.tone(value)), std::move(icon)};
}

// Every value of a coded table as `chipOf` shows it (none: codedChip), in the table's order.
template <typename Enum, std::size_t N>
QList<ListChip> codedChips(const CodedValues<Enum, N>& values,
                           std::type_identity_t<std::function<ListChip(Enum)>> chipOf = {}) {
    QList<ListChip> chips;
    chips.reserve(static_cast<qsizetype>(N));
    for (const CodedValue<Enum>& row : values) {
        chips.append(chipOf ? chipOf(row.value) : codedChip(values, row.value));
    }
    return chips;
}

// A table column of one coded value's chips (none: codedChip; a feature's badges otherwise), as
// wide as the widest chip of the table: it never changes width from one page to the next, and
// the text columns take what is left. `priority` as in ListColumnWidth.
template <typename Item, typename Enum, std::size_t N>
TableColumn<Item> codedColumn(QString title, const CodedValues<Enum, N>& values,
                              std::type_identity_t<std::function<Enum(const Item&)>> valueOf,
                              std::type_identity_t<std::function<ListChip(Enum)>> chipOf = {},
                              int priority = 0) {
    const int width = ListCellDelegate::chipColumnWidth(codedChips(values, chipOf));
    return TableColumn<Item>::chip(
        std::move(title), {0, width, priority},
        [&values, valueOf = std::move(valueOf), chipOf = std::move(chipOf)](const Item& item) {
            const Enum value = valueOf(item);
            return chipOf ? chipOf(value) : codedChip(values, value);
        });
}
