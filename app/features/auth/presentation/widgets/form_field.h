#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A form field: its label above, the editor, and the rule's message below it when the value is
// refused. The editor carries the label as its accessible name.
class FormField : public QWidget {
    Q_OBJECT
  public:
    FormField(const QString& label, QLineEdit* editor, QWidget* parent = nullptr);

    QLineEdit* editor() const { return editor_; }
    QLabel* label() const { return label_; }
    // An empty message clears the error.
    void setError(const QString& message);
    QString error() const;

  private:
    QLabel* label_;
    QLineEdit* editor_;
    QLabel* error_;
};
