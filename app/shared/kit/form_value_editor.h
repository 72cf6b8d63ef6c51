#pragma once

#include <QVariant>

// An editor of a feature's own (a picker, a row of rating tiles) that a FormModel reads and fills
// as it does the Qt editors: the widget derives from it besides its Qt class, and the model asks
// it before looking at what that class is.
//
//   class DayPicker : public QLineEdit, public FormValueEditor {
//       QVariant formValue() const override { return day_ ? QVariant(*day_) : QVariant(); }
//       void setFormValue(const QVariant& v) override { setDay(v.toDate()); }
//   };
class FormValueEditor {
  public:
    virtual ~FormValueEditor() = default;
    // The value the form reads; invalid when nothing is set.
    virtual QVariant formValue() const = 0;
    // Shows `value` (an invalid value: nothing).
    virtual void setFormValue(const QVariant& value) = 0;
};
