#pragma once

#include <QRegularExpression>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// A rule of a form field: the message to show under the field, or the empty text when the value
// passes. Values are what FormModel reads from the editor: text (trimmed or not, as typed), a
// choice's data (invalid while nothing is chosen), a date.
using FormRule = std::function<QString(const QVariant& value)>;

namespace FormRules {

// Nothing typed (spaces only count as nothing), nothing chosen, no date.
bool isBlank(const QVariant& value);

FormRule required(QString message);
// More than `max` characters; blank values pass.
FormRule maxLength(int max, QString message);
// Fewer than `min` characters once trimmed; blank values pass (add `required`).
FormRule minLength(int min, QString message);
// Blank while `asked()` says the field is asked for (a store only for a transfer); otherwise
// anything passes.
FormRule requiredWhen(std::function<bool()> asked, QString message);
// A typed value the expression does not match whole; blank values pass (add `required`).
FormRule pattern(QRegularExpression expression, QString message);
// A number as `parse` reads the typed text, from `low` to `high`; anything else typed is refused,
// blank values pass.
FormRule within(double low, double high,
                std::function<std::optional<double>(const QString& text)> parse, QString message);
// Any test of the value: true passes.
FormRule custom(std::function<bool(const QVariant& value)> passes, QString message);

}  // namespace FormRules
