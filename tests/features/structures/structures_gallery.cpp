// The location picker and the regional shapes over the loopback fake server's tiles, in the light
// and the dark theme, in French, for people to look at; not a test.
//
//   korvane_structures_gallery --shots DIR    writes PNG files into DIR
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "features/structures/data/dren_coverage_reader.h"
#include "features/structures/presentation/dren_coverage_shapes.h"
#include "features/structures/presentation/structure_map_picker_dialog.h"
#include "shared/components/map/map_glyphs.h"
#include "shared/components/map/map_tile_loader.h"
#include "shared/components/map/map_view.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/test_certificates.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Brings the map to a state fit for a picture. Each pass of the wait paints the map again before
// it reads the count of tiles in flight, so requests started by a paint are counted before the
// wait can end. Both results are dropped on purpose: after 15 seconds the caller goes on and
// pictures whatever the map then shows.
void settle(QWidget* window, MapView* map, const MapTileLoader& tiles) {
    (void)QTest::qWaitForWindowExposed(window);
    map->repaint();
    (void)QTest::qWaitFor(
        [&] {
            map->repaint();
            return tiles.inFlight() == 0;
        },
        15000);
    // Lets events still queued after the last tile run before the caller grabs the widget.
    QTest::qWait(50);
}

// Sends a press and a release straight to the map, with `at` in the map's own coordinates. The
// release names the left button as the one that changed but lists none as held, as Qt does for a
// real release.
void click(MapView* map, QPointF at) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, map->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(map, &event);
    }
}

// The dialog as it stands over a window of `size`: the page dimmed, the dialog in the middle.
QImage overPage(QDialog* dialog, QSize size) {
    // The page is never shown: grab() lays out and renders a hidden widget too, at the size it has
    // been given by then.
    QWidget page;
    page.setAutoFillBackground(true);
    page.setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(&page);
    auto* title = new QLabel(QStringLiteral("Structures"), &page);
    title->setProperty("textStyle", QLatin1String("headlineSmall"));
    layout->addWidget(title);
    layout->addStretch(1);
    page.resize(size);
    QImage image = page.grab().toImage();
    const QImage front = dialog->grab().toImage();
    QPainter painter(&image);
    // Black at alpha 110 of 255 darkens the page by about 43 percent. It is painted before the
    // dialog, which therefore keeps its full colours.
    painter.fillRect(image.rect(), QColor(0, 0, 0, 110));
    // The grabbed image counts device pixels while the painter places things in logical ones. A
    // dialog of 1200 × 900 pixels at a ratio of 2 is drawn as 600 × 450, so over a page of 1280 ×
    // 800 its corner lands at (340, 175).
    const QSize shown = front.size() / front.devicePixelRatio();
    painter.drawImage(
        QRect(QPoint((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2),
              shown),
        front);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Must run before QApplication is constructed, since that is when Qt picks its platform
    // plugin. A value already set in the environment is kept, so the gallery can also be run on a
    // real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    AppFonts::load();
    // Set before the first widget exists, so that whatever reads the default locale while being
    // built finds French.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QStringList args = QCoreApplication::arguments();
    const QString folder = args.value(args.indexOf(QStringLiteral("--shots")) + 1,
                                      QStringLiteral("structures-gallery"));
    QDir().mkpath(folder);

    FakeApiServer server(TestCertificates::instance().trusted());
    if (!server.listen()) {
        return 1;
    }
    FakeSeedData::install(server);
    // A new folder for each run, removed when main returns. It is declared before the loader that
    // writes under its path, so it is destroyed after main's own reference to the loader is let
    // go.
    QTemporaryDir cache;
    MapTileConfig config =
        MapTileConfig::resolve(server.baseUrl().toString() + "/tiles", QStringLiteral("1.0.24"),
                               [](const char*) { return QString(); });
    config.trustedCertificates = TestCertificates::instance().bundle();
    auto tiles = std::make_shared<MapTileLoader>(config, cache.path());

    for (const bool dark : {false, true}) {
        // The theme is applied before the pass builds its widgets; nothing built under the light
        // theme is carried over into the dark pass.
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
        const auto save = [&](const char* name, const QImage& image) {
            const QString path = folder + QLatin1Char('/') + QLatin1String(name) + suffix;
            image.save(path);
            std::printf("%s\n", qPrintable(path));
        };
        {
            StructureMapPickerDialog dialog(tiles, std::nullopt);
            dialog.show();
            settle(&dialog, dialog.map(), *tiles);
            save("picker-empty-wide", overPage(&dialog, {1280, 800}));
            // The point is in the map's coordinates, not the dialog's. The map is settled again
            // afterwards, because the click may change what it has to draw.
            click(dialog.map(), {330, 250});
            settle(&dialog, dialog.map(), *tiles);
            // Only the page behind is narrower here: overPage grabs the dialog at the size it
            // already has.
            save("picker-placed-narrow", overPage(&dialog, {800, 700}));
        }
        {
            StructureMapPickerDialog dialog(tiles, GeoPoint{7.6899, -5.0318});
            dialog.show();
            settle(&dialog, dialog.map(), *tiles);
            save("picker-point-wide", overPage(&dialog, {1280, 800}));
        }
        {
            MapView map(tiles);
            map.resize(1280, 720);
            const Result<QList<DrenPolygon>> coverage = DrenCoverageReader::read();
            // When the coverage can't be read, the map is still pictured, with its markers but
            // without shapes and without the fitted view.
            if (coverage) {
                map.setPolygons(drenCoverageShapes(*coverage));
                map.fitBounds(*GeoBox::around(
                    {coverage->front().bounds.southWest(), coverage->front().bounds.northEast(),
                     coverage->back().bounds.southWest(), coverage->back().bounds.northEast()}));
            }
            QList<MapMarker> markers;
            const QPixmap pin = MapGlyphs::pixmap(MapGlyph::locationPin, 32, QColor(0x2879C0), 1);
            for (const GeoPoint& p : {GeoPoint{5.3364, -4.0267}, GeoPoint{7.6899, -5.0318},
                                      GeoPoint{6.8276, -5.2893}, GeoPoint{9.4580, -5.6296}}) {
                markers.append(MapMarker{p, pin, 0, true});
            }
            map.setMarkers(markers);
            map.show();
            // The map is a window of its own here, so it is passed both as the window to wait for
            // and as the map to repaint.
            settle(&map, &map, *tiles);
            save("regions-map", map.grab().toImage());
        }
    }
    return 0;
}
