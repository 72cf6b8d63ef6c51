#pragma once

#include "shared/navigation/module_registry.h"
#include "support/fake_server/fake_world.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// Every page the application declares, as a location to open against the seeded fake world: a
// page of a record names the seeded record with the most texts (the one that fills its page
// most). What the page walk and the screenshot programs go through.
struct SeededLocation {
    QString name;      // the route's
    QString path;      // "/tickets/:id"
    QString location;  // "/tickets/4"
};

namespace SeededLocations {

// The row with the most non-empty texts of a table; 0 for an empty table.
inline int richestRow(const FakeTable& table) {
    int best = 0;
    int bestTexts = -1;
    for (const QJsonObject& row : table.rows()) {
        int texts = 0;
        for (auto it = row.begin(); it != row.end(); ++it) {
            texts += it->isString() && !it->toString().isEmpty() ? 1 : 0;
        }
        const int id = row.value(QStringLiteral("id")).toInt();
        if (texts > bestTexts || (texts == bestTexts && id < best)) {
            best = id;
            bestTexts = texts;
        }
    }
    return best;
}

// The seeded table behind the records a path names by id.
inline std::optional<QString> tableOf(const QString& path) {
    static const std::pair<const char*, const char*> tables[] = {
        {"/equipements/", "equipements"},
        {"/maintenances/", "maintenances"},
        {"/tickets/", "tickets"},
        {"/interventions/", "interventions"},
        {"/utilisateurs/", "users"},
        {"/stock/articles/", "stock_articles"},
        {"/stock/magasins/", "stock_magasins"},
    };
    for (const auto& [prefix, table] : tables) {
        if (path.startsWith(QLatin1String(prefix))) {
            return QString::fromLatin1(table);
        }
    }
    return std::nullopt;
}

// The shell's and the full window's pages, in the registry's order. A page of a record without
// a seeded table is left out and named in `unseeded` (a screen still to come has no page).
inline QList<SeededLocation> of(const ModuleRegistry& registry, FakeWorld& world,
                                QStringList* unseeded = nullptr) {
    QList<SeededLocation> out;
    for (const ModuleRegistry::RouteEntry& route : registry.allRoutes()) {
        if (route.group == RouteGroup::signIn) {
            continue;
        }
        QString location = route.path;
        if (location.contains(QStringLiteral(":id"))) {
            const std::optional<QString> table = tableOf(location);
            const int id = table ? richestRow(world.table(*table)) : 0;
            if (id < 1) {
                if (unseeded && route.declaration && route.declaration->page) {
                    unseeded->append(route.path);
                }
                continue;
            }
            location.replace(QStringLiteral(":id"), QString::number(id));
        }
        out.append({route.name, route.path, location});
    }
    return out;
}

}  // namespace SeededLocations
