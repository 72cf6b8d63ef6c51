/*
 * Paints a rating as a row of stars, a score text and an optional comment box, with no child
 * widgets. The geometry comes from a few helpers that measuring and painting both call, so the
 * height reported to the layout is the height the painting fills. The comment's height depends on
 * the width, which is why the widget answers heightForWidth. A font change alters these measures
 * and has to reach the layout as well as the screen.
 */
#include "features/interventions/presentation/widgets/intervention_rating_view.h"

#include "features/interventions/presentation/intervention_colours.h"
#include "features/interventions/presentation/widgets/intervention_glyphs.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int kStar = 26;
constexpr int kStarGap = 2;
constexpr int kTextGap = 10;
constexpr int kCommentGap = 10;
constexpr int kCommentPadX = 12;
constexpr int kCommentPadY = 10;
constexpr int kCommentRadius = 10;
constexpr int kCommentFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

}  // namespace

InterventionRatingView::InterventionRatingView(int rating, QString comment, QWidget* parent)
    : QWidget(parent), rating_(rating), comment_(std::move(comment)) {
    setObjectName(QStringLiteral("ratingView"));
    setAccessibleName(ratingText());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// An absent rating counts as 0 and the result is clamped, so 7 gives 5 and -1 gives 0; the paint
// loop can compare star indexes with it directly.
int InterventionRatingView::filledStars(std::optional<int> rating) {
    return qBound(0, rating.value_or(0), 5);
}

QColor InterventionRatingView::colour() const {
    return ThemeColors::onPage(this, InterventionColours::ofSatisfaction(rating_));
}

// Stars sit 28 pixels apart (26 plus a gap of 2), so index 4 starts at x = 112.
QRect InterventionRatingView::starRect(int index) const {
    return {index * (kStar + kStarGap), 0, kStar, kStar};
}

QFont InterventionRatingView::commentFont() const {
    QFont italic = font();
    italic.setItalic(true);
    return italic;
}

// Measures with the same font and flags that paintEvent draws with, so the line breaks agree. The
// 100000 is a height generous enough that only the width limits the text, and qMax keeps that
// width positive when the widget is narrower than the 24 pixels of padding.
QRect InterventionRatingView::commentTextRect(int width) const {
    const int available = qMax(1, width - 2 * kCommentPadX);
    const QRect bounds = QFontMetrics(commentFont())
                             .boundingRect(QRect(0, 0, available, 100000), kCommentFlags, comment_);
    return {kCommentPadX, kStar + kCommentGap + kCommentPadY, available, bounds.height()};
}

QRect InterventionRatingView::commentRect() const {
    if (comment_.isEmpty()) {
        return {};
    }
    const QRect text = commentTextRect(width());
    return {0, kStar + kCommentGap, width(), text.height() + 2 * kCommentPadY};
}

int InterventionRatingView::heightForWidth(int width) const {
    if (comment_.isEmpty()) {
        return kStar;
    }
    // Must add up to the bottom of commentRect: 26 + 10 + text + 20, so a text 34 pixels high
    // gives 90.
    return kStar + kCommentGap + commentTextRect(width).height() + 2 * kCommentPadY;
}

QSize InterventionRatingView::sizeHint() const {
    const int width = qMax(280, this->width());
    return {width, heightForWidth(width)};
}

QSize InterventionRatingView::minimumSizeHint() const {
    return {5 * (kStar + kStarGap) + kTextGap + 40, kStar};
}

void InterventionRatingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = colour();
    const int full = filled();
    for (int i = 0; i < 5; ++i) {
        const InterventionGlyph glyph =
            i < full ? InterventionGlyph::star : InterventionGlyph::starBorder;
        InterventionGlyphs::icon(glyph, ink, kStar).paint(&painter, starRect(i));
    }
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(16);
    painter.setFont(bold);
    painter.setPen(ink);
    // QRect::right() is left + width - 1, so this is 112 + 25 + 10 = 147.
    const int left = starRect(4).right() + kTextGap;
    painter.drawText(QRect(left, 0, width() - left, kStar), Qt::AlignLeft | Qt::AlignVCenter,
                     ratingText());
    if (comment_.isEmpty()) {
        return;
    }
    const ColorScheme& scheme = ThemeColors::of(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::withAlpha(scheme.onSurfaceVariant, 18));
    painter.drawRoundedRect(QRectF(commentRect()), kCommentRadius, kCommentRadius);
    // The pen was switched off to give the tint no outline; text is drawn with the pen, so it has
    // to be set again.
    painter.setPen(scheme.onSurface);
    painter.setFont(commentFont());
    painter.drawText(commentTextRect(width()), kCommentFlags, comment_);
}

void InterventionRatingView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
}
