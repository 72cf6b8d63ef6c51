#include "core/json/json_document.h"

#include "core/json/json_tree.h"

#include <simdjson.h>

#include <atomic>

namespace {

// Parsers keep their buffers for the next document of the same size: one per thread, dropped
// after a large document so that one long list does not pin its memory for the process's life.
constexpr std::size_t kKeptParserCapacity = 1024 * 1024;

}  // namespace

JsonDocument JsonDocument::parse(QByteArrayView utf8) {
    if (utf8.startsWith("\xEF\xBB\xBF")) {
        utf8 = utf8.sliced(3);
    }
    JsonDocument out;
    if (utf8.isEmpty()) {
        out.error_ = QString::fromUtf8(simdjson::error_message(simdjson::EMPTY));
        return out;
    }
    thread_local std::unique_ptr<simdjson::dom::parser> kept;
    if (!kept) {
        kept = std::make_unique<simdjson::dom::parser>();
    }
    simdjson::dom::document document;
    // The text is copied into a padded buffer: simdjson reads a little past its end.
    const simdjson::error_code error =
        kept->parse_into_document(document, utf8.data(), static_cast<std::size_t>(utf8.size()))
            .error();
    if (kept->capacity() > kKeptParserCapacity) {
        kept.reset();
    }

    if (error != simdjson::SUCCESS) {
        out.error_ = QString::fromUtf8(simdjson::error_message(error));
        return out;
    }
    static std::atomic<std::uint64_t> lastId{0};
    auto tree = std::make_shared<JsonTree>();
    tree->id = ++lastId;
    tree->tape = std::move(document.tape);
    tree->strings = std::move(document.string_buf);
    out.tree_ = std::move(tree);
    return out;
}

JsonValue JsonDocument::root() const {
    if (!tree_) {
        return {};
    }
    // Word 0 is the root marker; the root value follows it.
    return JsonValue(tree_, 1);
}
