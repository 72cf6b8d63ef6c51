#pragma once

#include <QWidget>

// A turning arc in the primary colour. It turns on the shared animation ticker, so only while it
// can be seen.
class BusyIndicator : public QWidget {
    Q_OBJECT
  public:
    explicit BusyIndicator(int size = 36, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {size_, size_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int size_;
    int angle_ = 0;
};
