#pragma once

#include "shared/components/badge_painter.h"

#include <QWidget>

// A badge as a widget (BadgePainter), as wide as its content: a status, a priority or a category
// on a detail page, or anywhere a layout holds it.
class BadgeView : public QWidget {
    Q_OBJECT
  public:
    explicit BadgeView(ListChip chip, BadgeStyle style = BadgeStyle::large(),
                       QWidget* parent = nullptr);

    void setChip(ListChip chip);
    const ListChip& chip() const { return chip_; }
    const BadgeStyle& style() const { return style_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    ListChip chip_;
    BadgeStyle style_;
};
