/*
 * Builds a centred column of icon tile, title, message and optional button, and moves it in two
 * stages. The constructor creates the widgets and starts the entrance on the whole content; the
 * first show event arms a timer of the same length, after which the tile is shifted by the shared
 * ticker. The tile's colours come from the theme, at construction and again after a palette
 * change. The action can be replaced at run time, because the earlier button and its gap are
 * removed first.
 */
#include "shared/premium/premium_empty_state.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/animation_ticker.h"
#include "shared/components/clamped_text.h"
#include "shared/components/entrance_effect.h"
#include "shared/components/icon_tile.h"
#include "shared/components/motion.h"
#include "shared/components/theme_colors.h"
#include "shared/components/tonal_button.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kTextWidth = 440;

TextStyle semiBold(TextStyle style) {
    style.weight = 600;
    return style;
}

}  // namespace

PremiumEmptyState::PremiumEmptyState(PremiumEmptyStateType type, const QIcon& icon,
                                     const QString& title, const QString& message, QWidget* parent)
    : CenteredScroll(32, parent), type_(type) {
    setObjectName(QStringLiteral("premiumEmptyState"));
    tile_ = new IconTile(icon, 112, 33.6, 80, content());
    tile_->setTravel(static_cast<int>(kFloatReach));
    title_ = new ClampedText(title, semiBold(AppTextStyles::titleLarge), content());
    title_->setAlignment(Qt::AlignHCenter);
    title_->setSchemeColor(&ColorScheme::onSurface);
    title_->setMaximumWidth(kTextWidth);
    message_ = new ClampedText(message, AppTextStyles::bodyMedium, content());
    message_->setAlignment(Qt::AlignHCenter);
    message_->setLineHeight(1.5);
    message_->setSchemeColor(&ColorScheme::onSurfaceVariant);
    message_->setMaximumWidth(kTextWidth);
    message_->setVisible(!message.isEmpty());

    column()->addWidget(tile_, 0, Qt::AlignHCenter);
    // The tile is told to travel 4 either way, and that reach comes off the gap below it: 32 - 4 =
    // 28.
    column()->addSpacing(32 - static_cast<int>(kFloatReach));
    column()->addWidget(title_, 0, Qt::AlignHCenter);
    column()->addSpacing(12);
    column()->addWidget(message_, 0, Qt::AlignHCenter);
    applyColors();

    EntranceEffect::play(
        content(), std::chrono::milliseconds(kEntranceMs),
        [](double t) {
            return EntranceEffect::Frame{
                .opacity = motion::eased(motion::kEaseOut, motion::interval(t, 0.0, 0.5)),
                .scale =
                    0.9 + 0.1 * motion::eased(motion::kEaseOutBack, motion::interval(t, 0.0, 0.5)),
                .shift = 8.0 * (1.0 - motion::eased(motion::kEaseOutCubic,
                                                    motion::interval(t, 0.1, 0.6))),
            };
        },
        8);
}

void PremiumEmptyState::setMessage(const QString& message) {
    message_->setText(message);
    message_->setVisible(!message.isEmpty());
}

void PremiumEmptyState::setAction(const QString& label, std::function<void()> onAction,
                                  const QIcon& icon) {
    // Both pointers are cleared at once because the early return below may leave the widget
    // without a button, and actionButton() must then give null.
    delete button_;
    button_ = nullptr;
    delete buttonGap_;
    buttonGap_ = nullptr;
    onAction_ = std::move(onAction);
    if (label.isEmpty() || !onAction_) {
        return;
    }
    buttonGap_ = new QWidget(content());
    buttonGap_->setFixedHeight(32);
    column()->addWidget(buttonGap_);
    button_ = new TonalButton(label, icon, content());
    button_->setObjectName(QStringLiteral("emptyStateAction"));
    connect(button_, &QAbstractButton::clicked, this, [this] {
        if (onAction_) {
            onAction_();
        }
    });
    column()->addWidget(button_, 0, Qt::AlignHCenter);
}

QColor PremiumEmptyState::typeColor() const {
    const ColorScheme& scheme = ThemeColors::of(this);
    // Only the error type has a colour of its own; empty and search look the same.
    return type_ == PremiumEmptyStateType::error ? scheme.error : scheme.onSurfaceVariant;
}

void PremiumEmptyState::applyColors() {
    const QColor colour = typeColor();
    tile_->setColors(ThemeColors::withAlpha(colour, 20), colour);
}

void PremiumEmptyState::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
    CenteredScroll::changeEvent(event);
}

void PremiumEmptyState::showEvent(QShowEvent* event) {
    CenteredScroll::showEvent(event);
    // Show events repeat whenever the widget is hidden and shown again. Without this flag each one
    // would subscribe the tile again and restart the float.
    if (shown_) {
        return;
    }
    shown_ = true;
    // The float takes over once the entrance has played.
    QTimer::singleShot(kEntranceMs, this, &PremiumEmptyState::startFloating);
}

void PremiumEmptyState::startFloating() {
    floating_ = true;
    AnimationTicker& ticker = AnimationTicker::shared();
    // Start half a leg in, so the icon leaves its place smoothly instead of jumping to the top.
    floatStart_ = ticker.elapsedMs() - kFloatLegMs / 2;
    // A full cycle is two legs, 2000 ms. At 500 ms way is 0.5, at 1000 ms it is 1 and the shift is
    // +4, and at 1500 ms leg 1.5 folds back to way 0.5. floatStart_ must come from the same ticker
    // clock as elapsedMs.
    ticker.subscribe(tile_, [this](qint64 elapsedMs) {
        const qint64 cycle = (elapsedMs - floatStart_) % (2 * kFloatLegMs);
        const double leg = static_cast<double>(cycle) / kFloatLegMs;
        const double way = leg <= 1.0 ? leg : 2.0 - leg;
        tile_->setShift(-kFloatReach +
                        2.0 * kFloatReach * motion::eased(motion::kEaseInOutSine, way));
    });
}
