/*
 * Builds the ticket addresses as text, such as /tickets/7/modifier for edit(7); they must match
 * the nested route patterns in tickets_module.cpp.
 */
#pragma once

#include <QString>

// The locations of the help-desk tickets.
struct TicketPaths {
    static QString list() { return QStringLiteral("/tickets"); }
    static QString create() { return QStringLiteral("/tickets/nouveau"); }
    static QString detail(int id) { return list() + QLatin1Char('/') + QString::number(id); }
    static QString edit(int id) { return detail(id) + QStringLiteral("/modifier"); }
};
