/*
 * Draws a button whose icon and label share the scheme's primary colour over a wash of the same
 * hue. sizeHint() and paintEvent() measure with the same font and constants, and must change
 * together or the padding goes wrong. The scheme is read at every paint, so a theme change needs
 * no stored colours updated.
 */
#include "shared/components/tonal_button.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/app_icons.h"
#include "shared/components/hover_press_tracker.h"
#include "shared/components/theme_colors.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kIcon = 18;
constexpr int kPadding = 20;
constexpr int kTonalGap = 8;

QFont labelFont() {
    TextStyle style = AppTextStyles::labelLarge;
    style.weight = 600;
    return style.font();
}

}  // namespace

TonalButton::TonalButton(const QString& text, const QIcon& icon, QWidget* parent)
    : QAbstractButton(parent), tracker_(new HoverPressTracker(this)) {
    setText(text);
    setIcon(icon);
    setFont(labelFont());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TonalButton::sizeHint() const {
    // A text 80 wide gives 120, or 146 with an icon and its gap.
    int w = 2 * kPadding + QFontMetrics(font()).horizontalAdvance(text());
    if (!icon().isNull()) {
        w += kIcon + kTonalGap;
    }
    return QSize(w, 44);
}

void TonalButton::paintEvent(QPaintEvent*) {
    const QColor primary = ThemeColors::of(this).primary;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    PillPainter::wash(p, rect(), 12, primary, {0x1A, 0x29, 0x38}, tracker_->state());

    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    const int content = textWidth + (icon().isNull() ? 0 : kIcon + kTonalGap);
    // Centres icon and text as one block: at width 146 with a text of 80, the block is 106 wide
    // and starts at 20, the text at 46.
    int x = (width() - content) / 2;
    if (!icon().isNull()) {
        AppIcons::paintTinted(p, icon(), QRectF(x, (height() - kIcon) / 2.0, kIcon, kIcon),
                              primary);
        x += kIcon + kTonalGap;
    }
    p.setPen(primary);
    p.setFont(font());
    // The 2 spare pixels leave room for a last glyph that reaches past its advance.
    p.drawText(QRect(x, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
