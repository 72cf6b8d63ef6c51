/*
 * Measures and paints one chip by hand, without child widgets. sizeHint adds up the paddings,
 * icon, gaps and text widths that paintEvent then walks from left to right, so a change to one
 * must be made in the other. Both take their fonts from valueFont and labelFont.
 */
#include "features/map/presentation/carte_stat_chip.h"

#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPadX = 10;
constexpr int kPadY = 6;
constexpr int kGap = 6;
constexpr int kIcon = 14;
}  // namespace

CarteStatChip::CarteStatChip(const QIcon& icon, const QString& label, int value, Hue hue,
                             QWidget* parent)
    : QWidget(parent), icon_(icon), label_(label), value_(value), hue_(hue) {
    // Fixed both ways, so a layout neither stretches nor squeezes the chip away from its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

void CarteStatChip::setValue(int value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    // Going from 9 to 10 widens the text, so the layout must measure again; update repaints even
    // when the size stays the same.
    updateGeometry();
    update();
}

QFont CarteStatChip::valueFont() const {
    QFont f = font();
    f.setBold(true);
    return f;
}

QFont CarteStatChip::labelFont() const {
    QFont f = font();
    // Follows the widget's font in all but size, which is set at 10 pixels.
    f.setPixelSize(10);
    return f;
}

QSize CarteStatChip::sizeHint() const {
    const QFontMetrics value(valueFont());
    const QFontMetrics label(labelFont());
    // The fixed part is 10 * 2 + 14 + 6 + 6 = 46 pixels; the two text widths come on top.
    const int width = kPadX * 2 + kIcon + kGap + value.horizontalAdvance(QString::number(value_)) +
                      kGap + label.horizontalAdvance(label_);
    const int height = kPadY * 2 + std::max({kIcon, value.height(), label.height()});
    return {width, height};
}

void CarteStatChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = ThemeColors::of(this).hue(hue_);
    // Half a pixel in, the 1-pixel outline falls on whole pixels and is not cut at the widget's
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ThemeColors::withAlpha(colour, 50), 1));
    p.setBrush(ThemeColors::withAlpha(colour, 18));
    p.drawRoundedRect(box, 10, 10);
    qreal x = kPadX;
    const qreal mid = height() / 2.0;
    AppIcons::paintTinted(p, icon_, QRectF(x, mid - kIcon / 2.0, kIcon, kIcon), colour);
    x += kIcon + kGap;
    const QString value = QString::number(value_);
    p.setFont(valueFont());
    p.setPen(colour);
    const int valueWidth = QFontMetrics(valueFont()).horizontalAdvance(value);
    // Starts at 10 + 14 + 6 = 30; the extra pixel is slack against clipping from rounded widths.
    p.drawText(QRectF(x, 0, valueWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, value);
    x += valueWidth + kGap;
    p.setFont(labelFont());
    p.setPen(ThemeColors::of(this).onSurfaceVariant);
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
}

void CarteStatChip::changeEvent(QEvent* event) {
    // Both fonts derive from the widget's, so a new one changes the size hint.
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
    QWidget::changeEvent(event);
}
