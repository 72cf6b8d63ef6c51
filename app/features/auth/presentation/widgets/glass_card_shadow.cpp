/*
 * Keeps a shadow widget lined up under a card that may sit several layouts deep. follow() picks
 * the ancestor to live in, called the stage, copies the card's position into its coordinates and
 * stacks the shadow below the card's branch. Event filters on the card and the widgets between it
 * and the stage call follow() again when something moves. Painting copies from an image that is
 * rendered anew when size, theme or pixel ratio changes.
 */
#include "features/auth/presentation/widgets/glass_card_shadow.h"

#include "features/auth/presentation/widgets/box_shadow.h"
#include "features/auth/presentation/widgets/glass_form_card.h"
#include "shared/components/banded_paint.h"
#include "shared/components/theme_colors.h"

#include "core/theme/brand_art.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

GlassCardShadow::GlassCardShadow(QWidget* card) : QWidget(nullptr), card_(card) {
    setObjectName(QStringLiteral("glassCardShadow"));
    // The shadow reaches far beyond the card, where it could otherwise take clicks meant for
    // widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    follow();
}

QWidget* GlassCardShadow::stageFor() const {
    // The content of the nearest scroll area holding the card, else the card's top ancestor.
    QWidget* stage = card_->parentWidget();
    // Climbs until the parent is a scroll area's viewport or the next widget up is the window. For
    // card, column, content, viewport the stage is the content, so the shadow scrolls with the
    // card. A card placed directly in a window uses the window.
    for (QWidget* w = stage; w && !w->isWindow(); w = w->parentWidget()) {
        stage = w;
        QWidget* above = w->parentWidget();
        if (above && above->parentWidget() &&
            qobject_cast<QAbstractScrollArea*>(above->parentWidget()) &&
            static_cast<QAbstractScrollArea*>(above->parentWidget())->viewport() == above) {
            break;
        }
    }
    return stage;
}

void GlassCardShadow::watchPath(QWidget* stage) {
    // Watched widgets may have been destroyed since, which their QPointer shows as null.
    for (const QPointer<QWidget>& w : std::as_const(watched_)) {
        if (w) {
            w->removeEventFilter(this);
        }
    }
    watched_.clear();
    // The stage itself is left out: the shadow is its child and moves with it.
    for (QWidget* w = card_; w && w != stage; w = w->parentWidget()) {
        w->installEventFilter(this);
        watched_.append(w);
    }
}

void GlassCardShadow::follow() {
    if (!card_) {
        return;
    }
    QWidget* stage = card_->parentWidget() ? stageFor() : nullptr;
    // A card without a parent has no stage, and neither has a new shadow. The empty list still
    // lets the first call through, so the card is watched and its later ParentChange leads back
    // here.
    if (parentWidget() != stage || watched_.isEmpty()) {
        setParent(stage);
        watchPath(stage);
    }
    if (!stage) {
        hide();
        return;
    }
    const QPoint at = card_->mapTo(stage, QPoint(0, 0));
    // A card of 400 × 500 at (300, 100) gives a shadow of 680 × 780 at (160, -40).
    setGeometry(QRect(at, card_->size()).adjusted(-kReach, -kReach, kReach, kReach));
    // Under the branch of the stage that holds the card.
    QWidget* branch = card_;
    // stackUnder works between siblings, so the direct child of the stage that holds the card is
    // needed.
    while (branch->parentWidget() != stage) {
        branch = branch->parentWidget();
    }
    stackUnder(branch);
    // Also needed after a change of parent, since setParent leaves a widget hidden.
    setVisible(!card_->isHidden());
}

bool GlassCardShadow::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            follow();
            break;
        default:
            break;
    }
    return false;
}

void GlassCardShadow::paintEvent(QPaintEvent* event) {
    if (!card_) {
        return;
    }
    const bool dark = ThemeColors::isDark(this);
    const qreal ratio = devicePixelRatioF();
    if (image_.isNull() || renderedFor_ != size() || renderedDark_ != dark ||
        renderedRatio_ != ratio) {
        // The box lies kReach inside the image, matching the margin that follow() added around the
        // card.
        const QRectF box(kReach, kReach, card_->width(), card_->height());
        const BrandArt art = dark ? BrandArt::dark() : BrandArt::light();
        image_ = BoxShadowRenderer::render(size(), ratio, box, GlassFormCard::kRadius,
                                           {BoxShadow{art.glassShadowNear, QPointF(0, 16), 40, -2},
                                            BoxShadow{art.glassShadowFar, QPointF(0, 32), 80, 0}});
        renderedFor_ = size();
        renderedDark_ = dark;
        renderedRatio_ = ratio;
    }
    QPainter p(this);
    const qreal dpr = image_.devicePixelRatio();
    for (const QRect& r : event->region()) {
        paintInBands(r, [&](const QRect& band) {
            p.drawImage(
                band, image_,
                QRectF(band.x() * dpr, band.y() * dpr, band.width() * dpr, band.height() * dpr));
        });
    }
}
