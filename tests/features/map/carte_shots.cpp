// The map screen and its sheets against the seeded fake server, for people to look at; not a
// test.
//
//   korvane_carte_shots DIR   writes
//   DIR/carte-{wide,narrow,point,region,structure}-{light,dark}.png
//                             (1280 × 800, and 800 × 700 for "narrow", in French) and exits
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "features/map/presentation/carte_page.h"
#include "main/startup.h"
#include "shared/components/deferred_page.h"
#include "shared/components/map/map_providers.h"
#include "support/signed_in_app.h"
#include "support/test_certificates.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Lets the event loop run for 1.2 seconds before grabbing, because a grab taken at once could miss
// pending repaints and tiles still on their way. It returns whether the file was written, so the
// caller can carry on with the other images.
bool save(QWidget& widget, const QString& path) {
    QTest::qWait(1200);
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// The router gives a DeferredPage whose content may not be there yet, so this polls up to 100
// times at 50 ms, about 5 seconds of waiting, and returns null if no map page has appeared by
// then.
CartePage* cartePage(KorvaneApp& app) {
    for (int i = 0; i < 100; ++i) {
        if (auto* deferred = qobject_cast<DeferredPage*>(app.router().currentPage())) {
            if (auto* page = qobject_cast<CartePage*>(deferred->content())) {
                return page;
            }
        }
        QTest::qWait(50);
    }
    return nullptr;
}

// Gives the position in shownPoints(), which is the number clickMarker() takes, or -1 when no
// shown point matches. The index holds only as long as the shown points stay the same.
int indexWhere(const CartePage* page, const std::function<bool(const CartePoint&)>& wanted) {
    for (qsizetype i = 0; i < page->shownPoints().size(); ++i) {
        if (wanted(page->shownPoints()[i])) {
            return int(i);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Checked after QApplication is built, since Qt takes its own options out of argc and argv
    // first.
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_carte_shots DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    (void)Startup::prepareProcess();

    SignedInApp signedIn;
    if (!signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800))) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    ProviderContainer& container = signedIn.container();
    QTemporaryDir cache;
    // The tiles come from the fake server too. The lookup passed last gives an empty string for
    // every name, so this machine's settings play no part.
    MapTileConfig config =
        MapTileConfig::resolve(signedIn.server().baseUrl().toString() + QStringLiteral("/tiles"),
                               QStringLiteral("1.0"), [](const char*) { return QString(); });
    config.trustedCertificates = TestCertificates::instance().bundle();
    // Replaced before the route is opened, so that the page is built with this loader.
    container.overrideWithValue(mapTileLoaderProvider,
                                std::make_shared<MapTileLoader>(config, cache.path()));
    auto theme = container.read(themeModeProvider);
    app.router().go(QStringLiteral("/carte"));
    CartePage* page = cartePage(app);
    if (!page) {
        std::fprintf(stderr, "the map page did not open\n");
        return 1;
    }
    bool ok = true;
    const auto sheetOf = [&](const char* name, const QString& suffix,
                             const std::function<bool(const CartePoint&)>& wanted) {
        const int index = indexWhere(page, wanted);
        if (index < 0) {
            std::fprintf(stderr, "no point for %s\n", name);
            ok = false;
            return;
        }
        // The first click selects the marker and the second opens its sheet.
        page->clickMarker(index);
        page->clickMarker(index);
        // save() stands to the left of && so that the image is still written after an earlier one
        // has failed.
        ok = save(app, out + QStringLiteral("/carte-") + QLatin1String(name) + suffix) && ok;
        if (page->sheet()) {
            page->sheet()->dismiss();
        }
        QTest::qWait(100);
    };
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString suffix =
            mode == ThemeMode::light ? QStringLiteral("-light.png") : QStringLiteral("-dark.png");
        QCoro::waitFor(theme->setMode(mode));
        // The previous pass ended at 800 × 700, so the wide size has to be set again.
        app.resize(1280, 800);
        ok = save(app, out + QStringLiteral("/carte-wide") + suffix) && ok;
        sheetOf("point", suffix, [](const CartePoint& p) { return p.type == u"equipement"; });
        sheetOf("region", suffix,
                [](const CartePoint& p) { return p.isDren() && p.regionId == 2; });
        sheetOf("structure", suffix, [](const CartePoint& p) {
            return p.type == u"structure" && !p.isDren() && p.agentQeltNom.has_value();
        });
        app.resize(800, 700);
        ok = save(app, out + QStringLiteral("/carte-narrow") + suffix) && ok;
    }
    return ok ? 0 : 1;
}
