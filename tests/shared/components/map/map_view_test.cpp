#include "shared/components/map/map_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace {

void mouse(QWidget* widget, QEvent::Type type, QPointF position, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Press, move through `path`, release at its end.
void press(QWidget* widget, QPointF at) {
    mouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
void drag(QWidget* widget, QPointF to) {
    mouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
}
void release(QWidget* widget, QPointF at) {
    mouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}
void hover(QWidget* widget, QPointF at) {
    mouse(widget, QEvent::MouseMove, at, Qt::NoButton);
}

QList<GeoPoint> viewSquare(double south, double west, double north, double east) {
    return {{south, west}, {south, east}, {north, east}, {north, west}};
}

QPixmap viewDot(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::red);
    return pixmap;
}

class MapViewTest : public ::testing::Test {
  protected:
    MapViewTest() : view(nullptr) {
        view.resize(600, 400);
        view.setCamera({7.54, -5.55}, 6.5);
        view.show();
        // A region around the centre, and a marker inside it.
        view.setPolygons({MapPolygon{{viewSquare(6, -7, 9, -4)}, Qt::blue, Qt::blue, 1.6}});
        view.setMarkers({MapMarker{GeoPoint{8, -5}, viewDot(40), 0}});
    }
    QPointF centre() const { return {300, 200}; }

    MapView view;
};

TEST_F(MapViewTest, AReleaseWithinTheDragDistanceIsAClickAndBeyondItAPan) {
    const int threshold = QApplication::startDragDistance();
    struct Case {
        const char* name;
        double dx;
        bool click;
    };
    const Case cases[] = {
        {"still", 0, true},
        {"a tremor", threshold / 2.0, true},
        {"just beyond", threshold + 1.0, false},
        {"a long drag", 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.setCamera({7.54, -5.55}, 6.5);
        QSignalSpy taps(&view, &MapView::tapped);
        QSignalSpy regions(&view, &MapView::polygonsClicked);
        const GeoPoint before = view.camera().center();
        press(&view, centre());
        drag(&view, centre() + QPointF(c.dx / 2, 0));
        drag(&view, centre() + QPointF(c.dx, 0));
        release(&view, centre() + QPointF(c.dx, 0));
        EXPECT_EQ(taps.size(), c.click ? 1 : 0);
        EXPECT_EQ(regions.size(), c.click ? 1 : 0);
        if (c.click) {
            EXPECT_EQ(view.camera().center(), before);
            const GeoPoint tapped = taps.front().front().value<GeoPoint>();
            EXPECT_NEAR(tapped.latitude, 7.54, 1e-6);
        } else {
            // The map follows the pointer exactly: what was under it is under it still.
            const QPointF moved = view.camera().toScreen(before);
            EXPECT_NEAR(moved.x(), centre().x() + c.dx, 1e-6);
        }
    }
}

TEST_F(MapViewTest, ARegionOpensOnlyOnAClickThatNoMarkerTakes) {
    QSignalSpy regions(&view, &MapView::polygonsClicked);
    QSignalSpy hovered(&view, &MapView::hoveredPolygons);
    QSignalSpy markers(&view, &MapView::markerClicked);
    QSignalSpy taps(&view, &MapView::tapped);

    // Hovering across the region reports it for highlighting, never as a click.
    hover(&view, {5, 5});
    hover(&view, centre());
    hover(&view, {5, 5});
    EXPECT_EQ(hovered.size(), 2);
    EXPECT_EQ(hovered.at(0).front().value<QList<int>>(), QList<int>{0});
    EXPECT_TRUE(regions.isEmpty());

    // The start of a drag inside the region is a pan.
    press(&view, centre());
    drag(&view, centre() + QPointF(40, 30));
    release(&view, centre() + QPointF(40, 30));
    EXPECT_TRUE(regions.isEmpty());

    // A click on the marker inside the region goes to the marker alone.
    view.setCamera({7.54, -5.55}, 6.5);
    const QPointF marker = view.camera().toScreen({8, -5});
    press(&view, marker);
    release(&view, marker);
    EXPECT_EQ(markers.size(), 1);
    EXPECT_EQ(markers.front().front().toInt(), 0);
    EXPECT_TRUE(regions.isEmpty());
    EXPECT_TRUE(taps.isEmpty());

    // A click elsewhere in the region opens it.
    press(&view, centre());
    release(&view, centre());
    ASSERT_EQ(regions.size(), 1);
    EXPECT_EQ(regions.front().front().value<QList<int>>(), QList<int>{0});
}

TEST_F(MapViewTest, WheelPinchAndKeysZoomAroundTheirPointAndPan) {
    QSignalSpy moved(&view, &MapView::cameraChanged);
    const QPointF pointer(480, 90);
    const GeoPoint under = view.camera().toGeo(pointer);
    QWheelEvent wheel(pointer, view.mapToGlobal(pointer), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_DOUBLE_EQ(view.camera().zoom(), 6.5 + 2 * MapView::kWheelZoomPerNotch);
    const GeoPoint still = view.camera().toGeo(pointer);
    EXPECT_NEAR(still.latitude, under.latitude, 1e-9);
    EXPECT_NEAR(still.longitude, under.longitude, 1e-9);

    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    QApplication::sendEvent(&view, &plus);
    EXPECT_DOUBLE_EQ(view.camera().zoom(), 8.5);
    const GeoPoint before = view.camera().center();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&view, &right);
    EXPECT_GT(view.camera().center().longitude, before.longitude);
    EXPECT_NEAR(view.camera().toScreen(before).x(), centre().x() - MapView::kKeyPanPixels, 1e-6);
    EXPECT_EQ(moved.size(), 3);

    // A double click zooms one level in around the pointer and is not a second click.
    QSignalSpy taps(&view, &MapView::tapped);
    view.setCamera({7.54, -5.55}, 6.5);
    press(&view, pointer);
    release(&view, pointer);
    mouse(&view, QEvent::MouseButtonDblClick, pointer, Qt::LeftButton);
    release(&view, pointer);
    EXPECT_EQ(taps.size(), 1);
    EXPECT_DOUBLE_EQ(view.camera().zoom(), 7.0);
}

TEST_F(MapViewTest, AMarkerGivenANewPictureIsRedrawnAndTheRestOfTheMapIsNot) {
    QPixmap other(40, 40);
    other.fill(Qt::green);
    view.setMarkers(
        {MapMarker{GeoPoint{8, -5}, viewDot(40), 0}, MapMarker{GeoPoint{7, -6.5}, other, 0}});
    const QPoint first = view.camera().toScreen({8, -5}).toPoint();
    const QPoint second = view.camera().toScreen({7, -6.5}).toPoint();
    QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(first), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(second), QColor(Qt::green));

    QPixmap grown(56, 56);
    grown.fill(Qt::blue);
    view.setMarkerPixmap(0, grown);
    shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(first), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(first + QPoint(25, 0)), QColor(Qt::blue));  // beyond the old size
    EXPECT_EQ(shot.pixelColor(second), QColor(Qt::green));

    // Panning moves the pictures with the map.
    press(&view, centre());
    drag(&view, centre() + QPointF(30, 20));
    release(&view, centre() + QPointF(30, 20));
    view.setCamera(view.camera().center(), view.camera().zoom());  // stop the glide
    shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(first + QPoint(30, 20)), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(second + QPoint(30, 20)), QColor(Qt::green));
}

TEST_F(MapViewTest, AFastDragGlidesOnAndAPressStopsIt) {
    press(&view, centre());
    for (int i = 1; i <= 5; ++i) {
        drag(&view, centre() + QPointF(i * 40, 0));
    }
    release(&view, centre() + QPointF(200, 0));
    EXPECT_TRUE(view.isGliding());
    press(&view, centre());
    EXPECT_FALSE(view.isGliding());
    release(&view, centre());
}

// Regions as the map page shows them: translucent fills under strong outlines, one with a hole,
// two overlapping.
QList<MapPolygon> regionShapes() {
    QColor fill(0x28, 0x79, 0xC0, 38);
    QColor stroke(0x28, 0x79, 0xC0, 200);
    QColor otherFill(0xC6, 0x28, 0x28, 38);
    QColor otherStroke(0xC6, 0x28, 0x28, 200);
    return {MapPolygon{{viewSquare(6, -7, 9, -4), viewSquare(7, -6, 8, -5)}, fill, stroke, 1.6},
            MapPolygon{{viewSquare(7.5, -5.2, 10, -2.5)}, otherFill, otherStroke, 1.6},
            MapPolygon{{{{5, -8}, {5.5, -5}, {6.5, -7.5}}}, fill, otherStroke, 1.6}};
}

// Paints until every block in view is drawn, then grabs the view.
QImage settledShot(MapView& view) {
    for (int turn = 0; turn < 200 && !view.isOverlayComplete(); ++turn) {
        (void)view.grab();
    }
    EXPECT_TRUE(view.isOverlayComplete());
    return view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The shapes stroked straight into the view's frame, as a pen draws them: the reference. The
// view's blocks are aligned on whole pixels of the scaled world, and so is this.
QImage strokedDirectly(const MapView& view, QColor background) {
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(background);
    const double scale = view.camera().scale();
    const QPointF origin =
        view.camera().centerWorld() * scale - QPointF(view.width() / 2.0, view.height() / 2.0);
    QPainter painter(&image);
    painter.translate(-std::floor(origin.x()), -std::floor(origin.y()));
    view.polygons().paint(painter, QTransform::fromScale(scale, scale));
    painter.end();
    return image;
}

// Pixels of `a` that differ from `b` by more than a trace of anti-aliasing.
int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const int d = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
            count += d > 24 ? 1 : 0;
        }
    }
    return count;
}

// Pixels of the shapes' outlines in the reference: what a map without its outlines would lose.
int outlinePixels(const QImage& reference, QColor background) {
    int count = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QColor p = reference.pixelColor(x, y);
            count += std::abs(p.red() - background.red()) > 60 ||
                             std::abs(p.blue() - background.blue()) > 60
                         ? 1
                         : 0;
        }
    }
    return count;
}

TEST(MapViewOutlines, AZoomChangeDrawsTheSameOutlinesAsStrokingTheShapesDirectly) {
    MapView view(nullptr);
    view.resize(640, 420);
    view.setCamera({7.54, -5.55}, 6.5);
    view.show();
    view.setPolygons(regionShapes());
    (void)settledShot(view);
    const QColor background = view.grab().toImage().pixelColor(0, 0);
    struct Case {
        const char* name;
        double zoom;
        GeoPoint centre;
    };
    const Case cases[] = {
        {"a whole level in", 7.5, {7.54, -5.55}},
        {"a fraction out", 6.2, {7.2, -5.1}},
        {"far in, on an edge", 9.0, {7.99, -5.02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.setCamera(c.centre, c.zoom);
        const QImage shot = settledShot(view);
        const QImage reference = strokedDirectly(view, background);
        const int outlines = outlinePixels(reference, background);
        ASSERT_GT(outlines, 500);
        // Anti-aliasing may differ on a few pixels; a missing or shifted outline differs on
        // hundreds.
        EXPECT_LT(differingPixels(shot, reference), outlines / 20);
    }
}

TEST(MapViewOutlines, BlocksAreDrawnOverSeveralTurnsWithTheOldPictureStandingIn) {
    MapView view(nullptr);
    view.resize(640, 420);
    view.setCamera({7.54, -5.55}, 6.5);
    view.show();
    view.setPolygons(regionShapes());
    view.setMarkers({MapMarker{GeoPoint{8.6, -3.0}, viewDot(24), 0}});
    const QImage before = settledShot(view);

    // One block a paint: the first paint at the new zoom leaves blocks to later turns.
    view.setBlockBudget(0);
    view.setCamera({7.54, -5.55}, 7.0);
    (void)view.grab();
    EXPECT_FALSE(view.isOverlayComplete());
    // Meanwhile the marker, far from the middle, still shows where the last picture had it
    // (scaled up around the view's middle).
    const QPoint marker = view.camera().toScreen({8.6, -3.0}).toPoint();
    const QImage meantime = view.grab().toImage();
    EXPECT_EQ(meantime.pixelColor(marker), QColor(Qt::red));

    // The event loop brings the rest, and the end is the picture drawn in one go.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.isOverlayComplete(); }, 5000));
    const QImage stepped = view.grab().toImage();
    view.setBlockBudget(MapView::kBlockBudgetMs);
    view.setPolygons(regionShapes());
    view.setMarkers({MapMarker{GeoPoint{8.6, -3.0}, viewDot(24), 0}});
    const QImage whole = settledShot(view);
    EXPECT_EQ(differingPixels(stepped.convertToFormat(QImage::Format_ARGB32), whole), 0);
    EXPECT_NE(before, whole);
}

}  // namespace
