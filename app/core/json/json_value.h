#pragma once

#include <QJsonValue>
#include <QString>

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

struct JsonTree;

// What a JSON value holds. `missing` is a key that is not there (or an index past the end, or a
// value read from something that is not an object or a list); it is not the same as null.
enum class JsonKind { missing, null, boolean, integer, real, text, array, object };

// One value of a parsed answer (see JsonDocument). A handle: cheap to copy, read-only, and it keeps
// the parsed tree alive, so it may outlive the call that parsed it. Reading never fails: asking an
// object for a key it lacks, a list for an index past its end, or a number for its members gives a
// missing value, and the lenient reads below give their defaults.
//
// The lenient reads are the application's one set of rules for loose server values:
//
//   const JsonValue user = envelope.data;
//   int id = user["id"].integer().value_or(0);            // 7, 7.0 or " 7 "
//   QString nom = user["nom"].text();                     // text as is; numbers printed
//   bool actif = user["actif"].flag();                    // true, 1, "1", "true"
//   std::optional<double> lat = user["lat"].number();     // 5.3 or "5.3", never "5,3"
//   for (const JsonValue& p : user["permissions"]) { … }  // a list's elements
//
// Text is read with the C locale whatever the default locale is: "1,5" is not a number. Values may
// be read on any thread, also the same tree on several at once.
class JsonValue {
  public:
    // A missing value.
    JsonValue() = default;

    JsonKind kind() const;
    bool isMissing() const { return tree_ == nullptr; }
    bool isNull() const { return kind() == JsonKind::null; }
    // Missing or null: "no value" as most fields read it.
    bool isAbsent() const;
    bool isBool() const { return kind() == JsonKind::boolean; }
    // An integer or a real.
    bool isNumber() const;
    // A number written without a fraction or exponent that fits 64 bits ("7", not "7.0").
    bool isInteger() const { return kind() == JsonKind::integer; }
    bool isReal() const { return kind() == JsonKind::real; }
    bool isText() const { return kind() == JsonKind::text; }
    bool isArray() const { return kind() == JsonKind::array; }
    bool isObject() const { return kind() == JsonKind::object; }

    // The member of an object; missing when absent or when this is not an object. With duplicate
    // keys, the first one counts.
    JsonValue value(std::string_view key) const;
    JsonValue operator[](std::string_view key) const { return value(key); }
    // A list's elements are read with at(): `list[0]` would take 0 for a key.
    JsonValue operator[](qsizetype index) const = delete;
    // Whether an object has the key (also when its value is null).
    bool contains(std::string_view key) const { return !value(key).isMissing(); }
    // The element of a list; missing past its end or when this is not a list.
    JsonValue at(qsizetype index) const;
    // Elements of a list or members of an object; 0 for anything else.
    qsizetype size() const;

    // Strict reads: a value only when the JSON has exactly that type.
    std::optional<QString> string() const;
    std::optional<bool> boolean() const;

    // Any value as the server would print it: text as is, integers and whole reals without
    // decimals ("7"), other numbers in their shortest form, booleans as "true"/"false", lists and
    // objects as compact JSON; null and missing give the empty text.
    QString text() const;
    // true/false, a number (true when not zero), or the text "true"/"1"/"false"/"0" in any case
    // (not trimmed); anything else gives the fallback.
    bool flag(bool fallback = false) const;
    // A number, or text holding a decimal number (optional sign, decimal point and exponent,
    // surrounding white space allowed). Non-finite values and hexadecimal are not numbers.
    std::optional<double> number() const;
    // A whole number that an int holds, or decimal text holding one (surrounding white space
    // allowed): 7, 7.0 and " 7 " give 7; 7.5, "7.5", true and 3e10 give none.
    std::optional<int> integer() const;

    // The same value as Qt's JSON type (missing gives undefined), for the few places that keep raw
    // JSON. Object keys come out sorted, as QJsonObject keeps them.
    QJsonValue toQJsonValue() const;

    // A list's elements in order: `for (const JsonValue& item : list)`. Anything but a list has
    // none.
    class Iterator;
    Iterator begin() const;
    Iterator end() const;

    // An object's members in order: `for (const auto& [key, value] : object.members())`. Anything
    // but an object has none.
    struct Member;
    class Members;
    Members members() const;

  private:
    friend class JsonDocument;
    JsonValue(std::shared_ptr<const JsonTree> tree, std::size_t index)
        : tree_(std::move(tree)), index_(index) {}
    JsonValue child(std::size_t index) const { return JsonValue(tree_, index); }

    std::shared_ptr<const JsonTree> tree_;  // null: missing
    std::size_t index_ = 0;                 // position of the value on the tree's tape
};

class JsonValue::Iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = JsonValue;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = JsonValue;

    JsonValue operator*() const;
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

  private:
    friend class JsonValue;
    Iterator(JsonValue list, std::size_t index) : list_(std::move(list)), index_(index) {}
    JsonValue list_;
    std::size_t index_;  // position of the element on the tree's tape
};

struct JsonValue::Member {
    QString key;
    JsonValue value;
};

class JsonValue::Members {
  public:
    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Member;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Member;

        Member operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

      private:
        friend class Members;
        Iterator(JsonValue object, std::size_t index) : object_(std::move(object)), index_(index) {}
        JsonValue object_;
        std::size_t index_;  // position of the member's key on the tree's tape
    };
    Iterator begin() const;
    Iterator end() const;

  private:
    friend class JsonValue;
    explicit Members(JsonValue object) : object_(std::move(object)) {}
    JsonValue object_;
};
