#include "features/dashboard/data/dashboard_answer.h"

namespace {

DashboardError::Kind kindOf(ApiErrorKind kind) {
    using K = DashboardError::Kind;
    switch (kind) {
        case ApiErrorKind::connectionTimeout:
            return K::connectionTimeout;
        case ApiErrorKind::sendTimeout:
            return K::sendTimeout;
        case ApiErrorKind::receiveTimeout:
            return K::receiveTimeout;
        case ApiErrorKind::badCertificate:
            return K::badCertificate;
        case ApiErrorKind::badResponse:
            return K::badResponse;
        case ApiErrorKind::cancel:
            return K::cancelled;
        case ApiErrorKind::connectionError:
            return K::connectionError;
        case ApiErrorKind::unknown:
            return K::otherTransport;
    }
    return K::otherTransport;
}

}  // namespace

DashboardError DashboardAnswer::clientError(const ApiError& error) {
    DashboardError out;
    out.kind = kindOf(error.kind);
    out.diagnostic = error.toString();
    if (error.response) {
        const JsonValue message = error.response->body["message"];
        if (error.response->body.isObject() && !message.isAbsent()) {
            out.serverMessage = message.text();
        }
    }
    return out;
}

DashboardError DashboardAnswer::malformed(const QString& what) {
    DashboardError out;
    out.kind = DashboardError::Kind::malformed;
    out.message = what;
    return out;
}

DashboardResult<JsonValue> DashboardAnswer::extractData(const ApiResult<ApiResponse>& answer,
                                                        Data wanted) {
    if (!answer) {
        return tl::unexpected(clientError(answer.error()));
    }
    const JsonValue& body = answer->body;
    if (!body.isObject()) {
        return tl::unexpected(malformed(QStringLiteral("réponse qui n'est pas un objet")));
    }
    const JsonValue data = body["data"];
    if (body["success"].boolean() != std::optional<bool>(true) || data.isAbsent()) {
        DashboardError refused;
        refused.kind = DashboardError::Kind::refused;
        const JsonValue message = body["message"];
        refused.message = message.isAbsent() ? QStringLiteral("Erreur de récupération des données")
                                             : message.text();
        return tl::unexpected(refused);
    }
    if (wanted == Data::object && !data.isObject()) {
        return tl::unexpected(malformed(QStringLiteral("data qui n'est pas un objet")));
    }
    return data;
}
