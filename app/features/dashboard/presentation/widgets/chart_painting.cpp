/*
 * Measures and draws the parts that painted charts have in common, keeping no state. The width
 * measurement and the axis drawing walk the same steps with the same font, so a chart that starts
 * its plot at the measured width has room for the labels. Each drawing helper saves and restores
 * the painter, so the caller's font, pen and brush survive the call.
 */
#include "features/dashboard/presentation/widgets/chart_painting.h"

#include "core/theme/app_fonts.h"
#include "features/dashboard/presentation/widgets/dashboard_chart_spec.h"
#include "shared/components/theme_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>

QFont ChartPainting::font(int pointSize, int weight) {
    QFont f(QString::fromLatin1(AppFonts::kFamily));
    f.setPointSize(pointSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

double ChartPainting::axisWidth(double top, double step) {
    const QFontMetricsF metrics(font(10));
    double widest = 0;
    // The small tolerance keeps the last step when additions drift just past the top, and a step
    // of 0 ends the loop at once instead of running forever. A top of 12 with a step of 3 measures
    // 0, 3, 6, 9 and 12.
    for (double v = 0; v <= top + 1e-9 && step > 0; v += step) {
        widest = std::max(widest, metrics.horizontalAdvance(DashboardChartSpec::axisLabel(v)));
    }
    return widest + 8;
}

void ChartPainting::valueAxis(QPainter& p, const QWidget* on, const QRectF& plot, double top,
                              double step) {
    const ColorScheme& scheme = ThemeColors::of(on);
    p.save();
    p.setFont(font(10));
    QPen grid(scheme.outlineVariant, 1, Qt::DashLine);
    grid.setDashPattern({4, 4});
    for (double v = 0; v <= top + 1e-9 && step > 0; v += step) {
        // The extra half pixel centres the 1-pixel line on a pixel row, so it stays sharp. The top
        // must be above 0, as it divides here.
        const double y = std::round(plot.bottom() - v / top * plot.height()) + 0.5;
        p.setPen(grid);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(scheme.onSurfaceVariant);
        p.drawText(QRectF(0, y - 8, plot.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   DashboardChartSpec::axisLabel(v));
    }
    p.restore();
}

void ChartPainting::emptyText(QPainter& p, const QWidget* on, const QString& text) {
    p.save();
    p.setFont(font(11));
    p.setPen(ThemeColors::of(on).onSurfaceVariant);
    p.drawText(QRectF(on->rect()), Qt::AlignCenter | Qt::TextWordWrap, text);
    p.restore();
}

QColor ChartPainting::tooltipBackground() {
    return ThemeColors::island().chartTip;
}

void ChartPainting::tooltip(QPainter& p, const QList<Line>& lines, const QPointF& anchor,
                            const QRectF& bounds, const QColor& background, const QColor& border) {
    if (lines.isEmpty()) {
        return;
    }
    struct Placed {
        QString text;
        QColor colour;
        QFont font;
        double height;
        double width;
    };
    QList<Placed> placed;
    double width = 0;
    double height = 0;
    for (const Line& line : lines) {
        const QFontMetricsF metrics(line.font);
        // Each piece of a multi-line text becomes its own row with the same font and colour, so it
        // is measured and centred separately.
        for (const QString& part : line.text.split(QLatin1Char('\n'))) {
            const double w = metrics.horizontalAdvance(part);
            placed.append({part, line.colour, line.font, metrics.height(), w});
            width = std::max(width, w);
            height += metrics.height();
        }
    }
    const QSizeF box(width + 24, height + 16);
    QPointF topLeft(anchor.x() - box.width() / 2, anchor.y() - box.height() - 8);
    // With an anchor at 30 and a box 50 high, the top would be -28, so the bubble moves below, to
    // 38.
    if (topLeft.y() < bounds.top()) {
        topLeft.setY(anchor.y() + 8);
    }
    // The upper limit is never less than the left bound, as std::clamp requires; a bubble wider
    // than the bounds starts at their left edge.
    topLeft.setX(std::clamp(topLeft.x(), bounds.left(),
                            std::max(bounds.left(), bounds.right() - box.width())));
    const QRectF frame(topLeft, box);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border.alpha() == 0 ? QPen(Qt::NoPen) : QPen(border, 1));
    p.setBrush(background);
    p.drawRoundedRect(frame, 6, 6);
    double y = frame.top() + 8;
    for (const Placed& line : placed) {
        p.setFont(line.font);
        p.setPen(line.colour);
        p.drawText(QRectF(frame.left(), y, frame.width(), line.height), Qt::AlignCenter, line.text);
        y += line.height;
    }
    p.restore();
}
