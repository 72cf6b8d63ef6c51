/*
 * Paints a push button in two passes: the style draws the empty frame, then the icon and label are
 * drawn here as one centred block whose text may wrap. The reduced minimum width is what lets a
 * layout squeeze the button enough for that to happen.
 */
#include "features/auth/presentation/widgets/wrapping_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int kGap = 8;
constexpr int kSidePadding = 10;

}  // namespace

WrappingButton::WrappingButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // A push button never shrinks below its one-line width; this one may.
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

QSize WrappingButton::minimumSizeHint() const {
    const QSize full = sizeHint();
    // A quarter of the one-line width, with a floor: a 16-pixel icon gives 16 + 20 + 48 = 84, so a
    // 400-wide hint allows 100 but a 200-wide one stops at 84.
    return {qMax(iconSize().width() + 2 * kSidePadding + 48, full.width() / 4),
            QPushButton::minimumSizeHint().height()};
}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without this the style would draw its own one-line label and icon under ours.
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, option);

    const bool withIcon = !icon().isNull();
    const int iconWidth = withIcon ? iconSize().width() + kGap : 0;
    // Width left for text: 120 wide with a 16-pixel icon leaves 120 - 20 - 24 = 76. The floor of 1
    // keeps the rectangle valid.
    const int room = qMax(1, width() - 2 * kSidePadding - iconWidth);
    // Tighter letters first, a second line only when that is not enough.
    QFont font = this->font();
    if (QFontMetrics(font).horizontalAdvance(text()) > room) {
        QFont tight = font;
        tight.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        if (QFontMetrics(tight).horizontalAdvance(text()) <= room) {
            font = tight;
        }
    }
    p.setFont(font);
    const QFontMetrics metrics(font);
    const QRect textBox = metrics.boundingRect(QRect(0, 0, room, height()),
                                               Qt::TextWordWrap | Qt::AlignCenter, text());
    // A single word longer than the room can make the measured box wider than it, hence the cap.
    const int blockWidth = iconWidth + qMin(textBox.width(), room);
    const int left = (width() - blockWidth) / 2;
    if (withIcon) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QRect iconBox(left, (height() - iconSize().height()) / 2, iconSize().width(),
                            iconSize().height());
        icon().paint(&p, iconBox, Qt::AlignCenter, mode);
    }
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(QRect(left + iconWidth, 0, qMin(textBox.width(), room), height()),
               Qt::TextWordWrap | Qt::AlignCenter, text());
}
