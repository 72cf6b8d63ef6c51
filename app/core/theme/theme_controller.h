#pragma once

#include "core/theme/system_color_scheme.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/utils/reduced_motion.h"

#include <QObject>

#include <functional>
#include <memory>

// Keeps the application's theme in step with the theme mode and, in system mode, the desktop.
class ThemeController : public QObject {
    Q_OBJECT
  public:
    using SchemeFactory = std::function<std::unique_ptr<SystemColorScheme>()>;

    // The desktop watcher is made only when the mode first becomes "system".
    ThemeController(std::shared_ptr<ThemeModeNotifier> modes, SchemeFactory schemeFactory,
                    QObject* parent = nullptr);

    bool isDark() const { return dark_; }
    // How long a change of theme cross-fades; 0 switches at once (tests).
    void setCrossFadeDuration(int ms) { crossFadeMs_ = ms; }

  Q_SIGNALS:
    void themeApplied(bool dark);

  private:
    void update();

    std::shared_ptr<ThemeModeNotifier> modes_;
    SchemeFactory schemeFactory_;
    std::unique_ptr<SystemColorScheme> scheme_;
    bool dark_ = false;
    bool applied_ = false;
    int crossFadeMs_ = ReducedMotion::isRequested() ? 0 : 200;
};
