/*
 * Places shortcut buttons by hand, without a QLayout, and reports a click as the route of its
 * entry. New entries or a new column count change the height the grid needs, so both setters call
 * updateGeometry, for a parent layout to ask again, and then place. heightForWidth and place share
 * cellWidth and round the cell height down alike, so the rows fill exactly the height asked for.
 */
#include "features/users/presentation/widgets/quick_nav_grid.h"

#include "core/theme/app_colors.h"
#include "shared/components/app_icons.h"
#include "shared/components/hover_press_tracker.h"
#include "shared/components/theme_colors.h"

#include <QPainter>
#include <QResizeEvent>
#include <QtMath>

// One shortcut: its icon over its label on a soft tint of the primary colour.
class QuickNavGrid::Cell : public QAbstractButton {
  public:
    Cell(const Entry& entry, QWidget* parent)
        : QAbstractButton(parent), icon_(entry.icon), tracker_(new HoverPressTracker(this)) {
        setText(entry.label);
        setToolTip(entry.label);
        setAccessibleName(entry.label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = QColor::fromRgba(AppColors::primary);
        const PillState state = tracker_->state();
        // Half a pixel in on each side, the one-pixel border covers whole pixels instead of being
        // cut at the edge.
        PillPainter::fill(
            p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12,
            ThemeColors::withAlpha(primary, PillWash{0x12, 0x1F, 0x2E}.alpha(state)),
            QPen(ThemeColors::withAlpha(primary, state == PillState::rest ? 0x26 : 0x66), 1));

        QFont font = this->font();
        font.setPixelSize(12);
        font.setWeight(QFont::DemiBold);
        const QFontMetrics metrics(font);
        // A third of the height, kept between 18 and 28: a cell 80 high gives 26, one 40 high
        // gives 18, one 120 high gives 28.
        const int icon = qBound(18, height() / 3, 28);
        const int gap = 6;
        const int block = icon + gap + metrics.height();
        const int top = (height() - block) / 2;
        AppIcons::paintTinted(p, icon_, QRectF((width() - icon) / 2.0, top, icon, icon), primary);
        p.setFont(font);
        p.setPen(ThemeColors::island().onSurface);
        const QRect label(4, top + icon + gap, width() - 8, metrics.height());
        p.drawText(label, Qt::AlignHCenter | Qt::AlignVCenter,
                   metrics.elidedText(text(), Qt::ElideRight, label.width()));
    }

  private:
    QIcon icon_;
    HoverPressTracker* tracker_;
};

QuickNavGrid::QuickNavGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("quickNavGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void QuickNavGrid::setEntries(const QList<Entry>& entries) {
    // The old cells die at once, so pointers taken earlier from cells() end here.
    qDeleteAll(cells_);
    cells_.clear();
    for (const Entry& entry : entries) {
        auto* cell = new Cell(entry, this);
        // Copied for the lambda, since the entry belongs to the caller's list and the click comes
        // later.
        const QString route = entry.route;
        connect(cell, &QAbstractButton::clicked, this,
                [this, route] { Q_EMIT entryActivated(route); });
        // A child added to a parent already on screen stays hidden until it is shown.
        cell->show();
        cells_.append(cell);
    }
    updateGeometry();
    // No resize event comes when the grid keeps its size, so the cells are placed here too.
    place();
}

void QuickNavGrid::setColumns(int columns) {
    // columns_ is a divisor in the geometry below, so it must stay at least 1.
    columns = qMax(1, columns);
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    updateGeometry();
    place();
}

double QuickNavGrid::cellWidth(int width) const {
    return qMax(0.0, (width - (columns_ - 1) * kGap) / double(columns_));
}

int QuickNavGrid::heightForWidth(int width) const {
    // Rounded up: 5 entries in 3 columns make (5 + 2) / 3 = 2 rows. At a width of 340 each cell is
    // 71 high, which gives 2 * 71 + 10 = 152.
    const int rows = (static_cast<int>(cells_.size()) + columns_ - 1) / columns_;
    if (rows == 0) {
        return 0;
    }
    const int cellHeight = qFloor(cellWidth(width) / kAspect);
    return rows * cellHeight + (rows - 1) * kGap;
}

QSize QuickNavGrid::sizeHint() const {
    const int width = columns_ * 120 + (columns_ - 1) * kGap;
    return {width, heightForWidth(width)};
}

QSize QuickNavGrid::minimumSizeHint() const {
    return {columns_ * 48 + (columns_ - 1) * kGap, 0};
}

void QuickNavGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void QuickNavGrid::place() {
    const double w = cellWidth(width());
    const int h = qFloor(w / kAspect);
    for (int i = 0; i < cells_.size(); ++i) {
        const int row = i / columns_;
        const int column = i % columns_;
        // Both edges are rounded from the exact position, so rounding errors do not add up: 3
        // columns in 340 pixels span 0 to 107, 117 to 223 and 233 to 340.
        const int x = qRound(column * (w + kGap));
        const int right = qRound(column * (w + kGap) + w);
        cells_[i]->setGeometry(x, row * (h + kGap), right - x, h);
    }
}
