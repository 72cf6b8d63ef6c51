#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

// One titled card of the user form; its fields go under the title.
class UserFormSection : public QFrame {
    Q_OBJECT
  public:
    explicit UserFormSection(const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }
    QLabel* titleLabel() const { return title_; }

  private:
    QLabel* title_;
    QVBoxLayout* body_;
};
