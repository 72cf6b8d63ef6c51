/*
 * Finds tables by name, creating them on demand through the non-const lookup, and resolves a
 * request's session to the account's current row in the users table.
 */
#include "support/fake_server/fake_world.h"

FakeTable& FakeWorld::table(const QString& name) {
    std::shared_ptr<FakeTable>& table = tables_[name];
    if (!table) {
        table = std::make_shared<FakeTable>();
    }
    return *table;
}

const FakeTable& FakeWorld::table(const QString& name) const {
    // A const lookup cannot add the table, so unknown names share this empty one.
    static const FakeTable empty;
    const auto it = tables_.constFind(name);
    return it == tables_.cend() ? empty : **it;
}

std::optional<QJsonObject> FakeWorld::signedIn(const RecordedRequest& request) const {
    const std::optional<int> id = accounts_.signedIn(request);
    return id ? table(QStringLiteral("users")).find(*id) : std::nullopt;
}
