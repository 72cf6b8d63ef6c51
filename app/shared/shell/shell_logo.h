#pragma once

#include <QWidget>

// The application's mark: a rounded green tile with the K monogram and the orange accent.
class ShellLogo : public QWidget {
    Q_OBJECT
  public:
    explicit ShellLogo(int size, QWidget* parent = nullptr);

  Q_SIGNALS:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
