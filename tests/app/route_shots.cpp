// Every route of the application's route table against the seeded fake server, for people to
// look at; not a test.
//
//   korvane_shots DIR [/prefix …]   writes the routes (those under the prefixes given, or all; a
//                                   route with an id opens the seeded record that fills its page
//                                   most), in light and dark, at 1280 × 720 and 800 × 720:
//
//     DIR/<route>[-<state>]-<theme>-<width>[-partN].png
//
// A page taller than the window is written in parts, scrolled down to its end. <state> is a
// dialog, sheet or menu the route opens, or a form filled in (the table below names how each is
// reached). The sign-in pages come first; then, signed in as the national administrator, every
// route and the shell itself (its drawer, its folded sidebar, the sign-out question, under
// "/shell"). Prints each file written and each route or state it could not open; exits 1 if
// there was any.
#include "app/app_providers.h"
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_providers.h"
#include "core/utils/reduced_motion.h"
#include "features/auth/auth_providers.h"
#include "features/auth/presentation/login_form.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/widgets/busy_button.h"
#include "features/auth/presentation/widgets/password_field.h"
#include "features/dashboard/presentation/dashboard_page.h"
#include "features/maintenances/presentation/maintenance_list_page.h"
#include "features/map/presentation/carte_page.h"
#include "features/structures/presentation/structure_list_page.h"
#include "features/tickets/presentation/ticket_form_page.h"
#include "main/startup.h"
#include "shared/components/deferred_page.h"
#include "shared/components/entrance_effect.h"
#include "shared/components/image_picker_provider.h"
#include "shared/components/import_menu_button.h"
#include "shared/components/map/map_providers.h"
#include "shared/components/modal_overlay.h"
#include "shared/shell/app_shell.h"
#include "shared/shell/navigation_drawer.h"
#include "shared/shell/sidebar.h"
#include "support/queued_file_picker.h"
#include "support/request_watch.h"
#include "support/seeded_locations.h"
#include "support/signed_in_app.h"
#include "support/test_certificates.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The file every import of this run reads, as if the person had picked it.
const std::shared_ptr<QueuedFilePicker>& pickedFiles() {
    static const auto picker = std::make_shared<QueuedFilePicker>();
    return picker;
}

// The built page behind an on-demand page's loader.
QWidget* contentOf(QWidget* page) {
    auto* deferred = qobject_cast<DeferredPage*>(page);
    return deferred ? deferred->content() : page;
}

template <typename Page>
Page* pageAs(QWidget* page) {
    QWidget* content = contentOf(page);
    auto* found = qobject_cast<Page*>(content);
    return found || !content ? found : content->findChild<Page*>();
}

// A visible, enabled button of that name in `scope`.
QAbstractButton* buttonNamed(QWidget* scope, const QString& name) {
    for (QAbstractButton* button : scope->findChildren<QAbstractButton*>(name)) {
        if (button->isVisible() && button->isEnabled()) {
            return button;
        }
    }
    return nullptr;
}

// What a state of a route is reached by: false when the page offers no way to it.
using Opener = std::function<bool(QWidget* page, KorvaneApp& app)>;

// The first of these buttons the page (or else the window) shows, clicked.
Opener click(std::vector<const char*> names) {
    return [names](QWidget* page, KorvaneApp& app) {
        for (const char* name : names) {
            QAbstractButton* button = buttonNamed(page, QLatin1String(name));
            button = button ? button : buttonNamed(&app, QLatin1String(name));
            if (button) {
                button->click();
                return true;
            }
        }
        return false;
    };
}

// The combo box of that name set to the entry of that value, as a user picks it.
Opener pick(const char* name, const char* value) {
    return [name, value](QWidget* page, KorvaneApp&) {
        auto* box = page->findChild<QComboBox*>(QLatin1String(name));
        const int index = box ? box->findData(QString::fromLatin1(value)) : -1;
        if (index < 0 || !box->isVisible() || !box->isEnabled()) {
            return false;
        }
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
        return true;
    };
}

// A state of a route: a dialog, a sheet or a menu it opens (`layer`), or the page changed in
// place (a form filled in).
struct RouteState {
    const char* route;  // the route's pattern, as declared ("/tickets/:id"), or "/shell"
    const char* name;   // in the file name
    Opener open;
    bool layer = true;
    int width = 0;  // 0: at both widths
    // "field=value": the route opens the first seeded record that holds it (a state only some
    // records offer) instead of the page's own.
    const char* where = nullptr;
};

// What a widget of that kind on the page shown (or else in the window) offers, used.
template <typename Widget>
Opener on(std::function<bool(Widget&)> use) {
    return [use](QWidget* page, KorvaneApp& app) {
        Widget* found = pageAs<Widget>(page);
        found = found ? found : app.findChild<Widget*>();
        return found && found->isVisible() && use(*found);
    };
}

// The map's sheet of the first point shown that `wanted` accepts.
Opener mapSheet(std::function<bool(const CartePoint&)> wanted) {
    return on<CartePage>([wanted](CartePage& map) {
        for (qsizetype i = 0; i < map.shownPoints().size(); ++i) {
            if (wanted(map.shownPoints()[i])) {
                map.clickMarker(int(i));  // chosen
                map.clickMarker(int(i));  // its sheet
                return true;
            }
        }
        return false;
    });
}

// Each state a route opens, and how a person reaches it.
const std::vector<RouteState>& routeStates() {
    static const std::vector<RouteState> states = {
        {"/dashboard", "region", on<DashboardPage>([](DashboardPage& page) {
             page.openRegion(2, QStringLiteral("Bouaké"));
             return true;
         })},
        {"/carte", "point", mapSheet([](const CartePoint& p) { return p.type == u"equipement"; })},
        {"/carte", "region",
         mapSheet([](const CartePoint& p) { return p.isDren() && p.regionId == 2; })},
        {"/carte", "structure", mapSheet([](const CartePoint& p) {
             return p.type == u"structure" && !p.isDren() && p.agentQeltNom.has_value();
         })},
        {"/equipements", "import", on<ImportMenuButton>([](ImportMenuButton& button) {
             button.entriesMenu()->popup(button.mapToGlobal(QPoint(0, button.height() + 4)));
             return true;
         })},
        {"/equipements", "import-report", on<ImportMenuButton>([](ImportMenuButton& button) {
             // Lines without a model: each refused, so that nothing is created.
             pickedFiles()->next = QueuedFilePicker::file(
                 QStringLiteral("parc.csv"),
                 "numero_serie;marque;modele\nSN900001;HP;\nSN900002;Dell;\n");
             button.importAction()->trigger();
             return true;
         })},
        {"/equipements/:id", "delete", click({"deleteEquipment"})},
        {"/tickets/nouveau", "analysed", on<TicketFormPage>([](TicketFormPage& form) {
             form.descriptionEdit()->setPlainText(
                 QStringLiteral("L'imprimante du secrétariat ne répond plus et le réseau coupe "
                                "souvent depuis ce matin, c'est urgent."));
             return true;
         }),
         false},
        {"/tickets/:id", "assign", click({"assignFromActions", "assignFromCard"}), true, 0,
         "statut=ouvert"},
        {"/tickets/:id", "resolve", click({"resolveTicket"}), true, 0, "statut=en_cours"},
        {"/tickets/:id", "delete", click({"deleteTicket"})},
        {"/interventions/:id", "start", click({"start"}), true, 0, "statut=planifiee"},
        {"/interventions/:id", "complete", click({"complete"}), true, 0, "statut=en_cours"},
        {"/interventions/:id", "delete", click({"delete"})},
        {"/maintenances", "selection", on<MaintenanceListPage>([](MaintenanceListPage& page) {
             const auto& items = page.model()->items();
             for (std::size_t i = 0; i < 3 && i < items.size(); ++i) {
                 page.selection().select(items[i].id.value_or(0));
             }
             return !items.empty();
         }),
         false},
        {"/maintenances/:id", "status", pick("statusSelector", "repare"), true, 0,
         "statut=en_reparation"},
        {"/maintenances/:id", "delete", click({"deleteMaintenance"})},
        {"/utilisateurs/:id", "delete", click({"deleteUser"})},
        {"/parametres", "signout", click({"signOutButton"})},
        {"/parametres/services", "form", click({"createServiceButton"})},
        {"/parametres/fournisseurs", "form", click({"addFournisseurButton"})},
        {"/parametres/structures", "form", click({"addStructureButton"})},
        {"/parametres/structures", "sheet", on<StructureListPage>([](StructureListPage& list) {
             if (list.model()->items().empty()) {
                 return false;
             }
             list.showDetail(list.model()->items().front());
             return true;
         })},
        {"/shell", "drawer", on<AppShell>([](AppShell& shell) {
             shell.drawer()->open();
             return true;
         }),
         true, 800},
        {"/shell", "folded", on<AppShell>([](AppShell& shell) {
             if (!shell.sidebar()) {
                 return false;
             }
             shell.sidebar()->toggleCollapse();
             return true;
         }),
         false, 1280},
        {"/shell", "signout", click({"sidebarLogout"}), true, 1280},
    };
    return states;
}

// "/tickets/:id/modifier" → "tickets-id-modifier".
QString routeFileName(const QString& path) {
    QString name = path;
    name.remove(u':');
    name.replace(u'/', u'-');
    while (name.startsWith(u'-')) {
        name.remove(0, 1);
    }
    return name.isEmpty() ? QStringLiteral("root") : name;
}

bool wanted(const QString& path, const QStringList& prefixes) {
    if (prefixes.isEmpty()) {
        return true;
    }
    for (const QString& prefix : prefixes) {
        if (path.startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

// Whether a layer over the page is still there for a person to see.
bool isShown(QWidget* layer) {
    if (auto* drawer = qobject_cast<NavigationDrawer*>(layer)) {
        return drawer->isOpen();
    }
    if (auto* overlay = qobject_cast<ModalOverlay*>(layer)) {
        return overlay->isVisible() && !overlay->isDismissed();
    }
    return layer->isVisible();
}

// The windows and in-window layers over the page: dialogs, message boxes, menus, overlays.
QList<QWidget*> layersOver(KorvaneApp& app) {
    QList<QWidget*> layers;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &app && top->isVisible() &&
            (qobject_cast<QDialog*>(top) || qobject_cast<QMenu*>(top))) {
            layers.append(top);
        }
    }
    for (ModalOverlay* overlay : app.findChildren<ModalOverlay*>()) {
        if (isShown(overlay)) {
            layers.append(overlay);
        }
    }
    if (auto* shell = app.findChild<AppShell*>(); shell && isShown(shell->drawer())) {
        layers.append(shell->drawer());
    }
    return layers;
}

// The window as a person sees it: its own picture with its dialogs and menus drawn where they
// stand over it.
QPixmap windowPicture(KorvaneApp& app) {
    QPixmap picture = app.grab();
    QPainter painter(&picture);
    for (QWidget* layer : layersOver(app)) {
        if (layer->isWindow()) {
            painter.drawPixmap(app.mapFromGlobal(layer->mapToGlobal(QPoint(0, 0))), layer->grab());
        }
    }
    return picture;
}

// The scope's own scrolling body: the tallest visible scroll area that has more to show.
QScrollArea* scrollerOf(QWidget* scope) {
    QScrollArea* best = nullptr;
    for (QScrollArea* area : scope->findChildren<QScrollArea*>()) {
        if (!area->isVisible() || area->verticalScrollBar()->maximum() == 0) {
            continue;
        }
        if (!best || area->height() > best->height()) {
            best = area;
        }
    }
    return best;
}

// An entrance removes itself once played; one on a hidden widget waits for its showing.
bool anyEntrancePlaying(QWidget* scope) {
    for (QWidget* widget : scope->findChildren<QWidget*>()) {
        if (qobject_cast<EntranceEffect*>(widget->graphicsEffect()) && widget->isVisible()) {
            return true;
        }
    }
    return false;
}

bool anyAnimationRunning(QObject* scope) {
    for (QAbstractAnimation* animation : scope->findChildren<QAbstractAnimation*>()) {
        // Endless ones (spinners) never end; only those that do are waited for.
        if (animation->state() == QAbstractAnimation::Running && animation->totalDuration() >= 0) {
            return true;
        }
    }
    return false;
}

class RouteShots {
  public:
    RouteShots(SignedInApp& signedIn, QString out, QStringList prefixes)
        : signedIn_(signedIn), out_(std::move(out)), prefixes_(std::move(prefixes)) {}

    void run();
    int written() const { return written_; }
    int failures() const { return failures_; }

  private:
    KorvaneApp& app() { return signedIn_.app(); }
    Router& router() { return app().router(); }

    // Until the page is built, its answers are in and handled, and what moves has stopped.
    bool settle(int timeoutMs = 5000);
    void setTheme(bool dark);
    void setWidth(int width);
    // The window, and when `scope` scrolls, each further part of it down to its end.
    void writeParts(const QString& base, QWidget* scope);
    void write(const QString& path);
    void couldNot(const QString& what, const QString& why);

    void signInPages(const QList<ModuleRegistry::RouteEntry>& routes);
    void signedInRoutes();
    // `file` is the route's file name before the state's and `tail` what follows it.
    void states(const QString& route, const QString& location, const QString& file,
                const QString& tail, int width);
    bool close(const QList<QPointer<QWidget>>& opened);
    // The route at the first seeded record whose `field=value` holds; empty when none does.
    QString recordWhere(const QString& route, const QString& condition);

    SignedInApp& signedIn_;
    RequestWatch watch_;
    QString out_;
    QStringList prefixes_;
    int written_ = 0;
    int failures_ = 0;
};

bool RouteShots::settle(int timeoutMs) {
    constexpr qint64 kQuietNs = 80'000'000;  // no request started or answered for 80 ms
    const qint64 since = watch_.nowNs();
    const bool settled = QTest::qWaitFor(
        [&] {
            auto* deferred = qobject_cast<DeferredPage*>(router().currentPage());
            if (deferred && deferred->phase() == DeferredPage::Phase::loading) {
                return false;
            }
            if (watch_.inFlight() > 0 ||
                watch_.nowNs() - std::max(since, watch_.lastChangeNs()) < kQuietNs) {
                return false;
            }
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() &&
                    (anyEntrancePlaying(window) || anyAnimationRunning(window))) {
                    return false;
                }
            }
            return true;
        },
        timeoutMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return settled;
}

void RouteShots::setTheme(bool dark) {
    QCoro::waitFor(signedIn_.container()
                       .read(themeModeProvider)
                       ->setMode(dark ? ThemeMode::dark : ThemeMode::light));
    (void)settle();
}

void RouteShots::setWidth(int width) {
    // Twice: the wide layout's least width holds the first step back; the narrow one (drawer
    // instead of sidebar) follows from it and lets the second through.
    app().resize(width, 720);
    (void)settle();
    app().resize(width, 720);
    (void)settle();
}

void RouteShots::write(const QString& path) {
    const bool saved = windowPicture(app()).save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    std::fflush(stdout);
    written_ += saved ? 1 : 0;
    failures_ += saved ? 0 : 1;
}

void RouteShots::couldNot(const QString& what, const QString& why) {
    std::printf("could not open %s: %s\n", qPrintable(what), qPrintable(why));
    std::fflush(stdout);
    ++failures_;
}

void RouteShots::writeParts(const QString& base, QWidget* scope) {
    QScrollArea* area = scope ? scrollerOf(scope) : nullptr;
    if (!area) {
        write(base + QStringLiteral(".png"));
        return;
    }
    // Held by a QPointer: a page may rebuild its body while it settles.
    QPointer<QScrollBar> bar = area->verticalScrollBar();
    // A part overlaps the one before by a tenth of the view, so that no line is lost between.
    const int step = std::max(1, area->viewport()->height() * 9 / 10);
    bar->setValue(0);
    (void)settle();
    for (int part = 1; bar; ++part) {
        write(base + QStringLiteral("-part%1.png").arg(part));
        if (bar->value() >= bar->maximum()) {
            bar->setValue(0);
            break;
        }
        bar->setValue(std::min(bar->maximum(), bar->value() + step));
        (void)settle();  // a list may fetch its next rows
    }
}

// Every layer that opened closed again, as its own cancel or close would.
bool RouteShots::close(const QList<QPointer<QWidget>>& opened) {
    for (const QPointer<QWidget>& layer : opened) {
        if (!layer) {
            continue;
        }
        if (auto* dialog = qobject_cast<QDialog*>(layer)) {
            dialog->reject();
        } else if (auto* menu = qobject_cast<QMenu*>(layer)) {
            menu->hide();
        } else if (auto* overlay = qobject_cast<ModalOverlay*>(layer)) {
            overlay->dismiss();
        } else if (auto* drawer = qobject_cast<NavigationDrawer*>(layer)) {
            drawer->close();
        }
    }
    const bool closed = QTest::qWaitFor(
        [&] {
            for (const QPointer<QWidget>& layer : opened) {
                if (layer && isShown(layer)) {
                    return false;
                }
            }
            return true;
        },
        2000);
    (void)settle();
    return closed;
}

QString RouteShots::recordWhere(const QString& route, const QString& condition) {
    const QString field = condition.section(u'=', 0, 0);
    const QString value = condition.section(u'=', 1);
    const std::optional<QString> table = SeededLocations::tableOf(route);
    if (!table) {
        return {};
    }
    for (const QJsonObject& row : signedIn_.world().table(*table).rows()) {
        if (row.value(field).toString() == value) {
            QString location = route;
            return location.replace(QStringLiteral(":id"),
                                    QString::number(row.value(QStringLiteral("id")).toInt()));
        }
    }
    return {};
}

void RouteShots::states(const QString& route, const QString& location, const QString& file,
                        const QString& tail, int width) {
    for (const RouteState& state : routeStates()) {
        if (route != QLatin1String(state.route) || (state.width != 0 && state.width != width)) {
            continue;
        }
        const QString what = route + QLatin1Char(' ') + QLatin1String(state.name);
        const QString at = state.where ? recordWhere(route, QLatin1String(state.where)) : location;
        if (at.isEmpty()) {
            couldNot(what, QStringLiteral("no seeded record with ") + QLatin1String(state.where));
            continue;
        }
        if (router().currentLocation() != at) {
            router().go(at);  // another record's, or a state before this one led away
            (void)settle();
        }
        const QList<QWidget*> before = layersOver(app());
        if (!state.open(router().currentPage(), app())) {
            couldNot(what, QStringLiteral("the page offers no way to it"));
            continue;
        }
        QList<QPointer<QWidget>> opened;
        if (state.layer && !QTest::qWaitFor(
                               [&] {
                                   for (QWidget* layer : layersOver(app())) {
                                       if (!before.contains(layer)) {
                                           opened.append(layer);
                                       }
                                   }
                                   return !opened.isEmpty();
                               },
                               3000)) {
            couldNot(what, QStringLiteral("nothing opened"));
            continue;
        }
        (void)settle();
        // The shell's own states are the window as it is; a page's, the page down to its end.
        QWidget* scope = !opened.isEmpty()                  ? opened.last().data()
                         : route == QLatin1String("/shell") ? nullptr
                                                            : contentOf(router().currentPage());
        if (auto* overlay = qobject_cast<ModalOverlay*>(scope)) {
            scope = overlay->panel();
        }
        writeParts(file + QLatin1Char('-') + QLatin1String(state.name) + tail, scope);
        if (!close(opened)) {
            couldNot(what, QStringLiteral("it did not close; the page is opened again"));
            router().go(QStringLiteral("/parametres"));
            (void)settle();
        }
        if (!state.layer) {
            router().go(QStringLiteral("/parametres"));  // the page as it was, next time
            (void)settle();
        }
    }
}

void RouteShots::signInPages(const QList<ModuleRegistry::RouteEntry>& routes) {
    const auto auth = signedIn_.container().read(authProvider);
    for (const ModuleRegistry::RouteEntry& route : routes) {
        if (route.name == u"mfa") {
            // Reached by a first step of an account that asks for a code.
            router().go(QStringLiteral("/login"));
            (void)settle();
            auto* login = pageAs<LoginPage>(router().currentPage());
            if (!login) {
                couldNot(route.path, QStringLiteral("the sign-in page did not show"));
                continue;
            }
            login->form()->email()->setText(QStringLiteral("chef@korvane.example"));
            login->form()->password()->setText(QStringLiteral("Korvane2025!"));
            login->form()->signIn()->click();
            if (!QTest::qWaitFor([&] { return router().currentLocation() == route.path; }, 5000)) {
                couldNot(route.path, QStringLiteral("the first step did not lead there"));
                continue;
            }
        } else {
            router().go(route.path);
        }
        for (const bool dark : {false, true}) {
            setTheme(dark);
            for (const int width : {1280, 800}) {
                setWidth(width);
                writeParts(QStringLiteral("%1/%2-%3-%4")
                               .arg(out_, routeFileName(route.path),
                                    dark ? QStringLiteral("dark") : QStringLiteral("light"))
                               .arg(width),
                           contentOf(router().currentPage()));
            }
        }
        if (auth->state().mfaToken) {
            QCoro::waitFor(auth->logout());
            (void)settle();
        }
    }
}

void RouteShots::signedInRoutes() {
    const auto modules = signedIn_.container().read(moduleRegistryProvider);
    QStringList unseeded;
    const QList<SeededLocation> locations =
        SeededLocations::of(*modules, signedIn_.world(), &unseeded);
    for (const QString& path : unseeded) {
        if (wanted(path, prefixes_)) {
            couldNot(path, QStringLiteral("no seeded record"));
        }
    }
    const bool shell = wanted(QStringLiteral("/shell"), prefixes_);
    for (const bool dark : {false, true}) {
        setTheme(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const int width : {1280, 800}) {
            setWidth(width);
            const QString tail = QStringLiteral("-%1-%2").arg(theme).arg(width);
            for (const SeededLocation& page : locations) {
                if (!wanted(page.path, prefixes_)) {
                    continue;
                }
                router().go(page.location);
                if (!settle()) {
                    std::printf("%s still busy after 5 s; written as it is\n",
                                qPrintable(page.location));
                }
                if (router().currentLocation() != page.location) {
                    if (dark || width != 1280) {
                        continue;  // said once
                    }
                    couldNot(page.location,
                             QStringLiteral("redirected to ") + router().currentLocation());
                    continue;
                }
                const QString file = out_ + QLatin1Char('/') + routeFileName(page.path);
                writeParts(file + tail, contentOf(router().currentPage()));
                states(page.path, page.location, file, tail, width);
            }
            if (shell) {
                router().go(QStringLiteral("/dashboard"));
                (void)settle();
                states(QStringLiteral("/shell"), QStringLiteral("/dashboard"),
                       out_ + QStringLiteral("/shell"), tail, width);
                // Unfolded again (a narrow window has no sidebar).
                auto* shellWidget = app().findChild<AppShell*>();
                Sidebar* sidebar = shellWidget ? shellWidget->sidebar() : nullptr;
                if (sidebar && sidebar->isCollapsed()) {
                    sidebar->toggleCollapse();
                    (void)settle();
                }
            }
        }
    }
}

void RouteShots::run() {
    const auto modules = signedIn_.container().read(moduleRegistryProvider);
    QList<ModuleRegistry::RouteEntry> signIn;
    for (const ModuleRegistry::RouteEntry& route : modules->allRoutes()) {
        if (route.group == RouteGroup::signIn && wanted(route.path, prefixes_)) {
            signIn.append(route);
        }
    }
    router().setTransitionDurations(0, 0);
    app().themeController()->setCrossFadeDuration(0);
    signInPages(signIn);
    if (!signedIn_.signIn(QStringLiteral("admin@korvane.example"))) {
        ++failures_;
        return;
    }
    signedInRoutes();
}

}  // namespace

int main(int argc, char** argv) {
    // The sign-in screens then show their final state at once.
    qputenv(ReducedMotion::kVariable, "1");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_shots DIR [/prefix ...]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QStringList prefixes;
    for (int i = 2; i < argc; ++i) {
        prefixes.append(QString::fromLocal8Bit(argv[i]));
    }
    QDir().mkpath(out);
    (void)Startup::prepareProcess();
    QElapsedTimer clock;
    clock.start();

    SignedInApp signedIn;
    if (!signedIn.open()) {
        return 1;
    }
    // The map's tiles from the fake server, into a cache of this run's own.
    QTemporaryDir tiles;
    MapTileConfig config =
        MapTileConfig::resolve(signedIn.server().baseUrl().toString() + QStringLiteral("/tiles"),
                               QStringLiteral("1.0"), [](const char*) { return QString(); });
    config.trustedCertificates = TestCertificates::instance().bundle();
    signedIn.container().overrideWithValue(mapTileLoaderProvider,
                                           std::make_shared<MapTileLoader>(config, tiles.path()));
    signedIn.container().overrideWithValue<FilePicker>(filePickerProvider, pickedFiles());
    RouteShots shots(signedIn, out, prefixes);
    shots.run();
    std::printf("%d files in %.1f s; %d could not be opened or written\n", shots.written(),
                double(clock.elapsed()) / 1000.0, shots.failures());
    return shots.failures() == 0 ? 0 : 1;
}
