#pragma once

#include <QList>

// One page of a list answer: the page's items, how many there are in all, and which page this is
// (from 1). Every list feature answers its pages in this shape.
template <typename T>
struct Paginated {
    QList<T> items;
    int total = 0;
    int page = 1;
    int perPage = 0;  // as the server paged it; 0 when it did not say

    bool operator==(const Paginated&) const = default;
};
