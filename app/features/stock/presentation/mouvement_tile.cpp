/*
 * Paints one movement by hand in a row of fixed height, with no child widgets. The text methods
 * turn the movement into strings, empty where a date, article or author is missing, and
 * `paintEvent` lays them out from both ends: the square on the left, the date and author on the
 * right, then the title and detail lines in the width left between them. Colours and fonts are
 * read at each paint, so a palette change needs just a repaint.
 */
#include "features/stock/presentation/mouvement_tile.h"

#include "core/theme/tone_colours.h"
#include "features/stock/presentation/stock_fonts.h"
#include "features/stock/presentation/stock_format.h"
#include "features/stock/presentation/stock_glyphs.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// At this height the square has (72 - 40) / 2 = 16 pixels above and below it, the same as the side
// padding.
constexpr int kHeight = 72;
constexpr int kSquare = 40;
constexpr int kPadding = 16;

}  // namespace

MouvementTile::MouvementTile(StockMouvement mouvement, QWidget* parent)
    : QWidget(parent), mouvement_(std::move(mouvement)) {
    setObjectName(QStringLiteral("mouvementTile"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The texts are painted, so a screen reader gets them from this name alone; it is built once,
    // here.
    setAccessibleName(title() + QStringLiteral(" — ") + quantityLine());
}

QString MouvementTile::title() const {
    return stockMovementTypes.labelOfWire(mouvement_.type);
}

QString MouvementTile::articleLine() const {
    // The separator comes from the join, so an article without a reference shows its name with no
    // trailing dash.
    QStringList parts;
    if (mouvement_.article && !mouvement_.article->isEmpty()) {
        parts.append(*mouvement_.article);
    }
    if (mouvement_.articleReference && !mouvement_.articleReference->isEmpty()) {
        parts.append(*mouvement_.articleReference);
    }
    return parts.join(QStringLiteral(" — "));
}

QString MouvementTile::quantityLine() const {
    return l10n().twin(u"Qté : ", u"Qty: ") + StockFormat::number(mouvement_.quantite) +
           l10n().twin(u" | Stock : ", u" | Stock: ") + StockFormat::number(mouvement_.stockAvant) +
           QStringLiteral(" → ") + StockFormat::number(mouvement_.stockApres);
}

QString MouvementTile::dateText() const {
    if (!mouvement_.createdAt || !mouvement_.createdAt->isValid()) {
        return {};
    }
    return mouvement_.createdAt->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString MouvementTile::authorText() const {
    return mouvement_.realiseParNom.value_or(QString());
}

QColor MouvementTile::colourOf(const QString& type) {
    // A type missing from the known list takes the neutral tone instead of failing.
    const std::optional<StockMovementType> known = stockMovementTypes.find(type);
    return ToneColours::of(known ? stockMovementTypes.tone(*known) : Tone::neutral);
}

QSize MouvementTile::sizeHint() const {
    return {360, kHeight};
}

QSize MouvementTile::minimumSizeHint() const {
    return {200, kHeight};
}

void MouvementTile::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        update();
    }
}

void MouvementTile::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = ThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = colourOf(mouvement_.type);

    // The type's square.
    const QRectF square(kPadding, (height() - kSquare) / 2.0, kSquare, kSquare);
    QPainterPath path;
    path.addRoundedRect(square, 10, 10);
    p.fillPath(path, ThemeColors::withAlpha(colour, 30));
    // The 10 pixel inset on every side leaves a 20 by 20 drawing inside the 40 pixel square.
    StockGlyphs::paint(p, StockGlyphs::ofMovementType(mouvement_.type),
                       square.adjusted(10, 10, -10, -10), colour);

    // The date and the author, right-aligned; the texts on the left stop before them.
    const QFont small = StockFonts::scaled(font(), 0.85);
    const QFontMetrics smallMetrics(small);
    const QString date = dateText();
    const QString author = authorText();
    // Measured in fractions and rounded up: a box of the rounded-down width elides the text
    // that should fit it.
    const QFontMetricsF exact(small);
    // One width serves both lines: advances of 70.2 and 95.4 give 96 rounded up, then 97 with the
    // spare pixel.
    const int widest = static_cast<int>(std::ceil(std::max(exact.horizontalAdvance(date),
                                                           exact.horizontalAdvance(author)))) +
                       1;
    // At most a third of the tile: a needed 97 is kept at width 360 (limit 120) but cut to 66 at
    // width 200, where the longer text is elided.
    const int trailing = std::min(width() / 3, widest);
    const int right = width() - kPadding;
    p.setFont(small);
    p.setPen(scheme.onSurfaceVariant);
    const int lineHeight = smallMetrics.height();
    // A lone date is centred, while two lines meet at the middle. With a line height of 14 in 72
    // pixels, the date starts at 29 alone and at 22 above an author, who then starts at 36.
    const int trailingTop = height() / 2 - (author.isEmpty() ? lineHeight / 2 : lineHeight);
    p.drawText(QRect(right - trailing, trailingTop, trailing, lineHeight),
               Qt::AlignRight | Qt::AlignVCenter,
               smallMetrics.elidedText(date, Qt::ElideRight, trailing));
    if (!author.isEmpty()) {
        p.drawText(QRect(right - trailing, trailingTop + lineHeight, trailing, lineHeight),
                   Qt::AlignRight | Qt::AlignVCenter,
                   smallMetrics.elidedText(author, Qt::ElideRight, trailing));
    }

    const int left = kPadding + kSquare + 14;
    // At width 360 with a trailing 97, `left` is 70 and `right` 344, which leaves 344 - 97 - 12 -
    // 70 = 165. A very narrow tile would go negative, hence the floor of 0.
    const int textWidth = std::max(0, right - trailing - 12 - left);
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    const QFontMetrics boldMetrics(bold);
    QStringList lines;
    const QString articleText = articleLine();
    if (!articleText.isEmpty()) {
        lines.append(articleText);
    }
    lines.append(quantityLine());
    // The title and its lines are centred as one block: with a title of 17 and lines of 14, two
    // lines make 17 + 2 + 28 = 47 and start at 12, one line makes 33 and starts at 19.
    const int block = boldMetrics.height() + 2 + lineHeight * static_cast<int>(lines.size());
    int y = (height() - block) / 2;
    p.setFont(bold);
    p.setPen(scheme.onSurface);
    p.drawText(QRect(left, y, textWidth, boldMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               boldMetrics.elidedText(title(), Qt::ElideRight, textWidth));
    y += boldMetrics.height() + 2;
    p.setFont(small);
    p.setPen(scheme.onSurfaceVariant);
    for (const QString& line : lines) {
        p.drawText(QRect(left, y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   smallMetrics.elidedText(line, Qt::ElideRight, textWidth));
        y += lineHeight;
    }
}
