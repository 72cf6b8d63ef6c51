/*
 * Paints pictures of known colours through PhotoPainter::cover onto a small transparent canvas and
 * reads single pixels back. The colour found tells which part of the photo was kept, and a zero
 * alpha tells that nothing was painted there.
 */
#include "shared/components/photo_painter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Three upright bands, red, green and blue: what a cover keeps of it shows which part was kept.
QPixmap bands(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width / 3, height, Qt::red);
    p.fillRect(width / 3, 0, width / 3, height, Qt::green);
    // The last band takes what the integer divisions leave: at width 100 it starts at 66 and is 34
    // wide, so no column stays unpainted.
    p.fillRect(2 * width / 3, 0, width - 2 * width / 3, height, Qt::blue);
    return QPixmap::fromImage(image);
}

QImage painted(const QPainterPath& shape, const QPixmap& photo) {
    QImage canvas(40, 40, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before alpha can mean anything.
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    PhotoPainter::cover(p, shape, photo);
    return canvas;
}

}  // namespace

TEST(PhotoPainter, AWidePhotoIsCroppedToItsMiddleAndClippedToTheShape) {
    QPainterPath square;
    square.addRect(0, 0, 40, 40);
    // Scaled to the height, 300x100 becomes 120x40. Cutting 40 from each side leaves exactly the
    // green band.
    const QImage kept = painted(square, bands(300, 100));
    // The middle third covers the square: the photo is scaled to the height, the sides cut off.
    for (const QPoint at : {QPoint(1, 1), QPoint(38, 1), QPoint(20, 20), QPoint(1, 38)}) {
        EXPECT_EQ(kept.pixelColor(at), QColor(Qt::green)) << at.x() << "," << at.y();
    }

    QPainterPath circle;
    circle.addEllipse(0, 0, 40, 40);
    const QImage round = painted(circle, bands(300, 100));
    EXPECT_EQ(round.pixelColor(20, 20), QColor(Qt::green));
    EXPECT_EQ(round.pixelColor(1, 1).alpha(), 0) << "the corners stay clear";
}

TEST(PhotoPainter, ATallPhotoCoversTheWidthAndNothingIsDrawnWithoutAPhoto) {
    QPainterPath square;
    square.addRect(0, 0, 40, 40);
    QImage tall(10, 30, QImage::Format_ARGB32);
    tall.fill(Qt::blue);
    // Scaled by 4 to fill the width, 10x30 becomes 40x120, so both side edges must be blue.
    const QImage covered = painted(square, QPixmap::fromImage(tall));
    EXPECT_EQ(covered.pixelColor(0, 20), QColor(Qt::blue));
    EXPECT_EQ(covered.pixelColor(39, 20), QColor(Qt::blue));

    EXPECT_EQ(painted(square, QPixmap()).pixelColor(20, 20).alpha(), 0);
}
