#include "core/network/api_error.h"

#include "core/network/api_paths.h"

QString ApiError::toString() const {
    // The message is ours and carries no request data; the path loses its query string.
    if (request.method.isEmpty() && request.path.isEmpty()) {
        return message;
    }
    return QStringLiteral("%1 (%2 %3)")
        .arg(message, QString::fromLatin1(request.method), displayApiPath(request.path));
}

ApiError ApiError::sessionEnded(ApiRequest request) {
    ApiError error;
    error.kind = ApiErrorKind::cancel;
    error.request = std::move(request);
    error.message = QStringLiteral("Session terminée");
    return error;
}
