#include "core/json/json_document.h"

#include "core/json/json_tree.h"

#include <simdjson.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Parsers and documents keep their memory for the next text: a long list parsed again does not
// pay again for fresh pages. Only while what a parse wrote into them (pages never written are not
// resident) stays under this size: a large answer would otherwise pin its memory for the
// process's life, and a text of small numbers writes thirteen bytes for each of its own.
constexpr std::size_t kKeptBytes = 16 * 1024 * 1024;
constexpr std::size_t kIdleDocuments = 2;

// What a parse of `textSize` bytes wrote into the parser and the document: the tape, as much
// again for the parser's index of structural characters (four bytes for each, never more than the
// tape's eight for each value) and the strings (never more than the text). When the parse failed
// the tape cannot tell: the most any text writes is taken.
std::size_t writtenBytes(const simdjson::dom::document& document, bool parsed,
                         std::size_t textSize) {
    if (!parsed) {
        return 13 * textSize;
    }
    // The root word holds the length of the tape.
    const std::size_t tapeWords =
        static_cast<std::size_t>(document.tape[0] & 0x00FFFFFFFFFFFFFFull);
    return 2 * sizeof(std::uint64_t) * tapeWords + textSize;
}

// A large answer's memory, just freed, goes back to the system. The allocator's thresholds grow
// with the blocks freed, after which it serves the next large answer from a thread's heap and
// keeps the freed pages there. From the first large answer on they stay where its own would end:
// blocks of 32 MiB and more come straight from the system, and a heap gives back its free top past
// 8 MiB.
void returnFreedMemory() {
#ifdef __GLIBC__
    static const bool thresholdsFixed = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
        return true;
    }();
    (void)thresholdsFixed;
    malloc_trim(0);
#endif
}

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

    // A document whose last parse wrote more than the kept size is freed instead.
    void give(std::unique_ptr<simdjson::dom::document> document, std::size_t written) {
        if (written <= kKeptBytes) {
            const std::lock_guard lock(mutex_);
            if (idle_.size() < kIdleDocuments) {
                idle_.push_back(std::move(document));
                return;
            }
        }
        const bool large = written > kKeptBytes;
        document.reset();
        if (large) {
            returnFreedMemory();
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
    std::size_t written = 0;  // by the parse that filled the document

    ~OwnedTree() { pool().give(std::move(document), written); }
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
    tree->written = writtenBytes(*tree->document, error == simdjson::SUCCESS,
                                 static_cast<std::size_t>(utf8.size()));
    if (tree->written > kKeptBytes) {
        parser.reset();
        returnFreedMemory();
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
