#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <initializer_list>

// One soft shadow under a rounded box: its colour, where it is moved, how soft (the blur radius,
// sigma ≈ 0.58 × blur + 0.5) and how much larger than the box.
struct BoxShadow {
    QColor colour;
    QPointF offset;
    double blur = 0;
    double spread = 0;

    static double sigmaOf(double blur) { return blur * 0.57735 + 0.5; }
    // How far beyond the box the shadow is still visible.
    double reach() const {
        return spread + 3.0 * sigmaOf(blur) + qMax(qAbs(offset.x()), qAbs(offset.y()));
    }
};

// Renders shadows once into an image that the widget then only copies: blurring is far too slow
// for every frame.
class BoxShadowRenderer {
  public:
    // An image of `canvas` logical pixels holding the shadows of the rounded box `box`, in order.
    static QImage render(QSize canvas, qreal devicePixelRatio, const QRectF& box, double radius,
                         std::initializer_list<BoxShadow> shadows);
};
