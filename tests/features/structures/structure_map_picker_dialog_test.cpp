/*
 * Checks the dialog in which a point is picked by clicking on a map. The first three tests build
 * the dialog themselves and compare its camera, markers and points. The last one goes through
 * showStructureMapPickerDialog(), awaits its answer and works the open dialog from a timer. A
 * click on the map only selects a point; the point becomes the answer when the confirm button is
 * pressed.
 */
#include "features/structures/presentation/structure_map_picker_dialog.h"
#include "shared/components/map/map_view.h"
#include "support/coro.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Sends a press and a release to the map at one spot, given in the map's own pixels. The release
// reports no button still held, as Qt does for a real click. sendEvent() delivers at once, so the
// selected point can be read right after.
void clickMap(MapView* map, QPointF at) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, map->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(map, &event);
    }
}

TEST(StructureMapPickerDialog, WithoutAPointItShowsTheCountryAndWaitsForAClick) {
    StructureMapPickerDialog dialog(nullptr, std::nullopt);
    dialog.show();
    const MapCamera& camera = dialog.map()->camera();
    EXPECT_NEAR(camera.center().latitude, 7.54, 1e-9);
    EXPECT_NEAR(camera.center().longitude, -5.55, 1e-9);
    EXPECT_DOUBLE_EQ(camera.zoom(), 6.5);
    // The spots clicked in the tests below, up to 400 across and 300 down, lie inside this size.
    EXPECT_EQ(dialog.map()->size(), QSize(560, 440));
    EXPECT_EQ(dialog.map()->markers().count(), 0);
    EXPECT_FALSE(dialog.confirmButton()->isEnabled());
    EXPECT_EQ(dialog.selectedPoint(), std::nullopt);
}

TEST(StructureMapPickerDialog, WithAPointItZoomsOnItAndConfirmingAtOnceReturnsIt) {
    const GeoPoint point{5.3364, -4.0267};
    StructureMapPickerDialog dialog(nullptr, point);
    dialog.show();
    EXPECT_DOUBLE_EQ(dialog.map()->camera().zoom(), 13.0);
    EXPECT_NEAR(dialog.map()->camera().center().latitude, point.latitude, 1e-9);
    EXPECT_NEAR(dialog.map()->camera().center().longitude, point.longitude, 1e-9);
    EXPECT_EQ(dialog.map()->markers().count(), 1);
    // A point given at the start counts as selected, so it can be confirmed without a click.
    ASSERT_TRUE(dialog.confirmButton()->isEnabled());
    QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.confirmedPoint(), point);
}

TEST(StructureMapPickerDialog, EachClickMovesThePinWithoutMovingTheViewAndTheLastOneCounts) {
    StructureMapPickerDialog dialog(nullptr, std::nullopt);
    dialog.show();
    MapView* map = dialog.map();
    // A copy taken before the clicks. The expected points are computed from it, so they match only
    // as long as clicking leaves the view where it was.
    const MapCamera before = map->camera();
    clickMap(map, {100, 120});
    const GeoPoint first = before.toGeo({100, 120});
    EXPECT_EQ(dialog.selectedPoint(), first);
    EXPECT_TRUE(dialog.confirmButton()->isEnabled());
    // A click right on the pin places it again there; the pin never takes the click.
    clickMap(map, {100, 120});
    EXPECT_EQ(dialog.selectedPoint(), first);
    clickMap(map, {400, 300});
    const GeoPoint second = before.toGeo({400, 300});
    EXPECT_EQ(dialog.selectedPoint(), second);
    // Three clicks leave one marker: the pin is moved, not added again.
    EXPECT_EQ(map->markers().count(), 1);
    EXPECT_EQ(map->camera(), before);
    QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.confirmedPoint(), second);
}

TEST(StructureMapPickerDialog, CancellingOrClosingAnswersNothingEvenAfterClicks) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*close)(StructureMapPickerDialog*);
    };
    const Case cases[] = {
        {"cancel",
         [](StructureMapPickerDialog* d) {
             QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
         }},
        {"escape",
         [](StructureMapPickerDialog* d) {
             QTest::keyClick(d, Qt::Key_Escape);
         }},
        {"window closed",
         [](StructureMapPickerDialog* d) {
             d->close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.show();
        bool opened = false;
        // Set up before the dialog opens, because the await below holds this function until the
        // dialog is answered. The timer fires from the event loop that runs meanwhile, when the
        // dialog can be found as a child of the parent.
        QTimer::singleShot(0, &parent, [&parent, &opened, c] {
            auto* dialog = parent.findChild<StructureMapPickerDialog*>();
            ASSERT_NE(dialog, nullptr);
            // The assertion above would only leave the lambda, so this flag tells the test that
            // the clicks really took place.
            opened = true;
            clickMap(dialog->map(), {200, 200});
            clickMap(dialog->map(), {300, 100});
            c.close(dialog);
        });
        // The dialog starts with a point and gets two clicks, so it has something to give back; an
        // empty answer shows that neither slips through.
        const std::optional<GeoPoint> answer =
            await(showStructureMapPickerDialog(&parent, nullptr, GeoPoint{5, -4}));
        EXPECT_TRUE(opened);
        EXPECT_EQ(answer, std::nullopt);
    }

    // The same flow confirmed answers the last click.
    QWidget parent;
    parent.show();
    GeoPoint expected;
    QTimer::singleShot(0, &parent, [&parent, &expected] {
        auto* dialog = parent.findChild<StructureMapPickerDialog*>();
        ASSERT_NE(dialog, nullptr);
        clickMap(dialog->map(), {300, 100});
        // Read before confirming, as the click on the button ends the dialog.
        expected = *dialog->selectedPoint();
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    });
    const std::optional<GeoPoint> answer =
        await(showStructureMapPickerDialog(&parent, nullptr, std::nullopt));
    EXPECT_EQ(answer, expected);
}

}  // namespace
