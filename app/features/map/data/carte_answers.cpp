#include "features/map/data/carte_answers.h"

namespace {

CarteFailure refusal(const JsonValue& body) {
    const JsonValue message = body[std::string_view("message")];
    return {CarteFailure::Kind::refused, message.isAbsent()
                                             ? QStringLiteral("Erreur de récupération des données")
                                             : message.text()};
}

// The body when the call answered an object; the failure otherwise.
CarteResult<JsonValue> bodyOf(const ApiResult<ApiResponse>& outcome) {
    if (!outcome) {
        return tl::unexpected(CarteAnswers::failureOf(outcome.error()));
    }
    if (!outcome->body.isObject()) {
        return tl::unexpected(CarteFailure{CarteFailure::Kind::unreadable,
                                           QStringLiteral("Réponse illisible du serveur")});
    }
    return outcome->body;
}

bool succeeded(const JsonValue& body) {
    return body["success"].boolean().value_or(false) && !body["data"].isAbsent();
}

}  // namespace

CarteResult<JsonValue> CarteAnswers::data(const ApiResult<ApiResponse>& outcome) {
    CarteResult<JsonValue> body = bodyOf(outcome);
    if (!body) {
        return body;
    }
    if (!succeeded(*body)) {
        return tl::unexpected(refusal(*body));
    }
    const JsonValue data = (*body)["data"];
    if (!data.isObject()) {
        return tl::unexpected(CarteFailure{CarteFailure::Kind::unreadable,
                                           QStringLiteral("Réponse illisible du serveur")});
    }
    return data;
}

CarteResult<QList<JsonValue>> CarteAnswers::list(const ApiResult<ApiResponse>& outcome) {
    CarteResult<JsonValue> body = bodyOf(outcome);
    if (!body) {
        return tl::unexpected(body.error());
    }
    if (!succeeded(*body)) {
        return tl::unexpected(refusal(*body));
    }
    JsonValue data = (*body)["data"];
    if (data.isObject()) {
        data = data["data"];
        if (!data.isArray()) {
            return QList<JsonValue>{};
        }
    }
    if (!data.isArray()) {
        return tl::unexpected(refusal(*body));
    }
    QList<JsonValue> elements;
    elements.reserve(data.size());
    for (const JsonValue& element : data) {
        elements.append(element);
    }
    return elements;
}

CarteFailure CarteAnswers::failureOf(const ApiError& error) {
    if (error.response && error.response->body.isObject()) {
        const JsonValue message = error.response->body["message"];
        if (!message.isAbsent()) {
            return {CarteFailure::Kind::serverMessage, message.text()};
        }
    }
    switch (error.kind) {
        case ApiErrorKind::connectionTimeout:
            return {CarteFailure::Kind::connectionTimeout, error.message};
        case ApiErrorKind::receiveTimeout:
            return {CarteFailure::Kind::receiveTimeout, error.message};
        case ApiErrorKind::connectionError:
            return {CarteFailure::Kind::connectionError, error.message};
        default:
            return {CarteFailure::Kind::network, error.message};
    }
}
