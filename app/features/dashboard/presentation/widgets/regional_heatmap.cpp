/*
 * Draws regions as scrolling square cards, shaded by load relative to the busiest one, under a
 * legend that stays in place. setRegions stores the list, works out the intensities once and lays
 * out again; the inner grid only owns the viewport and scroll bar and passes its events to the
 * heat map, which holds the state. Card positions are not stored: painting and hit testing both
 * derive them from the viewport's width and the scroll value, so they agree. intensities_ matches
 * regions_ by index, so the two must change together.
 */
#include "features/dashboard/presentation/widgets/regional_heatmap.h"

#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

// The scrolling part: it hands painting and clicks back to the heat map.
class RegionalHeatmapGrid : public QAbstractScrollArea {
  public:
    // The owner is also the Qt parent, so it deletes the grid and the plain pointer stays valid.
    // It is still being constructed at this point, so only its address may be used here.
    explicit RegionalHeatmapGrid(RegionalHeatmap* owner)
        : QAbstractScrollArea(owner), owner_(owner) {
        setFrameShape(QFrame::NoFrame);
        // Cards are sized to fit the viewport's width, so there is nothing to scroll sideways.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        // Without tracking, moves arrive only while a button is held, and the cursor would not
        // change on hover.
        viewport()->setMouseTracking(true);
        verticalScrollBar()->setSingleStep(24);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        // A scroll area's paint events are for its viewport, so the painter must open on that and
        // not on this widget.
        QPainter p(viewport());
        owner_->paintCards(p, event->rect());
    }
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        // The scroll bar's coming or going also changes the viewport's width, and with it the
        // columns, the card size and the scroll range.
        owner_->relayout();
    }
    // Cards are placed from the scroll value at each paint, so a repaint moves them.
    void scrollContentsBy(int, int) override { viewport()->update(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        const int at = owner_->cardAt(event->position().toPoint());
        // The hand appears under the same id rule that activate applies to a click.
        viewport()->setCursor(at >= 0 && owner_->regions_[at].id > 0 ? Qt::PointingHandCursor
                                                                     : Qt::ArrowCursor);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            const int at = owner_->cardAt(event->position().toPoint());
            if (at >= 0) {
                owner_->activate(at);
            }
        }
    }

  private:
    RegionalHeatmap* owner_;
};

namespace {

// The size passed to font is replaced at once; setPointSizeF allows fractions such as 7.5.
QFont sized(double pointSize, int weight = QFont::Normal) {
    QFont f = ChartPainting::font(10, weight);
    f.setPointSizeF(pointSize);
    return f;
}

QColor muted(const QWidget* on) {
    return ThemeColors::of(on).faint;
}

}  // namespace

RegionalHeatmap::RegionalHeatmap(QWidget* parent)
    : QWidget(parent), grid_(new RegionalHeatmapGrid(this)) {
    emptyText_ = AppLocalizations::current().twin(u"Aucune donnée régionale", u"No regional data");
    // Hidden until there are regions, so that it does not cover the empty text painted by this
    // widget.
    grid_->hide();
}

void RegionalHeatmap::setRegions(const QList<RegionStats>& regions) {
    // The same figures again cause no new layout and no repaint.
    if (regions == regions_) {
        return;
    }
    regions_ = regions;
    intensities_ = intensities(regions_);
    grid_->setVisible(!regions_.isEmpty());
    relayout();
    // Two repaints are asked for because the cards live on the viewport, and the legend or empty
    // text on this widget.
    grid_->viewport()->update();
    update();
}

// A weighted mean, with the weights 1, 2 and 3 adding up to 6. For 60 pieces of equipment, 6
// repairs and 4 tickets: (60 + 12 + 12) / 6 = 14.
double RegionalHeatmap::compositeScore(const RegionStats& r) {
    return (static_cast<double>(r.totalEquipements) +
            2.0 * static_cast<double>(r.maintenancesEnCours) +
            3.0 * static_cast<double>(r.ticketsOuverts)) /
           6.0;
}

// Finds the highest score first, then divides by it: scores 14 and 7 give 1 and 0.5. With no score
// above 0 the division is skipped.
QList<double> RegionalHeatmap::intensities(const QList<RegionStats>& regions) {
    double max = 0;
    for (const RegionStats& r : regions) {
        max = std::max(max, compositeScore(r));
    }
    QList<double> out;
    out.reserve(regions.size());
    for (const RegionStats& r : regions) {
        out.append(max > 0 ? compositeScore(r) / max : 0.0);
    }
    return out;
}

QColor RegionalHeatmap::colourAt(double intensity) {
    // A NaN would pass through clamp and has no meaningful rounding, so anything not finite counts
    // as 0.
    const double t = std::clamp(std::isfinite(intensity) ? intensity : 0.0, 0.0, 1.0);
    // Linear blend of one channel: from 100 to 200 at 0.25 gives 125.
    const auto channel = [t](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * t));
    };
    const ColorScheme& scheme = ThemeColors::island();
    const QColor& cool = scheme.heat.front();
    const QColor& hot = scheme.heat.back();
    return QColor(channel(cool.red(), hot.red()), channel(cool.green(), hot.green()),
                  channel(cool.blue(), hot.blue()));
}

// Rounds up so that no card exceeds the maximum width: at 600, 608 / 178 = 3.4 gives 4 columns of
// 144, where 3 columns would need cards of 194. The extra kSpacing stands for the gap the last
// column does not have.
int RegionalHeatmap::columnsFor(int width) {
    return std::max(1, static_cast<int>(std::ceil((width + kSpacing) /
                                                  static_cast<double>(kMaxCardWidth + kSpacing))));
}

int RegionalHeatmap::columns() const {
    return columnsFor(grid_->viewport()->width());
}

int RegionalHeatmap::side() const {
    const int n = columns();
    // Pixels lost in the division stay free at the right. The minimum of 1 keeps the size positive
    // in a viewport with hardly any width.
    return std::max(1, (grid_->viewport()->width() - kSpacing * (n - 1)) / n);
}

void RegionalHeatmap::relayout() {
    const int top = kLegendHeight + kLegendGap;
    // Comes first because the columns depend on the resulting viewport. The grid's own resize may
    // call relayout again from here; that call sets the same geometry, which changes nothing, so
    // the nesting ends.
    grid_->setGeometry(0, top, width(), std::max(0, height() - top));
    const int n = columns();
    // Division rounded up: 10 regions in 4 columns make (10 + 3) / 4 = 3 rows. With cards of 144
    // the content is 3 × 144 + 2 × 8 = 448 high.
    const int rows = (static_cast<int>(regions_.size()) + n - 1) / n;
    const int content = rows > 0 ? rows * side() + (rows - 1) * kSpacing : 0;
    QScrollBar* bar = grid_->verticalScrollBar();
    bar->setPageStep(grid_->viewport()->height());
    // Content of 448 in a viewport of 300 scrolls from 0 to 148. The bar pulls its value into the
    // new range, so a shorter list cannot leave the view past its end.
    bar->setRange(0, std::max(0, content - grid_->viewport()->height()));
}

// With 4 columns of 144, index 5 is row 1, column 1, so it starts at x 152 and y 152 less the
// scroll value.
QRect RegionalHeatmap::cardRect(int index) const {
    const int n = columns();
    const int s = side();
    const int row = index / n;
    const int column = index % n;
    return {column * (s + kSpacing), row * (s + kSpacing) - grid_->verticalScrollBar()->value(), s,
            s};
}

// The inverse of cardRect: gives the card under a viewport point, or -1 in a gap or outside the
// cards.
int RegionalHeatmap::cardAt(const QPoint& point) const {
    if (regions_.isEmpty()) {
        return -1;
    }
    const int s = side();
    const int y = point.y() + grid_->verticalScrollBar()->value();
    // Integer division rounds towards zero, so without this test a point just left of or above the
    // cards would count as row or column 0.
    if (point.x() < 0 || y < 0) {
        return -1;
    }
    const int column = point.x() / (s + kSpacing);
    const int row = y / (s + kSpacing);
    const int index = row * columns() + column;
    // Past the last column the index would run on into the next row, hence the column test. The
    // rectangle test rejects the gaps, which the divisions count as part of the card before them.
    if (column >= columns() || index >= regions_.size() || !cardRect(index).contains(point)) {
        return -1;
    }
    return index;
}

void RegionalHeatmap::activate(int index) {
    if (index < 0 || index >= regions_.size()) {
        return;
    }
    const RegionStats& r = regions_[index];
    // Calling an empty std::function would throw, so a missing callback is tested as well as the
    // id.
    if (r.id <= 0 || !onRegion_) {
        return;
    }
    onRegion_(r.id, r.region);
}

void RegionalHeatmap::resizeEvent(QResizeEvent*) {
    relayout();
}

void RegionalHeatmap::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
        grid_->viewport()->update();
    }
    QWidget::changeEvent(event);
}

void RegionalHeatmap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppLocalizations& l10n = AppLocalizations::current();
    if (regions_.isEmpty()) {
        ChartPainting::emptyText(p, this, emptyText_);
        return;
    }
    // The legend: a pale square and "Faible", the gradient bar, a red square and "Élevé".
    const ColorScheme& scheme = ThemeColors::island();
    const QFont font = sized(8);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const QString low = l10n.twin(u"Faible", u"Low");
    const QString high = l10n.twin(u"Élevé", u"High");
    const double mid = kLegendHeight / 2.0;
    const QColor text = muted(this);
    double x = 0;
    const QColor pale = scheme.heatPale;
    p.fillRect(QRectF(x, mid - 6, 12, 12), pale);
    x += 16;
    p.setPen(text);
    // One pixel of slack beyond the measured width, so that the label is not clipped.
    p.drawText(QRectF(x, 0, metrics.horizontalAdvance(low) + 1, kLegendHeight), Qt::AlignVCenter,
               low);
    x += metrics.horizontalAdvance(low) + 8;
    // Worked out from the right edge: the last square and its gap (16), the label, then 8 between
    // bar and square.
    const double right = width() - 16 - metrics.horizontalAdvance(high) - 8;
    // In a narrow widget the bar is left out, and the max below puts the last square after the
    // first label instead of on top of it.
    if (right > x) {
        const QRectF bar(x, mid - 4, right - x, 8);
        QLinearGradient gradient(bar.topLeft(), bar.topRight());
        gradient.setColorAt(0, pale);
        // The stops lie a third apart and use indices up to 3, so the theme's heat list needs at
        // least four colours.
        gradient.setColorAt(1.0 / 3, scheme.heat[1]);
        gradient.setColorAt(2.0 / 3, scheme.heat[2]);
        gradient.setColorAt(1, scheme.heat[3]);
        QPainterPath rounded;
        rounded.addRoundedRect(bar, 4, 4);
        p.fillPath(rounded, gradient);
    }
    x = std::max(x, right) + 8;
    p.fillRect(QRectF(x, mid - 6, 12, 12), scheme.heat[3]);
    p.drawText(QRectF(x + 16, 0, metrics.horizontalAdvance(high) + 1, kLegendHeight),
               Qt::AlignVCenter, high);
}

void RegionalHeatmap::paintCards(QPainter& p, const QRect& exposed) {
    // The list covers one paint only: after a partial repaint it holds just the cards that touched
    // the exposed part.
    painted_.clear();
    if (regions_.isEmpty()) {
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const int n = columns();
    const int s = side();
    const int scroll = grid_->verticalScrollBar()->value();
    // Turns the exposed strip into rows. With a pitch of 152, a scroll of 148 and 300 pixels
    // exposed, rows 0 to 447 / 152 = 2 are visited.
    const int firstRow = std::max(0, (exposed.top() + scroll) / (s + kSpacing));
    const int lastRow = (exposed.bottom() + scroll) / (s + kSpacing);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < n; ++column) {
            const int index = row * n + column;
            if (index >= regions_.size()) {
                // Indices only grow from here, so the whole paint is finished, not just this row.
                return;
            }
            const QRect box = cardRect(index);
            if (box.intersects(exposed)) {
                paintCard(p, box, index);
                painted_.append(index);
            }
        }
    }
}

void RegionalHeatmap::paintCard(QPainter& p, const QRect& box, int index) const {
    const AppLocalizations& l10n = AppLocalizations::current();
    const RegionStats& r = regions_[index];
    const QColor c = colourAt(intensities_.value(index));
    const ColorScheme& scheme = ThemeColors::of(this);
    const QColor text = muted(this);

    // The inset of 1 leaves room inside the box for the outer half of the 2 pixel outline and for
    // the shadow, which is drawn 1 lower.
    const QRectF card = QRectF(box).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(card, 10, 10);
    p.fillPath(shape.translated(0, 1), ThemeColors::withAlpha(Qt::black, 18));
    p.fillPath(shape, scheme.surface);
    // A light tint over the opaque surface, so that the texts stay readable even on the hottest
    // card.
    p.fillPath(shape, ThemeColors::withAlpha(c, 26));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ThemeColors::withAlpha(c, 100), 2));
    p.drawPath(shape);

    const QRectF inner = card.adjusted(10, 10, -10, -10);
    const QFont chipFont = sized(8.5, QFont::Bold);
    const QFont nameFont = sized(10, QFont::DemiBold);
    const QFont statFont = sized(7.5);
    const QFont typeFont = sized(7);
    const QFontMetricsF chipM(chipFont), nameM(nameFont), statM(statFont), typeM(typeFont);
    const double chipH = chipM.height() + 4;
    const double rowH = statM.height() + 3;
    // Must add up the same heights and gaps as the steps of y below, or the block is no longer
    // centred. A block taller than the card starts at its top.
    const double total = chipH + 6 + nameM.height() + 6 + 3 * rowH + 4 + typeM.height();
    double y = inner.top() + std::max(0.0, (inner.height() - total) / 2);

    // The code is never cut: its chip is as wide as it needs.
    const QString code = r.code.isEmpty() ? QStringLiteral("—") : r.code;
    const QRectF chip(inner.left(), y, chipM.horizontalAdvance(code) + 12, chipH);
    QPainterPath chipShape;
    chipShape.addRoundedRect(chip, chipH / 2, chipH / 2);
    p.fillPath(chipShape, ThemeColors::withAlpha(c, 40));
    p.setFont(chipFont);
    // The chip is a faint wash of the same colour, so the code is drawn lighter in a dark theme
    // and darker in a light one to stand out.
    p.setPen(ThemeColors::isDark(this) ? c.lighter(120) : c.darker(135));
    p.drawText(chip, Qt::AlignCenter, code);
    y += chipH + 6;

    p.setFont(nameFont);
    p.setPen(scheme.onSurface);
    p.drawText(QRectF(inner.left(), y, inner.width(), nameM.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               nameM.elidedText(r.region, Qt::ElideRight, inner.width()));
    y += nameM.height() + 6;

    struct Mini {
        QString label;
        qint64 value;
        QColor dot;
    };
    const Mini minis[3][2] = {
        {{l10n.twin(u"Éqp", u"Eq."), r.totalEquipements, ThemeColors::onCard(Hue::blue)},
         {QStringLiteral("Maint"), r.maintenancesEnCours, ThemeColors::onCard(Hue::orange)}},
        {{QStringLiteral("Tickets"), r.ticketsOuverts, ThemeColors::onCard(Hue::red)},
         {QStringLiteral("Intv."), r.interventionsMois, ThemeColors::onCard(Hue::green)}},
        {{QStringLiteral("Struct"), r.totalStructures, ThemeColors::onCard(Hue::purple)},
         {QStringLiteral("Act."), r.structuresActives, ThemeColors::onCard(Hue::green)}},
    };
    p.setFont(statFont);
    const double half = inner.width() / 2;
    for (const auto& row : minis) {
        for (int k = 0; k < 2; ++k) {
            const Mini& m = row[k];
            const double left = inner.left() + k * half;
            p.setPen(Qt::NoPen);
            p.setBrush(ThemeColors::onPage(this, m.dot));
            p.drawEllipse(QRectF(left, y + rowH / 2 - 3, 6, 6));
            p.setPen(text);
            const QString label = m.label + QStringLiteral(": ") + QString::number(m.value);
            // The text starts 9 in, after the dot (6) and a gap of 3; the width less 11 leaves 2
            // pixels before the next column.
            p.drawText(QRectF(left + 9, y, half - 11, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                       statM.elidedText(label, Qt::ElideRight, half - 11));
        }
        y += rowH;
    }
    y += 4;
    // Each arg fills the lowest placeholder left, so the calls below must keep the order of the
    // numbers in both texts.
    const QString types = l10n.twin(u"Établissement %1 · DREN %2 · Service %3 · Direction %4",
                                    u"Establishment %1 · DREN %2 · Service %3 · Directorate %4")
                              .arg(r.structuresEtablissement)
                              .arg(r.structuresDren)
                              .arg(r.structuresService)
                              .arg(r.structuresDirection);
    p.setFont(typeFont);
    p.setPen(text);
    p.drawText(QRectF(inner.left(), y, inner.width(), typeM.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               typeM.elidedText(types, Qt::ElideRight, inner.width()));
}
