#pragma once

#include <QScrollArea>

// A one-line strip that scrolls sideways, by wheel or touchpad, when its content is wider than the
// room it has. It is exactly as tall as its content.
class ScrollStrip : public QScrollArea {
    Q_OBJECT
  public:
    explicit ScrollStrip(QWidget* content, QWidget* parent = nullptr);

    bool overflows() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
