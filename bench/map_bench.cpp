// The slippy map under load: 10,000 markers and the regional shapes over tiles at 1280 × 720,
// panned frame by frame with the mouse, tiles served by the loopback fake server. Prints the
// frame times (event handling and the whole repaint) at three zooms, and the tile memory cache's
// size against its budget after a long journey.
#include "features/structures/data/dren_coverage_reader.h"
#include "features/structures/presentation/dren_coverage_shapes.h"
#include "shared/components/map/map_tile_loader.h"
#include "shared/components/map/map_view.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/test_certificates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kMarkers = 10000;
// The drag in panFrames closes on itself because this count is even and a multiple of 40: 120
// steps right and 120 left cancel out, and so do the six 40-frame up-and-down waves. Another count
// can leave the drag ending away from its start.
constexpr int kFrames = 240;

// Paints a disc over a soft halo. The fill comes first because a new QPixmap holds undefined
// pixels. The halo keeps alpha 100 out to 0.6 of its 24-pixel radius (14.4 pixels), then fades to
// nothing at the edge; the 40-pixel disc drawn last covers its middle.
QPixmap markerPixmap(const QColor& colour) {
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shadow(QPointF(24, 26), 24);
    shadow.setColorAt(0.6, QColor(colour.red(), colour.green(), colour.blue(), 100));
    shadow.setColorAt(1.0, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(QRectF(0, 2, 48, 48));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(4, 4, 40, 40));
    return pixmap;
}

// A move is caused by no button, so the held ones travel in `buttons` alone. sendEvent delivers
// before it returns, which lets panFrames time the handling, and the event can live on the stack.
void send(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Paints once before polling, so the loader is not found idle before the view has drawn its new
// camera. The wait runs the event loop and repaints at each poll; after 20 seconds it gives up and
// the bench carries on.
void settle(MapView& view, MapTileLoader& tiles) {
    view.repaint();
    (void)QTest::qWaitFor(
        [&] {
            view.repaint();
            return tiles.inFlight() == 0;
        },
        20000);
}

struct Figures {
    double median;
    double p95;
    double worst;
    int markersInView;
};

// Drags across the view and back, one 6-pixel step per frame; each frame is the move event and a
// synchronous repaint.
Figures panFrames(MapView& view) {
    std::vector<double> frames;
    frames.reserve(kFrames);
    QPointF at(640, 360);
    send(&view, QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (int i = 0; i < kFrames; ++i) {
        // x climbs from 640 to 1360 and comes back, while y swings 40 pixels and returns. The
        // events go straight to the view, so positions past its 1280-pixel width still arrive.
        at += QPointF(i < kFrames / 2 ? 6 : -6, i % 40 < 20 ? 2 : -2);
        QElapsedTimer timer;
        timer.start();
        send(&view, QEvent::MouseMove, at, Qt::LeftButton);
        view.repaint();
        frames.push_back(timer.nsecsElapsed() / 1e6);
    }
    send(&view, QEvent::MouseButtonRelease, at, Qt::NoButton);
    std::sort(frames.begin(), frames.end());
    // With 240 sorted frames these are indices 120, 228 and 239. The marker count is read after
    // the release, so it describes the end of the drag.
    return {frames[frames.size() / 2], frames[frames.size() * 95 / 100], frames.back(),
            view.markersInView()};
}

}  // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, which picks its platform plugin when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Declared before the loader and the view, so it outlives both and the folder is removed only
    // after they are gone.
    QTemporaryDir cache;

    FakeApiServer server(TestCertificates::instance().trusted());
    if (!server.listen()) {
        std::fprintf(stderr, "map_bench: the fake server did not start\n");
        return 1;
    }
    FakeSeedData::install(server);
    MapTileConfig config =
        MapTileConfig::resolve(server.baseUrl().toString() + "/tiles", QStringLiteral("bench"),
                               [](const char*) { return QString(); });
    config.trustedCertificates = TestCertificates::instance().bundle();
    auto tiles = std::make_shared<MapTileLoader>(config, cache.path());

    MapView view(tiles);
    view.resize(1280, 720);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);

    const Result<QList<DrenPolygon>> coverage = DrenCoverageReader::read();
    if (!coverage) {
        std::fprintf(stderr, "map_bench: no coverage\n");
        return 1;
    }
    view.setPolygons(drenCoverageShapes(*coverage));

    // Five pixmaps serve all the markers, 2,000 each: QPixmap shares its data implicitly, so the
    // list holds no 10,000 separate images.
    const QList<QPixmap> looks{markerPixmap(QColor(0x2879C0)), markerPixmap(QColor(0xC62828)),
                               markerPixmap(QColor(0x0B6E4F)), markerPixmap(QColor(0x7B4C9A)),
                               markerPixmap(QColor(0x9E9E9E))};
    // The fixed seed gives the same positions on each run, so figures can be compared. They fall
    // within 4.4 to 10.7 and -8.5 to -2.5, around the camera used for the pans.
    QRandomGenerator random(42);
    QList<MapMarker> markers;
    markers.reserve(kMarkers);
    for (int i = 0; i < kMarkers; ++i) {
        MapMarker marker;
        marker.position =
            GeoPoint{4.4 + random.generateDouble() * 6.3, -8.5 + random.generateDouble() * 6.0};
        marker.pixmap = looks[i % looks.size()];
        markers.append(marker);
    }
    QElapsedTimer setTimer;
    setTimer.start();
    view.setMarkers(markers);
    std::printf("setting %d markers: %.2f ms\n", kMarkers, setTimer.nsecsElapsed() / 1e6);

    std::printf("panning at 1280 x 720, %d frames of one move event and a full repaint each:\n",
                kFrames);
    for (const double zoom : {6.5, 9.0, 12.0}) {
        view.setCamera({7.54, -5.55}, zoom);
        // Tiles along the path first, so the frames measure drawing, not decoding.
        panFrames(view);
        settle(view, *tiles);
        // Restarts from the same camera, so the measured drag retraces the one whose figures were
        // dropped above.
        view.setCamera({7.54, -5.55}, zoom);
        settle(view, *tiles);
        const Figures f = panFrames(view);
        std::printf(
            "  zoom %4.1f: median %.2f ms, 95th %.2f ms, worst %.2f ms (%d markers in view)\n",
            zoom, f.median, f.p95, f.worst, f.markersInView);
    }

    // A long journey over many tiles: the memory cache keeps to its budget.
    tiles->setMemoryLimit(32LL * 1024 * 1024);
    int tilesLoaded = 0;
    // Connected after the pans, so their tiles stay out of the count.
    QObject::connect(tiles.get(), &MapTileLoader::tileLoaded, [&] { ++tilesLoaded; });
    for (int step = 0; step < 24; ++step) {
        // Goes from (-40, -60) to (52, 55) with zooms cycling through 8 to 11. A zoom returns only
        // four stops later, 16 and 20 degrees further on, so the stops keep asking for new tiles.
        view.setCamera({-40.0 + step * 4, -60.0 + step * 5}, 8 + step % 4);
        settle(view, *tiles);
    }
    std::printf("tile memory after %d tiles fetched: %.1f MiB of a %.1f MiB budget\n", tilesLoaded,
                tiles->memoryUsed() / 1048576.0, tiles->memoryLimit() / 1048576.0);
    return 0;
}
