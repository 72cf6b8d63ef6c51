/*
 * Paints a scrollable table of technicians straight onto the viewport of a scroll area, without
 * child widgets. New rows or a new size first recompute the scroll range; painting then reads the
 * scroll bar's value to find the rows in sight. Those rows are drawn clipped to the area below the
 * header, and the header is drawn last at a fixed place. Rows and header take their horizontal
 * positions from the same helper, which keeps titles and values aligned.
 */
#include "features/dashboard/presentation/widgets/technician_performance_table.h"

#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "features/dashboard/presentation/widgets/taux_indicator.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {

// The columns' shares of the width: the technician 3, then four of 2.
constexpr double kParts = 11.0;
constexpr double kPad = 12;

// Gives only the horizontal extent: the height is 0, so callers supply their own top and height.
// At a width of 574 the padding leaves 550, or 50 per part: column 0 starts at 12 and is 150 wide,
// column 1 starts at 162, and column 4 runs from 462 to 562, which is 12 short of the right edge.
QRectF column(double width, int index) {
    const double part = (width - 2 * kPad) / kParts;
    const double left = index == 0 ? kPad : kPad + part * (3 + 2 * (index - 1));
    return {left, 0, part * (index == 0 ? 3 : 2), 0};
}

}  // namespace

TechnicianPerformanceTable::TechnicianPerformanceTable(QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One step of the scroll bar moves half a row, 26 pixels.
    verticalScrollBar()->setSingleStep(kRowHeight / 2);
    // Space that no row covers shows whatever lies behind the table instead of a filled
    // background.
    viewport()->setAutoFillBackground(false);
}

QString TechnicianPerformanceTable::initials(const TechnicianPerformance& t) {
    return t.prenom.left(1) + t.nom.left(1);
}

QString TechnicianPerformanceTable::meanTimeText(const TechnicianPerformance& t) {
    if (t.dureeMoyenne <= 0) {
        return {};
    }
    return QStringLiteral("Ø ") + QString::number(t.dureeMoyenne, 'f', 1) + QLatin1Char('h');
}

void TechnicianPerformanceTable::setTechnicians(const QList<TechnicianPerformance>& rows) {
    if (rows == rows_) {
        return;
    }
    rows_ = rows;
    // This has to follow the assignment, because the range is computed from rows_. When the list
    // gets shorter, the scroll bar pulls its value back into the new range, so painting does not
    // start past the last row.
    updateScrollRange();
    viewport()->update();
    update();
}

// The header takes 40 pixels that do not scroll, so only the rest of the viewport counts as
// visible. Ten rows are 520 pixels; a viewport 300 high shows 260 of them, which gives a range of
// 0 to 260. When all rows fit, the maximum is 0 and there is nothing to scroll.
void TechnicianPerformanceTable::updateScrollRange() {
    const int content = static_cast<int>(rows_.size()) * kRowHeight;
    const int visible = std::max(0, viewport()->height() - kHeaderHeight);
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setRange(0, std::max(0, content - visible));
}

void TechnicianPerformanceTable::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void TechnicianPerformanceTable::changeEvent(QEvent* event) {
    // Colours are looked up on every paint and none are cached, so a repaint is enough to follow a
    // new theme.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        viewport()->update();
        update();
    }
    QAbstractScrollArea::changeEvent(event);
}

void TechnicianPerformanceTable::paintEvent(QPaintEvent*) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const ColorScheme& scheme = ThemeColors::of(this);
    const bool dark = ThemeColors::isDark(this);
    // In a scroll area the paint event belongs to the viewport, so the painter must be opened on
    // it and not on the widget itself.
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const double w = viewport()->width();

    if (rows_.isEmpty()) {
        p.setFont(ChartPainting::font(11));
        p.setPen(scheme.onSurfaceVariant);
        p.drawText(QRectF(0, kHeaderHeight, w, viewport()->height() - kHeaderHeight),
                   Qt::AlignCenter,
                   l10n.twin(u"Aucune donnée de performance", u"No performance data"));
    } else {
        // The offset is in pixels, so the first row may be partly hidden. At an offset of 130 the
        // first row is 2, and its top is 40 + 104 - 130 = 14, which is 26 pixels above the
        // header's lower edge.
        const int offset = verticalScrollBar()->value();
        const int first = offset / kRowHeight;
        // The whole viewport height is added, header included, so the range may take in a row just
        // below the bottom edge but does not miss one in sight. The cap keeps the index inside the
        // list.
        const int last = std::min<int>(static_cast<int>(rows_.size()) - 1,
                                       (offset + viewport()->height()) / kRowHeight);
        // Keeps a half-scrolled row out of the header's strip, where it would otherwise show in
        // the header's rounded corners.
        p.setClipRect(QRectF(0, kHeaderHeight, w, viewport()->height() - kHeaderHeight));
        const QColor even = scheme.surface;
        const QColor odd = scheme.stripe;
        for (int i = first; i <= last; ++i) {
            const TechnicianPerformance& t = rows_[i];
            const double top = kHeaderHeight + i * kRowHeight - offset;
            const QRectF row(0, top, w, kRowHeight);
            // The stripe follows the row's index in the list, not its place on the screen, so a
            // row keeps its shade while scrolling.
            p.fillRect(row, i % 2 == 0 ? even : odd);
            if (i > 0) {
                p.fillRect(QRectF(0, top, w, 1), scheme.outlineVariant);
            }
            const double mid = top + kRowHeight / 2.0;

            // The technician: initials in a circle of the row's colour, the name, the mean time.
            const QColor tone = ThemeColors::island().series(i);
            const QPointF centre(column(w, 0).left() + 14, mid);
            p.setPen(Qt::NoPen);
            p.setBrush(ThemeColors::withAlpha(tone, 40));
            p.drawEllipse(centre, 14, 14);
            p.setPen(tone);
            p.setFont(ChartPainting::font(11, QFont::Bold));
            p.drawText(QRectF(centre.x() - 14, centre.y() - 14, 28, 28), Qt::AlignCenter,
                       initials(t));
            const QRectF name = column(w, 0).adjusted(36, 0, -4, 0);
            const QString mean = meanTimeText(t);
            p.setPen(scheme.onSurface);
            p.setFont(ChartPainting::font(12, QFont::Medium));
            const QString full = t.prenom + QLatin1Char(' ') + t.nom;
            // With a mean time the name gets an 18 pixel line starting 8 below the row's top, and
            // the mean time sits under it from 27 to 43. Without one the name is centred in the
            // full row height.
            const QRectF nameLine(name.left(), mean.isEmpty() ? top : top + 8, name.width(),
                                  mean.isEmpty() ? kRowHeight : 18);
            // The text is shortened with the metrics of the painter's current font, so the font
            // must be set before this call.
            p.drawText(
                nameLine, Qt::AlignLeft | Qt::AlignVCenter,
                p.fontMetrics().elidedText(full, Qt::ElideRight, static_cast<int>(name.width())));
            if (!mean.isEmpty()) {
                p.setPen(scheme.faint);
                p.setFont(ChartPainting::font(10));
                p.drawText(QRectF(name.left(), top + 27, name.width(), 16),
                           Qt::AlignLeft | Qt::AlignVCenter, mean);
            }

            // The counts, centred.
            const auto count = [&](int index, qint64 value, int weight, const QColor& colour) {
                const QRectF c = column(w, index);
                p.setFont(ChartPainting::font(13, weight));
                p.setPen(colour);
                p.drawText(QRectF(c.left(), top, c.width(), kRowHeight), Qt::AlignCenter,
                           QString::number(value));
            };
            count(1, t.maintenancesTerminees, QFont::DemiBold, scheme.onSurface);
            count(2, t.interventionsRealisees, QFont::Normal, scheme.onSurface);
            count(3, t.enCours, QFont::Normal,
                  t.enCours > 0 ? ThemeColors::onCard(Hue::orange) : scheme.onSurface);
            const QRectF rate = column(w, 4);
            TauxIndicator::paint(p, QPointF(rate.center().x(), mid), t.tauxAchevement);
        }
    }
    // The header lies outside the rows' clip, so the clip has to go before it is painted.
    p.setClipping(false);

    // The header row, on the primary container with its top corners rounded; it does not scroll.
    QPainter& h = p;
    const QRectF header(0, 0, w, kHeaderHeight);
    QPainterPath shape;
    // The shape reaches 8 pixels below the header and is clipped to it. The lower rounded corners
    // fall in the part cut off, which leaves the bottom edge square against the rows.
    shape.addRoundedRect(header.adjusted(0, 0, 0, 8), 8, 8);
    h.setClipRect(header);
    h.fillPath(shape, scheme.primaryContainer);
    h.setClipping(false);
    h.setPen(scheme.onPrimaryContainer);
    h.setFont(ChartPainting::font(11, QFont::DemiBold));
    const QString titles[] = {l10n.twin(u"Technicien", u"Technician"),
                              l10n.twin(u"Maintenances", u"Maintenance"),
                              QStringLiteral("Interventions"),
                              l10n.twin(u"En cours", u"In progress"), l10n.twin(u"Taux", u"Rate")};
    for (int i = 0; i < 5; ++i) {
        const QRectF c = column(w, i);
        h.drawText(
            QRectF(c.left(), 0, c.width(), kHeaderHeight),
            (i == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter,
            h.fontMetrics().elidedText(titles[i], Qt::ElideRight, static_cast<int>(c.width())));
    }
}
