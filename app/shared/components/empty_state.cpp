/*
 * Stacks an icon tile, a title and a message in the centred column, both texts limited to the same
 * width. The tile's colours are computed here from the theme and computed again when the palette
 * changes.
 */
#include "shared/components/empty_state.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/clamped_text.h"
#include "shared/components/icon_tile.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

constexpr int kTextWidth = 420;

}  // namespace

EmptyState::EmptyState(const QString& title, const QString& message, const QIcon& icon,
                       QWidget* parent)
    : CenteredScroll(24, parent) {
    setObjectName(QStringLiteral("emptyState"));
    tile_ = new IconTile(icon, 120, 28, 56, content());
    title_ = new ClampedText(title, AppTextStyles::titleLarge, content());
    title_->setAlignment(Qt::AlignHCenter);
    title_->setSchemeColor(&ColorScheme::onSurface);
    title_->setMaximumWidth(kTextWidth);
    message_ = new ClampedText(message, AppTextStyles::bodyMedium, content());
    message_->setAlignment(Qt::AlignHCenter);
    message_->setSchemeColor(&ColorScheme::onSurfaceVariant);
    message_->setMaximumWidth(kTextWidth);

    column()->addWidget(tile_, 0, Qt::AlignHCenter);
    column()->addSpacing(24);
    column()->addWidget(title_, 0, Qt::AlignHCenter);
    column()->addSpacing(8);
    column()->addWidget(message_, 0, Qt::AlignHCenter);
    column()->addSpacing(32);
    applyColors();
}

void EmptyState::changeEvent(QEvent* event) {
    // The tile is handed finished colours, so they must be worked out again on a theme change; the
    // two texts were given a member of the scheme instead of a colour.
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
    CenteredScroll::changeEvent(event);
}

void EmptyState::applyColors() {
    const ColorScheme& scheme = ThemeColors::of(this);
    // Alpha 0x80 is 128 of 255, so both colours are drawn at about half strength.
    tile_->setColors(ThemeColors::withAlpha(scheme.surfaceContainerHighest, 0x80),
                     ThemeColors::withAlpha(scheme.onSurfaceVariant, 0x80));
}
