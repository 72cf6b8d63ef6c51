/*
 * Works out which page numbers a pagination bar lists, without drawing anything.
 */
#include "shared/components/pagination_window.h"

#include <algorithm>

QList<int> paginationWindow(int currentPage, int totalPages) {
    QList<int> pages;
    if (totalPages <= 7) {
        for (int page = 1; page <= totalPages; ++page) {
            pages << page;
        }
        return pages;
    }
    // Page 9 of 10: 7 is clamped to 6, giving 6 to 10.
    const int first = std::clamp(currentPage - 2, 1, totalPages - 4);
    for (int page = first; page < first + 5; ++page) {
        pages << page;
    }
    return pages;
}
