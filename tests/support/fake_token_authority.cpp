/*
 * Makes numbered fake tokens and keeps the live ones in two sets, so a token is accepted for as
 * long as it stays in its set. One counter numbers both kinds: a first pair is access-1 and
 * refresh-2.
 */
#include "support/fake_token_authority.h"

#include <QJsonObject>

QString FakeTokenAuthority::next(const char* prefix) {
    return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(++counter_);
}

FakeTokenAuthority::Tokens FakeTokenAuthority::issue() {
    Tokens tokens{next("access"), next("refresh")};
    access_.insert(tokens.access);
    refresh_.insert(tokens.refresh);
    return tokens;
}

FakeReply FakeTokenAuthority::refresh(const RecordedRequest& request) {
    // Counted before the check, so refused refreshes count too.
    ++refreshCount_;
    const QString used = request.json.toObject().value(QStringLiteral("refresh_token")).toString();
    if (!acceptsRefresh(used)) {
        return FakeReply::failure(401, QStringLiteral("Refresh token invalide ou expiré"));
    }
    QJsonObject data;
    const QString access = next("access");
    access_.insert(access);
    data.insert(QStringLiteral("token"), access);
    if (rotate_) {
        // With rotation on, a refresh token works once; sent again, it gets the 401.
        refresh_.remove(used);
        const QString rotated = next("refresh");
        refresh_.insert(rotated);
        data.insert(QStringLiteral("refresh_token"), rotated);
    }
    return FakeReply::envelope(data);
}
