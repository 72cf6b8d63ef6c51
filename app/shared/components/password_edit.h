#pragma once

#include <QLineEdit>

class QAction;

// A password's line: the typed text hidden, an eye at its end showing and hiding it again.
class PasswordEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit PasswordEdit(QWidget* parent = nullptr);

    QAction* revealAction() const { return reveal_; }

  private:
    void showReveal();

    QAction* reveal_;
};
