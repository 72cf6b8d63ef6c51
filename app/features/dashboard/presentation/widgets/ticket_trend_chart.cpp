#include "features/dashboard/presentation/widgets/ticket_trend_chart.h"

#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TicketTrendChart::TicketTrendChart(QWidget* parent)
    : QWidget(parent),
      emptyText_(AppLocalizations::current().twin(u"Aucune donnée de tendance", u"No trend data")) {
    setMouseTracking(true);
    setMinimumHeight(120);
}

void TicketTrendChart::setRecords(const QList<TicketTrendPoint>& rows) {
    TrendChartSpec next = DashboardChartSpec::ticketTrend(rows);
    if (next == spec_) {
        return;
    }
    spec_ = std::move(next);
    hovered_ = -1;
    update();
}

double TicketTrendChart::top() const {
    return spec_.axisMax > 0 ? spec_.axisMax : spec_.gridStep;
}

QRectF TicketTrendChart::plotRect() const {
    const double left = ChartPainting::axisWidth(top(), spec_.gridStep);
    return QRectF(left, 10, std::max(1.0, width() - left - 14), std::max(1.0, height() - 34.0));
}

QPointF TicketTrendChart::pointAt(const QRectF& plot, int index, double value) const {
    const int n = static_cast<int>(spec_.dates.size());
    const double x = n <= 1 ? plot.center().x() : plot.left() + plot.width() * index / (n - 1);
    return {x, plot.bottom() - std::clamp(value / top(), 0.0, 1.0) * plot.height()};
}

QPainterPath TicketTrendChart::curveThrough(const QList<QPointF>& points, double smoothness) {
    QPainterPath path;
    if (points.isEmpty()) {
        return path;
    }
    path.moveTo(points[0]);
    QPointF carry(0, 0);
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF previous = points[i - 1];
        const QPointF current = points[i];
        const QPointF next = points[std::min(i + 1, points.size() - 1)];
        const QPointF first = previous + carry;
        carry = (next - previous) / 2 * smoothness;
        const QPointF second = current - carry;
        path.cubicTo(first, second, current);
    }
    return path;
}

void TicketTrendChart::mouseMoveEvent(QMouseEvent* event) {
    const QRectF plot = plotRect();
    const int n = static_cast<int>(spec_.dates.size());
    int at = -1;
    if (n > 0 && plot.adjusted(-8, 0, 8, 20).contains(event->position())) {
        at = n == 1
                 ? 0
                 : std::clamp(static_cast<int>(std::lround((event->position().x() - plot.left()) /
                                                           plot.width() * (n - 1))),
                              0, n - 1);
    }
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
        const QPointF at = pointAt(plot, i, 0);
        p.drawText(QRectF(at.x() - 30, plot.bottom() + 6, 60, 16), Qt::AlignHCenter | Qt::AlignTop,
                   spec_.bottomLabels[i]);
    }

    // The lines, the first one last so that it stays on top; a curve that swings past the axis
    // is cut at it.
    p.save();
    p.setClipRect(plot.adjusted(-4, -6, 4, 0));
    for (qsizetype s = spec_.series.size() - 1; s >= 0; --s) {
        const TrendSeries& series = spec_.series[s];
        QList<QPointF> points;
        for (int i = 0; i < series.values.size(); ++i) {
            points.append(pointAt(plot, i, series.values[i]));
        }
        const QPainterPath curve = curveThrough(points, spec_.smoothness);
        if (series.area && !points.isEmpty()) {
            QPainterPath area = curve;
            area.lineTo(points.last().x(), plot.bottom());
            area.lineTo(points.first().x(), plot.bottom());
            area.closeSubpath();
            p.fillPath(area, ThemeColors::withAlpha(series.colour, 30));
        }
        p.setPen(QPen(series.colour, series.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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

    p.restore();

    if (hovered_ >= 0) {
        const QPointF at = pointAt(plot, hovered_, 0);
        p.setPen(QPen(ThemeColors::withAlpha(scheme.onSurfaceVariant, 120), 1, Qt::DashLine));
        p.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
        QList<ChartPainting::Line> lines;
        for (const auto& [text, colour] : DashboardChartSpec::trendTooltip(spec_, hovered_)) {
            lines.append({text, colour, ChartPainting::font(12, QFont::Bold)});
        }
        const double topValue = spec_.series.isEmpty() ? 0 : spec_.series[0].values[hovered_];
        // A light bubble, so that each line's own colour reads on it.
        ChartPainting::tooltip(p, lines, pointAt(plot, hovered_, topValue), QRectF(rect()),
                               QColor(0xF5, 0xF7, 0xF8, 0xF5), QColor(0xCF, 0xD8, 0xDC));
    }
}
