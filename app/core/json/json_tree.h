#pragma once

#include <cstddef>
#include <cstdint>

// A parsed JSON document as simdjson's DOM parser leaves it: its "tape", a documented format of
// its own (one 64-bit word per value, type in the top byte), read in place by JsonValue. Only
// json_document.cpp, which owns the memory, needs simdjson's header. Immutable once built;
// shared by every JsonValue read from it.
//
// Words: 'r' root (the root value follows), '{'/'[' start (low 32 bits: the index after the
// matching end; bits 32..55: the member count, saturated at 0xFFFFFF), '}'/']' end, '"' text
// (offset of a 32-bit length then the UTF-8 bytes in `strings`), 'l'/'u'/'d' int64/uint64/double
// (the value in the next word), 't', 'f', 'n'.
struct JsonTree {
    std::uint64_t id = 0;  // unique in the process: tells trees apart even at a reused address
    const std::uint64_t* tape = nullptr;
    const std::uint8_t* strings = nullptr;
};
