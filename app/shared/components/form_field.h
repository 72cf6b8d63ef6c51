#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A form field: its label above, the editor (a line edit or a choice), the rule's message below it
// when the value is refused, and an optional quiet help line under that. The editor carries the
// label as its accessible name and the message as its description.
class FormField : public QWidget {
    Q_OBJECT
  public:
    // How the label reads: the theme's field label, or the quieter, larger one of the sign-in
    // cards.
    enum class LabelStyle { field, muted };

    FormField(const QString& label, QWidget* editor, QWidget* parent = nullptr,
              LabelStyle style = LabelStyle::field);

    // A field of one line of text: a line edit named `name` (the form's key for it) holding `text`.
    static FormField* line(const QString& label, const QString& name, const QString& text = {},
                           Qt::InputMethodHints hints = Qt::ImhNone);

    QWidget* editor() const { return editor_; }
    // The editor when it is a line edit, else none.
    QLineEdit* lineEdit() const;
    QLabel* label() const { return label_; }
    // A quiet line under the editor saying what to type ("Utilisé dans le n° d'inventaire");
    // empty: none.
    void setHelp(const QString& help);
    QString help() const;
    // An empty message clears the error.
    void setError(const QString& message);
    QString error() const;

  private:
    QLabel* label_;
    QWidget* editor_;
    QLabel* error_;
    QLabel* help_ = nullptr;
};
