#include "core/json/json_value.h"

#include "core/json/json_tree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint64_t kPayloadMask = 0x00FFFFFFFFFFFFFF;
constexpr std::uint32_t kCountSaturated = 0xFFFFFF;

inline char typeAt(const JsonTree& tree, std::size_t index) {
    return static_cast<char>(tree.tape[index] >> 56);
}

// The index after the value at `index` (after its whole content for a list or an object).
inline std::size_t after(const JsonTree& tree, std::size_t index) {
    switch (typeAt(tree, index)) {
        case '[':
        case '{':
            return static_cast<std::uint32_t>(tree.tape[index]);
        case 'l':
        case 'u':
        case 'd':
            return index + 2;
        default:
            return index + 1;
    }
}

// The index of the closing word of the list or object starting at `index`.
std::size_t closing(const JsonTree& tree, std::size_t index) {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(tree.tape[index])) - 1;
}

std::string_view textAt(const JsonTree& tree, std::size_t index) {
    const std::size_t offset = static_cast<std::size_t>(tree.tape[index] & kPayloadMask);
    std::uint32_t length = 0;
    std::memcpy(&length, tree.strings + offset, sizeof length);
    return {reinterpret_cast<const char*>(tree.strings + offset + sizeof length), length};
}

bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Keys are short: a plain loop beats a call to memcmp.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// One bit of 64 for a key, from its length and its first, second and last bytes. A clear bit in
// the union of several keys' bits proves that none of them is this key.
std::uint64_t keyBit(std::string_view key) {
    const std::size_t n = key.size();
    std::uint64_t mix = n;
    if (n > 0) {
        mix |= std::uint64_t{static_cast<unsigned char>(key.front())} << 16 |
               std::uint64_t{static_cast<unsigned char>(key.back())} << 24 |
               std::uint64_t{static_cast<unsigned char>(key[n > 1 ? 1 : 0])} << 32;
    }
    return std::uint64_t{1} << ((mix * 0x9E3779B97F4A7C15ull) >> 58);
}

// Where the last key search in a thread ended, to start the next one there.
struct LookupHint {
    std::uint64_t tree = 0;  // JsonTree::id
    std::size_t object = 0;
    std::size_t next = 0;      // the key after the member found
    std::uint64_t before = 0;  // the keyBit of every key before `next`
};

template <typename T>
T numberAt(const JsonTree& tree, std::size_t index) {
    static_assert(sizeof(T) == sizeof(std::uint64_t));
    T value;
    std::memcpy(&value, &tree.tape[index + 1], sizeof value);
    return value;
}

QString qtext(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::uint64_t load(const char* bytes, std::size_t count) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, count);
    return word;
}

// A quick hash of a short text: its first and last eight (or four) bytes and its length.
std::uint64_t shortHash(std::string_view text) {
    const std::size_t n = text.size();
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (n >= 8) {
        a = load(text.data(), 8);
        b = load(text.data() + n - 8, 8);
    } else if (n >= 4) {
        a = load(text.data(), 4);
        b = load(text.data() + n - 4, 4);
    } else {
        for (const char c : text) {
            a = (a << 8) | static_cast<unsigned char>(c);
        }
    }
    std::uint64_t hash = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xFF51AFD7ED558CCDull) ^ n;
    return hash ^ (hash >> 29);
}

// The text at `index` as a QString. Lists repeat the same short texts (role, region, structure
// names …): within one tree, such a text is converted once and then shared, from a small
// direct-mapped cache per thread that never allocates.
QString treeText(const JsonTree& tree, std::size_t index) {
    constexpr std::size_t kMaxShared = 40;
    constexpr std::size_t kSlots = 1024;
    struct Slot {
        std::uint64_t tree = 0;
        std::uint32_t length = 0;
        char bytes[kMaxShared];
        QString text;
    };
    thread_local std::array<Slot, kSlots> cache;

    const std::string_view utf8 = textAt(tree, index);
    if (utf8.size() > kMaxShared) {
        return qtext(utf8);
    }
    Slot& slot = cache[shortHash(utf8) % kSlots];
    if (slot.tree == tree.id && slot.length == utf8.size() &&
        std::memcmp(slot.bytes, utf8.data(), utf8.size()) == 0) {
        return slot.text;
    }
    slot.tree = tree.id;
    slot.length = static_cast<std::uint32_t>(utf8.size());
    std::memcpy(slot.bytes, utf8.data(), utf8.size());
    slot.text = qtext(utf8);
    return slot.text;
}

bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// QString::trimmed().toInt() without making a QString when the text is plain ASCII.
std::optional<int> textAsInt(std::string_view utf8) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        // QString::toInt reads with the C locale whatever the default locale is.
        bool ok = false;
        const int number = qtext(utf8).trimmed().toInt(&ok, 10);
        return ok ? std::optional<int>(number) : std::nullopt;
    }
    while (!utf8.empty() && isAsciiSpace(utf8.front())) {
        utf8.remove_prefix(1);
    }
    while (!utf8.empty() && isAsciiSpace(utf8.back())) {
        utf8.remove_suffix(1);
    }
    if (utf8.size() > 1 && utf8.front() == '+' && utf8[1] != '-') {
        utf8.remove_prefix(1);
    }
    int number = 0;
    const auto [end, error] = std::from_chars(utf8.data(), utf8.data() + utf8.size(), number, 10);
    if (error != std::errc() || end != utf8.data() + utf8.size() || utf8.empty()) {
        return std::nullopt;
    }
    return number;
}

bool textAsBool(const QString& text, bool fallback) {
    const QString lower = text.toLower();
    if (lower == u"true" || lower == u"1") {
        return true;
    }
    if (lower == u"false" || lower == u"0") {
        return false;
    }
    return fallback;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Checked by hand before converting: Qt's own parsing also takes "nan", "inf" and, depending on the
// locale, group separators.
bool isDecimal(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        ++i;
    }
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            ++i;
        }
        qsizetype exponent = 0;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++exponent;
        }
        if (exponent == 0) {
            return false;
        }
    }
    return i == n;
}

std::optional<double> textAsDouble(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!isDecimal(trimmed)) {
        return std::nullopt;
    }
    bool ok = false;
    // QString::toDouble always reads the C locale.
    const double number = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

std::optional<int> wholeInt(double number) {
    if (std::isfinite(number) && std::floor(number) == number &&
        number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        return static_cast<int>(number);
    }
    return std::nullopt;
}

}  // namespace

JsonKind JsonValue::kind() const {
    if (!tree_) {
        return JsonKind::missing;
    }
    switch (typeAt(*tree_, index_)) {
        case 'n':
            return JsonKind::null;
        case 't':
        case 'f':
            return JsonKind::boolean;
        case 'l':
        case 'u':
            return JsonKind::integer;
        case 'd':
            return JsonKind::real;
        case '"':
            return JsonKind::text;
        case '[':
            return JsonKind::array;
        case '{':
            return JsonKind::object;
        default:
            return JsonKind::missing;
    }
}

bool JsonValue::isAbsent() const {
    const JsonKind k = kind();
    return k == JsonKind::missing || k == JsonKind::null;
}

bool JsonValue::isNumber() const {
    const JsonKind k = kind();
    return k == JsonKind::integer || k == JsonKind::real;
}

JsonValue JsonValue::value(std::string_view key) const {
    if (!tree_ || typeAt(*tree_, index_) != '{') {
        return {};
    }
    const JsonTree& tree = *tree_;
    const std::size_t first = index_ + 1;
    const std::size_t end = closing(tree, index_);
    const std::uint64_t bit = keyBit(key);
    // Models read an object's fields mostly in the server's order: the search starts after the
    // member found last in the same object. What it finds there is the first member of that name
    // only when no key before holds it, which the bits of the keys before mostly prove at once;
    // otherwise, and when the key is not found there, the search goes on from the start.
    thread_local LookupHint hint;
    std::size_t stop = end;
    std::size_t later = end;  // the member found after the hint, when one may come before it
    std::uint64_t seenToLater = 0;
    if (hint.tree == tree.id && hint.object == index_ && hint.next < end) {
        std::uint64_t seen = hint.before;
        for (std::size_t i = hint.next; i < end; i = after(tree, i + 1)) {
            const std::string_view name = textAt(tree, i);
            seen |= keyBit(name);
            if (sameKey(name, key)) {
                if ((hint.before & bit) == 0) {
                    hint = {tree.id, index_, after(tree, i + 1), seen};
                    return child(i + 1);
                }
                later = i;
                seenToLater = seen;
                break;
            }
        }
        stop = hint.next;
    }
    std::uint64_t seen = 0;
    for (std::size_t i = first; i < stop; i = after(tree, i + 1)) {
        const std::string_view name = textAt(tree, i);
        seen |= keyBit(name);
        if (sameKey(name, key)) {
            hint = {tree.id, index_, after(tree, i + 1), seen};
            return child(i + 1);
        }
    }
    if (later < end) {
        hint = {tree.id, index_, after(tree, later + 1), seenToLater};
        return child(later + 1);
    }
    return {};
}

JsonValue JsonValue::at(qsizetype index) const {
    if (!tree_ || index < 0 || typeAt(*tree_, index_) != '[') {
        return {};
    }
    const JsonTree& tree = *tree_;
    const std::size_t end = closing(tree, index_);
    std::size_t i = index_ + 1;
    for (qsizetype n = 0; i < end; ++n, i = after(tree, i)) {
        if (n == index) {
            return child(i);
        }
    }
    return {};
}

qsizetype JsonValue::size() const {
    if (!tree_) {
        return 0;
    }
    const JsonTree& tree = *tree_;
    const char type = typeAt(tree, index_);
    if (type != '[' && type != '{') {
        return 0;
    }
    const auto count = static_cast<std::uint32_t>((tree.tape[index_] >> 32) & kCountSaturated);
    if (count < kCountSaturated) {
        return count;
    }
    qsizetype counted = 0;
    const std::size_t end = closing(tree, index_);
    for (std::size_t i = index_ + 1; i < end; ++counted) {
        i = type == '{' ? after(tree, i + 1) : after(tree, i);
    }
    return counted;
}

std::optional<QString> JsonValue::string() const {
    if (!tree_ || typeAt(*tree_, index_) != '"') {
        return std::nullopt;
    }
    return treeText(*tree_, index_);
}

std::optional<bool> JsonValue::boolean() const {
    if (!tree_) {
        return std::nullopt;
    }
    switch (typeAt(*tree_, index_)) {
        case 't':
            return true;
        case 'f':
            return false;
        default:
            return std::nullopt;
    }
}

QString JsonValue::text() const {
    if (!tree_) {
        return {};
    }
    const JsonTree& tree = *tree_;
    switch (typeAt(tree, index_)) {
        case '"':
            return treeText(tree, index_);
        case 'l':
            return QString::number(numberAt<qint64>(tree, index_));
        case 'u':
            return QString::number(numberAt<quint64>(tree, index_));
        case 'd': {
            const double number = numberAt<double>(tree, index_);
            if (std::floor(number) == number && std::fabs(number) < 9.007199254740992e15) {
                return QString::number(static_cast<qint64>(number));
            }
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
        case 't':
            return QStringLiteral("true");
        case 'f':
            return QStringLiteral("false");
        case '[':
            return QString::fromUtf8(
                QJsonDocument(toQJsonValue().toArray()).toJson(QJsonDocument::Compact));
        case '{':
            return QString::fromUtf8(
                QJsonDocument(toQJsonValue().toObject()).toJson(QJsonDocument::Compact));
        default:  // null
            return {};
    }
}

bool JsonValue::flag(bool fallback) const {
    if (!tree_) {
        return fallback;
    }
    const JsonTree& tree = *tree_;
    switch (typeAt(tree, index_)) {
        case 't':
            return true;
        case 'f':
            return false;
        case 'l':
            return numberAt<qint64>(tree, index_) != 0;
        case 'u':
            return true;  // only numbers past the int64 range are stored unsigned
        case 'd':
            return numberAt<double>(tree, index_) != 0.0;
        case '"':
            return textAsBool(qtext(textAt(tree, index_)), fallback);
        default:  // null, or a list or object, whose text is never a flag
            return fallback;
    }
}

std::optional<double> JsonValue::number() const {
    if (!tree_) {
        return std::nullopt;
    }
    const JsonTree& tree = *tree_;
    switch (typeAt(tree, index_)) {
        case 'l':
            return static_cast<double>(numberAt<qint64>(tree, index_));
        case 'u':
            return static_cast<double>(numberAt<quint64>(tree, index_));
        case 'd':
            return numberAt<double>(tree, index_);
        case '"':
            return textAsDouble(qtext(textAt(tree, index_)));
        default:  // null, a boolean, a list or an object
            return std::nullopt;
    }
}

std::optional<int> JsonValue::integer() const {
    if (!tree_) {
        return std::nullopt;
    }
    const JsonTree& tree = *tree_;
    switch (typeAt(tree, index_)) {
        case 'l': {
            const qint64 number = numberAt<qint64>(tree, index_);
            if (number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max()) {
                return static_cast<int>(number);
            }
            return std::nullopt;
        }
        case 'd':
            return wholeInt(numberAt<double>(tree, index_));
        case '"':
            return textAsInt(textAt(tree, index_));
        default:  // past the int64 range, null, a boolean, a list or an object
            return std::nullopt;
    }
}

QJsonValue JsonValue::toQJsonValue() const {
    if (!tree_) {
        return QJsonValue(QJsonValue::Undefined);
    }
    const JsonTree& tree = *tree_;
    switch (typeAt(tree, index_)) {
        case 'n':
            return QJsonValue(QJsonValue::Null);
        case 't':
            return QJsonValue(true);
        case 'f':
            return QJsonValue(false);
        case 'l':
            return QJsonValue(numberAt<qint64>(tree, index_));
        case 'u':
            return QJsonValue(static_cast<double>(numberAt<quint64>(tree, index_)));
        case 'd':
            return QJsonValue(numberAt<double>(tree, index_));
        case '"':
            return QJsonValue(qtext(textAt(tree, index_)));
        case '[': {
            QJsonArray array;
            for (const JsonValue& element : *this) {
                array.append(element.toQJsonValue());
            }
            return array;
        }
        case '{': {
            QJsonObject object;
            for (const Member& member : members()) {
                object.insert(member.key, member.value.toQJsonValue());
            }
            return object;
        }
        default:
            return QJsonValue(QJsonValue::Undefined);
    }
}

JsonValue JsonValue::Iterator::operator*() const {
    return list_.child(index_);
}

JsonValue::Iterator& JsonValue::Iterator::operator++() {
    index_ = after(*list_.tree_, index_);
    return *this;
}

JsonValue::Iterator JsonValue::begin() const {
    if (!tree_ || typeAt(*tree_, index_) != '[') {
        return Iterator(JsonValue(), 0);
    }
    return Iterator(*this, index_ + 1);
}

JsonValue::Iterator JsonValue::end() const {
    if (!tree_ || typeAt(*tree_, index_) != '[') {
        return Iterator(JsonValue(), 0);
    }
    return Iterator(*this, closing(*tree_, index_));
}

JsonValue::Members JsonValue::members() const {
    return Members(*this);
}

JsonValue::Member JsonValue::Members::Iterator::operator*() const {
    return Member{qtext(textAt(*object_.tree_, index_)), object_.child(index_ + 1)};
}

JsonValue::Members::Iterator& JsonValue::Members::Iterator::operator++() {
    index_ = after(*object_.tree_, index_ + 1);
    return *this;
}

JsonValue::Members::Iterator JsonValue::Members::begin() const {
    if (!object_.tree_ || typeAt(*object_.tree_, object_.index_) != '{') {
        return Iterator(JsonValue(), 0);
    }
    return Iterator(object_, object_.index_ + 1);
}

JsonValue::Members::Iterator JsonValue::Members::end() const {
    if (!object_.tree_ || typeAt(*object_.tree_, object_.index_) != '{') {
        return Iterator(JsonValue(), 0);
    }
    return Iterator(object_, closing(*object_.tree_, object_.index_));
}
