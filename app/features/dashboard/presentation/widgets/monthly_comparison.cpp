/*
 * Paints a table by hand that sets this month's figures beside last month's. setComparison turns
 * the clock's date into the header and the two captions, stores the figures and asks for a
 * repaint; paintEvent then looks up each row's figures by key in the stored data. Header and
 * captions keep the language in force when the figures were given, while the row labels and the
 * empty text are translated at each paint.
 */
#include "features/dashboard/presentation/widgets/monthly_comparison.h"

#include "core/time/clock.h"
#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "features/dashboard/presentation/widgets/dashboard_icons.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QLocale>
#include <QPainter>

namespace {

// One table row: the key that finds its figures in the data, its label in both languages, and its
// icon and colour. The texts are literals, so the table can be constexpr.
struct Metric {
    const char* key;
    const char16_t* fr;
    const char16_t* en;
    DashboardGlyph icon;
    Hue hue;
};

// The order here is the order on screen. paintEvent takes the row count from this array, so a new
// entry makes the rows lower instead of the widget taller. A row is drawn whether or not the data
// holds its key.
constexpr Metric kMetrics[] = {
    {"maintenances", u"Maintenances", u"Maintenance", DashboardGlyph::buildCircle, Hue::orange},
    {"tickets_crees", u"Tickets créés", u"Tickets created", DashboardGlyph::assignmentAdd,
     Hue::blue},
    {"tickets_resolus", u"Tickets résolus", u"Tickets resolved", DashboardGlyph::checkCircle,
     Hue::green},
    {"interventions", u"Interventions", u"Interventions", DashboardGlyph::services, Hue::purple},
    {"formations", u"Formations", u"Training", DashboardGlyph::school, Hue::leaf},
};

// The painted strip is 8 pixels shorter than this, which leaves a gap above the first row.
constexpr int kHeaderHeight = 40;

}  // namespace

MonthlyComparison::MonthlyComparison(std::shared_ptr<Clock> clock, QWidget* parent)
    : QWidget(parent), clock_(std::move(clock)) {
    // At this height each row gets (220 - 40) / 5 = 36 pixels, just enough for the 32 pixel icon
    // tile.
    setMinimumHeight(220);
}

std::pair<QString, QString> MonthlyComparison::monthNames(const QDate& today,
                                                          const AppLocalizations& l10n) {
    // Built from the application's language rather than the system's, so that the month names
    // match the words around them.
    const QLocale locale(l10n.isFrench() ? QLocale::French : QLocale::English,
                         l10n.isFrench() ? QLocale::France : QLocale::UnitedStates);
    // Steps back on a real date because month() - 1 would give 0 in January: 15 January becomes 1
    // January, then 1 December, month 12.
    const QDate previous = QDate(today.year(), today.month(), 1).addMonths(-1);
    return {locale.monthName(previous.month(), QLocale::LongFormat),
            locale.monthName(today.month(), QLocale::LongFormat)};
}

// The point is added whatever the length, so "mai" gives "mai.".
QString MonthlyComparison::abbreviated(const QString& month) {
    return month.left(3) + QLatin1Char('.');
}

// Only the plus is added by hand, as QString::number writes the minus itself. It also keeps a
// decimal point in French: 12.46 gives "+12.5%".
QString MonthlyComparison::variationText(double variation) {
    return (variation >= 0 ? QStringLiteral("+") : QString()) + QString::number(variation, 'f', 1) +
           QLatin1Char('%');
}

void MonthlyComparison::setComparison(const MonthlyComparisonData& data) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const auto [previous, current] = monthNames(clock_->today(), l10n);
    header_ =
        l10n.twin(u"Comparaison : ", u"Comparison: ") + previous + QStringLiteral(" vs ") + current;
    previousCaption_ = abbreviated(previous);
    currentCaption_ = abbreviated(current);
    data_ = data;
    update();
}

// Colours are read from the theme during painting, so a repaint is all a theme change needs.
void MonthlyComparison::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void MonthlyComparison::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const AppLocalizations& l10n = AppLocalizations::current();
    // Without figures the message replaces the whole widget, header strip included.
    if (data_.isEmpty()) {
        ChartPainting::emptyText(p, this,
                                 l10n.twin(u"Aucune donnée de comparaison", u"No comparison data"));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = ThemeColors::of(this);
    const double w = width();

    // The header strip.
    const QRectF strip(0, 0, w, kHeaderHeight - 8);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::withAlpha(scheme.primary, 0x1A));
    p.drawRoundedRect(strip, 8, 8);
    DashboardIcons::paint(p, DashboardGlyph::calendar, QRectF(10, strip.center().y() - 9, 18, 18),
                          scheme.primary);
    p.setFont(ChartPainting::font(11, QFont::DemiBold));
    p.setPen(scheme.onSurface);
    // The text starts at 36, past the icon (10 + 18) and a gap of 8, and stops 8 before the end;
    // 36 + 8 is the 44 taken off for the ellipsis.
    p.drawText(
        strip.adjusted(36, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
        p.fontMetrics().elidedText(header_, Qt::ElideRight, static_cast<int>(strip.width() - 44)));

    // One row per metric: icon, label (3 parts), last month (2), this month (2), the change.
    const int rows = static_cast<int>(std::size(kMetrics));
    const double rowHeight = (height() - kHeaderHeight) / static_cast<double>(rows);
    const double trendWidth = 72;
    // What remains after the tile (32), its gap (12), the change box and a gap of 8 before it. At
    // 600 wide that is 476, so a part is 68: the label gets 204 and each figure 136. In a very
    // narrow widget the columns shrink to 0 instead of going negative.
    const double flexible = std::max(0.0, w - 32 - 12 - trendWidth - 8);
    const double part = flexible / 7.0;
    for (int i = 0; i < rows; ++i) {
        const Metric& m = kMetrics[i];
        const MonthlyMetric metric = data_.value(QLatin1String(m.key));
        const QColor colour = ThemeColors::onCard(m.hue);
        const double top = kHeaderHeight + i * rowHeight;
        const double mid = top + rowHeight / 2;
        // Lines go between rows only. The half pixel keeps the line sharp when the row starts on a
        // whole pixel.
        if (i > 0) {
            p.setPen(QPen(scheme.outlineVariant, 1));
            p.drawLine(QPointF(0, top + 0.5), QPointF(w, top + 0.5));
        }

        const QRectF tile(0, mid - 16, 32, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(ThemeColors::withAlpha(colour, 26));
        p.drawRoundedRect(tile, 8, 8);
        DashboardIcons::paint(p, m.icon, tile.adjusted(7, 7, -7, -7), colour);

        double x = 44;
        p.setPen(scheme.onSurface);
        p.setFont(ChartPainting::font(11, QFont::Medium));
        const QString label = l10n.twin(m.fr, m.en);
        p.drawText(QRectF(x, top, 3 * part, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(label, Qt::ElideRight, static_cast<int>(3 * part)));
        x += 3 * part;

        // Draws a number above its caption in a column two parts wide. They meet 4 pixels below
        // the row's middle, since the number is the larger: in a 48 pixel row it gets 28 and the
        // caption 20.
        const auto figure = [&](double left, qint64 value, int size, int weight, QColor tone,
                                const QString& caption) {
            p.setFont(ChartPainting::font(size, weight));
            p.setPen(tone);
            p.drawText(QRectF(left, top, 2 * part, rowHeight / 2 + 4),
                       Qt::AlignHCenter | Qt::AlignBottom, QString::number(value));
            p.setFont(ChartPainting::font(9));
            p.setPen(scheme.onSurfaceVariant);
            p.drawText(QRectF(left, mid + 4, 2 * part, rowHeight / 2 - 4),
                       Qt::AlignHCenter | Qt::AlignTop, caption);
        };
        figure(x, metric.previous, 11, QFont::Normal, scheme.onSurfaceVariant, previousCaption_);
        x += 2 * part;
        figure(x, metric.current, 14, QFont::Bold, scheme.onSurface, currentCaption_);

        // The change: right-aligned in its 72 px box, scaled down when it does not fit.
        const bool rise = isRise(metric);
        const QColor tone = rise ? ThemeColors::onCard(Hue::green) : ThemeColors::onCard(Hue::red);
        const QString text = variationText(metric.variation);
        QFont font = ChartPainting::font(11, QFont::DemiBold);
        // Icon, gap and text at full size. A text 70 wide makes 90, so the scale is 72 / 90 = 0.8;
        // a shorter one stays at 1 and is not enlarged.
        const double natural = 16 + 4 + QFontMetricsF(font).horizontalAdvance(text);
        const double scale = std::min(1.0, trendWidth / natural);
        const QRectF box(w - trendWidth, mid - 10, trendWidth, 20);
        p.save();
        // The origin moves to the middle of the box's right edge, so that scaling shrinks towards
        // that edge and the changes stay aligned from row to row. From here on x is negative: the
        // text ends at 0 and the icon lies 20 to its left.
        p.translate(box.right(), box.center().y());
        p.scale(scale, scale);
        p.setFont(font);
        p.setPen(tone);
        const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
        p.drawText(QRectF(-textWidth, -10, textWidth, 20), Qt::AlignRight | Qt::AlignVCenter, text);
        DashboardIcons::paint(p, rise ? DashboardGlyph::trendingUp : DashboardGlyph::trendingDown,
                              QRectF(-textWidth - 20, -8, 16, 16), tone);
        // Drops the shift and scale, which would otherwise add up over the rows.
        p.restore();
    }
}
