#include "features/dashboard/presentation/widgets/equipment_status_chart.h"

#include "core/utils/reduced_motion.h"
#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>

namespace {

constexpr int kLegendGap = 10;  // between the pie and the legend
constexpr int kEntryGap = 10;   // between entries of a row
constexpr int kRowGap = 4;      // between rows
constexpr int kSwatch = 10;     // the coloured square
constexpr int kSwatchGap = 5;   // between the square and its text
constexpr int kLegendPoint = 10;
constexpr double kLabelShare = 0.05;  // the smallest section that shows its count

}  // namespace

EquipmentStatusChart::EquipmentStatusChart(QWidget* parent)
    : QWidget(parent), emptyText_(AppLocalizations::current().twin(u"Aucune donnée", u"No data")) {
    setMinimumHeight(120);
}

void EquipmentStatusChart::setRecords(const QList<StatusCount>& rows) {
    QList<PieSection> next = DashboardChartSpec::statusPie(rows, AppLocalizations::current());
    if (next == sections_ && (view_ || next.isEmpty())) {
        return;
    }
    sections_ = std::move(next);
    if (sections_.isEmpty()) {
        if (view_) {
            view_->hide();
        }
    } else {
        ensureChart();
        fillSeries();
        view_->show();
        layoutChart();
    }
    update();
}

void EquipmentStatusChart::ensureChart() {
    if (view_) {
        return;
    }
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(ReducedMotion::isRequested() ? QChart::NoAnimation
                                                            : QChart::SeriesAnimations);
    series_ = new QPieSeries(chart);
    series_->setHoleSize(0.45);
    chart->addSeries(series_);
    view_ = new QChartView(chart, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setStyleSheet(QStringLiteral("background: transparent"));
    view_->setAttribute(Qt::WA_TranslucentBackground);
    // Touching the pie does nothing.
    view_->setInteractive(false);
}

void EquipmentStatusChart::fillSeries() {
    series_->clear();
    double sum = 0;
    for (const PieSection& section : sections_) {
        sum += std::max(section.value, 0.0);
    }
    for (const PieSection& section : sections_) {
        auto* slice = series_->append(section.inside, std::max(section.value, 0.0));
        // A count cannot be read on a sliver of the ring: the legend gives it.
        slice->setLabelVisible(sum > 0 && section.value / sum >= kLabelShare);
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        slice->setLabelFont(ChartPainting::font(12, QFont::Bold));
        slice->setLabelColor(Qt::white);
        slice->setColor(section.colour);
    }
    applyTheme();
}

void EquipmentStatusChart::applyTheme() {
    if (!series_) {
        return;
    }
    // The 2 px gap between sections: a border in the colour of the card behind.
    const QColor behind = ThemeColors::of(this).surface;
    for (QPieSlice* slice : series_->slices()) {
        slice->setBorderColor(behind);
        slice->setBorderWidth(2);
    }
}

QWidget* EquipmentStatusChart::chartView() const {
    return view_;
}

double EquipmentStatusChart::pieRadius() const {
    return view_ ? DashboardChartSpec::pieRadius(view_->size()) : 0.0;
}

QList<EquipmentStatusChart::LegendEntry> EquipmentStatusChart::legendLayout(int width) const {
    const QFontMetricsF metrics(ChartPainting::font(kLegendPoint));
    QList<LegendEntry> entries;
    QList<QList<LegendEntry>> rows(1);
    QList<double> rowWidths{0};
    const double lineHeight = std::max<double>(kSwatch, metrics.height());
    for (int i = 0; i < sections_.size(); ++i) {
        const double w = kSwatch + kSwatchGap + metrics.horizontalAdvance(sections_[i].legend);
        double& used = rowWidths.last();
        if (!rows.last().isEmpty() && used + kEntryGap + w > width) {
            rows.append(QList<LegendEntry>());
            rowWidths.append(0);
        }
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
    return entries.isEmpty() ? 0 : static_cast<int>(std::ceil(entries.last().box.bottom()));
}

void EquipmentStatusChart::layoutChart() {
    if (!view_) {
        return;
    }
    const int legend = legendHeight(width());
    const QSize area(width(), std::max(0, height() - legend - kLegendGap));
    view_->setGeometry(QRect(QPoint(0, 0), area));
    const double side = std::min(area.width(), area.height());
    if (side > 0) {
        const double radius = DashboardChartSpec::pieRadius(area);
        series_->setPieSize(std::min(1.0, 2 * radius / side));
    }
}

void EquipmentStatusChart::resizeEvent(QResizeEvent* event) {
    layoutChart();
    QWidget::resizeEvent(event);
}

void EquipmentStatusChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        applyTheme();
        update();
    }
    QWidget::changeEvent(event);
}

void EquipmentStatusChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (sections_.isEmpty()) {
        ChartPainting::emptyText(p, this, emptyText_);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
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
