/*
 * Keeps token tables that map each token to an account id, with separate tables for access,
 * refresh and MFA tokens, so one kind is not accepted in place of another. Opening a session fills
 * two tables, and a renewal looks the account up by its refresh token. Lookups answer an empty
 * optional for an unknown token.
 */
#include "support/fake_server/fake_accounts.h"

namespace {

std::optional<int> lookUp(const QHash<QString, int>& tokens, const QString& token) {
    const auto it = tokens.constFind(token);
    return it == tokens.cend() ? std::nullopt : std::optional<int>(*it);
}

}  // namespace

void FakeAccounts::setMfa(int id, bool required) {
    if (required) {
        mfa_.insert(id);
    } else {
        mfa_.remove(id);
    }
}

void FakeAccounts::openSession(int id, const QString& accessToken, const QString& refreshToken) {
    accessTokens_.insert(accessToken, id);
    refreshTokens_.insert(refreshToken, id);
}

void FakeAccounts::renewSession(const QString& usedRefresh, const QString& accessToken,
                                const QString& newRefresh) {
    // The id is read before the used token is removed. An unknown refresh token changes nothing,
    // and an empty newRefresh leaves the used one valid.
    const std::optional<int> id = ofRefresh(usedRefresh);
    if (!id) {
        return;
    }
    accessTokens_.insert(accessToken, *id);
    if (!newRefresh.isEmpty()) {
        refreshTokens_.remove(usedRefresh);
        refreshTokens_.insert(newRefresh, *id);
    }
}

std::optional<int> FakeAccounts::ofAccess(const QString& token) const {
    return lookUp(accessTokens_, token);
}

std::optional<int> FakeAccounts::ofRefresh(const QString& token) const {
    return lookUp(refreshTokens_, token);
}

QString FakeAccounts::startMfa(int id) {
    const QString token = QStringLiteral("mfa-%1").arg(++mfaCounter_);
    mfaTokens_.insert(token, id);
    return token;
}

std::optional<int> FakeAccounts::ofMfa(const QString& token) const {
    return lookUp(mfaTokens_, token);
}

std::optional<int> FakeAccounts::signedIn(const RecordedRequest& request) const {
    return ofAccess(bearer(request));
}

QString FakeAccounts::bearer(const RecordedRequest& request) {
    // Skips the seven characters of "Bearer " without checking them; a missing or shorter header
    // gives an empty token.
    return QString::fromUtf8(request.header("Authorization").value_or(QByteArray()).mid(7));
}
