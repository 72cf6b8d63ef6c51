#pragma once

#include "support/recorded_request.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// Who may sign in and who is signed in: the password of each account (a row of the world's
// "users" table, by id), which accounts need an MFA code, and the account behind each token.
class FakeAccounts {
  public:
    void setPassword(int id, const QString& password) { passwords_.insert(id, password); }
    QString password(int id) const { return passwords_.value(id); }
    void setMfa(int id, bool required);
    bool needsMfa(int id) const { return mfa_.contains(id); }

    // A signed-in session: both tokens now stand for the account.
    void openSession(int id, const QString& accessToken, const QString& refreshToken);
    // A refresh: the new access token (and the new refresh token, when rotated) stand for the
    // account the used refresh token stood for.
    void renewSession(const QString& usedRefresh, const QString& accessToken,
                      const QString& newRefresh);
    std::optional<int> ofAccess(const QString& token) const;
    std::optional<int> ofRefresh(const QString& token) const;

    // The pending MFA step of an account: answers its token ("mfa-1", "mfa-2", …).
    QString startMfa(int id);
    std::optional<int> ofMfa(const QString& token) const;
    void endMfa(const QString& token) { mfaTokens_.remove(token); }

    // The account of the request's "Authorization: Bearer <access token>", if any.
    std::optional<int> signedIn(const RecordedRequest& request) const;
    // The token of the request's Bearer header, whatever it stands for.
    static QString bearer(const RecordedRequest& request);

  private:
    QHash<int, QString> passwords_;
    QSet<int> mfa_;
    QHash<QString, int> accessTokens_;
    QHash<QString, int> refreshTokens_;
    QHash<QString, int> mfaTokens_;
    int mfaCounter_ = 0;
};
