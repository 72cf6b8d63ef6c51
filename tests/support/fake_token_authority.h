#pragma once

#include "support/fake_reply.h"
#include "support/recorded_request.h"

#include <QSet>
#include <QString>

// The fake server's tokens: it issues access/refresh pairs, can expire every access token issued
// so far, and answers POST /auth/refresh, rotating the refresh token unless told not to.
class FakeTokenAuthority {
  public:
    struct Tokens {
        QString access;
        QString refresh;
    };

    // A new valid pair ("access-1", "refresh-1", …).
    Tokens issue();
    bool acceptsAccess(const QString& token) const { return access_.contains(token); }
    bool acceptsRefresh(const QString& token) const { return refresh_.contains(token); }
    // Every access token issued so far answers 401 from now on.
    void expireAccessTokens() { access_.clear(); }
    // Whether a refresh also replaces the refresh token (the used one stops working).
    void setRotation(bool rotate) { rotate_ = rotate; }

    // The answer to POST /auth/refresh {"refresh_token": …}: 200 with data.token (and
    // data.refresh_token when rotating), or 401 for an unknown refresh token.
    FakeReply refresh(const RecordedRequest& request);
    int refreshCount() const { return refreshCount_; }

  private:
    QString next(const char* prefix);

    QSet<QString> access_;
    QSet<QString> refresh_;
    bool rotate_ = true;
    int counter_ = 0;
    int refreshCount_ = 0;
};
