#pragma once

#include <QLineEdit>

class QAction;

// A password field, hidden by default, with an eye button at its end that shows or hides the text.
class PasswordField : public QLineEdit {
    Q_OBJECT
  public:
    explicit PasswordField(QWidget* parent = nullptr);

    bool isHiddenText() const { return echoMode() == QLineEdit::Password; }
    void setHiddenText(bool hidden);
    QAction* toggle() const { return toggle_; }

  private:
    void refreshToggle();

    QAction* toggle_;
};
