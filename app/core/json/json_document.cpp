#include "core/json/json_document.h"

#include "core/json/json_tree.h"

#include <simdjson.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Parsers and documents keep their memory for the next text of the same size: a long list parsed
// again does not pay again for fresh pages. Only up to this size of text, so that one huge answer
// does not pin its memory for the process's life.
constexpr std::size_t kKeptCapacity = 8 * 1024 * 1024;
constexpr std::size_t kIdleDocuments = 2;

// Documents whose trees are gone, ready for the next parse on any thread.
class DocumentPool {
  public:
    std::unique_ptr<simdjson::dom::document> take() {
        const std::lock_guard lock(mutex_);
        if (idle_.empty()) {
            return std::make_unique<simdjson::dom::document>();
        }
        std::unique_ptr<simdjson::dom::document> document = std::move(idle_.back());
        idle_.pop_back();
        return document;
    }

    void give(std::unique_ptr<simdjson::dom::document> document) {
        if (document->capacity() > kKeptCapacity) {
            return;
        }
        const std::lock_guard lock(mutex_);
        if (idle_.size() < kIdleDocuments) {
            idle_.push_back(std::move(document));
        }
    }

  private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<simdjson::dom::document>> idle_;
};

// Never destroyed: a tree may outlive static destruction (a value held by a global).
DocumentPool& pool() {
    static auto* instance = new DocumentPool;
    return *instance;
}

// A tree with the document that holds its memory; the document goes back to the pool with it.
struct OwnedTree : JsonTree {
    std::unique_ptr<simdjson::dom::document> document;

    ~OwnedTree() { pool().give(std::move(document)); }
};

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
    thread_local std::unique_ptr<simdjson::dom::parser> parser;
    if (!parser) {
        parser = std::make_unique<simdjson::dom::parser>();
    }
    auto tree = std::make_shared<OwnedTree>();
    tree->document = pool().take();
    // The text is copied into a padded buffer: simdjson reads a little past its end.
    const simdjson::error_code error =
        parser
            ->parse_into_document(*tree->document, utf8.data(),
                                  static_cast<std::size_t>(utf8.size()))
            .error();
    if (parser->capacity() > kKeptCapacity) {
        parser.reset();
    }
    if (error != simdjson::SUCCESS) {
        out.error_ = QString::fromUtf8(simdjson::error_message(error));
        return out;
    }
    static std::atomic<std::uint64_t> lastId{0};
    tree->id = ++lastId;
    tree->tape = tree->document->tape.get();
    tree->strings = tree->document->string_buf.get();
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
