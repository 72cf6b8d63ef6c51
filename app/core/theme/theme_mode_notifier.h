#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "core/storage/preferences.h"
#include "core/theme/theme_mode.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

// Holds the theme mode. It starts light and reads the stored choice at once without waiting, so the
// first frames may be light until the stored value arrives.
class ThemeModeNotifier : public QObject, public StateNotifier<ThemeMode> {
    Q_OBJECT
  public:
    explicit ThemeModeNotifier(std::shared_ptr<Preferences> preferences);

    ThemeMode mode() const { return state(); }
    bool isLoaded() const { return loaded_; }

    // Applies the mode at once, then stores it. A store failure is answered to the caller; the
    // screen keeps the new mode for this run.
    QCoro::Task<Result<void>> setMode(ThemeMode mode);

  Q_SIGNALS:
    void loadFinished();

  private:
    QCoro::Task<void> load();

    std::shared_ptr<Preferences> preferences_;
    bool loaded_ = false;
};
