#include "features/users/presentation/widgets/role_chip.h"

#include <QFontMetrics>
#include <QPainter>

RoleChip::RoleChip(const QString& label, const QColor& colour, const Look& look, QWidget* parent)
    : QWidget(parent), label_(label), colour_(colour), look_(look) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont RoleChip::labelFont() const {
    QFont font = this->font();
    font.setPixelSize(look_.fontPixels);
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize RoleChip::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    return {look_.padX * 2 + look_.dot + look_.gap + metrics.horizontalAdvance(label_),
            metrics.height() + look_.padY};
}

void RoleChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = colour_;
    fill.setAlpha(look_.fillAlpha);
    QColor border = colour_;
    border.setAlpha(look_.borderAlpha);
    p.setPen(QPen(border, look_.border));
    p.setBrush(fill);
    // The border's middle runs half its width inside the edge.
    const qreal inset = look_.border / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = look_.radius > 0 ? look_.radius : box.height() / 2;
    p.drawRoundedRect(box, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    p.drawEllipse(QRectF(look_.padX, (height() - look_.dot) / 2.0, look_.dot, look_.dot));
    p.setFont(labelFont());
    p.setPen(colour_);
    const int textLeft = look_.padX + look_.dot + look_.gap;
    p.drawText(QRectF(textLeft, 0, width() - look_.padX - textLeft, height()),
               Qt::AlignVCenter | Qt::AlignLeft, label_);
}
