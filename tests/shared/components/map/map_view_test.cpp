#include "shared/components/map/map_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>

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

}  // namespace
