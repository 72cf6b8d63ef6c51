/*
 * Paints a bar chart from a stored spec and tracks which bar the pointer is over. No geometry is
 * cached: the plot, the bars and the hit test are derived from the current size and spec on each
 * call, so they agree after a resize. Mouse events only change the hovered index and ask for a
 * repaint, and painting then reads that index to dim the other bars and add the tooltip.
 */
#include "features/dashboard/presentation/widgets/bar_chart_view.h"

#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

BarChartView::BarChartView(QString emptyText, QWidget* parent)
    : QWidget(parent), emptyText_(std::move(emptyText)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMinimumHeight(120);
}

// An equal spec changes nothing and keeps the hover. A different one clears it, since the old
// index may point past the new list.
void BarChartView::setSpec(BarChartSpec spec) {
    if (spec == spec_) {
        return;
    }
    spec_ = std::move(spec);
    hovered_ = -1;
    update();
}

double BarChartView::top() const {
    // This value divides in barRect and valueAxis. When all counts are 0 the axis maximum is 0
    // too, so one grid step stands in for it.
    return spec_.axisMax > 0 ? spec_.axisMax : spec_.gridStep;
}

QRectF BarChartView::plotRect() const {
    const double left = ChartPainting::axisWidth(top(), spec_.gridStep);
    const double bottom = spec_.labelPointSize * 2.6;
    // The minimum of 1 in each direction keeps the slot width above zero in a tiny widget, which
    // barAt needs for its division.
    return QRectF(left, 10, std::max(1.0, width() - left - 8),
                  std::max(1.0, height() - 10 - bottom));
}

QRectF BarChartView::barRect(int index) const {
    const QRectF plot = plotRect();
    const int n = static_cast<int>(spec_.bars.size());
    if (index < 0 || index >= n) {
        return {};
    }
    const double slot = plot.width() / n;
    const double centre = plot.left() + slot * (index + 0.5);
    // A bar takes at most 80% of its slot: a width of 20 in a slot of 15 pixels becomes 12.
    const double width = std::min(spec_.barWidth, slot * 0.8);
    const double h = std::clamp(spec_.bars[index].value / top(), 0.0, 1.0) * plot.height();
    return QRectF(centre - width / 2, plot.bottom() - h, width, h);
}

int BarChartView::barAt(const QPointF& point) const {
    const QRectF plot = plotRect();
    const int n = static_cast<int>(spec_.bars.size());
    // The label strip below the plot counts too, and so does the whole slot width, so a short or
    // zero bar can still be hovered.
    if (n == 0 || !plot.adjusted(0, 0, 0, spec_.labelPointSize * 2.6).contains(point)) {
        return -1;
    }
    // The right edge is still inside the rectangle: with 4 bars over 200 pixels, an offset of 200
    // gives 4, which the clamp brings back to 3.
    return std::clamp(static_cast<int>((point.x() - plot.left()) / (plot.width() / n)), 0, n - 1);
}

void BarChartView::mouseMoveEvent(QMouseEvent* event) {
    const int at = barAt(event->position());
    if (at != hovered_) {
        hovered_ = at;
        update();
    }
}

void BarChartView::leaveEvent(QEvent* event) {
    if (hovered_ != -1) {
        hovered_ = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void BarChartView::changeEvent(QEvent* event) {
    // Theme colours are looked up while painting, so a repaint is enough.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void BarChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (spec_.bars.isEmpty()) {
        ChartPainting::emptyText(p, this, emptyText_);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    ChartPainting::valueAxis(p, this, plot, top(), spec_.gridStep);

    const ColorScheme& scheme = ThemeColors::of(this);
    const int n = static_cast<int>(spec_.bars.size());
    const double slot = plot.width() / n;
    p.setFont(ChartPainting::font(spec_.labelPointSize));
    for (int i = 0; i < n; ++i) {
        const ChartBar& bar = spec_.bars[i];
        const QRectF r = barRect(i);
        if (r.height() > 0) {
            // Limited by the bar's own size so the curves cannot cross: a bar 2 pixels high with a
            // corner radius of 4 gets 2.
            const double radius = std::min({spec_.cornerRadius, r.width() / 2, r.height()});
            QPainterPath path;
            path.moveTo(r.bottomLeft());
            path.lineTo(r.left(), r.top() + radius);
            path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
            path.lineTo(r.right() - radius, r.top());
            path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
            path.lineTo(r.bottomRight());
            path.closeSubpath();
            QColor colour = bar.colour;
            if (hovered_ >= 0 && hovered_ != i) {
                colour.setAlpha(170);
            }
            p.fillPath(path, colour);
        }
        // Cut further to the bar's slot when even the short label does not fit.
        p.setPen(scheme.onSurfaceVariant);
        p.drawText(
            QRectF(plot.left() + slot * i, plot.bottom() + 4, slot, spec_.labelPointSize * 2.2),
            Qt::AlignHCenter | Qt::AlignTop,
            p.fontMetrics().elidedText(bar.label, Qt::ElideRight, static_cast<int>(slot - 4)));
    }

    // Drawn after the loop so that no bar or label covers the bubble.
    if (hovered_ >= 0 && hovered_ < n) {
        const ChartBar& bar = spec_.bars[hovered_];
        QList<ChartPainting::Line> lines{
            {bar.tooltipTitle, Qt::white, ChartPainting::font(12, QFont::Bold)},
            {bar.tooltipBody, Qt::white, ChartPainting::font(13)}};
        if (bar.tooltipNote) {
            lines.append({*bar.tooltipNote, Qt::white, ChartPainting::font(11)});
        }
        const QRectF r = barRect(hovered_);
        ChartPainting::tooltip(p, lines, QPointF(r.center().x(), r.top()), QRectF(rect()));
    }
}
