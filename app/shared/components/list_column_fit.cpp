#include "shared/components/list_column_fit.h"

#include <QtGlobal>

namespace ListColumnFit {

namespace {

// Each column's least among those shown: the first and the last take their edge's.
QList<int> fitLeast(const QList<ListColumnNeed>& columns, const QList<bool>& shown) {
    const auto count = static_cast<int>(columns.size());
    QList<int> least(count, 0);
    int first = -1;
    int last = -1;
    for (int c = 0; c < count; ++c) {
        if (shown[c]) {
            first = first < 0 ? c : first;
            last = c;
            least[c] = columns[c].least;
        }
    }
    for (const int edge : {first, last}) {
        if (edge >= 0) {
            least[edge] = qMax(least[edge], columns[edge].edgeLeast);
        }
    }
    return least;
}

int fitSum(const QList<int>& values) {
    int sum = 0;
    for (const int v : values) {
        sum += v;
    }
    return sum;
}

}  // namespace

QList<int> widths(const QList<ListColumnNeed>& columns, int room) {
    const auto count = static_cast<int>(columns.size());
    QList<bool> shown(count, true);
    QList<int> least = fitLeast(columns, shown);
    while (fitSum(least) > room) {
        // The least important column still shown; of two alike, the one further right.
        int drop = -1;
        for (int c = 0; c < count; ++c) {
            if (shown[c] && columns[c].priority > 0 &&
                (drop < 0 || columns[c].priority >= columns[drop].priority)) {
                drop = c;
            }
        }
        if (drop < 0) {
            break;
        }
        shown[drop] = false;
        least = fitLeast(columns, shown);
    }

    // Each shown column a share of the width by its stretch, none under its least: columns that
    // would be are held at their least and the others share what is left.
    QList<bool> held(count, false);
    QList<int> out(count, 0);
    for (bool settled = false; !settled;) {
        settled = true;
        int fixed = 0;
        int stretch = 0;
        for (int c = 0; c < count; ++c) {
            if (!shown[c]) {
                continue;
            }
            if (held[c] || columns[c].stretch <= 0) {
                fixed += least[c];
            } else {
                stretch += columns[c].stretch;
            }
        }
        const int left = qMax(0, room - fixed);
        for (int c = 0; c < count; ++c) {
            if (!shown[c]) {
                out[c] = 0;
            } else if (held[c] || columns[c].stretch <= 0) {
                out[c] = least[c];
            } else {
                out[c] = stretch > 0 ? left * columns[c].stretch / stretch : 0;
                if (out[c] < least[c]) {
                    held[c] = true;
                    settled = false;
                }
            }
        }
    }
    // The pixels lost to rounding go to the last column that stretches.
    const int used = fitSum(out);
    for (int c = count - 1; c >= 0 && used < room; --c) {
        if (shown[c] && !held[c] && columns[c].stretch > 0) {
            out[c] += room - used;
            break;
        }
    }
    return out;
}

}  // namespace ListColumnFit
