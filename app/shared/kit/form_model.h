#pragma once

#include "core/errors/result.h"
#include "shared/kit/form_rules.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class FormField;

// The fields of a form page, bound to their editors (line edit, text edit, choice, date, time,
// check box) with
// their rules. Rules run on submit only, as a person expects: nothing turns red while typing.
// A refused submit shows each message under its field and focuses the first refused field; a
// save refused by the server with field errors (Failure::fieldErrors: field name → messages)
// shows them under the fields of the same name. One save at a time.
//
//   form_.bind(QStringLiteral("nom"), nameField, {FormRules::required(l10n.twin(u"Le nom est
//   requis", u"Name is required")), FormRules::maxLength(150, …)});
//   form_.bind(QStringLiteral("email"), emailField, {FormRules::pattern(emailRe, …)});
//   const bool saved = co_await form_.submit([this] { return save(); });
class FormModel : public QObject {
    Q_OBJECT
  public:
    using Save = std::function<QCoro::Task<Result<void>>()>;

    explicit FormModel(QObject* parent = nullptr);

    // `field`'s editor gives the value; fields are checked in the order bound.
    void bind(const QString& name, FormField* field, QList<FormRule> rules = {});
    FormField* field(const QString& name) const;
    QStringList names() const;

    // The editor's value: a line or text edit's text, a choice's data (invalid when nothing is
    // chosen), a date or time edit's date or time, a check box's state; any other editor's user
    // property (Q_PROPERTY … USER true).
    QVariant value(const QString& name) const;
    QString text(const QString& name) const { return value(name).toString(); }
    // Puts `value` in the field's editor, read as value() gives it (a choice without that data,
    // or an invalid value, shows nothing chosen).
    void setValue(const QString& name, const QVariant& value);

    // Runs every rule and shows the first message of each field; focuses the first refused
    // field. True when every field passes.
    bool validate();
    // Shows the server's messages under the matching fields (joined one a line) and focuses the
    // first of them; answers whether any field matched.
    bool showServerErrors(const Failure& failure);
    void clearErrors();

    bool isSaving() const { return saving_; }
    // Validates, then saves once (a second submit while saving is refused); shows the server's
    // field errors of a refused save once the saving has ended (so that the form is usable again
    // when its first refused field takes the focus). True when saved. The model may go while the
    // save runs.
    QCoro::Task<bool> submit(Save save);
    // The failure of the last submit's save (queued or refused); none after a stored save, a
    // submit refused by the rules, or before any.
    const std::optional<Failure>& lastFailure() const { return lastFailure_; }

  Q_SIGNALS:
    void savingChanged(bool saving);

  private:
    struct Binding {
        QString name;
        FormField* field;
        QList<FormRule> rules;
    };

    const Binding* find(const QString& name) const;
    void setSaving(bool saving);
    static void focus(FormField* field);

    QList<Binding> bindings_;
    bool saving_ = false;
    std::optional<Failure> lastFailure_;
};
