/*
 * Paints the backdrop from a small cached picture that is scaled up to the widget. The first show
 * subscribes to the shared ticker; a tick that is let through turns elapsed time into a loop
 * position, and setValue marks the picture stale and asks for a repaint. No drawing happens at
 * that moment: paintEvent renders the picture again if stale_ is set, then copies it to the
 * exposed region. Resizes and palette changes use the same flag, so whatever else the picture
 * comes to depend on must set it too.
 */
#include "features/auth/presentation/widgets/aurora_background.h"

#include "core/utils/reduced_motion.h"
#include "shared/components/animation_ticker.h"
#include "shared/components/banded_paint.h"
#include "shared/components/theme_colors.h"

#include "core/theme/brand_art.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {}  // namespace

AuroraBackground::AuroraBackground(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("auroraBackground"));
    // It paints every pixel: nothing under it need be drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Positions are fractions of the area, so the blobs keep their places at any size, while the radii
// follow the width alone. At value 0 on an area of 1000 × 800 the first blob has radius 550 and
// centre (150, 128): the sine adds nothing, the cosine adds 0.06 of the height.
std::array<AuroraBackground::Blob, 4> AuroraBackground::blobsAt(QSizeF area, double value,
                                                                bool dark) {
    const double w = area.width();
    const double h = area.height();
    const double t = 2.0 * std::numbers::pi * value;
    using std::cos;
    using std::sin;
    const BrandArt art = dark ? BrandArt::dark() : BrandArt::light();
    return {{
        {art.auroraBlobs[0], 0.55 * w,
         QPointF((0.15 + 0.05 * sin(0.8 * t)) * w, (0.10 + 0.06 * cos(0.6 * t)) * h)},
        {art.auroraBlobs[1], 0.45 * w,
         QPointF((0.85 + 0.05 * cos(0.5 * t)) * w, (0.85 + 0.06 * sin(0.7 * t)) * h)},
        {art.auroraBlobs[2], 0.38 * w,
         QPointF((0.68 + 0.07 * sin(0.3 * t)) * w, (0.20 + 0.08 * cos(0.4 * t)) * h)},
        {art.auroraBlobs[3], 0.42 * w,
         QPointF((0.10 + 0.06 * cos(0.2 * t + 1.0)) * w, (0.12 + 0.05 * sin(0.25 * t)) * h)},
    }};
}

void AuroraBackground::setValue(double value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    // The whole picture becomes stale although only the uncovered part is repainted: a covered
    // part shows the new position when something else exposes it. Without a covered_ callback the
    // full widget is repainted.
    stale_ = true;
    QRegion dirty(rect());
    if (covered_) {
        dirty -= covered_();
    }
    update(dirty);
}

bool AuroraBackground::isAnimating() const {
    return AnimationTicker::shared().isSubscribed(this);
}

void AuroraBackground::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    start();
}

void AuroraBackground::start() {
    if (started_) {
        return;
    }
    // Set before the reduced-motion check, so that setting is read once, at the first show, and
    // later shows do not subscribe again.
    started_ = true;
    if (ReducedMotion::isRequested()) {
        return;  // stays at the start of its loop
    }
    AnimationTicker::shared().subscribe(this, [this](qint64 elapsedMs) { onTick(elapsedMs); });
}

void AuroraBackground::onTick(qint64 elapsedMs) {
    // The first tick received is the zero of the loop, whatever the ticker's clock says by then.
    if (startMs_ < 0) {
        startMs_ = elapsedMs;
    }
    if (lastRedrawMs_ >= 0 && elapsedMs - lastRedrawMs_ < kRedrawMs) {
        return;
    }
    lastRedrawMs_ = elapsedMs;
    // 30000 ms after the first tick leaves 6000 of the 24000 ms period, which gives 0.25. The
    // remainder keeps the value below 1.
    setValue(static_cast<double>((elapsedMs - startMs_) % kPeriodMs) / kPeriodMs);
}

void AuroraBackground::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    stale_ = true;
}

void AuroraBackground::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        stale_ = true;
        update();
    }
}

void AuroraBackground::render() {
    // Rounded up, plus one spare pixel, so the enlarged picture always reaches past the right and
    // bottom edges: a width of 100 gives 14 pixels, which cover 112.
    const QSize small((width() + kScaleDown - 1) / kScaleDown + 1,
                      (height() + kScaleDown - 1) / kScaleDown + 1);
    if (image_.size() != small) {
        image_ = QImage(small, QImage::Format_RGB32);
    }
    const bool dark = ThemeColors::isDark(this);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(1.0 / kScaleDown, 1.0 / kScaleDown);
    const QSizeF area = size();
    QLinearGradient base(QPointF(0, 0), QPointF(area.width(), area.height()));
    base.setColorAt(0.0, (dark ? BrandArt::dark() : BrandArt::light()).auroraFrom);
    base.setColorAt(1.0, (dark ? BrandArt::dark() : BrandArt::light()).auroraTo);
    // Fills the surplus beyond the widget too, since a new QImage starts with undefined pixels.
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(small) * kScaleDown), base);
    p.setPen(Qt::NoPen);
    for (const Blob& blob : blobsAt(area, value_, dark)) {
        QRadialGradient gradient(blob.centre, blob.radius);
        QColor rim = blob.colour;
        // The same colour at alpha 0, so a blob fades out completely at its radius and the ellipse
        // has no visible edge.
        rim.setAlpha(0);
        gradient.setColorAt(0.0, blob.colour);
        gradient.setColorAt(1.0, rim);
        p.setBrush(gradient);
        p.drawEllipse(blob.centre, blob.radius, blob.radius);
    }
    stale_ = false;
}

void AuroraBackground::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0) {
        return;
    }
    if (stale_ || image_.isNull()) {
        render();
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target(0, 0, static_cast<double>(image_.width()) * kScaleDown,
                        static_cast<double>(image_.height()) * kScaleDown);
    for (const QRect& r : event->region()) {
        paintInBands(r, [&](const QRect& band) {
            // The clip limits the work, while the target stays the full picture, so the scaling is
            // the same in every band and the bands join without a seam.
            p.setClipRect(band);
            p.drawImage(target, image_);
        });
    }
}
