#pragma once

#include <QList>

// What one column of a list's table needs from the width: the least it takes (its minimum, or
// the width of its widest value when that value is never cut), its share of what is left, and
// when it gives way to the others.
struct ListColumnNeed {
    int least = 72;
    // The least when the column is the first or the last shown (the row's margin is wider than
    // the gap between cells); 0: the same.
    int edgeLeast = 0;
    int stretch = 1;
    // 0: always shown. Otherwise, when the table cannot give every column its least, the columns
    // go from the highest priority number down (1 goes last), before any column is cut.
    int priority = 0;
};

// How a table shares its width among its columns.
namespace ListColumnFit {

// The width of each column, 0 for a column that gives way. The columns with a priority go, the
// least important first, until the others fit at their least; what is left is shared by stretch,
// no column under its least. When even the columns always shown do not fit, each keeps its least
// and the table scrolls sideways: a value that is never cut stays whole.
QList<int> widths(const QList<ListColumnNeed>& columns, int room);

}  // namespace ListColumnFit
