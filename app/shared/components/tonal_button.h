#pragma once

#include <QAbstractButton>
#include <QIcon>

// A softly filled button: the primary colour's text and icon on a light wash of the same colour.
class TonalButton : public QAbstractButton {
    Q_OBJECT
  public:
    TonalButton(const QString& text, const QIcon& icon, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    bool hovered_ = false;
};
