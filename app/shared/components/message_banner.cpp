/*
 * Paints a tinted message box whose height follows its wrapped text. say() stores the text and
 * tone, then asks for a new layout and a repaint. textRect() is the one place where the text is
 * measured, and both heightForWidth() and paintEvent() use it, so the space reserved matches what
 * is drawn.
 */
#include "shared/components/message_banner.h"

#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int kBannerPadX = 14;
constexpr int kBannerPadY = 12;
constexpr int kBannerIcon = 22;
constexpr int kBannerGap = 10;
constexpr int kBannerRadius = 12;
constexpr int kBannerTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

}  // namespace

MessageBanner::MessageBanner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("messageBanner"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // An explicit hide keeps the empty banner from appearing when its parent is shown.
    hide();
}

void MessageBanner::say(const QString& text, Tone tone) {
    text_ = text;
    tone_ = tone;
    setAccessibleName(text);
    setVisible(!text.isEmpty());
    // The height depends on the text, so the layout must ask for it again; update() alone would
    // repaint in the old space.
    updateGeometry();
    update();
}

QRect MessageBanner::textRect(int width) const {
    const int left = kBannerPadX + kBannerIcon + kBannerGap;
    // At width 320 the text starts at 46 and gets 260 pixels; the floor of 1 keeps the wrapping
    // width positive in a very narrow banner.
    const int available = qMax(1, width - left - kBannerPadX);
    const QRect bounds =
        fontMetrics().boundingRect(QRect(0, 0, available, 100000), kBannerTextFlags, text_);
    // Text shorter than the icon still takes the icon's height, so a single short line gives a
    // banner 22 + 2 × 12 = 46 high.
    return {left, kBannerPadY, available, qMax(bounds.height(), kBannerIcon)};
}

int MessageBanner::heightForWidth(int width) const {
    return textRect(width).height() + 2 * kBannerPadY;
}

QSize MessageBanner::sizeHint() const {
    const int width = qMax(320, this->width());
    return {width, heightForWidth(width)};
}

QSize MessageBanner::minimumSizeHint() const {
    return {kBannerPadX * 2 + kBannerIcon + kBannerGap + 40, kBannerIcon + 2 * kBannerPadY};
}

void MessageBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = ThemeColors::of(this);
    const bool error = tone_ == Tone::error;
    const QColor fill = error ? scheme.errorContainer : scheme.primaryContainer;
    const QColor ink = error ? scheme.onErrorContainer : scheme.onPrimaryContainer;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), kBannerRadius, kBannerRadius);
    AppIcons::paint(painter, error ? AppIcon::errorOutline : AppIcon::info,
                    QRectF(kBannerPadX, kBannerPadY, kBannerIcon, kBannerIcon), ink);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(textRect(width()), kBannerTextFlags, text_);
}

void MessageBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new font changes the wrapping and so the height, while a new palette needs the repaint.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
}
