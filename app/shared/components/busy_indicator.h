#pragma once

#include <QWidget>

class QTimer;

// A turning arc in the primary colour. It animates only while visible.
class BusyIndicator : public QWidget {
    Q_OBJECT
  public:
    explicit BusyIndicator(int size = 36, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {size_, size_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int size_;
    int angle_ = 0;
    QTimer* timer_;
};
