#include "app/app_routes.h"

#include "app/page_registry.h"
#include "app/placeholder_page.h"
#include "shared/components/deferred_page.h"

#include <QHash>

namespace {

struct Spec {
    QString pattern;
    QString name;
    QString screen;  // French name of the screen
    bool onDemand = false;
    TransitionType transition = TransitionType::slide;
    std::vector<Spec> children = {};
};

const QHash<QString, QString>& screenNames();

QCoro::Task<bool> loadedAtOnce() {
    co_return true;
}

PageFactory pageFor(const Spec& spec, const PageRegistry& pages) {
    PageFactory registered = pages.find(spec.name);
    const QString screen = spec.screen;
    PageFactory page =
        registered ? registered : PageFactory([screen](const PageRequest& request) -> QWidget* {
            return new PlaceholderPage(screen, request.location);
        });
    if (!spec.onDemand) {
        return page;
    }
    // Built late, behind a loader: the spinner shows until the page is ready.
    return [page](const PageRequest& request) -> QWidget* {
        return new DeferredPage(loadedAtOnce, [page, request] { return page(request); });
    };
}

Route toRoute(const Spec& spec, bool inShell, const PageRegistry& pages) {
    Route route{spec.pattern, spec.name, pageFor(spec, pages), inShell, spec.transition, {}};
    for (const Spec& child : spec.children) {
        route.children.push_back(toRoute(child, inShell, pages));
    }
    return route;
}

constexpr TransitionType fade = TransitionType::fade;
constexpr TransitionType slide = TransitionType::slide;

// A list path with its creation form, detail and edit form.
Spec crud(const QString& list, const QString& listName, const QString& listScreen,
          const QString& item, const QString& newScreen, const QString& detailScreen,
          const QString& editScreen, bool detailOnDemand = false) {
    const QString newName = item + QStringLiteral("-nouveau");
    const QString detailName = item + QStringLiteral("-detail");
    const QString editName = item + QStringLiteral("-modifier");
    return Spec{
        list,
        listName,
        listScreen,
        false,
        slide,
        {Spec{"nouveau", newName, newScreen}, Spec{":id",
                                                   detailName,
                                                   detailScreen,
                                                   detailOnDemand,
                                                   slide,
                                                   {Spec{"modifier", editName, editScreen}}}}};
}

const std::vector<Spec>& shellRoutes() {
    static const std::vector<Spec> routes = {
        Spec{"dashboard", "dashboard", "Tableau de bord", false, fade},
        Spec{"profile",
             "profile",
             "Profil",
             false,
             fade,
             {Spec{"modifier", "profile-modifier", "Modifier le profil", true}}},
        Spec{"password", "password", "Changer le mot de passe", false, fade},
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
        Spec{"rapports",
             "rapports",
             "Rapports",
             false,
             slide,
             {Spec{"generer", "rapport-generer", "Générer un rapport"}}},
        Spec{"documents",
             "documents",
             "Documents",
             false,
             slide,
             {Spec{"logiciels", "logiciels", "Logiciels"},
              Spec{"upload", "document-upload", "Importer un document", true}}},
        crud("forum", "forum", "Forum", "forum", "Nouveau sujet", "Détail du sujet",
             "Modifier le sujet"),
        crud("tutoriels", "tutoriels", "Tutoriels", "tutoriel", "Nouveau tutoriel",
             "Détail du tutoriel", "Modifier le tutoriel", true),
        Spec{"utilisateurs",
             "utilisateurs",
             "Utilisateurs",
             false,
             slide,
             {Spec{"nouveau", "utilisateur-nouveau", "Nouvel utilisateur", true},
              Spec{":id",
                   "utilisateur-detail",
                   "Détail de l'utilisateur",
                   false,
                   slide,
                   {Spec{"modifier", "utilisateur-modifier", "Modifier l'utilisateur", true}}}}},
        Spec{"archives", "archives", "Archives"},
        Spec{"carte", "carte", "Carte", true},
        Spec{"calendrier", "calendrier", "Calendrier"},
        Spec{"stock",
             "stock",
             "Magasins",
             false,
             slide,
             {Spec{"articles", "stock-articles", "Articles"}}},
        Spec{"export", "export", "Export des données"},
        Spec{"messagerie", "messagerie", "Messagerie"},
        Spec{"notifications", "notifications", "Notifications"},
        Spec{"parametres", "parametres", "Paramètres"},
    };
    return routes;
}

const std::vector<Spec>& signInRoutes() {
    static const std::vector<Spec> routes = {
        Spec{"login", "login", "Connexion", false, fade},
        Spec{"mfa", "mfa", "Vérification en deux étapes", false, fade},
    };
    return routes;
}

const std::vector<Spec>& fullWindowRoutes() {
    static const std::vector<Spec> routes = {
        Spec{"parametres/offline", "parametres-offline", "Mode hors ligne"},
        Spec{"parametres/services", "parametres-services", "Services"},
        Spec{"parametres/fournisseurs", "parametres-fournisseurs", "Fournisseurs"},
        Spec{"parametres/structures", "parametres-structures", "Structures"},
        Spec{"documents/logiciels/nouveau", "logiciel-nouveau", "Nouveau logiciel"},
    };
    return routes;
}

void collectNames(const std::vector<Spec>& specs, QHash<QString, QString>& out) {
    for (const Spec& spec : specs) {
        out.insert(spec.name, spec.screen);
        collectNames(spec.children, out);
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
    for (const Spec& spec : signInRoutes()) {
        table.add(toRoute(spec, false, pages));
    }
    for (const Spec& spec : shellRoutes()) {
        table.add(toRoute(spec, true, pages));
    }
    for (const Spec& spec : fullWindowRoutes()) {
        table.add(toRoute(spec, false, pages));
    }
    return table;
}
