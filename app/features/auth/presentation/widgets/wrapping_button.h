#pragma once

#include <QPushButton>

// A button whose label wraps onto a second line when the button is too narrow for it, instead of
// being cut: it may shrink to a quarter of its one-line width.
class WrappingButton : public QPushButton {
    Q_OBJECT
  public:
    explicit WrappingButton(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
