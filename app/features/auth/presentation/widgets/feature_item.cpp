/*
 * Lays out a wrapping label to the right of a margin and paints the tile and its glyph into that
 * margin, both in the colour given at construction.
 */
#include "features/auth/presentation/widgets/feature_item.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

FeatureItem::FeatureItem(SignInGlyph glyph, const QString& text, const QColor& colour,
                         QWidget* parent)
    : QWidget(parent), glyph_(glyph), colour_(colour), label_(new QLabel(text, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kTile + kGap, 0, 0, 0);
    row->setSpacing(0);
    label_->setWordWrap(true);
    QFont font = label_->font();
    font.setPixelSize(16);
    font.setWeight(QFont::Normal);
    label_->setFont(font);
    QColor textColour = colour;
    textColour.setAlpha(235);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, textColour);
    label_->setPalette(palette);
    // As tall as the tile, so a single line of text sits level with the icon.
    label_->setMinimumHeight(kTile);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(label_, 1);
}

void FeatureItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the tile on the label: a label 60 high in an item at least as high puts it at 12.
    // The lower bound keeps the tile's top inside when the item is squeezed.
    const double top = qMax(0.0, (qMin(height(), label_->height()) - kTile) / 2.0);
    const QRectF tile(0, top, kTile, kTile);
    QColor fill = colour_;
    fill.setAlpha(26);
    QPainterPath path;
    path.addRoundedRect(tile, 8, 8);
    p.fillPath(path, fill);
    // Half the difference of 36 and 20, so the glyph has 8 pixels of tile on every side.
    const double inset = (kTile - kIcon) / 2.0;
    SignInIcons::paint(p, glyph_, tile.adjusted(inset, inset, -inset, -inset), colour_);
}
