/*
 * Puts the form in a padded layout, paints a translucent rounded box behind it and creates the
 * separate widget that draws its shadows. That widget finds its own place and parent; the card
 * keeps only a guarded pointer to it.
 */
#include "features/auth/presentation/widgets/glass_form_card.h"

#include "features/auth/presentation/widgets/glass_card_shadow.h"
#include "shared/components/theme_colors.h"

#include "core/theme/brand_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

GlassFormCard::GlassFormCard(QWidget* child, int padding, QWidget* parent)
    : QWidget(parent), child_(child), padding_(padding) {
    setObjectName(QStringLiteral("glassFormCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(0);
    layout->addWidget(child);
    // The shadow becomes a child of one of the card's ancestors, which may destroy it first. The
    // QPointer is then null and the destructor deletes nothing.
    shadow_ = new GlassCardShadow(this);
}

void GlassFormCard::setPadding(int padding) {
    if (padding == padding_) {
        return;
    }
    // The layout holds the margins actually used, so padding_ and the layout have to change
    // together.
    padding_ = padding;
    layout()->setContentsMargins(padding, padding, padding, padding);
}

GlassFormCard::~GlassFormCard() {
    // The shadow lives beside the card, in its parent: it goes with the card.
    delete shadow_.data();
}

QWidget* GlassFormCard::shadow() const {
    return shadow_;
}

QColor GlassFormCard::fillColour(bool dark) {
    return (dark ? BrandArt::dark() : BrandArt::light()).glassFill;
}

QColor GlassFormCard::outlineColour(bool dark) {
    return (dark ? BrandArt::dark() : BrandArt::light()).glassOutline;
}

void GlassFormCard::paintEvent(QPaintEvent*) {
    const bool dark = ThemeColors::isDark(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half the outline's width, so the 1.2 stroke ends at the widget's edge instead of being cut:
    // on a width of 400 the path runs from 0.6 to 399.4.
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(path, fillColour(dark));
    p.setPen(QPen(outlineColour(dark), 1.2));
    p.drawPath(path);
}
