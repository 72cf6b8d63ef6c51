#pragma once

#include <QWidget>

class QLabel;

// A field of the user form: its label above, the editor (a line edit or a choice), and the rule's
// message below it when the value is refused.
class UserFormField : public QWidget {
    Q_OBJECT
  public:
    UserFormField(const QString& label, QWidget* editor, QWidget* parent = nullptr);

    QWidget* editor() const { return editor_; }
    QLabel* label() const { return label_; }
    // The empty text clears the message.
    void setError(const QString& message);
    QString error() const;

  private:
    QLabel* label_;
    QWidget* editor_;
    QLabel* error_;
};
