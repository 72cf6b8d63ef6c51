/*
 * Measures each non-empty chip with the painter's own width function and compares it with the
 * current header width of its column, so the answer follows the table's present layout. Columns of
 * another kind and empty cells are skipped.
 */
#pragma once

#include "shared/components/list_cell_delegate.h"
#include "shared/components/list_header.h"
#include "shared/components/list_model_base.h"
#include "shared/components/list_painter.h"
#include "shared/components/list_table_view.h"

#include <QStringList>

// The chips of a table's rows that their column cuts (narrower than the chip), as "title: text".
inline QStringList cutChipsOf(ListTableView* table) {
    QStringList out;
    const ListModelBase* model = table->listModel();
    const auto& columns = model->columns();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        if (columns[column].kind != ListCellKind::chip) {
            continue;
        }
        // The gap is taken off first because that part of the section isn't available to the chip.
        // A chip exactly as wide as the room still fits.
        const int room = table->header()->sectionSize(column) - ListCellDelegate::kCellGap;
        for (int row = 0; row < model->size(); ++row) {
            const ListCell cell = model->cell(row, column);
            if (!cell.text.isEmpty() &&
                ListPainter::chipWidth({cell.text, cell.colour, cell.icon}) > room) {
                out << columns[column].title + QStringLiteral(": ") + cell.text;
            }
        }
    }
    return out;
}
