#pragma once

#include "shared/kit/field_spec.h"
#include "shared/kit/form_value_editor.h"

#include <QIcon>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QButtonGroup;

// A choice among a few options shown as a row of chips (wrapping on narrow windows), one of them
// checked: a movement's type, a priority. Each chip is named "<prefix><value>" and carries its
// value in the "value" property. A form reads and fills it as a field's editor (FieldSpec::editor).
class ChoiceChips : public QWidget, public FormValueEditor {
    Q_OBJECT
  public:
    using IconOf = std::function<QIcon(const QVariant& value)>;

    ChoiceChips(const QList<FieldOption>& options, const QString& namePrefix, IconOf icon = {},
                QWidget* parent = nullptr);

    QVariant value() const { return value_; }
    // Checks the chip of `value`; a value no chip has leaves the choice as it was.
    void setValue(const QVariant& value);
    QList<QAbstractButton*> chips() const;

    QVariant formValue() const override { return value_; }
    void setFormValue(const QVariant& value) override { setValue(value); }

  Q_SIGNALS:
    // A person chose (not setValue).
    void chosen(const QVariant& value);

  private:
    QButtonGroup* group_;
    QVariant value_;
};
