/*
 * Frames a chart widget in a rounded card with a coloured header band. The card paints only the
 * background, band and texts, while the chart is a child that paints itself; the layout's top
 * margin keeps it clear of the band, so margin and painting both rely on kHeaderHeight.
 */
#include "features/dashboard/presentation/widgets/stat_chart_card.h"

#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

StatChartCard::StatChartCard(QString title, QString subtitle, QColor headerColour, QWidget* chart,
                             QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      subtitle_(std::move(subtitle)),
      colour_(headerColour),
      chart_(chart) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, kHeaderHeight + 12, 12, 12);
    // Adding the chart to the layout makes it a child of the card, which then deletes it.
    layout->addWidget(chart_);
}

void StatChartCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void StatChartCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = ThemeColors::of(this);
    // The half pixels centre the 1 pixel outline on whole pixels; the extra pixel at the bottom is
    // for the shadow.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    QPainterPath shape;
    shape.addRoundedRect(card, 16, 16);
    // A soft one-step elevation under the card.
    p.fillPath(shape.translated(0, 1),
               ThemeColors::withAlpha(scheme.shadow, scheme.isDark ? 60 : 18));
    p.fillPath(shape, scheme.surface);
    p.setPen(QPen(ThemeColors::withAlpha(scheme.outlineVariant, 160), 1));
    p.drawPath(shape);

    p.save();
    // The band is a plain rectangle, so the clip gives it the card's rounded upper corners.
    p.setClipPath(shape);
    const QRectF band(card.left(), card.top(), card.width(), kHeaderHeight);
    QLinearGradient gradient(band.topLeft(), band.bottomRight());
    gradient.setColorAt(0, colour_);
    gradient.setColorAt(1, ThemeColors::withAlpha(colour_, 180));
    p.fillRect(band, gradient);
    p.restore();

    // Leaves 16 on each side.
    const double textWidth = band.width() - 32;
    p.setPen(Qt::white);
    p.setFont(ChartPainting::font(12, QFont::DemiBold));
    p.drawText(QRectF(16, 10, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(title_, Qt::ElideRight, static_cast<int>(textWidth)));
    p.setPen(ThemeColors::withAlpha(scheme.onBand, 178));
    p.setFont(ChartPainting::font(8));
    p.drawText(QRectF(16, 31, textWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(subtitle_, Qt::ElideRight, static_cast<int>(textWidth)));
}
