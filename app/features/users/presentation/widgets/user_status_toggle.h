#pragma once

#include <QWidget>

#include <functional>

// Active or inactive as a tinted chip. With a toggle action, a click asks for the opposite state;
// the chip itself changes only when its owner redraws it.
class UserStatusToggle : public QWidget {
    Q_OBJECT
  public:
    using Toggle = std::function<void(bool requested)>;

    explicit UserStatusToggle(bool active, Toggle onToggle = {}, QWidget* parent = nullptr);

    bool isActive() const { return active_; }
    bool isInteractive() const { return static_cast<bool>(onToggle_); }
    QString label() const;
    static QColor colourOf(bool active);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QFont labelFont() const;

    bool active_;
    Toggle onToggle_;
};
