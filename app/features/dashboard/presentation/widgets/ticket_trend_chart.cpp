/*
 * Turns daily ticket counts into a chart spec and paints it as smooth lines with a tooltip for the
 * day under the pointer. Setting records replaces the spec and clears the hovered day; mouse moves
 * set that day again, and painting reads both. Hit testing and drawing share the same plot
 * rectangle and the same even spacing of days, so the day picked is the one drawn nearest to the
 * pointer.
 */
#include "features/dashboard/presentation/widgets/ticket_trend_chart.h"

#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

// The empty text is looked up once, here, so it stays in the language that was current when the
// chart was built.
TicketTrendChart::TicketTrendChart(QWidget* parent)
    : QWidget(parent),
      emptyText_(AppLocalizations::current().twin(u"Aucune donnée de tendance", u"No trend data")) {
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
    setMinimumHeight(120);
}

void TicketTrendChart::setRecords(const QList<TicketTrendPoint>& rows) {
    TrendChartSpec next = DashboardChartSpec::ticketTrend(rows);
    if (next == spec_) {
        return;
    }
    spec_ = std::move(next);
    // The old index may lie beyond the new dates, and painting uses it to index the series'
    // values.
    hovered_ = -1;
    update();
}

// Falls back to one grid step when the axis maximum is not above 0, because pointAt divides by
// this value.
double TicketTrendChart::top() const {
    return spec_.axisMax > 0 ? spec_.axisMax : spec_.gridStep;
}

// Leaves 10 pixels above, 14 at the right and 24 below for the dates. At a height of 120 the plot
// runs from 10 to 96, and the date labels take 102 to 118. Both sides are held to at least 1
// pixel, since mouseMoveEvent divides by the width.
QRectF TicketTrendChart::plotRect() const {
    const double left = ChartPainting::axisWidth(top(), spec_.gridStep);
    return QRectF(left, 10, std::max(1.0, width() - left - 14), std::max(1.0, height() - 34.0));
}

// Spreads the days evenly from edge to edge: five dates over 400 pixels lie 100 apart. A single
// date goes to the centre, which also avoids dividing by n - 1 = 0. Values are held between 0 and
// the top of the axis, and y is measured up from the bottom because widget coordinates grow
// downwards.
QPointF TicketTrendChart::pointAt(const QRectF& plot, int index, double value) const {
    const int n = static_cast<int>(spec_.dates.size());
    const double x = n <= 1 ? plot.center().x() : plot.left() + plot.width() * index / (n - 1);
    return {x, plot.bottom() - std::clamp(value / top(), 0.0, 1.0) * plot.height()};
}

// Works in two passes: first a slope for each point, then one cubic segment per pair of
// neighbours. A segment needs the final slopes of both its ends, so the passes cannot be merged as
// they stand. No points give an empty path, and one point gives a path with only a move.
QPainterPath TicketTrendChart::curveThrough(const QList<QPointF>& points, double smoothness) {
    QPainterPath path;
    if (points.isEmpty()) {
        return path;
    }
    path.moveTo(points[0]);
    const qsizetype n = points.size();
    if (n == 1) {
        return path;
    }
    // Each control point lies `reach` of the gap along x from its point, on the point's slope.
    const double reach = std::clamp(smoothness, 0.01, 0.5);
    const auto slopeOf = [&](qsizetype i) {  // of the segment from point i to point i + 1
        const double dx = points[i + 1].x() - points[i].x();
        // Two points on the same x count as flat instead of dividing by zero.
        return dx > 0 ? (points[i + 1].y() - points[i].y()) / dx : 0.0;
    };
    // The slope at each point: flat at a peak, a trough or the edge of a plateau, where its
    // neighbours lie on the same side; otherwise the weighted mean of the two segments', held
    // to what keeps both of them monotone (Steffen's limit, and the control points no farther
    // than half of either segment's rise).
    QList<double> slopes(n, 0.0);
    slopes[0] = slopeOf(0);
    slopes[n - 1] = slopeOf(n - 2);
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const double before = slopeOf(i - 1);
        const double after = slopeOf(i);
        // A product of 0 or less means the direction turns or one side is flat; the slope then
        // keeps its initial 0.
        if (before * after <= 0) {
            continue;
        }
        const double h0 = points[i].x() - points[i - 1].x();
        const double h1 = points[i + 1].x() - points[i].x();
        // Each slope is weighted by the other segment's width, so the shorter segment counts more.
        // With widths 10 and 30 and slopes 1 and 3 the mean is (1 * 30 + 3 * 10) / 40 = 1.5.
        const double mean = (before * h1 + after * h0) / (h0 + h1);
        // For slopes 1 and 3 and a reach of 0.25, both factors are 2 and the limit is 2. At a
        // reach of 0.5 the second factor falls to 1 and so does the limit. The lower bound on
        // reach keeps the division finite.
        const double steepest =
            std::min(std::abs(before), std::abs(after)) * std::min(2.0, 1.0 / (2 * reach));
        slopes[i] = std::copysign(std::min(std::abs(mean), steepest), mean);
    }
    for (const qsizetype end : {qsizetype(0), n - 1}) {
        const double next = end == 0 ? slopeOf(0) : slopeOf(n - 2);
        slopes[end] = std::copysign(std::min(std::abs(slopes[end]), std::abs(next) / (2 * reach)),
                                    slopes[end]);
    }
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF& from = points[i];
        const QPointF& to = points[i + 1];
        const double dx = (to.x() - from.x()) * reach;
        path.cubicTo(QPointF(from.x() + dx, from.y() + slopes[i] * dx),
                     QPointF(to.x() - dx, to.y() - slopes[i + 1] * dx), to);
    }
    return path;
}

void TicketTrendChart::mouseMoveEvent(QMouseEvent* event) {
    const QRectF plot = plotRect();
    const int n = static_cast<int>(spec_.dates.size());
    int at = -1;
    // The sensitive area goes 8 pixels past each side and 20 below, so the first and last days and
    // the date labels react too.
    if (n > 0 && plot.adjusted(-8, 0, 8, 20).contains(event->position())) {
        // Picks the nearest day: with five days over 400 pixels, a pointer 130 from the left gives
        // 1.3, so day 1. The clamp is for the side margins, where closely spaced days would give
        // an index below 0 or past the end.
        at = n == 1
                 ? 0
                 : std::clamp(static_cast<int>(std::lround((event->position().x() - plot.left()) /
                                                           plot.width() * (n - 1))),
                              0, n - 1);
    }
    // Repaints only when the day changes, not on each pixel of movement.
    if (at != hovered_) {
        hovered_ = at;
        update();
    }
}

void TicketTrendChart::leaveEvent(QEvent* event) {
    if (hovered_ != -1) {
        hovered_ = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void TicketTrendChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void TicketTrendChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (spec_.dates.isEmpty()) {
        ChartPainting::emptyText(p, this, emptyText_);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = ThemeColors::of(this);
    const QRectF plot = plotRect();
    ChartPainting::valueAxis(p, this, plot, top(), spec_.gridStep);

    // The border: its left and bottom sides only.
    p.setPen(QPen(ThemeColors::withAlpha(scheme.onSurfaceVariant, 110), 1));
    p.drawLine(QPointF(plot.left() + 0.5, plot.top()), QPointF(plot.left() + 0.5, plot.bottom()));
    p.drawLine(QPointF(plot.left(), plot.bottom() + 0.5),
               QPointF(plot.right(), plot.bottom() + 0.5));

    // Dates under every few days.
    p.setFont(ChartPainting::font(9));
    p.setPen(scheme.onSurfaceVariant);
    for (int i = 0; i < spec_.bottomLabels.size(); ++i) {
        if (spec_.bottomLabels[i].isEmpty()) {
            continue;
        }
        // The value 0 is a placeholder here: only the x of the day is used.
        const QPointF at = pointAt(plot, i, 0);
        p.drawText(QRectF(at.x() - 30, plot.bottom() + 6, 60, 16), Qt::AlignHCenter | Qt::AlignTop,
                   spec_.bottomLabels[i]);
    }

    // The lines, the first one last so that it stays on top; a curve that swings past the axis
    // is cut at it.
    p.save();
    // The margins at the sides and the top leave room for dots and line thickness at the edges of
    // the plot. There is none below, so nothing is drawn under the baseline.
    p.setClipRect(plot.adjusted(-4, -6, 4, 0));
    for (qsizetype s = spec_.series.size() - 1; s >= 0; --s) {
        const TrendSeries& series = spec_.series[s];
        QList<QPointF> points;
        for (int i = 0; i < series.values.size(); ++i) {
            points.append(pointAt(plot, i, series.values[i]));
        }
        const QPainterPath curve = curveThrough(points, spec_.smoothness);
        // Closes the curve along the baseline to get the tinted shape. It is filled before the
        // line is stroked, so the tint does not cover the line.
        if (series.area && !points.isEmpty()) {
            QPainterPath area = curve;
            area.lineTo(points.last().x(), plot.bottom());
            area.lineTo(points.first().x(), plot.bottom());
            area.closeSubpath();
            p.fillPath(area, ThemeColors::withAlpha(series.colour, 30));
        }
        p.setPen(QPen(series.colour, series.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawPath also fills with the current brush, and the dots of a series drawn earlier may
        // have left one set.
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        if (series.dots) {
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(series.colour);
            for (const QPointF& point : points) {
                p.drawEllipse(point, 3, 3);
            }
        }
    }

    // Also lifts the clip, so that the tooltip can extend beyond the plot.
    p.restore();

    if (hovered_ >= 0) {
        const QPointF at = pointAt(plot, hovered_, 0);
        p.setPen(QPen(ThemeColors::withAlpha(scheme.onSurfaceVariant, 120), 1, Qt::DashLine));
        p.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
        QList<ChartPainting::Line> lines;
        for (const auto& [text, colour] : DashboardChartSpec::trendTooltip(spec_, hovered_)) {
            lines.append({text, colour, ChartPainting::font(12, QFont::Bold)});
        }
        // The tooltip is anchored to the first series' point. hovered_ is bounded by the number of
        // dates only, so that series must hold a value for each date.
        const double topValue = spec_.series.isEmpty() ? 0 : spec_.series[0].values[hovered_];
        // A light bubble, so that each line's own colour reads on it.
        ChartPainting::tooltip(p, lines, pointAt(plot, hovered_, topValue), QRectF(rect()),
                               ThemeColors::island().chartTipPale,
                               ThemeColors::island().chartTipEdge);
    }
}
