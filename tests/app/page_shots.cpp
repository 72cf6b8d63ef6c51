// Every page of the signed-in application against the seeded fake server, for people to look at;
// not a test.
//
//   korvane_page_shots DIR [/prefix …]   signs in as the national administrator, then opens each
//                                        page (those under the prefixes given, or all), in light
//                                        and dark, at 1280 × 720 and 800 × 720, and writes its top
//                                        and, where it scrolls, its lower end:
//                                        DIR/<page>-<theme>-<width>[-lower].png
//
// The ticket form is also written with a description typed in, so that the keyword analysis
// shows what it found.
#include "app/app_providers.h"
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "features/tickets/presentation/ticket_form_page.h"
#include "main/startup.h"
#include "support/seeded_locations.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

namespace {

bool pageShotSave(QWidget& window, const QString& path) {
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// The page's own scrolling body: the tallest visible scroll area that has more to show.
QScrollArea* pageShotScroller(QWidget* page) {
    QScrollArea* best = nullptr;
    for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
        if (!area->isVisible() || area->verticalScrollBar()->maximum() == 0) {
            continue;
        }
        if (!best || area->height() > best->height()) {
            best = area;
        }
    }
    return best;
}

// "/tickets/:id/modifier" → "tickets-id-modifier".
QString pageShotName(const QString& path) {
    QString name = path;
    name.remove(u':');
    name.replace(u'/', u'-');
    while (name.startsWith(u'-')) {
        name.remove(0, 1);
    }
    return name.isEmpty() ? QStringLiteral("root") : name;
}

bool pageShotWanted(const QString& path, const QStringList& prefixes) {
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

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_page_shots DIR [/prefix ...]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QStringList prefixes;
    for (int i = 2; i < argc; ++i) {
        prefixes.append(QString::fromLocal8Bit(argv[i]));
    }
    QDir().mkpath(out);
    (void)Startup::prepareProcess();

    SignedInApp signedIn;
    if (!signedIn.start()) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    Router& router = app.router();
    const auto modules = signedIn.container().read(moduleRegistryProvider);
    const QList<SeededLocation> locations = SeededLocations::of(*modules, signedIn.world());
    const auto themes = signedIn.container().read(themeModeProvider);

    bool ok = true;
    for (const bool dark : {false, true}) {
        QCoro::waitFor(themes->setMode(dark ? ThemeMode::dark : ThemeMode::light));
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const int width : {1280, 800}) {
            // Twice: the wide layout's least width holds the first step back; the narrow one
            // (drawer instead of sidebar) follows from it and lets the second through.
            app.resize(width, 720);
            QTest::qWait(100);
            app.resize(width, 720);
            for (const SeededLocation& page : locations) {
                if (!pageShotWanted(page.path, prefixes)) {
                    continue;
                }
                const QString base = out + QLatin1Char('/') + pageShotName(page.path) +
                                     QLatin1Char('-') + theme + QLatin1Char('-') +
                                     QString::number(width);
                router.go(page.location);
                QTest::qWait(700);  // loads answer, entrances end
                ok = pageShotSave(app, base + QStringLiteral(".png")) && ok;
                QWidget* shown = router.currentPage();
                auto* form = qobject_cast<TicketFormPage*>(shown);
                form = form ? form : shown->findChild<TicketFormPage*>();
                if (form) {
                    form->descriptionEdit()->setPlainText(QStringLiteral(
                        "L'imprimante du secrétariat ne répond plus et le réseau coupe souvent "
                        "depuis ce matin, c'est urgent."));
                    QTest::qWait(500);
                    ok = pageShotSave(app, base + QStringLiteral("-analysed.png")) && ok;
                }
                if (QScrollArea* scroller = pageShotScroller(router.currentPage())) {
                    scroller->verticalScrollBar()->setValue(
                        scroller->verticalScrollBar()->maximum());
                    QTest::qWait(200);
                    ok = pageShotSave(app, base + QStringLiteral("-lower.png")) && ok;
                }
            }
        }
    }
    return ok ? 0 : 1;
}
