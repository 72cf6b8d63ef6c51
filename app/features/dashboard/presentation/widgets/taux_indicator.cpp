/*
 * Draws a rate as a small bar with its percentage beside it, the pair centred on a given point.
 * The colour, label and filled length all come from the same rate.
 */
#include "features/dashboard/presentation/widgets/taux_indicator.h"

#include "features/dashboard/domain/dashboard_numbers.h"
#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "shared/components/theme_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// Compares the rate before any rounding, so 79.6 is still orange.
QColor TauxIndicator::colour(double rate) {
    if (rate >= 80) {
        return ThemeColors::onCard(Hue::green);
    }
    if (rate >= 50) {
        return ThemeColors::onCard(Hue::orange);
    }
    return ThemeColors::onCard(Hue::red);
}

QString TauxIndicator::text(double rate) {
    return QString::number(DashboardNumbers::rounded(rate)) + QLatin1Char('%');
}

// Keeps the bar within its ends: a rate of 130 fills it completely, though the label is not
// limited.
double TauxIndicator::fill(double rate) {
    return std::clamp(rate / 100.0, 0.0, 1.0);
}

void TauxIndicator::paint(QPainter& p, const QPointF& centre, double rate) {
    const QColor tone = colour(rate);
    const QFont font = ChartPainting::font(11, QFont::DemiBold);
    const QString label = text(rate);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
    const double total = kBarWidth + kGap + textWidth;
    const QRectF bar(centre.x() - total / 2, centre.y() - kBarHeight / 2, kBarWidth, kBarHeight);
    // setClipRect below replaces the caller's clip, and restore brings it back.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::withAlpha(tone, 30));
    p.drawRoundedRect(bar, 6, 6);
    const double filled = fill(rate) * bar.width();
    if (filled > 0) {
        // Clipping a full-size bar keeps its rounded left end even when the fill is narrower than
        // the corners.
        p.setClipRect(QRectF(bar.left(), bar.top(), filled, bar.height()));
        p.setBrush(tone);
        p.drawRoundedRect(bar, 6, 6);
        p.setClipping(false);
    }
    p.setFont(font);
    p.setPen(tone);
    p.drawText(QRectF(bar.right() + kGap, centre.y() - 10, textWidth + 2, 20),
               Qt::AlignLeft | Qt::AlignVCenter, label);
    p.restore();
}
