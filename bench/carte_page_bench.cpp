// The map page with 10,000 points over the regional coverage at 1280 × 800, without tiles (the
// slippy map's own bench measures them). Prints the client's time from opening the page to the
// first painted map and to the map drawn whole (the answer of equipment read into points, the page
// built, the state applied, the map's blocks drawn over the following turns) with the longest turn
// of the UI thread meanwhile, the frame times while panning with the mouse, a zoom's turns, and a
// refresh's work on the UI thread (applying the new points and repainting, longest turn and
// whole).
#include "core/json/json_document.h"
#include "core/time/system_clock.h"
#include "features/map/data/carte_point_model.h"
#include "features/map/domain/carte_repository.h"
#include "features/map/presentation/carte_coverage.h"
#include "features/map/presentation/carte_notifier.h"
#include "features/map/presentation/carte_page.h"
#include "shared/components/map/map_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPoints = 10000;
constexpr int kFrames = 240;

// The answer of /carte/equipements for a fleet of `count`, spread over the country.
QByteArray equipmentAnswer(int count, int salt) {
    QJsonArray list;
    for (int n = 0; n < count; ++n) {
        list.append(QJsonObject{
            {"id", n + 1},
            {"type", "equipement"},
            {"libelle", QStringLiteral("Poste %1").arg(n + 1)},
            {"latitude", 4.6 + ((n + salt) * 7919 % 5800) / 1000.0},
            {"longitude", -8.4 + ((n + salt) * 104729 % 5600) / 1000.0},
            {"sous_titre", QStringLiteral("QELT-%1").arg(n + 1, 5, 10, QLatin1Char('0'))},
            {"etat", "bon"},
            {"region_id", 1 + n % 2},
            {"data", QJsonObject{{"service", "Comptabilité"}, {"emplacement", "Bâtiment A"}}}});
    }
    return QJsonDocument(QJsonObject{{"success", true}, {"data", list}})
        .toJson(QJsonDocument::Compact);
}

// What the repository does with the answer on the UI thread: the points from the parsed list.
QList<CartePoint> readPoints(const QByteArray& answer) {
    const JsonDocument document = JsonDocument::parse(answer);
    QList<CartePoint> points;
    for (const JsonValue& item : document.root()["data"]) {
        points.append(CartePointModel::fromJson(item).value_or(CartePoint{}));
    }
    return points;
}

// Answers at once with the points it is given.
class BenchRepository : public CarteRepository {
  public:
    QList<CartePoint> points;

    QCoro::Task<Result<QList<CartePoint>>> getEquipements() override { co_return points; }
    QCoro::Task<Result<QList<CartePoint>>> getInterventions() override {
        co_return QList<CartePoint>{};
    }
    QCoro::Task<Result<QList<CartePoint>>> getStructures() override {
        co_return QList<CartePoint>{};
    }
    QCoro::Task<Result<CarteStats>> getStats() override {
        co_return CarteStats{kPoints, 0, 0, 3, 2};
    }
    QCoro::Task<Result<QHash<QString, int>>> getRegionCodes() override {
        co_return QHash<QString, int>{};
    }
    QCoro::Task<Result<CarteRegionDetail>> getRegionDetail(int) override {
        co_return CarteRegionDetail{};
    }
    QCoro::Task<Result<CarteStructureDetail>> getStructureDetail(int) override {
        co_return CarteStructureDetail{};
    }
};

void send(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

// Turns of the event loop until `done`: their whole time and the longest one.
struct Turns {
    double totalMs = 0;
    double longestMs = 0;
};

template <typename Done>
Turns turnsUntil(Done done) {
    Turns turns;
    QElapsedTimer all;
    all.start();
    while (!done() && all.elapsed() < 10000) {
        QElapsedTimer one;
        one.start();
        QCoreApplication::processEvents();
        turns.longestMs = std::max(turns.longestMs, ms(one));
    }
    turns.totalMs = ms(all);
    return turns;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const QByteArray first = equipmentAnswer(kPoints, 0);
    const QByteArray second = equipmentAnswer(kPoints, 17);
    auto repository = std::make_shared<BenchRepository>();
    auto carte = std::make_shared<CarteNotifier>(repository);
    auto coverage = std::make_shared<CarteCoverage>(CarteCoverage::fromAsset());
    auto clock = std::make_shared<SystemClock>();

    // A first page, so that fonts, styles and the coverage are warm as in a running application.
    {
        CartePage warm({carte, coverage, nullptr, clock});
        warm.resize(1280, 800);
        warm.show();
        QTest::qWait(50);
    }

    QElapsedTimer open;
    open.start();
    QElapsedTimer read;
    read.start();
    repository->points = readPoints(first);
    const double readMs = ms(read);
    QElapsedTimer step;
    step.start();
    auto page =
        std::make_unique<CartePage>(CartePage::Dependencies{carte, coverage, nullptr, clock});
    page->resize(1280, 800);
    page->show();
    const double buildMs = ms(step);
    step.restart();
    bool refreshed = false;
    QObject::connect(page.get(), &CartePage::refreshed, [&] { refreshed = true; });
    const Turns load = turnsUntil([&] { return refreshed; });
    step.restart();
    page->mapView()->repaint();
    const double paintMs = ms(step);
    const double openMs = ms(open);
    MapView* map = page->mapView();
    const Turns rest = turnsUntil([&] { return map->isOverlayComplete(); });
    const double wholeMs = ms(open);
    std::printf(
        "open to first painted map, %d points: %.1f ms (reading the answer %.1f ms, the "
        "page built %.1f ms, the load applied %.1f ms, the map painted %.1f ms; %d markers "
        "in view)\n",
        kPoints, openMs, readMs, buildMs, load.totalMs, paintMs, map->markersInView());
    std::printf(
        "open to the map drawn whole: %.1f ms; longest UI turn %.1f ms (the build %.1f, the "
        "load's %.1f, the first paint %.1f, the blocks after it %.1f)\n",
        wholeMs, std::max({buildMs, load.longestMs, paintMs, rest.longestMs}), buildMs,
        load.longestMs, paintMs, rest.longestMs);

    // A zoom in: the outlines stroked for the new scale, the blocks drawn over several turns.
    {
        QElapsedTimer zoom;
        zoom.start();
        map->setCamera(map->camera().center(), map->camera().zoom() + 1.0);
        map->repaint();
        const double firstMs = ms(zoom);
        const Turns after = turnsUntil([&] { return map->isOverlayComplete(); });
        std::printf(
            "a zoom in, to the map drawn whole: %.1f ms; longest UI turn %.1f ms (the first "
            "paint %.1f)\n",
            ms(zoom), std::max(firstMs, after.longestMs), firstMs);
    }

    map->setCamera({7.54, -5.55}, 7.5);
    map->repaint();
    std::vector<double> frames;
    QPointF at(map->width() / 2.0, map->height() / 2.0);
    send(map, QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (int i = 0; i < kFrames; ++i) {
        at += QPointF(i % 120 < 60 ? 7 : -7, i % 40 < 20 ? 3 : -3);
        QElapsedTimer frame;
        frame.start();
        send(map, QEvent::MouseMove, at, Qt::LeftButton);
        map->repaint();
        frames.push_back(ms(frame));
    }
    send(map, QEvent::MouseButtonRelease, at, Qt::NoButton);
    std::sort(frames.begin(), frames.end());
    std::printf(
        "pan at 1280 x 800, zoom 7.5, %d frames (a move and a full repaint each): median "
        "%.2f ms, 95th %.2f ms, worst %.2f ms\n",
        kFrames, frames[frames.size() / 2], frames[frames.size() * 95 / 100], frames.back());

    // A refresh: the four answers read (the parse runs on the transport's worker for answers this
    // large, the points are read on the repository's worker), then the new state applied and the
    // map repainted on the UI thread. Measured for an answer with the same places and for one
    // where every point moved.
    for (const auto& [label, answer] :
         {std::pair{"the same places", first}, std::pair{"every point moved", second}}) {
        repository->points = readPoints(answer);
        QElapsedTimer refresh;
        refresh.start();
        QCoro::waitFor(carte->loadPoints());
        const double applyMs = ms(refresh);
        QElapsedTimer paint;
        paint.start();
        map->repaint();
        const double paintMs = ms(paint);
        const Turns after = turnsUntil([&] { return map->isOverlayComplete(); });
        std::printf(
            "a refresh's UI-thread work, %s: %.1f ms to the map drawn whole; longest turn "
            "%.1f ms (state applied %.1f ms, the first repaint %.1f ms, the blocks after it "
            "%.1f ms)\n",
            label, ms(refresh), std::max({applyMs, paintMs, after.longestMs}), applyMs, paintMs,
            after.longestMs);
    }
    QElapsedTimer parse;
    parse.start();
    const JsonDocument parsed = JsonDocument::parse(second);
    const double parseMs = ms(parse);
    QElapsedTimer mapping;
    mapping.start();
    (void)readPoints(second);
    std::printf("off the UI thread, for %d points: parse %.1f ms, points read %.1f ms\n", kPoints,
                parseMs, ms(mapping) - parseMs);
    return 0;
}
