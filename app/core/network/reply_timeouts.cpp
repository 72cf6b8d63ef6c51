/*
 * Runs two single-shot timers in turn over one network reply. The connect timer runs first; the
 * first sign of a ready connection or of traffic stops it and starts the receive timer, which each
 * later sign restarts. Whichever timer fires records its kind and aborts the reply.
 */
#include "core/network/reply_timeouts.h"

#include <QNetworkReply>

// The reply is the parent, so this object and its timers are destroyed with it.
ReplyTimeouts::ReplyTimeouts(QNetworkReply* reply, std::chrono::milliseconds connectTimeout,
                             std::chrono::milliseconds receiveTimeout)
    : QObject(reply), reply_(reply), receiveTimeout_(receiveTimeout) {
    connectTimer_.setSingleShot(true);
    receiveTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this,
            [this] { expire(ApiErrorKind::connectionTimeout); });
    connect(&receiveTimer_, &QTimer::timeout, this,
            [this] { expire(ApiErrorKind::receiveTimeout); });

    connect(reply, &QNetworkReply::encrypted, this, &ReplyTimeouts::connected);
    connect(reply, &QNetworkReply::requestSent, this, &ReplyTimeouts::connected);
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyTimeouts::progressed);
    connect(reply, &QNetworkReply::readyRead, this, &ReplyTimeouts::progressed);
    // A report of 0 bytes sent proves no connection, so it leaves the connect timer running.
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0) {
            progressed();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        connectTimer_.stop();
        receiveTimer_.stop();
    });

    if (connectTimeout.count() > 0) {
        connectTimer_.start(connectTimeout);
    } else {
        // With no connect limit, the receive limit counts from the start.
        connected();
    }
}

void ReplyTimeouts::connected() {
    connectTimer_.stop();
    // The expired_ test keeps signals that arrive during the abort from starting the timer again.
    if (receiveTimeout_.count() > 0 && !expired_) {
        receiveTimer_.start(receiveTimeout_);
    }
}

void ReplyTimeouts::progressed() {
    connected();
}

void ReplyTimeouts::expire(ApiErrorKind kind) {
    if (expired_ || reply_->isFinished()) {
        return;
    }
    // Set before abort(), which emits finished() at once: a slot run by it can already read the
    // reason.
    expired_ = kind;
    connectTimer_.stop();
    receiveTimer_.stop();
    reply_->abort();
}
