/*
 * Lays out a card as one row: a tinted icon tile, a column with title and recommendation, and an
 * optional widget at the end.
 */
#include "shared/components/ai_insight_card.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/clamped_text.h"
#include "shared/components/icon_tile.h"
#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AiInsightCard::AiInsightCard(const QString& title, const QString& recommendation, const QIcon& icon,
                             const QColor& accent, QWidget* trailing, QWidget* parent)
    : QFrame(parent), trailing_(trailing) {
    setObjectName(QStringLiteral("aiInsightCard"));
    setProperty("card", true);
    const ColorScheme& scheme = ThemeColors::island();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(0);

    tile_ = new IconTile(icon, 36, 8, 20, this);
    // The tile's background is the accent at alpha 0x1A, 26 of 255 or about 10 %, behind an icon
    // in the full accent.
    tile_->setColors(ThemeColors::withAlpha(accent, 0x1A), accent);
    row->addWidget(tile_, 0, Qt::AlignTop);
    row->addSpacing(12);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->setContentsMargins(0, 0, 0, 0);
    title_ = new ClampedText(title, AppTextStyles::titleSmall, this);
    title_->setColor(scheme.onSurface);
    recommendation_ = new ClampedText(recommendation, AppTextStyles::bodySmall, this);
    recommendation_->setColor(scheme.onSurfaceVariant);
    column->addWidget(title_);
    column->addWidget(recommendation_);
    // Stretch 1 gives the texts the width that the tile and the trailing widget leave.
    row->addLayout(column, 1);

    if (trailing_) {
        // The card becomes the parent and deletes the widget with itself. The gap is added only
        // here, so a card without one has no empty space.
        trailing_->setParent(this);
        row->addSpacing(12);
        row->addWidget(trailing_, 0, Qt::AlignVCenter);
    }
}
