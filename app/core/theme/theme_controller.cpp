#include "core/theme/theme_controller.h"

#include "core/theme/app_theme.h"

ThemeController::ThemeController(std::shared_ptr<ThemeModeNotifier> modes,
                                 SchemeFactory schemeFactory, QObject* parent)
    : QObject(parent), modes_(std::move(modes)), schemeFactory_(std::move(schemeFactory)) {
    modes_->watch(this, [this](ThemeMode) { update(); });
}

void ThemeController::update() {
    const ThemeMode mode = modes_->mode();
    if (mode == ThemeMode::system && !scheme_ && schemeFactory_) {
        scheme_ = schemeFactory_();
        if (scheme_) {
            connect(scheme_.get(), &SystemColorScheme::changed, this, [this](bool) { update(); });
        }
    }
    const bool dark =
        mode == ThemeMode::dark || (mode == ThemeMode::system && scheme_ && scheme_->prefersDark());
    if (applied_ && dark == dark_) {
        return;
    }
    dark_ = dark;
    applied_ = true;
    AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
    Q_EMIT themeApplied(dark);
}
