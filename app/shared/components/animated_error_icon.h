#pragma once

#include "shared/components/icon_tile.h"

class QVariantAnimation;

// The icon of the error view: a tinted square that grows from 80 % to full size with a slight
// overshoot when first shown (600 ms, once).
class AnimatedErrorIcon : public IconTile {
    Q_OBJECT
  public:
    static constexpr int kDurationMs = 600;

    AnimatedErrorIcon(const QIcon& icon, const QColor& colour, QWidget* parent = nullptr);

    void setColor(const QColor& colour);
    double value() const { return value_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QVariantAnimation* animation_ = nullptr;
    double value_ = 0.0;
};
