/*
 * Paints a circled exclamation mark from proportions of the widget's fixed side, so it keeps its
 * shape at any size. The colour is set once at construction; errorColor() reads the application
 * palette at the time of the call.
 */
#include "shared/components/status_icon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

StatusIcon::StatusIcon(int size, QColor color, QWidget* parent)
    : QWidget(parent), size_(size), color_(color) {
    setFixedSize(size, size);
}

void StatusIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size_;
    // At size 24 the stroke is 2: the ring's centre line sits 2 in from the edge, so its outer rim
    // stays 1 inside the widget. The bar runs from 6.72 to 13.44 and the dot, radius 1.5, is
    // centred at 17.28.
    const double stroke = s / 12.0;
    QPen pen(color_, stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawEllipse(QRectF(stroke, stroke, s - 2 * stroke, s - 2 * stroke));
    p.drawLine(QPointF(s / 2, s * 0.28), QPointF(s / 2, s * 0.56));
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(QPointF(s / 2, s * 0.72), stroke * 0.75, stroke * 0.75);
}

QColor StatusIcon::errorColor() {
    // The dark scheme lightens the error red so it stays readable on dark surfaces.
    const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    return dark ? QColor(0xEF, 0x9A, 0x9A) : QColor(0xC6, 0x28, 0x28);
}
