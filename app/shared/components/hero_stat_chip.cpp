/*
 * Measures and paints one statistic as a pill on a single line. The size hint and the paint step
 * walk the same parts in the same order, with the same paddings, gaps and fonts, so a change to
 * one has to be made in the other or the text no longer fits the pill. The icon and the label are
 * optional and take no room when missing.
 */
#include "shared/components/hero_stat_chip.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/app_icons.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kHeight = 32;
constexpr int kPadding = 12;
constexpr int kIcon = 16;
constexpr int kStatChipGap = 6;

TextStyle bold(TextStyle style) {
    style.weight = 700;
    return style;
}

}  // namespace

HeroStatChip::HeroStatChip(ListPageHeroStat stat, QWidget* parent)
    : QWidget(parent),
      stat_(std::move(stat)),
      valueFont_(bold(AppTextStyles::labelLarge).font()),
      labelFont_(AppTextStyles::bodySmall.font()) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(stat_.value + QLatin1Char(' ') + stat_.label);
}

// With an icon, a value 30 pixels wide and a label of 40, the width is 24 + 22 + 30 + 4 + 40 =
// 120; the 4 is the space between value and label, which the paint step adds as well.
QSize HeroStatChip::sizeHint() const {
    int w = 2 * kPadding;
    if (!stat_.icon.isNull()) {
        w += kIcon + kStatChipGap;
    }
    w += QFontMetrics(valueFont_).horizontalAdvance(stat_.value);
    if (!stat_.label.isEmpty()) {
        w += 4 + QFontMetrics(labelFont_).horizontalAdvance(stat_.label);
    }
    return QSize(w, kHeight);
}

void HeroStatChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the one-pixel outline falls on whole pixels and is not cut
    // by the widget's edge.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(255, 255, 255, 0x40), 1.0));
    p.setBrush(QColor(255, 255, 255, 0x2E));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    int x = kPadding;
    if (!stat_.icon.isNull()) {
        // The banner repaints its edges on every frame of the glow: keep the icon drawn.
        if (icon_.isNull() || icon_.devicePixelRatio() != devicePixelRatioF()) {
            icon_ = AppIcons::tinted(stat_.icon, kIcon, Qt::white, devicePixelRatioF());
        }
        p.drawPixmap(QRectF(x, (height() - kIcon) / 2.0, kIcon, kIcon), icon_,
                     QRectF(QPointF(0, 0), QSizeF(icon_.size())));
        x += kIcon + kStatChipGap;
    }
    p.setFont(valueFont_);
    p.setPen(Qt::white);
    const int valueWidth = QFontMetrics(valueFont_).horizontalAdvance(stat_.value);
    p.drawText(QRect(x, 0, valueWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
               stat_.value);
    x += valueWidth + 4;
    if (!stat_.label.isEmpty()) {
        p.setFont(labelFont_);
        p.setPen(QColor(255, 255, 255, 0xD9));
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   stat_.label);
    }
}
