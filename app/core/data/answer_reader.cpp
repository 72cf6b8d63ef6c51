/*
 * Turns the outcome of an API call into an envelope or into a failure worded by the operation's
 * rules. A failed call goes through failureOf(), which reads the server's texts from the error
 * body when there is one. An answer that reports no success goes to refusal(), and one of the
 * wrong shape to malformed(). An error with no usable text ends in other(), which settles a 404
 * and hands the rest to malformed().
 */
#include "core/data/answer_reader.h"

#include "core/data/base_repository.h"
#include "core/logging/app_logger.h"

namespace {

// Text, a number or a flag as the server would print it, trimmed; nothing for anything else.
QString printed(const JsonValue& value) {
    if (value.isText() || value.isNumber() || value.isBool()) {
        return value.text().trimmed();
    }
    return {};
}

// The first message of the first field in `errors`: the field's list's first element, or the
// field's value when it is not a list.
QString firstFieldMessage(const JsonValue& errors) {
    // Only the first field is looked at: when its message is blank the result is empty, even if a
    // later field has one.
    const JsonValue::Members members = errors.members();
    if (members.begin() == members.end()) {
        return {};
    }
    const JsonValue first = (*members.begin()).value;
    return first.isArray() ? printed(first.at(0)) : printed(first);
}

// Field name to its messages; a single text counts as a list of one.
FieldErrors fieldErrorsOf(const JsonValue& errors) {
    FieldErrors out;
    for (const auto& [field, value] : errors.members()) {
        QStringList messages;
        if (value.isArray()) {
            for (const JsonValue& message : value) {
                const QString text = printed(message);
                if (!text.isEmpty()) {
                    messages.append(text);
                }
            }
        } else if (const QString text = printed(value); !text.isEmpty()) {
            messages.append(text);
        }
        // A field left with no message is dropped: {"email": ["Pris", ""], "nom": ""} gives only
        // email, with the one message "Pris".
        if (!messages.isEmpty()) {
            out.insert(field, messages);
        }
    }
    return out;
}

Failure withFields(Failure failure, FieldErrors fields) {
    return Failure(failure.kind(), failure.code(), failure.message(), std::move(fields));
}

}  // namespace

BackgroundWorker& AnswerReader::worker() {
    // A function-local static is built once, on the first call, even if several threads reach it
    // together.
    static BackgroundWorker answers(QStringLiteral("answers"));
    return answers;
}

Result<ApiEnvelope> AnswerReader::envelope(const ApiResult<ApiResponse>& answer,
                                           const FailureRules& rules,
                                           const AnswerShape& shape) const {
    if (!answer) {
        return fail(failureOf(answer.error(), rules));
    }
    std::optional<ApiEnvelope> read = ApiEnvelope::read(answer->body);
    if (!read) {
        // With success required, a body that is no envelope counts as a refusal and is worded by
        // `refused`; otherwise `other` words it.
        return fail(shape.successRequired ? refusal(*answer, rules)
                                          : malformed(rules, QStringLiteral("objet attendu")));
    }
    // Looked at only when the envelope does not already say success. The text "TRUE" is lowered to
    // "true" and passes; "yes" leaves success false, and the answer is refused below if success is
    // required.
    if (shape.successAsText && !read->success) {
        const JsonValue success = answer->body["success"];
        const QString text = success.string().value_or(QString()).toLower();
        read->success = text == u"true" || text == u"1";
    }
    if (shape.successRequired && !read->success) {
        return fail(refusal(*answer, rules));
    }
    return std::move(*read);
}

Result<void> AnswerReader::done(const ApiResult<ApiResponse>& answer, const FailureRules& rules,
                                const AnswerShape& shape) const {
    Result<ApiEnvelope> read = envelope(answer, rules, shape);
    if (!read) {
        return fail(read.error());
    }
    return ok();
}

Failure AnswerReader::refusal(const ApiResponse& response, const FailureRules& rules) const {
    const QString message = response.body["message"].string().value_or(QString());
    switch (rules.refused) {
        case FailureRules::Refused::text:
            return ServerFailure(rules.text);
        case FailureRules::Refused::serverMessageOrText:
            return ServerFailure(message.isEmpty() ? rules.text : message);
        // A message of three spaces counts as blank here and gives way to `text`, whereas
        // serverMessageOrText would return the spaces.
        case FailureRules::Refused::trimmedMessageOrText:
            return ServerFailure(message.trimmed().isEmpty() ? rules.text : message.trimmed());
        case FailureRules::Refused::serverMessage:
            break;
    }
    if (message.isEmpty()) {
        logger_->warning(rules.operation + QStringLiteral(" : réponse serveur sans message"), tag_);
    }
    return ServerFailure(message);
}

Failure AnswerReader::failureOf(const ApiError& error, const FailureRules& rules) const {
    // Dropped by the client after a sign-out: nothing went wrong, and nothing is logged.
    if (error.isSessionEnded()) {
        return AuthFailure(error.message);
    }
    if (BaseRepository::isNetworkError(error)) {
        return NetworkFailure();
    }
    if (!error.response || !error.response->body.isObject()) {
        return other(error, rules);
    }
    const JsonValue body = error.response->body;
    const FieldErrors fields = fieldErrorsOf(body["errors"]);
    const QString message = printed(body["message"]);
    const QString field = firstFieldMessage(body["errors"]);
    QString text;
    switch (rules.errorAnswer) {
        case FailureRules::ErrorAnswer::messageThenField:
            text = message.isEmpty() ? field : message;
            break;
        case FailureRules::ErrorAnswer::messageOnly:
            text = message;
            break;
        case FailureRules::ErrorAnswer::fieldThenMessage:
            text = field.isEmpty() ? message : field;
            break;
        case FailureRules::ErrorAnswer::textOnly:
            text = rules.text;
            break;
        case FailureRules::ErrorAnswer::asOther:
            break;
    }
    // The text is empty under asOther, or when the texts the rule reads are missing. The field
    // messages stay on the failure even then.
    if (text.isEmpty()) {
        return withFields(other(error, rules), fields);
    }
    // When the rules ask for it, a 404 with the message "Introuvable" gives that text with code
    // notFound; without a text, other() gives the same code and an empty message.
    const bool notFound = rules.notFoundCode && error.statusCode() == 404;
    return withFields(ServerFailure(text, notFound ? FailureCode::notFound : FailureCode::server),
                      fields);
}

// Only `unexpected` logs `what`. The other rules put it in the message or, for `text`, leave it
// out: with the text "Échec", textAndError gives "Échec: objet attendu".
Failure AnswerReader::malformed(const FailureRules& rules, const QString& what) const {
    switch (rules.other) {
        case FailureRules::Other::textAndError:
            return ServerFailure(rules.text + QStringLiteral(": ") + what);
        case FailureRules::Other::errorPrefixed:
            return ServerFailure(QStringLiteral("Erreur: ") + what);
        case FailureRules::Other::text:
            return ServerFailure(rules.text);
        case FailureRules::Other::unexpected:
            break;
    }
    logger_->error(rules.operation + QStringLiteral(" : ") + what, tag_);
    return ServerFailure(QString(), FailureCode::unknown);
}

// Clears the values that were not JSON numbers in the answer: a `total` sent as "40" is dropped,
// and page() then reports a malformed answer or uses its default.
ApiPagination AnswerReader::numbersOnly(ApiPagination pagination, const JsonValue& block) {
    if (!block["total"].isNumber()) {
        pagination.total.reset();
    }
    if (!block["page"].isNumber()) {
        pagination.page.reset();
    }
    if (!block["per_page"].isNumber()) {
        pagination.perPage.reset();
    }
    return pagination;
}

Failure AnswerReader::other(const ApiError& error, const FailureRules& rules) const {
    // Settled before malformed(), so a 404 the rules provide for is not logged as an error.
    if (rules.notFoundCode && error.statusCode() == 404) {
        return ServerFailure(QString(), FailureCode::notFound);
    }
    return malformed(rules, error.toString());
}
