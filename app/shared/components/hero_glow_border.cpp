#include "shared/components/hero_glow_border.h"

#include "shared/components/animation_ticker.h"
#include "shared/components/banded_paint.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// How far the glow reaches in from the edge: the stroke's inset and half width plus 2.5 sigma,
// where the blurred stroke's alpha has fallen under 1 %.
constexpr int kReach = 24;

// The stroke's centre line runs this far inside the banner's edge.
constexpr double kInset = 1.5;

// Signed distance to a rounded rectangle's outline, given the point's offsets past the straight
// parts of its sides (|p - centre| - (half size - radius)): negative inside.
inline double roundedDistance(double qx, double qy, double radius) {
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    const double inside = std::min(std::max(qx, qy), 0.0);
    return outside + inside - radius;
}

// Every channel of a packed pixel times a / 255 (an opaque colour becomes premultiplied at a).
inline QRgb byteMul(QRgb x, uint a) {
    uint t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

}  // namespace

HeroGlowBorder::HeroGlowBorder(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    raise();
    AnimationTicker::shared().subscribe(this, [this](qint64 elapsedMs) {
        setProgress(static_cast<double>(elapsedMs % kPeriodMs) / kPeriodMs);
    });
}

void HeroGlowBorder::setProgress(double progress) {
    if (progress == progress_) {
        return;
    }
    progress_ = progress;
    update(ring_);
}

bool HeroGlowBorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::ChildAdded) {
            raise();  // stay over whatever the banner adds later
        }
    }
    return false;
}

void HeroGlowBorder::resizeEvent(QResizeEvent*) {
    mask_ = QImage();
    const int w = width();
    const int h = height();
    const int reach = qMin(kReach, qMin(w, h) / 2);
    strips_ = {QRect(0, 0, w, reach), QRect(0, h - reach, w, reach),
               QRect(0, reach, reach, h - 2 * reach),
               QRect(w - reach, reach, reach, h - 2 * reach)};
    ring_ = QRegion();
    for (const QRect& strip : strips_) {
        ring_ += strip;
    }
}

QRectF HeroGlowBorder::strokeRect() const {
    return QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
}

void HeroGlowBorder::prepare() {
    // The mask's alpha at a pixel depends only on its distance d to the stroke's centre line:
    // the crisp 3-pixel stroke, over the 5-pixel stroke blurred with sigma 8, whose profile
    // across a line is the difference of two error functions. Tabulated once, then read off the
    // rounded rectangle's distance field over the edge strips; the middle stays empty.
    constexpr double kTableStep = 1.0 / 16.0;
    constexpr int kTableSize = static_cast<int>((kReach + 2) / kTableStep);
    std::array<uchar, kTableSize> profile{};
    const double spread = kGlowSigma * std::sqrt(2.0);
    for (int i = 0; i < kTableSize; ++i) {
        const double d = i * kTableStep;
        const double glow = 0.5 * (std::erf((d + kGlowStroke / 2) / spread) -
                                   std::erf((d - kGlowStroke / 2) / spread));
        const double stroke = std::clamp(kStroke / 2 + 0.5 - d, 0.0, 1.0);
        profile[static_cast<std::size_t>(i)] =
            static_cast<uchar>(std::lround(255.0 * (stroke + glow * (1.0 - stroke))));
    }

    const qreal dpr = devicePixelRatioF();
    mask_ = QImage(size() * dpr, QImage::Format_Alpha8);
    mask_.setDevicePixelRatio(dpr);
    mask_.fill(0);
    const QRectF r = strokeRect();
    const double hx = r.width() / 2;
    const double hy = r.height() / 2;
    const double radius = std::min({kRadius, hx, hy});
    for (const QRect& strip : strips_) {
        const QRect px = QRect(qFloor(strip.x() * dpr), qFloor(strip.y() * dpr),
                               qCeil(strip.width() * dpr), qCeil(strip.height() * dpr))
                             .intersected(mask_.rect());
        for (int y = px.top(); y <= px.bottom(); ++y) {
            uchar* line = mask_.scanLine(y);
            const double qy = std::abs((y + 0.5) / dpr - r.center().y()) - (hy - radius);
            const double by = qy - kInset;  // the same, for the banner's own outline
            for (int x = px.left(); x <= px.right(); ++x) {
                const double qx = std::abs((x + 0.5) / dpr - r.center().x()) - (hx - radius);
                const double distance = std::abs(roundedDistance(qx, qy, radius));
                const int index = static_cast<int>(distance / kTableStep);
                const int alpha = index < kTableSize ? profile[static_cast<std::size_t>(index)] : 0;
                // The banner clips its content to its rounded corners: so is the glow.
                const double edge = roundedDistance(qx - kInset, by, radius);
                const double coverage = std::clamp(0.5 - edge * dpr, 0.0, 1.0);
                line[x] = static_cast<uchar>(std::lround(alpha * coverage));
            }
        }
    }
    frame_ = QImage(mask_.size(), QImage::Format_ARGB32_Premultiplied);
    frame_.setDevicePixelRatio(dpr);
    composed_ = -1.0;
}

void HeroGlowBorder::compose() {
    // The glow's colour at each pixel is the gradient's colour along the turned axis, weighted by
    // the blurred mask. Computed here directly: it touches only the edge strips, every frame.
    const qreal dpr = devicePixelRatioF();
    const QRectF r = strokeRect();
    const double angle = 2.0 * M_PI * progress_;
    const double half = qMin(r.width(), r.height()) / 2.0;
    const double ux = std::cos(angle) / (2.0 * half * dpr);
    const double uy = std::sin(angle) / (2.0 * half * dpr);
    const double cx = r.center().x() * dpr;
    const double cy = r.center().y() * dpr;

    // Colours along the axis: orange at both ends, light orange in the middle.
    constexpr int kSteps = 256;
    constexpr int kRun = 8;
    std::array<QRgb, kSteps> table{};
    const QColor a = QColor::fromRgba(kColor);
    const QColor b = QColor::fromRgba(kLightColor);
    for (int i = 0; i < kSteps; ++i) {
        const double t = static_cast<double>(i) / (kSteps - 1);
        const double w = 1.0 - std::abs(2.0 * t - 1.0);  // 0 at the ends, 1 in the middle
        table[static_cast<std::size_t>(i)] =
            qRgba(qRound(a.red() + (b.red() - a.red()) * w),
                  qRound(a.green() + (b.green() - a.green()) * w),
                  qRound(a.blue() + (b.blue() - a.blue()) * w), 255);
    }

    for (const QRect& strip : strips_) {
        const QRect px(qFloor(strip.x() * dpr), qFloor(strip.y() * dpr), qCeil(strip.width() * dpr),
                       qCeil(strip.height() * dpr));
        const QRect area = px.intersected(frame_.rect());
        const float step = static_cast<float>(ux * (kSteps - 1));
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const uchar* alpha = mask_.constScanLine(y);
            auto* out = reinterpret_cast<QRgb*>(frame_.scanLine(y));
            // Position along the axis, in table steps, moving by `step` a pixel.
            float at = static_cast<float>(
                ((y + 0.5 - cy) * uy + 0.5 + (area.left() + 0.5 - cx) * ux) * (kSteps - 1));
            // The gradient moves by well under one colour level across a few pixels: one colour
            // serves each run of kRun pixels, looked up at its middle.
            for (int x = area.left(); x <= area.right(); x += kRun, at += step * kRun) {
                const int index =
                    std::clamp(static_cast<int>(at + step * (kRun / 2) + 0.5f), 0, kSteps - 1);
                const QRgb colour = table[static_cast<std::size_t>(index)];
                const int runEnd = std::min(x + kRun, area.right() + 1);
                for (int i = x; i < runEnd; ++i) {
                    const uint weight = alpha[i];
                    out[i] = weight == 0 ? 0u : byteMul(colour, weight);
                }
            }
        }
    }
    composed_ = progress_;
}

void HeroGlowBorder::paintEvent(QPaintEvent* event) {
    if (width() < 8 || height() < 8) {
        return;
    }
    if (mask_.isNull()) {
        prepare();
    }
    if (composed_ != progress_) {
        compose();
    }
    const qreal dpr = devicePixelRatioF();
    QPainter p(this);
    for (const QRect& strip : strips_) {
        paintInBands(strip.intersected(event->rect()), [&](const QRect& band) {
            p.drawImage(
                QRectF(band), frame_,
                QRectF(band.x() * dpr, band.y() * dpr, band.width() * dpr, band.height() * dpr));
        });
    }
}
