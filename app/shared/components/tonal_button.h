#pragma once

#include <QAbstractButton>
#include <QIcon>

class HoverPressTracker;

// A softly filled button: the primary colour's text and icon on a light wash of the same colour.
class TonalButton : public QAbstractButton {
    Q_OBJECT
  public:
    TonalButton(const QString& text, const QIcon& icon, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    HoverPressTracker* tracker_;
};
