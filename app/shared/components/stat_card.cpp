/*
 * Builds an indicator card as a column of tile, value, title and optional subtitle, then starts
 * its entrance animation from the constructor. After that the only state that changes here is
 * pressed_: the mouse handlers flip it and ask for a repaint, and paintEvent() lays a faint wash
 * over the card while it is set.
 */
#include "shared/components/stat_card.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/clamped_text.h"
#include "shared/components/entrance_effect.h"
#include "shared/components/icon_tile.h"
#include "shared/components/motion.h"
#include "shared/components/theme_colors.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

// Works on a copy, so the shared text style keeps its own weight.
TextStyle bold(TextStyle style) {
    style.weight = 700;
    return style;
}

}  // namespace

StatCard::StatCard(const QString& title, const QString& value, const QIcon& icon,
                   const QColor& colour, const QString& subtitle, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("statCard"));
    setProperty("card", true);
    // Cards are white in both themes: their texts keep the light scheme's colours.
    const ColorScheme& scheme = ThemeColors::island();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);

    tile_ = new IconTile(icon, 40, 10, 24, this);
    // The box takes the icon's colour at alpha 0x1A, 26 of 255 or about 10 %.
    tile_->setColors(ThemeColors::withAlpha(colour, 0x1A), colour);
    layout->addWidget(tile_, 0, Qt::AlignLeft);
    layout->addSpacing(12);

    value_ = new ClampedText(value, bold(AppTextStyles::headlineSmall), this);
    value_->setColor(scheme.onSurface);
    value_->setMaxLines(1);
    layout->addWidget(value_);
    layout->addSpacing(2);

    title_ = new ClampedText(title, AppTextStyles::bodyMedium, this);
    title_->setColor(scheme.onSurfaceVariant);
    title_->setMaxLines(1);
    layout->addWidget(title_);

    subtitle_ = new ClampedText(subtitle, AppTextStyles::bodySmall, this);
    subtitle_->setColor(ThemeColors::withAlpha(scheme.onSurfaceVariant, 0x99));
    subtitle_->setMaxLines(2);
    // A hidden widget takes no room in the layout, so a card without subtitle ends at its title,
    // apart from the small spacing below.
    subtitle_->setVisible(!subtitle.isEmpty());
    layout->addSpacing(2);
    layout->addWidget(subtitle_);
    // Takes up the spare height when the card is stretched, which keeps the texts together at the
    // top.
    layout->addStretch(1);

    EntranceEffect::play(this, std::chrono::milliseconds(kEntranceMs), [](double t) {
        // Opacity runs over the first 60 % of the time, 300 of the 500 ms, while the scale uses
        // all of it, from 0.95 to 1.0. A curve value above 1 makes the card briefly larger than
        // its final size.
        return EntranceEffect::Frame{
            .opacity = motion::eased(motion::kEaseOut, motion::interval(t, 0.0, 0.6)),
            .scale = 0.95 + 0.05 * motion::eased(motion::kEaseOutBack, t),
        };
    });
}

void StatCard::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    update();
    // QWidget's handler ignores the event, so a press still travels on to the card's parent.
    QFrame::mousePressEvent(event);
}

void StatCard::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = false;
    update();
    QFrame::mouseReleaseEvent(event);
}

void StatCard::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!pressed_) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::withAlpha(ThemeColors::island().onSurface, 0x0F));
    // Child widgets paint after their parent, so the wash lies under the texts and the tile. The
    // inset leaves one pixel free at each edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 11, 11);
}
