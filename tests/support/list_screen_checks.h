#pragma once

#include "shared/components/list_cell_delegate.h"
#include "shared/components/list_content.h"
#include "shared/components/list_model_base.h"
#include "shared/components/list_screen_base.h"
#include "shared/components/list_table_view.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

// A list screen's table at a window width: the titles of the columns it shows, and every value
// of a column never cut shown whole.
inline void expectTableAt(ListScreenBase* screen, int width, const QStringList& titles) {
    SCOPED_TRACE(width);
    screen->resize(width, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->shownColumnTitles(), titles);
    const ListModelBase* model = screen->content()->model();
    const ListTableView* table = screen->content()->table();
    for (int column = 0; column < model->columns().size(); ++column) {
        const ListColumnInfo& info = model->columns()[column];
        if (!info.whole || !table->isColumnShown(column)) {
            continue;
        }
        for (int row = 0; row < model->size(); ++row) {
            EXPECT_GE(table->columnWidth(column) - ListCellDelegate::kCellGap,
                      ListCellDelegate::naturalWidth(info, model->cell(row, column)))
                << info.title.toStdString() << ", row " << row;
        }
    }
}

// The tooltips of the actions a row shows in the table's last column, in order.
inline QStringList rowActionTips(const ListScreenBase* screen, int row) {
    const ListModelBase* model = screen->content()->model();
    const int column = static_cast<int>(model->columns().size()) - 1;
    QStringList tips;
    if (column < 0) {
        return tips;
    }
    const QList<ListAction>& actions = model->columns()[column].actions;
    const quint32 shown = model->cell(row, column).actions;
    for (int i = 0; i < actions.size(); ++i) {
        if (shown & (1u << i)) {
            tips.append(actions[i].tooltip);
        }
    }
    return tips;
}
