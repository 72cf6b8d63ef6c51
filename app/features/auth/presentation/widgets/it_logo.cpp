/*
 * Draws an animated logo from pictures cached in layers. The tile with its shadows changes least;
 * the resting layer adds orbit lines, dots and specks around it and is redrawn when their spin
 * changes; the glow and the two rings are drawn once and then merely scaled and turned. Ticks
 * update the pulse and the ring angle, while an optional entrance supplies the overall scale and
 * the spin. paintEvent brings the caches up to date first and then composes them in bands.
 */
#include "features/auth/presentation/widgets/it_logo.h"

#include "core/theme/app_colors.h"
#include "core/utils/reduced_motion.h"
#include "features/auth/presentation/widgets/box_shadow.h"
#include "features/auth/presentation/widgets/sign_in_entrance.h"
#include "features/auth/presentation/widgets/sign_in_icons.h"
#include "shared/components/animation_ticker.h"
#include "shared/components/banded_paint.h"

#include "shared/components/theme_colors.h"

#include <QEasingCurve>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

QColor alpha(QRgb rgb, int a) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlpha(a);
    return c;
}

const QRgb kOrange = AppColors::secondary;
const QRgb kGreen = AppColors::primary;
const QRgb kWhite = AppColors::white;

// The product picture, when the build carries one.
const QPixmap& productPicture() {
    // Loaded at the first call, because a QPixmap needs a running application, and kept from then
    // on. It is null when the resource is absent, which paintMark checks.
    static const QPixmap picture(QStringLiteral(":/assets/icons/korvane-logo.png"));
    return picture;
}

double degrees(double radians) {
    return radians * 180.0 / kPi;
}

// An open arc inside `box` inset by 2 pixels: clockwise from `start` over `sweep` (radians, from
// 3 o'clock).
void drawArc(QPainter& p, const QRectF& box, double start, double sweep, const QColor& colour) {
    const QRectF inner = box.adjusted(2, 2, -2, -2);
    QPainterPath arc;
    // Qt measures these angles in degrees, anticlockwise, hence the minus signs: 0.3π becomes -54.
    // Without the move, arcTo would draw a line from the origin to the arc's start.
    arc.arcMoveTo(inner, -degrees(start));
    arc.arcTo(inner, -degrees(start), -degrees(sweep));
    p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
}

QRectF centred(double diameter) {
    return QRectF(-diameter / 2, -diameter / 2, diameter, diameter);
}

QImage blankLayer(int side, qreal ratio) {
    // The side is in logical pixels and the image in device pixels; with the ratio set, painters
    // on it work in logical ones. The fill is needed because a new QImage has undefined content.
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// A ring at rest: its thin outline and its arc, centred in a square of `side`.
QImage ringLayer(int side, qreal ratio, double diameter, QRgb colour, double arcStart) {
    QImage image = blankLayer(side, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring is centred in its picture, so paintFrame can turn it around the middle without a
    // wobble.
    p.translate(side / 2.0, side / 2.0);
    const QRectF box = centred(diameter);
    p.setPen(QPen(alpha(colour, 25), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(box);
    drawArc(p, box, arcStart, 1.2 * kPi, alpha(colour, 40));
    return image;
}

}  // namespace

ItLogo::ItLogo(int size, SignInEntrance* entrance, QWidget* parent)
    : QWidget(parent), size_(size), entrance_(entrance) {
    setObjectName(QStringLiteral("itLogo"));
    setFixedSize(size, size);
    setFocusPolicy(Qt::NoFocus);
    if (entrance) {
        // The scale and spin are read from the entrance at paint time, so a change needs just a
        // repaint.
        connect(entrance, &SignInEntrance::changed, this, qOverload<>(&QWidget::update));
    }
}

void ItLogo::setLogoSize(int size) {
    if (size == size_) {
        return;
    }
    size_ = size;
    setFixedSize(size, size);
    // A null image is the sign to draw again. Clearing glow_ renews the two rings as well, since
    // prepareMoving builds all three together. The dots' glows stay, as their size does not depend
    // on the logo's.
    resting_ = QImage();
    tile_ = QImage();
    glow_ = QImage();
    update();
}

double ItLogo::scale() const {
    return entrance_ ? entrance_->logoScale() : 1.0;
}

bool ItLogo::isAnimating() const {
    return AnimationTicker::shared().isSubscribed(this);
}

void ItLogo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    start();
}

void ItLogo::start() {
    if (started_) {
        return;
    }
    // Set even when reduced motion is requested, so the choice is made at the first show. The
    // pulse and the ring angle then keep their starting values.
    started_ = true;
    if (ReducedMotion::isRequested()) {
        return;
    }
    AnimationTicker::shared().subscribe(this, [this](qint64 elapsedMs) { onTick(elapsedMs); });
}

void ItLogo::onTick(qint64 elapsedMs) {
    if (startMs_ < 0) {
        startMs_ = elapsedMs;
    }
    const qint64 since = elapsedMs - startMs_;
    // Forward for 3 s, back for 3 s.
    double phase = static_cast<double>(since % (2 * kPulseMs)) / kPulseMs;
    // Folds the second half back: 4500 ms gives 1.5, which becomes 0.5. The easing maps that to
    // 0.5 and the pulse to 1.0, within a range of 0.85 to 1.15.
    if (phase > 1.0) {
        phase = 2.0 - phase;
    }
    pulse_ = 0.85 + 0.3 * QEasingCurve(QEasingCurve::InOutSine).valueForProgress(phase);
    // A full turn ends where it began, so the wrap to 0 does not show.
    ringSpin_ = 2.0 * kPi * static_cast<double>(since % kRingTurnMs) / kRingTurnMs;
    update();
}

// Built once per size and pixel ratio, apart from the resting layer, so that a turning spin does
// not blur three shadows again. The ratio is not compared here: restingLayer drops the tile when
// it changes and must therefore run first.
const QImage& ItLogo::tileLayer(qreal ratio) {
    if (!tile_.isNull()) {
        return tile_;
    }
    const double s = size_;
    const double side = 0.52 * s;
    const double radius = 0.16 * s;
    // For a size of 200 the tile is 104 wide, starts at (48, 48) and has corners of 32.
    const QRectF box((s - side) / 2, (s - side) / 2, side, side);
    tile_ = BoxShadowRenderer::render(
        QSize(size_, size_), ratio, box, radius,
        {BoxShadow{ThemeColors::withAlpha(ThemeColors::island().shadow, 50), QPointF(0, 10), 30, 0},
         BoxShadow{alpha(kOrange, 50), QPointF(0, 0), 50, 5},
         BoxShadow{alpha(kGreen, 30), QPointF(0, 0), 60, 10}});
    QPainter p(&tile_);
    p.setRenderHint(QPainter::Antialiasing);
    paintMark(p, box, radius, 0.3 * s);
    return tile_;
}

const QImage& ItLogo::restingLayer(double spin, qreal ratio) {
    // Everything cached was drawn for the old ratio. The glow is cleared here too, which makes the
    // later prepareMoving call rebuild it and the rings.
    if (ratio != ratio_) {
        ratio_ = ratio;
        resting_ = QImage();
        tile_ = QImage();
        glow_ = QImage();
        dotGlows_ = {};
    }
    if (!resting_.isNull() && restingSpin_ == spin) {
        return resting_;
    }
    const double s = size_;
    if (resting_.isNull()) {
        resting_ = QImage(QSize(size_, size_) * ratio, QImage::Format_ARGB32_Premultiplied);
        resting_.setDevicePixelRatio(ratio);
    }
    // The image is reused for a new spin, so the dots of the old position have to be wiped.
    resting_.fill(Qt::transparent);
    restingSpin_ = spin;
    QPainter p(&resting_);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(s / 2, s / 2);

    const std::array<QRgb, 3> trio{kOrange, kWhite, kGreen};
    for (int i = 0; i < 3; ++i) {
        // Three circles, wider and fainter outwards: for a size of 200 the radii are 80, 88 and
        // 96, with alphas 45, 35 and 25.
        const double r = 0.4 * s + 8 * i;
        p.setPen(QPen(alpha(trio[static_cast<std::size_t>(i)], 45 - 10 * i), 1.5 - 0.3 * i));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), r, r);
    }
    for (int i = 0; i < 3; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const double r = 0.4 * s + 8 * i;
        // 2.094 radians is a third of a turn, so the dots stay evenly spread, one on each circle.
        const double angle = spin + 2.094 * i;
        const QPointF at(r * std::cos(angle), r * std::sin(angle));
        const double diameter = 6 + 1.5 * i;
        QImage& glow = dotGlows_[index];
        const BoxShadow halo{alpha(trio[index], 120), QPointF(0, 0), 12, 3};
        // Spread 3 plus three sigmas of about 7.43 gives 25.3, rounded up to 26. The first dot, 6
        // wide, so gets a canvas of 58, and its glow is drawn from 29 left of and above the
        // centre.
        const double reach = std::ceil(halo.reach());
        if (glow.isNull()) {
            const double canvas = diameter + 2 * reach;
            glow = BoxShadowRenderer::render(
                QSize(static_cast<int>(canvas), static_cast<int>(canvas)), ratio,
                QRectF(reach, reach, diameter, diameter), diameter / 2, {halo});
        }
        p.drawImage(at - QPointF(diameter / 2 + reach, diameter / 2 + reach), glow);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(trio[index]));
        p.drawEllipse(at, diameter / 2, diameter / 2);
    }
    const std::array<QRgb, 6> speckColours{kGreen, kOrange, kWhite, kGreen, kOrange, kWhite};
    for (int i = 0; i < 6; ++i) {
        // Six specks a sixth of a turn apart. The pen is still off from the dots, so they have no
        // outline.
        const double angle = spin + 1.047 * i;
        const QPointF at(0.55 * s * std::cos(angle), 0.55 * s * std::sin(angle));
        p.setBrush(alpha(speckColours[static_cast<std::size_t>(i)], 100));
        p.drawEllipse(at, 1.75, 1.75);
    }
    // Back to the corner as origin, which the tile picture is laid out for. It is drawn last and
    // covers what lies beneath it.
    p.translate(-s / 2, -s / 2);
    p.drawImage(QPointF(0, 0), tileLayer(ratio));
    return resting_;
}

void ItLogo::prepareMoving(qreal ratio) {
    // The glow stands for all three pictures: they are built together and discarded by clearing
    // it.
    if (!glow_.isNull()) {
        return;
    }
    const double s = size_;
    // The glow at its largest; smaller pulses scale it down.
    const int side = static_cast<int>(std::ceil(1.15 * s));
    glow_ = blankLayer(side, ratio);
    {
        QPainter p(&glow_);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = side / 2.0;
        QRadialGradient glow(QPointF(r, r), r);
        glow.setColorAt(0.0, alpha(kOrange, 15));
        // The orange holds its strength up to 0.4 of the radius, then passes into green and fades
        // to nothing at the rim.
        glow.setColorAt(0.4, alpha(kOrange, 15));
        glow.setColorAt(0.7, alpha(kGreen, 8));
        glow.setColorAt(1.0, alpha(kGreen, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(r, r), r, r);
    }
    outerRing_ = ringLayer(size_, ratio, 0.95 * s, kOrange, 0.0);
    innerRing_ = ringLayer(size_, ratio, 0.78 * s, kGreen, 0.3 * kPi);
}

void ItLogo::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const double spin = entrance_ ? entrance_->particleSpin() : 0.0;
    // Has to come before prepareMoving, because a changed pixel ratio is noticed here. The
    // reference stays valid, as prepareMoving does not touch the resting layer.
    const QImage& resting = restingLayer(spin, ratio);
    prepareMoving(ratio);

    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Each frame only scales and turns pictures drawn once. In bands, so that no fill is large
    // enough for Qt to hand it to its thread pool, which for a repaint this small costs more in
    // wake-ups than the pixels.
    const QRect area = event->rect().intersected(rect());
    paintInBands(area, [&](const QRect& band) {
        // paintFrame leaves its translation and scale on the painter; without save and restore
        // they would add up from band to band. The clip is set first, while coordinates are still
        // the widget's.
        p.save();
        p.setClipRect(band);
        paintFrame(p, resting);
        p.restore();
    });
}

void ItLogo::paintFrame(QPainter& p, const QImage& resting) const {
    const double s = size_;
    p.translate(s / 2, s / 2);
    const double k = scale();
    p.scale(k, k);
    const auto drawCentred = [&p](const QImage& image) {
        // Image sizes are in device pixels; divided by the ratio they give the logical size needed
        // for centring.
        const QSizeF logical = QSizeF(image.size()) / image.devicePixelRatio();
        p.drawImage(QPointF(-logical.width() / 2, -logical.height() / 2), image);
    };
    p.save();
    // The glow was drawn for a pulse of 1.15, so it is shown at full size there and at about 0.74
    // for a pulse of 0.85.
    p.scale(pulse_ / 1.15, pulse_ / 1.15);
    drawCentred(glow_);
    p.restore();
    p.save();
    // The rings turn in opposite directions, the outer one anticlockwise, by the same angle.
    p.rotate(-degrees(ringSpin_));
    drawCentred(outerRing_);
    p.restore();
    p.save();
    p.rotate(degrees(ringSpin_));
    drawCentred(innerRing_);
    p.restore();
    drawCentred(resting);
}

void ItLogo::paintMark(QPainter& painter, const QRectF& tile, double radius, double glyphSize) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(tile, radius, radius);
    const QPixmap& picture = productPicture();
    if (!picture.isNull()) {
        // Intersecting keeps a clip the caller has set; restore() at the end removes this one.
        painter.setClipPath(shape, Qt::IntersectClip);
        // Scales the picture to cover the tile without distorting it, and the clip cuts off the
        // rest. A picture of 200 × 100 on a tile of 104 × 104 becomes 208 × 104 and loses 52 on
        // the left and right.
        const QSizeF cover =
            QSizeF(picture.size()).scaled(tile.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawPixmap(
            QRectF(tile.center() - QPointF(cover.width() / 2, cover.height() / 2), cover), picture,
            QRectF(picture.rect()));
    } else {
        // Without a picture the mark is a green tile with a white glyph in its middle. glyphSize
        // matters in this case alone.
        painter.fillPath(shape, QColor::fromRgba(kGreen));
        const QRectF glyph(tile.center() - QPointF(glyphSize / 2, glyphSize / 2),
                           QSizeF(glyphSize, glyphSize));
        SignInIcons::paint(painter, SignInGlyph::robot, glyph, Qt::white);
    }
    painter.restore();
}
