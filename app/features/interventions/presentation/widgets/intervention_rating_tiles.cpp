/*
 * Draws a row of rating tiles and keeps the chosen rating. Clicks, keys and form values all end in
 * choose(), which stores the rating, starts the animations and emits chosen. The animations write
 * into emphasis_, and paintEvent blends each tile's look from it. The layout starts from
 * columnsFor(), and tileRect() serves both painting and hit testing, so a click matches the tile
 * that is drawn.
 */
#include "features/interventions/presentation/widgets/intervention_rating_tiles.h"

#include "features/interventions/presentation/intervention_colours.h"
#include "shared/components/theme_colors.h"

#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

constexpr int kTileWidth = 60;
constexpr int kTileHeight = 70;
constexpr int kGap = 8;
constexpr int kCount = 5;

}  // namespace

InterventionRatingTiles::InterventionRatingTiles(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (int i = 0; i < kCount; ++i) {
        auto* animation = new QVariantAnimation(this);
        animation->setDuration(200);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        // Each animation owns the emphasis_ entry of the same index, so kCount must match the
        // number of entries in that list. Every step asks for a repaint.
        connect(animation, &QVariantAnimation::valueChanged, this, [this, i](const QVariant& v) {
            emphasis_[i] = v.toDouble();
            update();
        });
        animations_.append(animation);
    }
}

QString InterventionRatingTiles::faceOf(int rating) {
    switch (rating) {
        case 1:
            return QString::fromUtf16(u"\U0001F620");
        case 2:
            return QString::fromUtf16(u"\U0001F61F");
        case 3:
            return QString::fromUtf16(u"\U0001F610");
        case 4:
            return QString::fromUtf16(u"\U0001F60A");
        case 5:
            return QString::fromUtf16(u"\U0001F31F");
        default:
            return {};
    }
}

// A rating outside 1 to 5 is ignored, including the 0 that an empty form value converts to.
// Choosing the current rating again still emits chosen.
void InterventionRatingTiles::choose(int rating) {
    if (rating < 1 || rating > kCount) {
        return;
    }
    const std::optional<int> before = value_;
    value_ = rating;
    for (int i = 0; i < kCount; ++i) {
        const double target = (i + 1 == rating) ? 1.0 : 0.0;
        QVariantAnimation* animation = animations_[i];
        // Both sides are shifted by 1 because qFuzzyCompare does not work against zero. A running
        // animation is not skipped, since a tile that looks right may be moving away. Going from a
        // settled 2 to 4 animates only those two tiles.
        if (qFuzzyCompare(emphasis_[i] + 1.0, target + 1.0) &&
            animation->state() != QAbstractAnimation::Running) {
            continue;
        }
        animation->stop();
        // Starting from the present look avoids a jump when the choice changes in mid-fade.
        animation->setStartValue(emphasis_[i]);
        animation->setEndValue(target);
        animation->start();
    }
    if (before != value_) {
        update();
    }
    Q_EMIT chosen(rating);
}

int InterventionRatingTiles::columnsFor(int width) const {
    // n tiles need n * 60 + (n - 1) * 8 pixels, so one extra gap makes the division exact: 332
    // gives 340 / 68 = 5 columns, and 200 gives 208 / 68 = 3. The bound keeps at least one column
    // at any width.
    const int fit = (width + kGap) / (kTileWidth + kGap);
    return qBound(1, fit, kCount);
}

int InterventionRatingTiles::heightForWidth(int width) const {
    const int columns = columnsFor(width);
    // Rounds up, so that a partly filled row counts: 3 columns give 7 / 3 = 2 rows, and a height
    // of 2 * 70 + 8 = 148.
    const int rows = (kCount + columns - 1) / columns;
    return rows * kTileHeight + (rows - 1) * kGap;
}

QSize InterventionRatingTiles::sizeHint() const {
    return {kCount * kTileWidth + (kCount - 1) * kGap, kTileHeight};
}

QSize InterventionRatingTiles::minimumSizeHint() const {
    return {kTileWidth, kTileHeight};
}

QRect InterventionRatingTiles::tileRect(int rating) const {
    const int columns = columnsFor(width());
    const int index = rating - 1;
    const int row = index / columns;
    const int column = index % columns;
    // The last row may hold fewer tiles and is spread on its own. At a width of 200, rating 4
    // falls on row 1 with 2 tiles: free is 80, step about 26.7, so x is 27 and y is 78.
    const int inRow = qMin(columns, kCount - row * columns);
    // Spread evenly: the free width shared around the tiles of the row.
    const int free = width() - inRow * kTileWidth;
    const double step = double(free) / (inRow + 1);
    const int x = qRound(step * (column + 1) + column * kTileWidth);
    return {x, row * (kTileHeight + kGap), kTileWidth, kTileHeight};
}

void InterventionRatingTiles::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Dialogs stay white in both themes: what they hold keeps the light colours.
    const ColorScheme& scheme =
        qobject_cast<const QDialog*>(window()) ? ThemeColors::island() : ThemeColors::of(this);
    QFont face = font();
    // The colour faces when the system has them; any face with the symbols otherwise.
    face.setFamilies({QStringLiteral("Noto Color Emoji"), font().family()});
    face.setPointSize(24);
    QFont number = font();
    number.setPixelSize(12);
    for (int rating = 1; rating <= kCount; ++rating) {
        const double t = emphasis_[rating - 1];
        const QColor colour = InterventionColours::ofSatisfaction(rating);
        // Inset by half the 1.5 outline, which keeps the stroke inside the tile's rectangle.
        const QRectF box = QRectF(tileRect(rating)).adjusted(0.75, 0.75, -0.75, -0.75);
        const QColor idle = ThemeColors::withAlpha(scheme.surfaceContainerHighest, 50);
        const QColor fill = ThemeColors::mix(idle, ThemeColors::withAlpha(colour, 25), t);
        QPainterPath path;
        path.addRoundedRect(box, 12, 12);
        painter.fillPath(path, fill);
        if (t > 0.0) {
            painter.setPen(QPen(ThemeColors::withAlpha(colour, qRound(255 * t)), 1.5));
            painter.drawPath(path);
        }
        QRectF top = box;
        top.setBottom(box.top() + box.height() * 0.64);
        painter.setFont(face);
        painter.setPen(scheme.onSurface);
        painter.drawText(top, Qt::AlignHCenter | Qt::AlignBottom, faceOf(rating));
        QRectF bottom = box;
        bottom.setTop(top.bottom() + 2);
        // The weight switches halfway through the fade, while the colours blend continuously with
        // t.
        number.setWeight(t > 0.5 ? QFont::DemiBold : QFont::Normal);
        painter.setFont(number);
        painter.setPen(ThemeColors::mix(scheme.outline, colour, t));
        painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, QString::number(rating));
    }
    // The frame surrounds the chosen tile, as tileRect needs a rating to place it.
    if (hasFocus() && value_) {
        painter.setPen(QPen(scheme.primary, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(tileRect(*value_)).adjusted(-2, -2, 2, 2), 13, 13);
    }
}

void InterventionRatingTiles::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A click in the gaps between tiles matches none and changes nothing.
    for (int rating = 1; rating <= kCount; ++rating) {
        if (tileRect(rating).contains(event->position().toPoint())) {
            choose(rating);
            return;
        }
    }
}

void InterventionRatingTiles::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_5) {
        // The digit key codes are consecutive, so Key_3 - Key_0 gives 3.
        choose(key - Qt::Key_0);
        return;
    }
    if (key == Qt::Key_Right || key == Qt::Key_Left) {
        // With nothing chosen, Right starts from 0 and lands on 1, while Left starts from 6 and
        // lands on 5. At either end the bound keeps the rating, and choose() reports it again.
        const int from = value_.value_or(key == Qt::Key_Right ? 0 : kCount + 1);
        choose(qBound(1, from + (key == Qt::Key_Right ? 1 : -1), kCount));
        return;
    }
    QWidget::keyPressEvent(event);
}
