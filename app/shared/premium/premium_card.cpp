/*
 * Paints a card around a content widget and animates its entrance, hover and tap. Layout margins
 * and bodyRect use the same outer margin and shadow room, so the content, the painted body and the
 * area that takes taps agree. Pointer events paint nothing themselves: they start animations whose
 * ticks store hover_ or rippleValue_ and ask for a repaint, and paintEvent draws from those
 * values. The glass look's two shadows are blurred once and kept until the card's size or pixel
 * ratio changes.
 */
#include "shared/premium/premium_card.h"

#include "shared/components/entrance_effect.h"
#include "shared/components/image_blur.h"
#include "shared/components/motion.h"
#include "shared/components/theme_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

// Room around a glass card for its shadow (4 pixels down, blurred).
constexpr QMargins kGlassShadowRoom{12, 8, 12, 16};

// The blur radius of a shadow as a Gaussian's sigma.
double sigmaFor(double blurRadius) {
    // Radius 10 gives a sigma of about 6.27, radius 20 about 12.05.
    return blurRadius * 0.57735 + 0.5;
}

}  // namespace

PremiumCard::PremiumCard(QWidget* content, PremiumCardOptions options, QWidget* parent)
    : QWidget(parent), content_(content), options_(std::move(options)) {
    setObjectName(QStringLiteral("premiumCard"));
    auto* layout = new QVBoxLayout(this);
    // The three add up: a glass card with default options insets its content by 28 left and right,
    // 24 at the top and 32 at the bottom.
    layout->setContentsMargins(options_.margin + shadowRoom() + options_.padding);
    layout->setSpacing(0);
    // Without content the card is still drawn. Content given becomes the card's child, and is
    // deleted with it.
    if (content_) {
        content_->setParent(this);
        layout->addWidget(content_);
    }
    if (options_.onTap) {
        setCursor(Qt::PointingHandCursor);
    }
    if (options_.enableHover) {
        setAttribute(Qt::WA_Hover);
    }
    if (options_.animate) {
        // The fade takes the first 0.6 of the entrance (300 of 500 ms), while the scale from 0.96
        // to 1 takes all of it.
        EntranceEffect::play(this, std::chrono::milliseconds(kEntranceMs), [](double t) {
            return EntranceEffect::Frame{
                .opacity = motion::eased(motion::kEaseOut, motion::interval(t, 0.0, 0.6)),
                .scale = 0.96 + 0.04 * motion::eased(motion::kEaseOutBack, t),
            };
        });
    }
}

QMargins PremiumCard::shadowRoom() const {
    return options_.type == PremiumCardType::glass ? kGlassShadowRoom : QMargins();
}

QRectF PremiumCard::bodyRect() const {
    return QRectF(rect().marginsRemoved(options_.margin + shadowRoom()));
}

QColor PremiumCard::borderColor() const {
    const ColorScheme& scheme = ThemeColors::of(this);
    switch (options_.type) {
        case PremiumCardType::elevated:
            return options_.borderColor.value_or(ThemeColors::withAlpha(scheme.outlineVariant, 51));
        case PremiumCardType::outlined:
            // A colour set in the options stays fixed; only the theme's border shifts towards the
            // primary colour with hover_.
            if (options_.borderColor) {
                return *options_.borderColor;
            }
            return ThemeColors::mix(scheme.outlineVariant,
                                    ThemeColors::withAlpha(scheme.primary, 77), hover_);
        case PremiumCardType::glass:
            return options_.borderColor.value_or(
                QColor(255, 255, 255, ThemeColors::isDark(this) ? 0x1A : 0x29));
    }
    return {};
}

double PremiumCard::borderWidth() const {
    // Moves in a line from the declared width to 1.5: a width of 1 is 1.25 at half hover.
    if (options_.type == PremiumCardType::outlined) {
        return options_.borderWidth + (1.5 - options_.borderWidth) * hover_;
    }
    return options_.borderWidth;
}

void PremiumCard::setHovered(bool hovered) {
    if (!options_.enableHover || hovered == hovered_) {
        return;
    }
    hovered_ = hovered;
    if (!hoverAnimation_) {
        hoverAnimation_ = new QVariantAnimation(this);
        hoverAnimation_->setDuration(kHoverMs);
        hoverAnimation_->setEasingCurve(motion::kEaseOutCubic);
        connect(hoverAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            hover_ = v.toDouble();
            update();
        });
    }
    // Starting from the present hover_ avoids a jump when the pointer turns back midway: leaving
    // at 0.4 runs from 0.4 to 0. The stop is needed because start() does nothing on a running
    // animation.
    hoverAnimation_->stop();
    hoverAnimation_->setStartValue(hover_);
    hoverAnimation_->setEndValue(hovered ? 1.0 : 0.0);
    hoverAnimation_->start();
}

void PremiumCard::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QWidget::enterEvent(event);
}

void PremiumCard::leaveEvent(QEvent* event) {
    setHovered(false);
    QWidget::leaveEvent(event);
}

void PremiumCard::mousePressEvent(QMouseEvent* event) {
    if (!options_.onTap || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Remembered for the release, which counts as a tap only after a press within the body. A
    // press in the margin or shadow room starts no ripple.
    pressedInside_ = bodyRect().contains(event->position());
    if (!pressedInside_) {
        return;
    }
    ripplePoint_ = event->position();
    if (!ripple_) {
        ripple_ = new QVariantAnimation(this);
        ripple_->setStartValue(0.0);
        ripple_->setEndValue(1.0);
        ripple_->setDuration(400);
        ripple_->setEasingCurve(motion::kEaseOutCubic);
        connect(ripple_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            rippleValue_ = v.toDouble();
            update();
        });
        connect(ripple_, &QVariantAnimation::finished, this, [this] {
            // Back to zero, so that paintEvent skips the ripple until the next press.
            rippleValue_ = 0.0;
            update();
        });
    }
    ripple_->stop();
    ripple_->start();
}

void PremiumCard::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = pressedInside_ && options_.onTap && event->button() == Qt::LeftButton &&
                        bodyRect().contains(event->position());
    // Cleared before the action runs, so one press gives one tap at most; releasing off the body
    // cancels it.
    pressedInside_ = false;
    if (tapped) {
        options_.onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

QPixmap PremiumCard::shadow(double blurRadius, int alpha) {
    const qreal dpr = devicePixelRatioF();
    // The image is in device pixels while the painter works in logical ones, hence the sigma is
    // multiplied by the ratio too: at 2, radius 10 blurs with about 12.55.
    QImage image(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is blurred.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, alpha));
        p.drawRoundedRect(bodyRect().translated(0, 4), options_.borderRadius,
                          options_.borderRadius);
    }
    blurImage(image, sigmaFor(blurRadius) * dpr);
    return QPixmap::fromImage(image);
}

void PremiumCard::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = ThemeColors::of(this);
    const QRectF body = bodyRect();
    const double width = borderWidth();
    // A pen is centred on its path, so insetting by half its width keeps the whole border inside
    // the body.
    const QRectF edge = body.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    const double radius = options_.borderRadius;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QBrush fill;
    switch (options_.type) {
        case PremiumCardType::elevated:
            fill = options_.backgroundColor.value_or(scheme.surface);
            break;
        case PremiumCardType::outlined:
            fill = options_.backgroundColor.value_or(Qt::transparent);
            break;
        case PremiumCardType::glass: {
            const qreal dpr = devicePixelRatioF();
            // Both shadows are made together, so checking one is enough. The comparison uses the
            // same size calculation as shadow().
            if (restShadow_.size() != size() * dpr) {
                restShadow_ = shadow(10, 10);
                hoverShadow_ = shadow(20, 20);
            }
            // Cross-fades the shadows: at hover 0.25 the resting one has opacity 0.75 and the
            // hover one 0.25. At either end a single pixmap is drawn.
            if (hover_ < 1.0) {
                p.setOpacity(1.0 - hover_);
                p.drawPixmap(0, 0, restShadow_);
            }
            if (hover_ > 0.0) {
                p.setOpacity(hover_);
                p.drawPixmap(0, 0, hoverShadow_);
            }
            // Restored so that the body and border are not faded as well.
            p.setOpacity(1.0);
            QLinearGradient wash(body.topLeft(), body.bottomRight());
            wash.setColorAt(0.0, QColor(255, 255, 255, 0x1A));
            wash.setColorAt(1.0, QColor(0, 0, 0, 0x33));
            fill = options_.backgroundColor ? QBrush(*options_.backgroundColor) : QBrush(wash);
            break;
        }
    }
    // Qt draws a pen of width 0 as a one-pixel line, so having no border takes NoPen.
    p.setPen(width > 0 ? QPen(borderColor(), width) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawRoundedRect(edge, radius, radius);

    if (rippleValue_ > 0.0) {
        QPainterPath shape;
        shape.addRoundedRect(body, radius, radius);
        p.setClipPath(shape);
        // No point of the body is farther from the press than its diagonal, so the full circle
        // covers it from any corner: 500 for a body of 300 by 400.
        const double reach = std::hypot(body.width(), body.height());
        p.setPen(Qt::NoPen);
        // Fades as it spreads: alpha 31 at the start, 15 halfway, 0 at the end.
        p.setBrush(ThemeColors::withAlpha(scheme.onSurface,
                                          static_cast<int>(0x1F * (1.0 - rippleValue_))));
        p.drawEllipse(ripplePoint_, reach * rippleValue_, reach * rippleValue_);
    }
}
