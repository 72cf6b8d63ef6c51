/*
 * Turns the outcome of a map call into usable JSON or a Failure with its text. data() and list()
 * take the same path: bodyOf() stops client errors and bodies that are not objects, succeeded()
 * checks the envelope and refusal() words a refused one. They part only on the shape of "data"
 * they accept.
 */
#include "features/map/data/carte_answers.h"

namespace {

// An envelope that is not a success, as the map words it.
Failure refusal(const JsonValue& body) {
    // The prefix goes before the server's message and the fallback alike: "Quota atteint" becomes
    // "Exception: Quota atteint".
    const JsonValue message = body[std::string_view("message")];
    return ServerFailure(QStringLiteral("Exception: ") +
                         (message.isAbsent() ? QStringLiteral("Erreur de récupération des données")
                                             : message.text()));
}

Failure unreadable(const QString& what) {
    return ServerFailure(what, FailureCode::unknown);
}

// The body when the call answered an object; the failure otherwise.
Result<JsonValue> bodyOf(const ApiResult<ApiResponse>& outcome) {
    if (!outcome) {
        return fail(CarteAnswers::failureOf(outcome.error()));
    }
    if (!outcome->body.isObject()) {
        return fail(unreadable(QStringLiteral("Réponse illisible du serveur")));
    }
    return outcome->body;
}

bool succeeded(const JsonValue& body) {
    // A "success" that is missing or does not read as a boolean counts as false, and a true one
    // without "data" is still refused.
    return body["success"].boolean().value_or(false) && !body["data"].isAbsent();
}

}  // namespace

Result<JsonValue> CarteAnswers::data(const ApiResult<ApiResponse>& outcome) {
    Result<JsonValue> body = bodyOf(outcome);
    if (!body) {
        return body;
    }
    if (!succeeded(*body)) {
        return fail(refusal(*body));
    }
    const JsonValue data = (*body)["data"];
    if (!data.isObject()) {
        return fail(unreadable(QStringLiteral("Réponse illisible du serveur")));
    }
    return data;
}

Result<QList<JsonValue>> CarteAnswers::list(const ApiResult<ApiResponse>& outcome) {
    Result<JsonValue> body = bodyOf(outcome);
    if (!body) {
        // The error is wrapped again because this Result holds a list, not the JsonValue that
        // bodyOf() returns.
        return fail(body.error());
    }
    if (!succeeded(*body)) {
        return fail(refusal(*body));
    }
    JsonValue data = (*body)["data"];
    // A paged answer nests its list one level down, as in {"data": {"data": [1, 2]}}, which gives
    // two elements. An object without an inner list is an empty success, not a failure.
    if (data.isObject()) {
        data = data["data"];
        if (!data.isArray()) {
            return QList<JsonValue>{};
        }
    }
    // Objects were dealt with above, so this catches a "data" that is neither object nor list,
    // such as a number or a text.
    if (!data.isArray()) {
        return fail(refusal(*body));
    }
    QList<JsonValue> elements;
    elements.reserve(data.size());
    for (const JsonValue& element : data) {
        elements.append(element);
    }
    return elements;
}

Failure CarteAnswers::failureOf(const ApiError& error) {
    // The server's own words win over the kind of error and are used as they are, without the
    // prefix refusal() adds. A body that is not an object, or has no message, falls through to the
    // wording by kind.
    if (error.response && error.response->body.isObject()) {
        const JsonValue message = error.response->body["message"];
        if (!message.isAbsent()) {
            return ServerFailure(message.text());
        }
    }
    switch (error.kind) {
        case ApiErrorKind::connectionTimeout:
            return Failure(FailureKind::network, FailureCode::timeout,
                           QStringLiteral("Delai de connexion depasse. Verifiez votre connexion."));
        case ApiErrorKind::receiveTimeout:
            return Failure(FailureKind::network, FailureCode::timeout,
                           QStringLiteral("Delai de reponse depasse."));
        case ApiErrorKind::connectionError:
            return Failure(FailureKind::network, FailureCode::network,
                           QStringLiteral("Impossible de se connecter au serveur."));
        // Kinds not named above share this wording; an empty client message is written as "null",
        // giving "Erreur reseau: null".
        default:
            return Failure(FailureKind::network, FailureCode::unknown,
                           QStringLiteral("Erreur reseau: ") +
                               (error.message.isEmpty() ? QStringLiteral("null") : error.message));
    }
}
