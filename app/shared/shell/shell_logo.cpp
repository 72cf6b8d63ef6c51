#include "shared/shell/shell_logo.h"

#include "core/theme/app_colors.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ShellLogo::ShellLogo(int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
}

void ShellLogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    const qreal s = box.width();

    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0.0, QColor(0x14, 0x8F, 0x68));
    fill.setColorAt(1.0, AppColors::color(AppColors::primary).darker(125));
    QPainterPath tile;
    tile.addRoundedRect(box, s * 0.26, s * 0.26);
    p.fillPath(tile, fill);

    // The K: an upright and two arms meeting near its middle.
    QPen pen(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const qreal left = s * 0.33;
    const qreal top = s * 0.27;
    const qreal bottom = s * 0.73;
    p.drawLine(QPointF(left, top), QPointF(left, bottom));
    const QPointF joint(left + s * 0.04, s * 0.53);
    p.drawLine(joint, QPointF(s * 0.66, top));
    p.drawLine(QPointF(s * 0.45, s * 0.45), QPointF(s * 0.66, bottom));

    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::color(AppColors::accent));
    p.drawEllipse(QPointF(s * 0.74, s * 0.26), s * 0.08, s * 0.08);
}

void ShellLogo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}
