#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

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

    // The maintenance cache's offline filters, each left out when absent: `statut` and `priorite`
    // equal to the text, and `searchKey` (already lower-cased) contained in the lower-cased name
    // or receipt number. "%" and "_" are plain characters here: the search is a substring test.
    static LocalCondition cacheMatches(const std::optional<QString>& statut,
                                       const std::optional<QString>& priorite,
                                       const std::optional<QString>& searchKey) {
        const auto bound = [](const std::optional<QString>& v) {
            return v ? QVariant(*v) : QVariant();
        };
        return LocalCondition(Kind::cacheMatches,
                              {bound(statut), bound(priorite), bound(searchKey)});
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
            case Kind::cacheMatches:
                return "(?1 IS NULL OR statut = ?1) AND (?2 IS NULL OR priorite = ?2) AND "
                       "(?3 IS NULL OR instr(search_nom, ?3) > 0 OR instr(search_recu, ?3) > 0)";
        }
        return nullptr;
    }
    const QVariantList& arguments() const { return arguments_; }

  private:
    enum class Kind { everyRow, idEquals, authorEquals, cacheMatches };

    LocalCondition(Kind kind, QVariantList arguments)
        : kind_(kind), arguments_(std::move(arguments)) {}

    Kind kind_ = Kind::everyRow;
    QVariantList arguments_;
};
