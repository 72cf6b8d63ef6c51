/*
 * Paints grey placeholder shapes with a band of light sweeping over them while content loads. A
 * shared ticker moves phase_ and asks for a repaint; paintEvent() then has shapes() lay out the
 * rectangles for the widget's type and current size, so no geometry is stored between frames. The
 * size hints use the same constants and formulas as shapes(), and the two must be changed
 * together.
 */
#include "shared/components/loading_widget.h"

#include "shared/components/animation_ticker.h"
#include "shared/components/responsive_layout.h"
#include "shared/components/theme_colors.h"

#include <QPainter>

namespace {

constexpr int kCardPadding = 16;
// Adds up to 16 + 40 + 12 + 14 + 12 + 24 + 16 = 134: padding, three stacked shapes with gaps of
// 12, padding. addCard() places its shapes at 0, 52 and 78 from the same numbers.
constexpr int kCardHeight = kCardPadding + 40 + 12 + 14 + 12 + 24 + kCardPadding;
constexpr int kSkeletonGap = 16;
constexpr double kCellRatio = 1.6;
constexpr int kRows = 5;

}  // namespace

LoadingWidget::LoadingWidget(LoadingType type, QWidget* parent) : QWidget(parent), type_(type) {
    setObjectName(QStringLiteral("loadingWidget"));
    // The grid's height follows its width, so it must not be pinned to its size hint.
    const QSizePolicy::Policy vertical = type == LoadingType::box         ? QSizePolicy::Expanding
                                         : type == LoadingType::statsGrid ? QSizePolicy::Preferred
                                                                          : QSizePolicy::Fixed;
    QSizePolicy policy(QSizePolicy::Expanding, vertical);
    policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(policy);
    AnimationTicker::shared().subscribe(this, [this](qint64 elapsedMs) {
        // The remainder makes the phase climb from 0 to just under 1 and start again.
        phase_ = static_cast<double>(elapsedMs % kSweepMs) / kSweepMs;
        update();
    });
}

int LoadingWidget::columns() const {
    return ResponsiveLayout::isDesktop(this) ? 4 : 2;
}

bool LoadingWidget::hasHeightForWidth() const {
    return type_ == LoadingType::statsGrid;
}

int LoadingWidget::heightForWidth(int width) const {
    if (type_ != LoadingType::statsGrid) {
        return QWidget::heightForWidth(width);
    }
    const int cols = columns();
    // Rounds up, so the four cards make one row of four or two rows of two. At a width of 640,
    // four columns give cells of (640 - 48) / 4 / 1.6 = 92.5 and a height of 92; two columns give
    // cells of 195 and a height of 2 * 195 + 16 = 406.
    const int rows = (4 + cols - 1) / cols;
    const double cell =
        (width - (cols - 1) * kSkeletonGap) / static_cast<double>(cols) / kCellRatio;
    return static_cast<int>(rows * cell + (rows - 1) * kSkeletonGap);
}

QSize LoadingWidget::sizeHint() const {
    switch (type_) {
        case LoadingType::card:
            return {320, kCardHeight};
        case LoadingType::statsGrid:
            return {640, heightForWidth(640)};
        case LoadingType::textLines:
            return {240, 14};
        case LoadingType::circle:
            return {48, 48};
        case LoadingType::tableRows:
            return {480, kRows * 14 + (kRows - 1) * kSkeletonGap};
        case LoadingType::box:
            break;
    }
    return {160, 120};
}

void LoadingWidget::resizeEvent(QResizeEvent*) {
    // The grid follows the window's width class, which a resize may have crossed.
    if (type_ == LoadingType::statsGrid && columns() != columns_) {
        // Remembering the count means that the layout is asked for a new height only when the grid
        // switches between two and four columns, not on each resize.
        columns_ = columns();
        updateGeometry();
    }
}

void LoadingWidget::addCard(QList<Shape>& shapes, const QRectF& card) const {
    // The frame goes in first, because shapes are painted in list order and it would otherwise
    // cover the others.
    shapes << Shape{card, 12, true};
    const QRectF inner = card.adjusted(kCardPadding, kCardPadding, -kCardPadding, -kCardPadding);
    const QRectF stack[] = {
        QRectF(inner.left(), inner.top(), 40, 40),
        QRectF(inner.left(), inner.top() + 52, inner.width(), 14),
        QRectF(inner.left(), inner.top() + 78, qMin(100.0, inner.width()), 24),
    };
    const double radii[] = {10, 7, 8};
    for (int i = 0; i < 3; ++i) {
        // The shapes end 40, 66 and 102 below the inner top. A cell 92.5 high has 60.5 inside and
        // keeps only the first; a card of 134 has exactly 102 and keeps all three. The half pixel
        // absorbs rounding.
        if (stack[i].bottom() > inner.bottom() + 0.5) {
            break;  // a short cell keeps only what fits inside the card
        }
        shapes << Shape{stack[i], radii[i]};
    }
}

QList<LoadingWidget::Shape> LoadingWidget::shapes() const {
    QList<Shape> shapes;
    const QRectF area(rect());
    switch (type_) {
        case LoadingType::card:
            addCard(shapes, QRectF(area.left(), area.top(), area.width(),
                                   qMax<double>(kCardHeight, area.height())));
            break;
        case LoadingType::statsGrid: {
            const int cols = columns();
            const double w = (area.width() - (cols - 1) * kSkeletonGap) / cols;
            const double h = w / kCellRatio;
            for (int i = 0; i < 4; ++i) {
                // The remainder picks the column and the quotient the row: with two columns, card
                // 3 lands in column 1 of row 1.
                addCard(shapes, QRectF((i % cols) * (w + kSkeletonGap),
                                       (i / cols) * (h + kSkeletonGap), w, h));
            }
            break;
        }
        case LoadingType::textLines:
            shapes << Shape{QRectF(0, 0, area.width() * 0.6, 14), 7};
            break;
        case LoadingType::circle:
            shapes << Shape{QRectF(0, 0, 48, 48), 24};
            break;
        case LoadingType::tableRows: {
            // The three columns share the width 3 : 2 : 1 after two gaps, hence the 6. At a width
            // of 632 a unit is 100: the columns start at 0, 316 and 532, and the bars fill 60
            // percent of them, 180, 120 and 60 wide.
            const double unit = (area.width() - 2 * kSkeletonGap) / 6.0;
            for (int row = 0; row < kRows; ++row) {
                double x = 0;
                const double y = row * (14 + kSkeletonGap);
                for (const int share : {3, 2, 1}) {
                    shapes << Shape{QRectF(x, y, unit * share * 0.6, 14), 7};
                    x += unit * share + kSkeletonGap;
                }
            }
            break;
        }
        case LoadingType::box:
            shapes << Shape{area, 12};
            break;
    }
    return shapes;
}

void LoadingWidget::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = ThemeColors::of(this);
    const QColor base = scheme.surfaceContainerHighest;
    const QColor highlight = scheme.surface;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // A band of highlight crossing from left to right, a little wider than the widget.
    const double span = width() * 1.6;
    // At phase 0 the band spans -0.6 to 0 widths, and near phase 1 it spans about 1.0 to 1.6. It
    // is outside the widget at both ends, so the jump back to the start is not seen.
    const double centre = -width() * 0.3 + span * phase_;
    QLinearGradient sweep(centre - width() * 0.3, 0, centre + width() * 0.3, 0);
    sweep.setColorAt(0.0, base);
    sweep.setColorAt(0.5, highlight);
    sweep.setColorAt(1.0, base);

    for (const Shape& shape : shapes()) {
        if (shape.frame) {
            p.setPen(QPen(scheme.outlineVariant, 1.0));
            p.setBrush(scheme.surface);
            p.drawRoundedRect(shape.rect.adjusted(0.5, 0.5, -0.5, -0.5), shape.radius,
                              shape.radius);
            continue;
        }
        p.setPen(Qt::NoPen);
        // The gradient is set in the widget's coordinates, so one band runs through all the shapes
        // together instead of each having its own.
        p.setBrush(sweep);
        p.drawRoundedRect(shape.rect, shape.radius, shape.radius);
    }
}
