/*
 * Paints a titled card and places the given body widget below its header band. The constructor
 * reserves the band's height in the layout, and paintEvent draws the card, band, icon and title,
 * reading the theme's colours afresh each time, so a palette or style change needs just a repaint.
 */
#include "features/dashboard/presentation/widgets/dashboard_section.h"

#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

DashboardSection::DashboardSection(QString title, DashboardGlyph icon, QColor colour, QWidget* body,
                                   int bodyHeight, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), icon_(icon), colour_(colour), body_(body) {
    auto* layout = new QVBoxLayout(this);
    // 48 + 16 = 64 pixels at the top keep the body clear of the band.
    layout->setContentsMargins(16, kHeaderHeight + 16, 16, 16);
    layout->addWidget(body_);
    if (bodyHeight > 0) {
        body_->setFixedHeight(bodyHeight);
    }
}

void DashboardSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void DashboardSection::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = ThemeColors::of(this);
    // Half a pixel inwards, the 1-pixel outline is not cut off at the widget's edge.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, 16, 16);
    p.fillPath(shape, scheme.surface);
    p.setPen(QPen(ThemeColors::withAlpha(scheme.outlineVariant, 160), 1));
    p.drawPath(shape);

    p.save();
    // The band is a plain rectangle; the clip gives it the card's round top corners.
    p.setClipPath(shape);
    const QRectF band(card.left(), card.top(), card.width(), kHeaderHeight);
    QLinearGradient gradient(band.topLeft(), band.bottomRight());
    gradient.setColorAt(0, colour_);
    gradient.setColorAt(1, ThemeColors::withAlpha(colour_, 180));
    p.fillRect(band, gradient);
    p.restore();

    DashboardIcons::paint(p, icon_, QRectF(16, band.center().y() - 10, 20, 20), Qt::white);
    p.setPen(Qt::white);
    p.setFont(ChartPainting::font(12, QFont::DemiBold));
    // 46 is the icon's 16 + 20 and a gap of 10; the 62 also leaves 16 at the right.
    p.drawText(
        QRectF(46, 0, band.width() - 62, kHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter,
        p.fontMetrics().elidedText(title_, Qt::ElideRight, static_cast<int>(band.width() - 62)));
}
