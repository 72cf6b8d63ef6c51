#include "app/app_routes.h"

#include "app/page_registry.h"
#include "app/placeholder_page.h"
#include "shared/components/deferred_page.h"

#include <QHash>

namespace {

struct RouteRow {
    QString pattern;
    QString name;
    QString screen;  // French name of the screen
    bool onDemand = false;
    TransitionType transition = TransitionType::slide;
    std::vector<RouteRow> children = {};
};

const QHash<QString, QString>& screenNames();

QCoro::Task<bool> loadedAtOnce() {
    co_return true;
}

PageFactory pageFor(const RouteRow& row, const PageRegistry& pages) {
    PageFactory registered = pages.find(row.name);
    const QString screen = row.screen;
    PageFactory page =
        registered ? registered : PageFactory([screen](const PageRequest& request) -> QWidget* {
            return new PlaceholderPage(screen, request.location);
        });
    if (!row.onDemand) {
        return page;
    }
    // Built late, behind a loader: the spinner shows until the page is ready.
    return [page](const PageRequest& request) -> QWidget* {
        return new DeferredPage(loadedAtOnce, [page, request] { return page(request); });
    };
}

Route toRoute(const RouteRow& row, bool inShell, const PageRegistry& pages) {
    Route route{row.pattern, row.name, pageFor(row, pages), inShell, row.transition, {}};
    for (const RouteRow& child : row.children) {
        route.children.push_back(toRoute(child, inShell, pages));
    }
    return route;
}

constexpr TransitionType fade = TransitionType::fade;
constexpr TransitionType slide = TransitionType::slide;

// A list path with its creation form, detail and edit form.
RouteRow crud(const QString& list, const QString& listName, const QString& listScreen,
              const QString& item, const QString& newScreen, const QString& detailScreen,
              const QString& editScreen, bool detailOnDemand = false) {
    const QString newName = item + QStringLiteral("-nouveau");
    const QString detailName = item + QStringLiteral("-detail");
    const QString editName = item + QStringLiteral("-modifier");
    return RouteRow{list,
                    listName,
                    listScreen,
                    false,
                    slide,
                    {RouteRow{"nouveau", newName, newScreen},
                     RouteRow{":id",
                              detailName,
                              detailScreen,
                              detailOnDemand,
                              slide,
                              {RouteRow{"modifier", editName, editScreen}}}}};
}

const std::vector<RouteRow>& shellRoutes() {
    static const std::vector<RouteRow> routes = {
        RouteRow{"dashboard", "dashboard", "Tableau de bord", false, fade},
        RouteRow{"profile",
                 "profile",
                 "Profil",
                 false,
                 fade,
                 {RouteRow{"modifier", "profile-modifier", "Modifier le profil", true}}},
        RouteRow{"password", "password", "Changer le mot de passe", false, fade},
        crud("equipements", "equipements", "Équipements", "equipement", "Nouvel équipement",
             "Détail de l'équipement", "Modifier l'équipement"),
        crud("maintenances", "maintenances", "Maintenances", "maintenance", "Nouvelle maintenance",
             "Détail de la maintenance", "Modifier la maintenance"),
        crud("tickets", "tickets", "Tickets", "ticket", "Nouveau ticket", "Détail du ticket",
             "Modifier le ticket"),
        crud("interventions", "interventions", "Interventions", "intervention",
             "Nouvelle intervention", "Détail de l'intervention", "Modifier l'intervention"),
        crud("formations", "formations", "Formations", "formation", "Nouvelle formation",
             "Détail de la formation", "Modifier la formation"),
        RouteRow{"rapports",
                 "rapports",
                 "Rapports",
                 false,
                 slide,
                 {RouteRow{"generer", "rapport-generer", "Générer un rapport"}}},
        RouteRow{"documents",
                 "documents",
                 "Documents",
                 false,
                 slide,
                 {RouteRow{"logiciels", "logiciels", "Logiciels"},
                  RouteRow{"upload", "document-upload", "Importer un document", true}}},
        crud("forum", "forum", "Forum", "forum", "Nouveau sujet", "Détail du sujet",
             "Modifier le sujet"),
        crud("tutoriels", "tutoriels", "Tutoriels", "tutoriel", "Nouveau tutoriel",
             "Détail du tutoriel", "Modifier le tutoriel", true),
        RouteRow{"utilisateurs",
                 "utilisateurs",
                 "Utilisateurs",
                 false,
                 slide,
                 {RouteRow{"nouveau", "utilisateur-nouveau", "Nouvel utilisateur", true},
                  RouteRow{":id",
                           "utilisateur-detail",
                           "Détail de l'utilisateur",
                           false,
                           slide,
                           {RouteRow{"modifier", "utilisateur-modifier", "Modifier l'utilisateur",
                                     true}}}}},
        RouteRow{"archives", "archives", "Archives"},
        RouteRow{"carte", "carte", "Carte", true},
        RouteRow{"calendrier", "calendrier", "Calendrier"},
        RouteRow{"stock",
                 "stock",
                 "Magasins",
                 false,
                 slide,
                 {RouteRow{"articles", "stock-articles", "Articles"}}},
        RouteRow{"export", "export", "Export des données"},
        RouteRow{"messagerie", "messagerie", "Messagerie"},
        RouteRow{"notifications", "notifications", "Notifications"},
        RouteRow{"parametres", "parametres", "Paramètres"},
    };
    return routes;
}

const std::vector<RouteRow>& signInRoutes() {
    static const std::vector<RouteRow> routes = {
        RouteRow{"login", "login", "Connexion", false, fade},
        RouteRow{"mfa", "mfa", "Vérification en deux étapes", false, fade},
    };
    return routes;
}

const std::vector<RouteRow>& fullWindowRoutes() {
    static const std::vector<RouteRow> routes = {
        RouteRow{"parametres/offline", "parametres-offline", "Mode hors ligne"},
        RouteRow{"parametres/services", "parametres-services", "Services"},
        RouteRow{"parametres/fournisseurs", "parametres-fournisseurs", "Fournisseurs"},
        RouteRow{"parametres/structures", "parametres-structures", "Structures"},
        RouteRow{"documents/logiciels/nouveau", "logiciel-nouveau", "Nouveau logiciel"},
    };
    return routes;
}

void collectNames(const std::vector<RouteRow>& rows, QHash<QString, QString>& out) {
    for (const RouteRow& row : rows) {
        out.insert(row.name, row.screen);
        collectNames(row.children, out);
    }
}

const QHash<QString, QString>& screenNames() {
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> out;
        collectNames(signInRoutes(), out);
        collectNames(shellRoutes(), out);
        collectNames(fullWindowRoutes(), out);
        return out;
    }();
    return names;
}

}  // namespace

QString screenNameOf(const QString& routeName) {
    return screenNames().value(routeName);
}

RouteTable buildAppRoutes(const PageRegistry& pages) {
    RouteTable table;
    // Tried in this order: the sign-in pages, the shell group, then the full-window pages.
    for (const RouteRow& row : signInRoutes()) {
        table.add(toRoute(row, false, pages));
    }
    for (const RouteRow& row : shellRoutes()) {
        table.add(toRoute(row, true, pages));
    }
    for (const RouteRow& row : fullWindowRoutes()) {
        table.add(toRoute(row, false, pages));
    }
    return table;
}
