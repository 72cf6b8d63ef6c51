#pragma once

#include "support/fake_server/fake_accounts.h"
#include "support/fake_server/fake_clock.h"
#include "support/fake_server/fake_files.h"
#include "support/fake_server/fake_table.h"
#include "support/recorded_request.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

// The seeded world every subsystem module reads and writes: named tables ("users", "regions",
// "structures", …), the accounts' passwords and sessions, the files, and the clock. Modules join
// across tables themselves (a structure's name on an equipment row).
class FakeWorld {
  public:
    // The table of that name, made empty on first use.
    FakeTable& table(const QString& name);
    const FakeTable& table(const QString& name) const;

    FakeAccounts& accounts() { return accounts_; }
    const FakeAccounts& accounts() const { return accounts_; }
    FakeFiles& files() { return files_; }
    FakeClock& clock() { return clock_; }
    const FakeClock& clock() const { return clock_; }

    // The signed-in account of the request (its "users" row), if its Bearer token is one.
    std::optional<QJsonObject> signedIn(const RecordedRequest& request) const;

  private:
    // Pointers, so that a table's address stays put while others are added.
    QHash<QString, std::shared_ptr<FakeTable>> tables_;
    FakeAccounts accounts_;
    FakeFiles files_;
    FakeClock clock_;
};
