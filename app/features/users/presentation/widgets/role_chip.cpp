/*
 * Measures and paints a chip from the numbers in its Look. The size hints, shownLabel and
 * paintEvent all build on textLeft, padX and labelFont, so the width asked for and the room given
 * to the text agree; a change to one of them must reach the others.
 */
#include "features/users/presentation/widgets/role_chip.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

RoleChip::RoleChip(const QString& label, const QColor& colour, const Look& look, QWidget* parent)
    : QWidget(parent), label_(label), colour_(colour), look_(look) {
    // A layout may squeeze the chip below its hint but not stretch it, and its height is fixed.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QFont RoleChip::labelFont() const {
    QFont font = this->font();
    font.setPixelSize(look_.fontPixels);
    font.setWeight(QFont::DemiBold);
    return font;
}

int RoleChip::textLeft() const {
    return look_.padX + look_.dot + look_.gap;
}

// Rounded up, so that the whole label fits the width it asks for.
int RoleChip::advance(const QString& text) const {
    return static_cast<int>(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(text)));
}

QSize RoleChip::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    return {textLeft() + look_.padX + advance(label_), metrics.height() + look_.padY};
}

// Room for the dot and "…" alone, unless the whole label is narrower still.
QSize RoleChip::minimumSizeHint() const {
    const QSize whole = sizeHint();
    return {std::min(whole.width(), textLeft() + look_.padX + advance(QStringLiteral("…"))),
            whole.height()};
}

QString RoleChip::shownLabel() const {
    // At the hinted width this is exactly advance(label_), so the label stays whole. With padX 14,
    // dot 8 and gap 8, a chip 100 wide leaves 100 - 14 - 30 = 56.
    const int room = width() - look_.padX - textLeft();
    if (advance(label_) <= room) {
        return label_;
    }
    return QFontMetricsF(labelFont()).elidedText(label_, Qt::ElideRight, room);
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
    // Half the height of the inset box, not of the widget, makes the ends true half circles.
    const qreal radius = look_.radius > 0 ? look_.radius : box.height() / 2;
    p.drawRoundedRect(box, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    p.drawEllipse(QRectF(look_.padX, (height() - look_.dot) / 2.0, look_.dot, look_.dot));
    p.setFont(labelFont());
    p.setPen(colour_);
    p.drawText(QRectF(textLeft(), 0, width() - look_.padX - textLeft(), height()),
               Qt::AlignVCenter | Qt::AlignLeft, shownLabel());
}
