/*
 * Builds the rules a form runs on its values. Each factory returns a closure that owns its message
 * and limits and answers that message or an empty string. Apart from required(), requiredWhen()
 * and custom(), they let blank values pass, so an optional field needs no special case.
 */
#include "shared/kit/form_rules.h"

#include <QDate>

namespace FormRules {

bool isBlank(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return true;
    }
    if (value.typeId() == QMetaType::QString) {
        return value.toString().trimmed().isEmpty();
    }
    if (value.typeId() == QMetaType::QDate) {
        return !value.toDate().isValid();
    }
    // Other types are never blank once set: an unticked check box reads as false, so required()
    // accepts it.
    return false;
}

FormRule required(QString message) {
    return [message = std::move(message)](const QVariant& value) {
        return isBlank(value) ? message : QString();
    };
}

FormRule requiredWhen(std::function<bool()> asked, QString message) {
    return [asked = std::move(asked), message = std::move(message)](const QVariant& value) {
        // asked() runs at each check of a blank value, so the answer follows the form's current
        // state.
        return isBlank(value) && asked() ? message : QString();
    };
}

FormRule maxLength(int max, QString message) {
    return [max, message = std::move(message)](const QVariant& value) {
        // Counts the text as typed, spaces included: with max 3, "abc " has 4 and is refused,
        // whereas minLength() trims first.
        return !isBlank(value) && value.toString().size() > max ? message : QString();
    };
}

FormRule minLength(int min, QString message) {
    return [min, message = std::move(message)](const QVariant& value) {
        return !isBlank(value) && value.toString().trimmed().size() < min ? message : QString();
    };
}

FormRule pattern(QRegularExpression expression, QString message) {
    // The anchored copy takes only the pattern's text, so the options must be passed along. With
    // \d+, "12a" is refused though part of it matches.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(expression.pattern()),
                                   expression.patternOptions());
    return [whole, message = std::move(message)](const QVariant& value) {
        return !isBlank(value) && !whole.match(value.toString()).hasMatch() ? message : QString();
    };
}

FormRule within(double low, double high,
                std::function<std::optional<double>(const QString& text)> parse, QString message) {
    return
        [low, high, parse = std::move(parse), message = std::move(message)](const QVariant& value) {
            if (isBlank(value)) {
                return QString();
            }
            const std::optional<double> read = parse(value.toString());
            // Both bounds are allowed: from 0 to 20, 20 passes and 20.5 does not. Text that parse
            // cannot read is refused too.
            return read && *read >= low && *read <= high ? QString() : message;
        };
}

FormRule custom(std::function<bool(const QVariant&)> passes, QString message) {
    return [passes = std::move(passes), message = std::move(message)](const QVariant& value) {
        return passes(value) ? QString() : message;
    };
}

}  // namespace FormRules
