/*
 * Binds named fields to rules and reads, fills, checks and saves a form through their editors.
 * value() and setValue() look a binding up by name and choose the accessor from the editor's
 * run-time class, so the two must treat each class alike. submit() runs the rules, awaits the save
 * with the saving flag raised, then records a failure and puts its messages under the fields. The
 * flag spans the whole wait, which is how a second submit is turned away.
 */
#include "shared/kit/form_model.h"

#include "shared/components/form_field.h"
#include "shared/kit/form_value_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimeEdit>

FormModel::FormModel(QObject* parent) : QObject(parent) {}

void FormModel::bind(const QString& name, FormField* field, QList<FormRule> rules) {
    bindings_.append(Binding{name, field, std::move(rules)});
}

// A linear search that stops at the first match, so names should be unique: of two bindings with
// one name, only the first is found. The pointer leads into bindings_ and may dangle after the
// next bind(), so use it at once and don't keep it.
const FormModel::Binding* FormModel::find(const QString& name) const {
    for (const Binding& binding : bindings_) {
        if (binding.name == name) {
            return &binding;
        }
    }
    return nullptr;
}

FormField* FormModel::field(const QString& name) const {
    const Binding* binding = find(name);
    return binding ? binding->field : nullptr;
}

QStringList FormModel::names() const {
    QStringList names;
    for (const Binding& binding : bindings_) {
        names << binding.name;
    }
    return names;
}

QVariant FormModel::value(const QString& name) const {
    const Binding* binding = find(name);
    if (!binding) {
        return {};
    }
    QWidget* editor = binding->field->editor();
    // Asked first, because such an editor may also derive from QLineEdit and would otherwise be
    // read as plain text. FormValueEditor is not a QObject, hence dynamic_cast and not
    // qobject_cast.
    if (const auto* own = dynamic_cast<const FormValueEditor*>(editor)) {
        return own->formValue();
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        return line->text();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        return plain->toPlainText();
    }
    if (auto* rich = qobject_cast<QTextEdit*>(editor)) {
        return rich->toPlainText();
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
    }
    if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        return date->date();
    }
    if (auto* time = qobject_cast<QTimeEdit*>(editor)) {
        return time->time();
    }
    if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        return box->isChecked();
    }
    // A feature's own editor says its value through its user property.
    const QMetaProperty own = editor->metaObject()->userProperty();
    // Without a user property the value is invalid, which isBlank() counts as blank.
    return own.isValid() ? own.read(editor) : QVariant();
}

void FormModel::setValue(const QString& name, const QVariant& value) {
    const Binding* binding = find(name);
    if (!binding) {
        return;
    }
    QWidget* editor = binding->field->editor();
    if (auto* own = dynamic_cast<FormValueEditor*>(editor)) {
        own->setFormValue(value);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(value.toString());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        plain->setPlainText(value.toString());
    } else if (auto* rich = qobject_cast<QTextEdit*>(editor)) {
        rich->setPlainText(value.toString());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // findData() gives -1 when no entry holds the value, and index -1 shows nothing chosen:
        // with entries "a" and "b", setting "c" empties the choice.
        combo->setCurrentIndex(value.isValid() ? combo->findData(value) : -1);
    } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        date->setDate(value.toDate());
    } else if (auto* time = qobject_cast<QTimeEdit*>(editor)) {
        time->setTime(value.toTime());
    } else if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        box->setChecked(value.toBool());
    } else if (const QMetaProperty own = editor->metaObject()->userProperty(); own.isValid()) {
        own.write(editor, value);
    }
}

void FormModel::focus(FormField* field) {
    field->editor()->setFocus(Qt::OtherFocusReason);
}

// Goes through all the bindings even after a refusal, so that each refused field shows its own
// message in one pass.
bool FormModel::validate() {
    FormField* first = nullptr;
    for (const Binding& binding : bindings_) {
        const QVariant current = value(binding.name);
        QString message;
        for (const FormRule& rule : binding.rules) {
            message = rule(current);
            // The first message ends this field's rules, so their order in bind() decides which
            // one is shown.
            if (!message.isEmpty()) {
                break;
            }
        }
        // Also set when the message is empty, which takes away an error left by an earlier check
        // or by the server.
        binding.field->setError(message);
        if (!message.isEmpty() && !first) {
            first = binding.field;
        }
    }
    if (first) {
        focus(first);
    }
    return first == nullptr;
}

// Touches only fields the failure names and leaves other errors standing; in submit() the
// validate() call has already emptied them. Messages for names that are not bound are skipped, so
// a failure with only those gives false.
bool FormModel::showServerErrors(const Failure& failure) {
    FormField* first = nullptr;
    for (const Binding& binding : bindings_) {
        const auto it = failure.fieldErrors().constFind(binding.name);
        if (it == failure.fieldErrors().cend() || it->isEmpty()) {
            continue;
        }
        binding.field->setError(it->join(QLatin1Char('\n')));
        if (!first) {
            first = binding.field;
        }
    }
    if (first) {
        focus(first);
    }
    return first != nullptr;
}

void FormModel::clearErrors() {
    for (const Binding& binding : bindings_) {
        binding.field->setError(QString());
    }
}

void FormModel::setSaving(bool saving) {
    // The signal goes out on a real change only, not when the same state is set again.
    if (saving_ != saving) {
        saving_ = saving;
        Q_EMIT savingChanged(saving);
    }
}

QCoro::Task<bool> FormModel::submit(Save save) {
    if (saving_) {
        co_return false;
    }
    // Reset before the rules run, so that a submit they refuse leaves no failure behind;
    // FormSaveEnding::end() relies on this to tell the two cases apart.
    lastFailure_.reset();
    if (!validate()) {
        co_return false;
    }
    // The model may be destroyed during the wait, so no member may be touched after it until this
    // pointer has been checked.
    QPointer<FormModel> self(this);
    setSaving(true);
    const Result<void> saved = co_await save();
    if (!self) {
        co_return saved.has_value();
    }
    self->setSaving(false);
    // Checked again because a slot on savingChanged may itself destroy the model.
    if (!self) {
        co_return saved.has_value();
    }
    if (!saved) {
        const Failure failure = saved.error();
        self->lastFailure_ = failure;
        self->showServerErrors(failure);
    }
    co_return saved.has_value();
}
