#pragma once

#include "core/json/json_value.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

// A parsed JSON text: the one place where answers are parsed (simdjson's DOM parser, which keeps
// integers and reals apart). Cheap to copy; values read from it keep it alive.
//
// Any input gives a document: a text that is not JSON (empty, cut short, invalid UTF-8, nested
// deeper than 1024 levels, a number past 64-bit integers or past the range of a double) gives one
// whose root is missing, with the reason in errorText(). A leading UTF-8 byte order mark is
// skipped. Thread-safe: documents may be parsed on any thread and read on another.
class JsonDocument {
  public:
    // A document with a missing root.
    JsonDocument() = default;

    static JsonDocument parse(QByteArrayView utf8);

    bool isValid() const { return tree_ != nullptr; }
    // Why the text could not be parsed; empty when it was.
    const QString& errorText() const { return error_; }
    JsonValue root() const;

  private:
    std::shared_ptr<const JsonTree> tree_;
    QString error_;
};
