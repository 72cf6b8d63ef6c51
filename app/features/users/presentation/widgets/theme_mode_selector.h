#pragma once

#include "core/theme/theme_mode.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;

// Three joined segments, "Clair", "Sombre" and "Système", exactly one of them selected.
class ThemeModeSelector : public QWidget {
    Q_OBJECT
  public:
    explicit ThemeModeSelector(QWidget* parent = nullptr);

    // Shows a mode without reporting it.
    void setMode(ThemeMode mode);
    ThemeMode mode() const { return mode_; }
    QAbstractButton* button(ThemeMode mode) const;

  Q_SIGNALS:
    // The user picked a mode other than the one shown.
    void modeSelected(ThemeMode mode);

  private:
    QButtonGroup* group_;
    ThemeMode mode_ = ThemeMode::light;
};
