/*
 * Shows one chip as a widget, measured and painted by BadgePainter with the same chip and style,
 * so a badge at its size hint has room for its label.
 */
#include "shared/components/badge_view.h"

#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

BadgeView::BadgeView(ListChip chip, BadgeStyle style, QWidget* parent)
    : QWidget(parent), chip_(std::move(chip)), style_(std::move(style)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(chip_.text);
}

void BadgeView::setChip(ListChip chip) {
    chip_ = std::move(chip);
    setAccessibleName(chip_.text);
    // The new label may need another width, and the fixed size policy takes it from sizeHint().
    updateGeometry();
    update();
}

QSize BadgeView::sizeHint() const {
    const QSizeF size = BadgePainter::size(chip_, style_);
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void BadgeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    BadgePainter::paint(painter, QRectF(rect()), chip_, style_, ThemeColors::isDark(this));
}

void BadgeView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The theme is looked up on each paint, so a repaint is enough.
    if (event->type() == QEvent::PaletteChange) {
        update();
    }
}
