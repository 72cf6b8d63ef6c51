#pragma once

#include "shared/components/app_icons.h"

#include <QAbstractButton>

#include <optional>

// A round, borderless icon button: a glyph that shows a soft disc under the pointer. Without a
// fixed colour it takes the scheme's muted text colour.
class HoverPressTracker;
class RoundIconButton : public QAbstractButton {
    Q_OBJECT
  public:
    RoundIconButton(AppIcon glyph, const QString& toolTip, QWidget* parent = nullptr);

    void setGlyph(AppIcon glyph);
    void setColor(const QColor& colour);
    void setDiameter(int diameter);

    QSize sizeHint() const override { return {diameter_, diameter_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    AppIcon glyph_;
    std::optional<QColor> colour_;
    int diameter_ = 40;
    HoverPressTracker* tracker_;
    bool keyboardFocus_ = false;
};
