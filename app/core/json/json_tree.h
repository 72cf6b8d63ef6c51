#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// A parsed JSON document as simdjson's DOM parser leaves it (its "tape", a documented format of
// its own: one 64-bit word per value, type in the top byte), taken over from simdjson's document
// so that only json_document.cpp needs simdjson's header. Immutable once built; shared by every
// JsonValue read from it.
//
// Words: 'r' root (the root value follows), '{'/'[' start (low 32 bits: the index after the
// matching end; bits 32..55: the member count, saturated at 0xFFFFFF), '}'/']' end, '"' text
// (offset of a 32-bit length then the UTF-8 bytes in `strings`), 'l'/'u'/'d' int64/uint64/double
// (the value in the next word), 't', 'f', 'n'.
struct JsonTree {
    std::uint64_t id = 0;  // unique in the process: tells trees apart even at a reused address
    std::unique_ptr<std::uint64_t[]> tape;
    std::unique_ptr<std::uint8_t[]> strings;
};
