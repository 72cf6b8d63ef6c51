#pragma once

#include "core/network/api_error.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

class QNetworkReply;

// The two time-outs of one reply, which QNetworkAccessManager lacks in this form:
// - connect: from the start until the connection is ready (TLS handshake done, or the request
//   written on a plain connection);
// - receive: from then on, the longest silence allowed between two pieces of the answer.
// When one expires the reply is aborted and expired() tells which. A zero limit means none.
class ReplyTimeouts : public QObject {
    Q_OBJECT
  public:
    ReplyTimeouts(QNetworkReply* reply, std::chrono::milliseconds connectTimeout,
                  std::chrono::milliseconds receiveTimeout);

    std::optional<ApiErrorKind> expired() const { return expired_; }

  private:
    void connected();
    void progressed();
    void expire(ApiErrorKind kind);

    QNetworkReply* reply_;
    std::chrono::milliseconds receiveTimeout_;
    QTimer connectTimer_;
    QTimer receiveTimer_;
    std::optional<ApiErrorKind> expired_;
};
