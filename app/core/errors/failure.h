#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Failures are values: every repository answers one instead of throwing.

enum class FailureCode {
    network,
    timeout,
    offlineQueued,
    notFound,
    validation,
    unauthorized,
    server,
    unknown
};

enum class FailureKind { network, offline, server, auth, validation };

using FieldErrors = QMap<QString, QStringList>;

class Failure {
  public:
    Failure(FailureKind kind, FailureCode code, QString message, FieldErrors fieldErrors = {})
        : kind_(kind),
          code_(code),
          message_(std::move(message)),
          fieldErrors_(std::move(fieldErrors)) {}

    FailureKind kind() const { return kind_; }
    FailureCode code() const { return code_; }
    // Never absent, may be empty.
    const QString& message() const { return message_; }
    // Only validation failures carry them: field name to the server's messages for it.
    const FieldErrors& fieldErrors() const { return fieldErrors_; }

    bool operator==(const Failure&) const = default;

  private:
    FailureKind kind_;
    FailureCode code_;
    QString message_;
    FieldErrors fieldErrors_;
};

// The five kinds. They add no data: a kind converts to a plain Failure without loss.

struct NetworkFailure : Failure {
    NetworkFailure()
        : Failure(FailureKind::network, FailureCode::network,
                  QStringLiteral("Pas de connexion internet")) {}
};

struct OfflineFailure : Failure {
    static QString genericMessage() {
        return QStringLiteral("Opération mise en file d'attente pour synchronisation");
    }
    explicit OfflineFailure(QString message = genericMessage())
        : Failure(FailureKind::offline, FailureCode::offlineQueued, std::move(message)) {}
};

struct ServerFailure : Failure {
    explicit ServerFailure(QString message = {}, FailureCode code = FailureCode::server)
        : Failure(FailureKind::server, code, std::move(message)) {}
};

struct AuthFailure : Failure {
    explicit AuthFailure(QString message)
        : Failure(FailureKind::auth, FailureCode::unauthorized, std::move(message)) {}
};

struct ValidationFailure : Failure {
    explicit ValidationFailure(QString message, FieldErrors fieldErrors = {})
        : Failure(FailureKind::validation, FailureCode::validation, std::move(message),
                  std::move(fieldErrors)) {}
};
