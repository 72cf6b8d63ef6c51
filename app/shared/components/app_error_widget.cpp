/*
 * Builds a centred column of error icon, title, message and retry button. The texts take their
 * colours as scheme roles, while the icon is handed a plain colour, so changeEvent() gives it the
 * new error colour when the palette changes.
 */
#include "shared/components/app_error_widget.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/animated_error_icon.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTextWidth = 440;

// Takes the style by value, so the theme's own style keeps its weight.
TextStyle semiBold(TextStyle style) {
    style.weight = 600;
    return style;
}

}  // namespace

AppErrorWidget::AppErrorWidget(const QString& title, const QString& message,
                               std::function<void()> onRetry, const QIcon& icon, QWidget* parent)
    : CenteredScroll(24, parent), onRetry_(std::move(onRetry)) {
    setObjectName(QStringLiteral("appErrorWidget"));
    icon_ = new AnimatedErrorIcon(icon, ThemeColors::of(this).error, content());
    title_ = new ClampedText(title, semiBold(AppTextStyles::titleLarge), content());
    title_->setAlignment(Qt::AlignHCenter);
    title_->setSchemeColor(&ColorScheme::onSurface);
    // Caps the line length on wide pages; the message below gets the same limit, so both wrap
    // within one column.
    title_->setMaximumWidth(kTextWidth);
    message_ = new ClampedText(message, AppTextStyles::bodyMedium, content());
    message_->setAlignment(Qt::AlignHCenter);
    message_->setSchemeColor(&ColorScheme::onSurfaceVariant);
    message_->setMaximumWidth(kTextWidth);

    retry_ = new QPushButton(QStringLiteral("Réessayer"), content());
    retry_->setObjectName(QStringLiteral("retryButton"));
    retry_->setIcon(AppIcons::icon(AppIcon::refresh, Qt::white));
    retry_->setIconSize(QSize(18, 18));
    retry_->setCursor(Qt::PointingHandCursor);
    // `this` as context ends the connection with the widget, so the lambda cannot run on a
    // destroyed one.
    connect(retry_, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so without a callback the click does nothing.
        if (onRetry_) {
            onRetry_();
        }
    });

    column()->addWidget(icon_, 0, Qt::AlignHCenter);
    column()->addSpacing(24);
    column()->addWidget(title_, 0, Qt::AlignHCenter);
    column()->addSpacing(8);
    column()->addWidget(message_, 0, Qt::AlignHCenter);
    column()->addSpacing(24);
    column()->addWidget(retry_, 0, Qt::AlignHCenter);
}

void AppErrorWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        icon_->setColor(ThemeColors::of(this).error);
    }
    // The base class gets every change event, including the palette change handled above.
    CenteredScroll::changeEvent(event);
}
