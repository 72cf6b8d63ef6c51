#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The five roles that route access, the sidebar and user administration compare, read from the
// server's role code.
class UserRole {
  public:
    enum Value { superAdmin, superviseurZolt, admin, chefService, viewer };

    constexpr UserRole(Value value) : value_(value) {}  // NOLINT: a role is its value

    // The first role, in the order above, that the code belongs to; viewer for any other code
    // (also an empty one). Codes compare exactly.
    static UserRole fromValue(QStringView code);
    // The role's main server code.
    QString dbCode() const;

    static constexpr std::array<Value, 5> values() {
        return {superAdmin, superviseurZolt, admin, chefService, viewer};
    }

    constexpr Value value() const { return value_; }
    constexpr operator Value() const { return value_; }  // NOLINT: switch over a role
    constexpr bool operator==(const UserRole&) const = default;
    constexpr bool operator==(Value other) const { return value_ == other; }

  private:
    Value value_;
};
