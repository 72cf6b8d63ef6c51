#pragma once

#include "core/json/json_value.h"

#include <string_view>

// The fields of an authentication answer, read in place. The calls' envelope rule: when "data" is
// an object, its members with every other top-level member except success and message over them
// (a top-level member wins); otherwise the body without success and message. A plain object (the
// stored session, or the user nested in an answer) reads as it is.
class AuthAnswer {
  public:
    // No fields at all.
    AuthAnswer() = default;
    // The fields of a plain object (none when it is not one).
    explicit AuthAnswer(JsonValue object) : body_(std::move(object)) {}
    // The fields of a successful answer's body under the envelope rule.
    static AuthAnswer merged(JsonValue body);

    JsonValue value(std::string_view key) const;
    JsonValue operator[](std::string_view key) const { return value(key); }
    // Whether the field is there, also when it is null.
    bool contains(std::string_view key) const { return !value(key).isMissing(); }

  private:
    JsonValue body_;
    JsonValue data_;  // the "data" object of a merged answer; missing otherwise
    bool envelope_ = false;
};
