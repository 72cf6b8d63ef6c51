#pragma once

#include <QList>

// The page numbers a pagination bar shows between its first and last chips: every page when there
// are at most 7, otherwise 5 consecutive pages starting two before the current one, kept inside
// 1 … total.
QList<int> paginationWindow(int currentPage, int totalPages);
