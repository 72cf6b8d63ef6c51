#pragma once

#include <QColor>
#include <QWidget>

// A round error mark painted in the theme's error colour (no icon font needed).
class StatusIcon : public QWidget {
    Q_OBJECT
  public:
    StatusIcon(int size, QColor color, QWidget* parent = nullptr);
    // The error colour of the theme in use.
    static QColor errorColor();
    QSize sizeHint() const override { return {size_, size_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int size_;
    QColor color_;
};
