/*
 * Draws a ring of counts by status with a wrapping legend under it, or a fixed text when there are
 * no sections. New rows become sections, and the layout is worked out from those sections and the
 * current size at each paint, so none of it is cached. The legend is measured first, because its
 * height decides what is left for the ring. An animation opens the ring by changing one stored
 * share of the turn and asking for a repaint.
 */
#include "features/dashboard/presentation/widgets/equipment_status_chart.h"

#include "core/utils/reduced_motion.h"
#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QtMath>

#include <cmath>

namespace {

constexpr int kLegendGap = 10;  // between the pie and the legend
constexpr int kEntryGap = 10;   // between entries of a row
constexpr int kRowGap = 4;      // between rows
constexpr int kSwatch = 10;     // the coloured square
constexpr int kSwatchGap = 5;   // between the square and its text
constexpr int kLegendPoint = 10;
constexpr double kLabelShare = 0.05;  // the smallest section that shows its count
constexpr double kHole = 0.45;        // the empty centre, as a share of the radius
constexpr double kGap = 2;            // between sections, in the colour of the card behind
constexpr int kGrowthMs = 800;

}  // namespace

EquipmentStatusChart::EquipmentStatusChart(QWidget* parent)
    : QWidget(parent), emptyText_(AppLocalizations::current().twin(u"Aucune donnée", u"No data")) {
    setMinimumHeight(120);
}

void EquipmentStatusChart::setRecords(const QList<StatusCount>& rows) {
    QList<PieSection> next = DashboardChartSpec::statusPie(rows, AppLocalizations::current());
    // Equal data leaves the widget alone, with no repaint and no disturbance to a growth in
    // progress.
    if (next == sections_) {
        return;
    }
    // Only the step from no sections to some starts the growth; changed figures are redrawn at the
    // current share. A chart that is emptied and then filled again grows again.
    const bool first = sections_.isEmpty() && !next.isEmpty();
    sections_ = std::move(next);
    if (first) {
        growIn();
    }
    update();
}

void EquipmentStatusChart::growIn() {
    if (ReducedMotion::isRequested()) {
        return;
    }
    if (!growth_) {
        growth_ = new QVariantAnimation(this);
        growth_->setDuration(kGrowthMs);
        growth_->setStartValue(0.0);
        growth_->setEndValue(1.0);
        growth_->setEasingCurve(QEasingCurve::OutCubic);
        connect(growth_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            grown_ = value.toDouble();
            update();
        });
    }
    // A running animation ignores start(), so it is stopped first to begin again from zero.
    growth_->stop();
    growth_->start();
}

QRect EquipmentStatusChart::pieArea() const {
    if (sections_.isEmpty()) {
        return {};
    }
    const int legend = legendHeight(width());
    // The height is held at zero when the legend takes all the room, which makes the area empty
    // and the radius 0. At 200 high with a legend of 30, the ring gets 160.
    return {0, 0, width(), std::max(0, height() - legend - kLegendGap)};
}

double EquipmentStatusChart::pieRadius() const {
    const QRect area = pieArea();
    return area.isEmpty() ? 0.0 : DashboardChartSpec::pieRadius(area.size());
}

// Fills rows from left to right at y 0, then centres and stacks them once their widths are known.
// At width 200 with entries 90 wide, two fit (90 + 10 + 90 = 190) and a third wraps (190 + 10 + 90
// = 290); the rows then start at x 5 and 55.
QList<EquipmentStatusChart::LegendEntry> EquipmentStatusChart::legendLayout(int width) const {
    const QFontMetricsF metrics(ChartPainting::font(kLegendPoint));
    QList<LegendEntry> entries;
    QList<QList<LegendEntry>> rows(1);
    QList<double> rowWidths{0};
    const double lineHeight = std::max<double>(kSwatch, metrics.height());
    for (int i = 0; i < sections_.size(); ++i) {
        const double w = kSwatch + kSwatchGap + metrics.horizontalAdvance(sections_[i].legend);
        double& used = rowWidths.last();
        // The test for an empty row lets an entry wider than the widget sit in the current row
        // instead of leaving a blank one above it.
        if (!rows.last().isEmpty() && used + kEntryGap + w > width) {
            rows.append(QList<LegendEntry>());
            rowWidths.append(0);
        }
        // Looked up again because the append above can reallocate the list and invalidate `used`.
        double& row = rowWidths.last();
        const double x = rows.last().isEmpty() ? 0 : row + kEntryGap;
        rows.last().append(LegendEntry{QRectF(x, 0, w, lineHeight), i});
        row = x + w;
    }
    double y = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const double offset = std::max(0.0, (width - rowWidths[r]) / 2);
        for (LegendEntry entry : rows[r]) {
            entry.box.translate(offset, y);
            entries.append(entry);
        }
        y += lineHeight + kRowGap;
    }
    return entries;
}

int EquipmentStatusChart::legendHeight(int width) const {
    const QList<LegendEntry> entries = legendLayout(width);
    // Entries run from top to bottom, so the bottom of the last one is the full height, without a
    // trailing row gap.
    return entries.isEmpty() ? 0 : static_cast<int>(std::ceil(entries.last().box.bottom()));
}

void EquipmentStatusChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void EquipmentStatusChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void EquipmentStatusChart::paintRing(QPainter& p, const QRectF& area) const {
    double sum = 0;
    for (const PieSection& section : sections_) {
        // Negative values count as zero here and in the spans below, so that the shares still add
        // up to one turn.
        sum += std::max(section.value, 0.0);
    }
    if (sum <= 0 || area.isEmpty()) {
        return;
    }
    const double radius = DashboardChartSpec::pieRadius(area.size());
    const QPointF centre = area.center();
    const QRectF outer(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const double hole = kHole * radius;
    QPainterPath inner;
    inner.addEllipse(centre, hole, hole);
    // Clockwise from twelve o'clock; Qt counts degrees anticlockwise from three o'clock.
    double start = 90.0;
    // Scaling the whole turn keeps the proportions while the ring grows: counts of 3 and 1 span
    // 270 and 90 degrees at the full share, 135 and 45 at half.
    const double turn = 360.0 * grown_;
    const QColor behind = ThemeColors::of(this).surface;
    p.setFont(ChartPainting::font(12, QFont::Bold));
    for (const PieSection& section : sections_) {
        const double span = turn * std::max(section.value, 0.0) / sum;
        if (span <= 0) {
            continue;
        }
        QPainterPath slice(centre);
        slice.arcTo(outer, start, -span);
        slice.closeSubpath();
        p.setPen(QPen(behind, kGap));
        p.setBrush(section.colour);
        p.drawPath(slice.subtracted(inner));
        // A count cannot be read on a sliver of the ring: the legend gives it.
        if (grown_ >= 1.0 && section.value / sum >= kLabelShare) {
            // The count sits halfway along the arc and midway between hole and rim, at 0.725 of
            // the radius. A first section of 270 degrees has its middle at 90 - 135 = -45 degrees,
            // the lower right; the sine is subtracted below because y grows downwards on screen.
            const double middle = qDegreesToRadians(start - span / 2);
            const double at = (radius + hole) / 2;
            const QPointF point(centre.x() + at * std::cos(middle),
                                centre.y() - at * std::sin(middle));
            p.setPen(Qt::white);
            p.drawText(QRectF(point.x() - 30, point.y() - 10, 60, 20), Qt::AlignCenter,
                       section.inside);
        }
        start -= span;
    }
}

void EquipmentStatusChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (sections_.isEmpty()) {
        ChartPainting::emptyText(p, this, emptyText_);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    paintRing(p, pieArea());
    const int legend = legendHeight(width());
    const double top = height() - legend;
    p.setFont(ChartPainting::font(kLegendPoint));
    const QColor text = ThemeColors::of(this).onSurface;
    for (const LegendEntry& entry : legendLayout(width())) {
        const QRectF box = entry.box.translated(0, top);
        p.setPen(Qt::NoPen);
        p.setBrush(sections_[entry.section].colour);
        p.drawRoundedRect(QRectF(box.left(), box.center().y() - kSwatch / 2.0, kSwatch, kSwatch), 3,
                          3);
        p.setPen(text);
        p.drawText(box.adjusted(kSwatch + kSwatchGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   sections_[entry.section].legend);
    }
}
