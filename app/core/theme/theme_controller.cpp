/*
 * Decides whether the application is light or dark and applies the matching theme. Changes of the
 * theme mode and of the desktop preference both lead to update(), which works out the brightness,
 * stops if it is already applied, and otherwise restyles through crossFade() and emits
 * themeApplied().
 */
#include "core/theme/theme_controller.h"

#include "core/theme/app_theme.h"
#include "core/utils/transition_overlay.h"
#include "core/utils/window_snapshot.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace {

// A change of theme cross-fades: each open window's picture in the old theme fades out over the
// window restyled in the new one.
void crossFade(const std::function<void()>& restyle, int durationMs) {
    // The pictures must be taken before restyle(), while the windows still have the old colours.
    // The guarded pointer turns null if a window is destroyed in the meantime. With a duration of
    // 0 no picture is taken and only the restyle runs.
    struct Shown {
        QPointer<QWidget> window;
        QImage pixels;
    };
    std::vector<Shown> shown;
    if (durationMs > 0) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !window->isMinimized() && window->windowHandle()) {
                shown.push_back({window, windowSnapshot(window)});
            }
        }
    }
    restyle();
    for (Shown& s : shown) {
        if (!s.window || s.pixels.isNull()) {
            continue;
        }
        QPointer<QWidget> window = s.window;
        auto* played = TransitionOverlay::play(
            window, window->rect(), std::move(s.pixels),
            [window]() {
                // The window in the new theme, painted without the overlay on top of it.
                if (!window) {
                    return QImage();
                }
                TransitionOverlay* top =
                    window->findChild<TransitionOverlay*>(QString(), Qt::FindDirectChildrenOnly);
                if (top) {
                    // Hidden only for the grab; otherwise the old picture would be part of the new
                    // one.
                    top->hide();
                }
                QImage image = window->grab().toImage();
                if (top) {
                    top->show();
                }
                return image;
            },
            TransitionOverlay::Motion::fade, TransitionOverlay::Direction::leaving, durationMs);
        played->setObjectName(QStringLiteral("themeCrossFade"));
    }
}

}  // namespace

ThemeController::ThemeController(std::shared_ptr<ThemeModeNotifier> modes,
                                 SchemeFactory schemeFactory, QObject* parent)
    : QObject(parent), modes_(std::move(modes)), schemeFactory_(std::move(schemeFactory)) {
    modes_->watch(this, [this](ThemeMode) { update(); });
}

void ThemeController::update() {
    const ThemeMode mode = modes_->mode();
    // The desktop watcher is created on the first use of system mode and then kept. If the factory
    // gives none, system mode means light and the next update tries again.
    if (mode == ThemeMode::system && !scheme_ && schemeFactory_) {
        scheme_ = schemeFactory_();
        if (scheme_) {
            connect(scheme_.get(), &SystemColorScheme::changed, this, [this](bool) { update(); });
        }
    }
    const bool dark =
        mode == ThemeMode::dark || (mode == ThemeMode::system && scheme_ && scheme_->prefersDark());
    // A desktop change during a fixed mode ends here: in light mode `dark` stays false whatever
    // the desktop prefers. `applied_` lets the first update through even when `dark_` already
    // matches.
    if (applied_ && dark == dark_) {
        return;
    }
    const bool firstTime = !applied_;
    dark_ = dark;
    applied_ = true;
    crossFade([dark] { AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme()); },
              firstTime ? 0 : crossFadeMs_);
    // Emitted after the palette is set, though the fade may still be running.
    Q_EMIT themeApplied(dark);
}
