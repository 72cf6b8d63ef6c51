/*
 * Decides whether an answer holds usable data and, if not, which Failure describes it. extractData
 * is the way in: a failed call goes to clientError, while a body that breaks the rule goes to
 * malformed.
 */
#include "features/dashboard/data/dashboard_answer.h"

namespace {

// A client's error the screens word by its kind; none for the others.
std::optional<Failure> wordedClientError(ApiErrorKind kind) {
    // The kinds without wording are listed instead of using a default, so a compiler can warn when
    // a new kind is added and not handled.
    switch (kind) {
        case ApiErrorKind::connectionTimeout:
            return Failure(FailureKind::network, FailureCode::timeout,
                           QStringLiteral("Délai de connexion dépassé. Vérifiez votre connexion."));
        case ApiErrorKind::receiveTimeout:
            return Failure(FailureKind::network, FailureCode::timeout,
                           QStringLiteral("Délai de réponse dépassé."));
        case ApiErrorKind::badCertificate:
            return ServerFailure(QStringLiteral("Le certificat du serveur n'est pas valide."));
        case ApiErrorKind::connectionError:
            return Failure(FailureKind::network, FailureCode::network,
                           QStringLiteral("Impossible de se connecter au serveur."));
        case ApiErrorKind::sendTimeout:
        case ApiErrorKind::badResponse:
        case ApiErrorKind::cancel:
        case ApiErrorKind::unknown:
            break;
    }
    return std::nullopt;
}

}  // namespace

// Tries three sources in order: the server's own message, the wording for the kind, then the
// error's description. A badResponse whose body has no message has no wording either, so it ends
// as a network failure with code unknown.
Failure DashboardAnswer::clientError(const ApiError& error) {
    if (error.response) {
        const JsonValue message = error.response->body["message"];
        if (error.response->body.isObject() && !message.isAbsent()) {
            return ServerFailure(message.text());
        }
    }
    if (std::optional<Failure> worded = wordedClientError(error.kind)) {
        return std::move(*worded);
    }
    // The description never holds request data: it is only logged.
    return Failure(FailureKind::network, FailureCode::unknown, error.toString());
}

Failure DashboardAnswer::malformed(const QString& what) {
    // The code is given explicitly, unlike the ServerFailures of clientError: it marks the text as
    // a diagnosis of the answer.
    return ServerFailure(what, FailureCode::unknown);
}

Result<JsonValue> DashboardAnswer::extractData(const ApiResult<ApiResponse>& answer, Data wanted) {
    if (!answer) {
        return fail(clientError(answer.error()));
    }
    const JsonValue& body = answer->body;
    if (!body.isObject()) {
        return fail(malformed(QStringLiteral("réponse qui n'est pas un objet")));
    }
    const JsonValue data = body["data"];
    // boolean() gives an optional, so a success that yields no boolean compares unequal to true
    // and fails too. With success true and data null, the call still fails, with the server's
    // message if there is one.
    if (body["success"].boolean() != std::optional<bool>(true) || data.isAbsent()) {
        const JsonValue message = body["message"];
        return fail(malformed(message.isAbsent()
                                  ? QStringLiteral("Erreur de récupération des données")
                                  : message.text()));
    }
    // A list passes for Data::any and fails for Data::object, so callers asking for an object need
    // not check the kind again.
    if (wanted == Data::object && !data.isObject()) {
        return fail(malformed(QStringLiteral("data qui n'est pas un objet")));
    }
    return data;
}
