#pragma once

#include <QVariantList>

// A WHERE clause taken from a fixed list, with its values kept apart so they are always bound as
// parameters. There is deliberately no way to build one from free text.
class LocalCondition {
  public:
    // No condition: every row.
    LocalCondition() = default;

    static LocalCondition idEquals(qint64 id) { return LocalCondition(Kind::idEquals, {id}); }
    // The queue's rows made by one author.
    static LocalCondition authorEquals(const QString& author) {
        return LocalCondition(Kind::authorEquals, {author});
    }

    // The SQL fragment with its "?" placeholders, or null for every row.
    const char* sql() const {
        switch (kind_) {
            case Kind::everyRow:
                return nullptr;
            case Kind::idEquals:
                return "id = ?";
            case Kind::authorEquals:
                return "author = ?";
        }
        return nullptr;
    }
    const QVariantList& arguments() const { return arguments_; }

  private:
    enum class Kind { everyRow, idEquals, authorEquals };

    LocalCondition(Kind kind, QVariantList arguments)
        : kind_(kind), arguments_(std::move(arguments)) {}

    Kind kind_ = Kind::everyRow;
    QVariantList arguments_;
};
