/*
 * Converts the bytes of an .xlsx zip into CSV text in memory. toCsv opens a Package, takes the
 * sheet ids and the date system from the workbook part, then follows the relationships to the
 * shared strings, the styles and the sheets. readSheet turns cells into text through cellText,
 * using the lookups gathered in a SheetContext, and keeps sparse rows that csvOf pads into full
 * lines. One Package serves the whole conversion, so its running byte total covers all parts read.
 * A failure that ends the conversion travels up as a WorkbookError.
 */
#include "core/workbook/xlsx_to_csv.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Fail = tl::unexpected<WorkbookError>;

constexpr auto kSharedStringsType = QLatin1String("/sharedStrings");
constexpr auto kStylesType = QLatin1String("/styles");
constexpr qint64 kChunk = 64 * 1024;
constexpr qint64 kMillisPerDay = 86'400'000;
// 9999-12-31: past it a "date" is only a large number.
constexpr double kLastSerial = 2'958'465.0;

// The zip's parts, read by name with every read counted against the limits.
class Package {
  public:
    Package(const QByteArray& bytes, const WorkbookLimits& limits)
        : bytes_(bytes), buffer_(&bytes_), zip_(&buffer_), limits_(limits) {}

    // Has to succeed before read is called. The entry count is checked here, before any part is
    // inflated.
    tl::expected<void, WorkbookError> open() {
        // A zip starts with a local file header; anything else (CSV text) is no workbook.
        if (!bytes_.startsWith(QByteArrayLiteral("PK\x03\x04"))) {
            return Fail(WorkbookError::unreadable);
        }
        if (!zip_.open(QuaZip::mdUnzip)) {
            return Fail(WorkbookError::unreadable);
        }
        if (zip_.getEntriesCount() > limits_.entries) {
            return Fail(WorkbookError::tooLarge);
        }
        return {};
    }

    // Nothing when the part is not in the zip.
    tl::expected<std::optional<QByteArray>, WorkbookError> read(const QString& name) {
        // This moves the zip's single current-file position, so parts are read one at a time. Case
        // is ignored, so a relationship that spells a name in another case still finds its part.
        if (!zip_.setCurrentFile(name, QuaZip::csInsensitive)) {
            return std::optional<QByteArray>();
        }
        // An early refusal: a part that already declares too many bytes is turned away before
        // anything is inflated. A failed lookup is no error here, because the loop below counts
        // the real bytes.
        QuaZipFileInfo64 info;
        if (zip_.getCurrentFileInfo(&info) &&
            static_cast<qint64>(info.uncompressedSize) > limits_.partBytes) {
            return Fail(WorkbookError::tooLarge);
        }
        QuaZipFile file(&zip_);
        if (!file.open(QIODevice::ReadOnly)) {
            return Fail(WorkbookError::unreadable);
        }
        // The declared size may lie: what counts is what inflates.
        QByteArray data;
        while (true) {
            const QByteArray chunk = file.read(kChunk);
            if (chunk.isEmpty()) {
                break;
            }
            data += chunk;
            read_ += chunk.size();
            // Checking after each chunk keeps the overshoot to one chunk at most. read_ is not
            // reset between parts: with the default limits three parts of 16 MiB use up totalBytes
            // exactly, and the first chunk of a fourth is refused.
            if (data.size() > limits_.partBytes || read_ > limits_.totalBytes) {
                return Fail(WorkbookError::tooLarge);
            }
        }
        // An empty chunk ends the loop at the end of the data and on an error alike, so the zip's
        // error code tells them apart. It is asked again after close because the checksum is
        // verified only there.
        const bool damaged = file.getZipError() != 0;
        file.close();
        if (damaged || file.getZipError() != 0) {
            return Fail(WorkbookError::unreadable);
        }
        return std::optional<QByteArray>(std::move(data));
    }

  private:
    // The order of these members matters: buffer_ points to bytes_ and zip_ points to buffer_, so
    // each must be built after, and destroyed before, the one it uses.
    QByteArray bytes_;
    QBuffer buffer_;
    QuaZip zip_;
    WorkbookLimits limits_;
    qint64 read_ = 0;
};

struct Relationship {
    QString type;
    QString target;  // the part's name in the zip
};

// A relationship's target is relative to the folder of the part that names it, or absolute
// from the package's root.
QString resolveTarget(const QString& base, const QString& target) {
    // The result must be spelled like a zip entry, without a leading slash or dots. With base
    // "xl", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", "/xl/styles.xml" gives
    // "xl/styles.xml" and "../a.xml" gives "a.xml".
    const QString joined = target.startsWith(u'/') ? target.mid(1) : base + u'/' + target;
    return QDir::cleanPath(joined);
}

// Compares local names, so the namespace prefix does not matter: "r:id" is found as "id". An
// absent attribute gives an empty view, which callers then read as 0, false or empty text.
QStringView attribute(const QXmlStreamReader& xml, QLatin1String localName) {
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (a.name() == localName) {
            return a.value();
        }
    }
    return {};
}

bool isTrue(QStringView text) {
    return text == u"1" || text.compare(u"true", Qt::CaseInsensitive) == 0;
}

// Keyed by relationship id; a repeated id keeps its last entry. External targets are left out
// because they name something outside the zip. XML that breaks off midway gives the entries read
// up to there.
QHash<QString, Relationship> readRelationships(const QByteArray& xmlText, const QString& base) {
    QHash<QString, Relationship> result;
    QXmlStreamReader xml(xmlText);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            if (attribute(xml, QLatin1String("TargetMode")) == u"External") {
                continue;
            }
            result.insert(
                attribute(xml, QLatin1String("Id")).toString(),
                {attribute(xml, QLatin1String("Type")).toString(),
                 resolveTarget(base, attribute(xml, QLatin1String("Target")).toString())});
        }
    }
    return result;
}

// Characters XML cannot carry (a carriage return, control characters) are written "_x000D_";
// "_x005F_" escapes a literal underscore.
QString unescapedText(QString text) {
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    if (!text.contains(QLatin1String("_x"))) {
        return text;
    }
    QString out;
    qsizetype from = 0;
    // Matches do not overlap and replaced text is not scanned again, which is what makes the
    // escaped underscore work: "_x005F_x000D_" becomes the literal text "_x000D_", not a carriage
    // return.
    QRegularExpressionMatchIterator it = escape.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += QChar(static_cast<char16_t>(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// The text of a string item (`si` or `is`): its `t`, or its runs' `t` joined in order; the
// phonetic guides (`rPh`) are not part of the text.
QString readStringItem(QXmlStreamReader& xml) {
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == u"r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t") {
                    text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return unescapedText(std::move(text));
}

std::optional<QList<QString>> readSharedStrings(const QByteArray& xmlText) {
    QList<QString> strings;
    QXmlStreamReader xml(xmlText);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si") {
            // Empty items are appended too: cells refer to strings by position, so dropping one
            // would shift all later indexes.
            strings.append(readStringItem(xml));
        }
    }
    if (xml.hasError()) {
        return std::nullopt;
    }
    return strings;
}

struct Styles {
    QList<bool> dateStyles;  // by cell style index

    bool isDate(int styleIndex) const {
        return styleIndex >= 0 && styleIndex < dateStyles.size() && dateStyles[styleIndex];
    }
};

Styles readStyles(const QByteArray& xmlText) {
    QHash<int, QString> codes;
    QList<int> formatIds;
    QXmlStreamReader xml(xmlText);
    // Elements named xf also occur outside cellXfs. Counting those would shift the positions that
    // a cell's style index refers to.
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt") {
                codes.insert(attribute(xml, QLatin1String("numFmtId")).toInt(),
                             attribute(xml, QLatin1String("formatCode")).toString());
            } else if (xml.name() == u"cellXfs") {
                inCellFormats = true;
            } else if (inCellFormats && xml.name() == u"xf") {
                formatIds.append(attribute(xml, QLatin1String("numFmtId")).toInt());
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellFormats = false;
        }
    }
    // A styles part we cannot read leaves every number a number.
    Styles styles;
    // Codes are looked up only after the whole part is read, so the order of its sections does not
    // matter. An id without a declared code yields an empty text, which makes isDateFormat decide
    // by the id alone.
    for (int id : formatIds) {
        styles.dateStyles.append(XlsxToCsv::isDateFormat(id, codes.value(id)));
    }
    return styles;
}

// "AB12" → 28 (1-based); 0 when the reference has no column letters.
qint64 columnOf(QStringView reference) {
    qint64 column = 0;
    for (QChar c : reference) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z') {
            // Letters are base-26 digits running from 1 to 26, with no zero. "XFD" goes 24, then
            // 24 * 26 + 6 = 630, then 630 * 26 + 4 = 16384.
            column = column * 26 + (u - u'A' + 1);
        } else if (u >= u'a' && u <= u'z') {
            column = column * 26 + (u - u'a' + 1);
        } else {
            break;
        }
        if (column > 1'000'000) {
            break;  // no sheet has that many; the caller's limit refuses it
        }
    }
    return column;
}

struct Cell {
    int column = 0;
    QString text;
};

// Holds only cells with text, so column numbers may jump; csvOf fills the gaps.
struct Row {
    qint64 index = 0;
    std::vector<Cell> cells;
};

struct Sheet {
    std::vector<Row> rows;
    int lastColumn = 0;
};

// Borrows its lists and limits by reference, so it must not outlive the variables it was built
// from.
struct SheetContext {
    const QList<QString>& sharedStrings;
    const Styles& styles;
    bool date1904 = false;
    const WorkbookLimits& limits;
};

// The cell's type decides how its stored value is read; an absent type, or one not listed here,
// means a number. Empty text tells readSheet that the cell is unused.
tl::expected<QString, WorkbookError> cellText(QStringView type, QStringView value,
                                              const QString& inlineText, int style,
                                              const SheetContext& context) {
    if (type == u"s") {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        // An index with no string behind it ends the whole conversion instead of leaving a field
        // empty: with three shared strings, "3" is already out of range.
        if (!ok || index < 0 || index >= context.sharedStrings.size()) {
            return Fail(WorkbookError::unreadable);
        }
        return context.sharedStrings[index];
    }
    if (type == u"inlineStr") {
        return inlineText;
    }
    if (type == u"b") {
        return isTrue(value.trimmed()) ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (type == u"e") {
        return QString();  // #N/A, #DIV/0!…: no value to give
    }
    if (type == u"str") {
        return unescapedText(value.toString());  // a formula's text result
    }
    if (type == u"d") {
        QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        if (!moment.isValid()) {
            return unescapedText(value.toString());
        }
        // Relabelling keeps the clock time, where toUTC would shift it by the computer's own
        // offset and make the result depend on the machine. "2024-03-05T08:30:00" stays 08:30,
        // while the same text with "+02:00" becomes 06:30.
        if (moment.timeSpec() == Qt::LocalTime) {
            moment.setTimeSpec(Qt::UTC);  // a moment without an offset is read as written
        } else {
            moment = moment.toUTC();
        }
        // Midnight is written as a bare date, matching what serialText gives for a whole day.
        if (moment.time() == QTime(0, 0)) {
            return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
        }
        return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    }
    if (value.isEmpty()) {
        return QString();
    }
    // A number (a formula's cached result too).
    if (context.styles.isDate(style)) {
        bool ok = false;
        const double serial = value.trimmed().toDouble(&ok);
        if (ok) {
            return XlsxToCsv::serialText(serial, context.date1904);
        }
    }
    return XlsxToCsv::numberText(value);
}

tl::expected<Sheet, WorkbookError> readSheet(const QByteArray& xmlText,
                                             const SheetContext& context) {
    const WorkbookLimits& limits = context.limits;
    Sheet sheet;
    QXmlStreamReader xml(xmlText);
    qint64 rowIndex = 0;
    qint64 outputChars = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"row") {
            continue;
        }
        const QStringView rowRef = attribute(xml, QLatin1String("r"));
        bool rowOk = false;
        const qint64 givenRow = rowRef.toLongLong(&rowOk);
        // A row without a usable number follows the one before it: after row 5 comes 6. The index
        // serves only the final sort, so gaps between row numbers add no empty lines.
        rowIndex = rowOk && givenRow > 0 ? givenRow : rowIndex + 1;
        Row row{rowIndex, {}};
        int column = 0;
        bool blank = true;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"c") {
                xml.skipCurrentElement();
                continue;
            }
            const qint64 given = columnOf(attribute(xml, QLatin1String("r")));
            // A cell without column letters sits right after the previous one: after "C7" it lands
            // in column 4. The limit is tested on the wide value, before it is narrowed to int.
            const qint64 at = given > 0 ? given : column + 1;
            if (at > limits.columns) {
                return Fail(WorkbookError::tooLarge);
            }
            column = static_cast<int>(at);
            // Copied, because the reader moves on to the cell's children before the type is used.
            const QString type = attribute(xml, QLatin1String("t")).toString();
            const int style = attribute(xml, QLatin1String("s")).toInt();
            QString value;
            QString inlineText;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v") {
                    value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                } else if (xml.name() == u"is") {
                    inlineText = readStringItem(xml);
                } else {
                    xml.skipCurrentElement();  // the formula itself, extensions
                }
            }
            tl::expected<QString, WorkbookError> text =
                cellText(type, value, inlineText, style, context);
            if (!text) {
                return Fail(text.error());
            }
            if (text->isEmpty()) {
                // column has already advanced, so a following cell without a reference still
                // counts from this position.
                continue;  // a styled cell without a value is no used cell
            }
            if (!text->trimmed().isEmpty()) {
                blank = false;
            }
            // This happens before the row is known to be blank, so a cell holding only spaces
            // widens the lines even when its own row is dropped.
            sheet.lastColumn = std::max(sheet.lastColumn, column);
            outputChars += text->size() + 3;  // the text, its quotes, its separator
            row.cells.push_back({column, std::move(*text)});
        }
        // readNextStartElement returns false on broken XML just as it does at the row's end.
        // Stopping here keeps a half-read row out, and the check after the loop reports the error.
        if (xml.hasError()) {
            break;
        }
        if (blank) {
            continue;
        }
        // The sort has to be stable: cells sharing a column keep their file order, on which the
        // later-one-wins rule in csvOf depends.
        std::stable_sort(row.cells.begin(), row.cells.end(),
                         [](const Cell& a, const Cell& b) { return a.column < b.column; });
        sheet.rows.push_back(std::move(row));
        const qint64 kept = static_cast<qint64>(sheet.rows.size());
        // Checked after each kept row, since a wider row also pads the rows before it. At 1,000
        // columns, 4,000 rows meet the default cell limit exactly and the next row is refused.
        // kept is 64-bit, so the products do not overflow an int.
        if (kept > limits.rows || kept * sheet.lastColumn > limits.cells ||
            outputChars + kept * sheet.lastColumn > limits.outputChars) {
            return Fail(WorkbookError::tooLarge);
        }
    }
    if (xml.hasError()) {
        return Fail(WorkbookError::unreadable);
    }
    // Rows are stored in order; a writer that did not is put right.
    std::stable_sort(sheet.rows.begin(), sheet.rows.end(),
                     [](const Row& a, const Row& b) { return a.index < b.index; });
    return sheet;
}

QString csvOf(const Sheet& sheet) {
    QString out;
    for (const Row& row : sheet.rows) {
        // k moves through the cells in step with the column, which works only because readSheet
        // sorted them. Cells "a" in column 1 and "c" in column 3, with a last column of 4, give
        // "a;;c;".
        size_t k = 0;
        for (int column = 1; column <= sheet.lastColumn; ++column) {
            if (column > 1) {
                out += u';';
            }
            // Two cells at one position: the later one wins, as a spreadsheet program reads it.
            const QString* text = nullptr;
            while (k < row.cells.size() && row.cells[k].column == column) {
                text = &row.cells[k].text;
                ++k;
            }
            if (text) {
                out += XlsxToCsv::escapeField(*text);
            }
        }
        out += u'\n';
    }
    return out;
}

}  // namespace

QString XlsxToCsv::escapeField(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r')) {
        return text;
    }
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer ones would be
    // doubled too: a"b;c becomes "a""b;c".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString XlsxToCsv::numberText(QStringView stored) {
    static const QRegularExpression wholeNumber(QStringLiteral("^(-?\\d+)(\\.0+)?$"));
    const QString trimmed = stored.trimmed().toString();
    const QRegularExpressionMatch match = wholeNumber.match(trimmed);
    // Whole numbers are handled as text and never pass through a double, so long ones keep all
    // their digits: "12345678901234567890.0" only loses its ".0".
    if (match.hasMatch()) {
        return match.captured(1);
    }
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return stored.toString();
    }
    const double magnitude = std::fabs(value);
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back to the same value:
    // "0.10" gives "0.1" and "1.5E3" gives "1500". The bounds also keep the fixed form well within
    // the buffer.
    if (magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
        const auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        if (error != std::errc()) {
            return stored.toString();
        }
        return QString::fromLatin1(buffer, end - buffer);
    }
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc()) {
        return stored.toString();
    }
    // "1e-07" → "1e-7": the exponent without padding zeros.
    QString text = QString::fromLatin1(buffer, end - buffer);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0 && e + 2 < text.size()) {
        // Skips the "e" and its sign, then drops leading zeros but always leaves one digit:
        // "2.5e-07" becomes "2.5e-7", and "1e+21" stays as it is.
        qsizetype digits = e + 2;
        while (digits + 1 < text.size() && text[digits] == u'0') {
            text.remove(digits, 1);
        }
    }
    return text;
}

bool XlsxToCsv::isDateFormat(int numberFormatId, const QString& formatCode) {
    // A declared code overrides the id: id 14 counts as a date on its own, but not with the code
    // "0.00".
    if (formatCode.isEmpty()) {
        return (numberFormatId >= 14 && numberFormatId <= 22) ||
               (numberFormatId >= 27 && numberFormatId <= 36) ||
               (numberFormatId >= 45 && numberFormatId <= 47) ||
               (numberFormatId >= 50 && numberFormatId <= 58);
    }
    // Skipped stretches move i to their last character, and the loop's own step then passes it. An
    // opening quote or bracket that is never closed makes the code no date.
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode[i];
        if (c == u'"') {
            const qsizetype close = formatCode.indexOf(u'"', i + 1);
            if (close < 0) {
                return false;
            }
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // an escaped character, a space as wide as one, a fill character
        } else if (c == u'[') {
            const qsizetype close = formatCode.indexOf(u']', i + 1);
            if (close < 0) {
                return false;
            }
            // [h], [mm], [ss]: elapsed time. Colours, conditions and locales say nothing.
            const QString inside = formatCode.mid(i + 1, close - i - 1).toLower();
            static const QRegularExpression elapsed(QStringLiteral("^(h+|m+|s+)$"));
            if (elapsed.match(inside).hasMatch()) {
                return true;
            }
            // Without this jump the "d" in "[Red]0.00" would pass for a day.
            i = close;
        } else {
            const QChar lower = c.toLower();
            if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's') {
                return true;
            }
        }
    }
    return false;
}

QString XlsxToCsv::serialText(double serial, bool date1904) {
    // A serial outside the date range is written as a plain number. Seventeen significant digits
    // are enough to carry any double through the text unchanged.
    if (!std::isfinite(serial) || serial < 0 || serial > kLastSerial) {
        return numberText(QString::number(serial, 'g', 17));
    }
    if (serial < 1) {
        // 0.75 gives 64800 seconds, "18:00:00". Just under a full day, 0.999999 rounds to 86400,
        // which the remainder turns into "00:00:00".
        qint64 seconds = std::llround(serial * 86'400.0);
        seconds %= 86'400;
        return QTime(0, 0).addSecs(static_cast<int>(seconds)).toString(QStringLiteral("HH:mm:ss"));
    }
    qint64 days = static_cast<qint64>(std::floor(serial));
    qint64 millis = std::llround((serial - static_cast<double>(days)) * kMillisPerDay);
    // Rounding can lift the fraction to a full day. It is carried into the date because adding
    // milliseconds to a QTime wraps past midnight without telling anyone. Normally nothing
    // carries: 45000.5 gives day 45000 and 43,200,000 ms, "2023-03-15T12:00:00.000Z".
    if (millis >= kMillisPerDay) {
        ++days;
        millis -= kMillisPerDay;
    }
    QDate date;
    // In the 1900 system serial 1 gives 1900-01-01 and 61 gives 1900-03-01, while 59 and 60 both
    // give 1900-02-28. In the 1904 system serial 1 gives 1904-01-02.
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(days);
    } else {
        // The 1900 system counts a 29 February 1900 that never was: days before it are one
        // further from the epoch.
        date = QDate(1899, 12, 30).addDays(days < 60 ? days + 1 : days);
    }
    if (millis == 0) {
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QDateTime moment(date, QTime(0, 0).addMSecs(static_cast<int>(millis)), Qt::UTC);
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

XlsxToCsv::Text XlsxToCsv::toCsv(const QByteArray& workbook, const WorkbookLimits& limits) {
    Package package(workbook, limits);
    if (auto opened = package.open(); !opened) {
        return Fail(opened.error());
    }
    // read answers on two levels: the outer error means a limit or damage and always ends the
    // conversion, the inner optional means the zip has no such part. Only for the workbook part is
    // that absence an error too.
    auto workbookXml = package.read(QStringLiteral("xl/workbook.xml"));
    if (!workbookXml) {
        return Fail(workbookXml.error());
    }
    if (!*workbookXml) {
        return Fail(WorkbookError::unreadable);
    }
    QHash<QString, Relationship> relationships;
    // Without this part no sheet id can be resolved, and the conversion ends as empty.
    auto relsXml = package.read(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!relsXml) {
        return Fail(relsXml.error());
    }
    if (*relsXml) {
        relationships = readRelationships(**relsXml, QStringLiteral("xl"));
    }

    bool date1904 = false;
    QList<QString> sheetIds;
    {
        QXmlStreamReader xml(**workbookXml);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) {
                continue;
            }
            if (xml.name() == u"workbookPr") {
                date1904 = isTrue(attribute(xml, QLatin1String("date1904")));
            } else if (xml.name() == u"sheet") {
                // This is the relationship id, not the separate sheetId attribute. The list keeps
                // the workbook's own order, which decides which sheet counts as first.
                sheetIds.append(attribute(xml, QLatin1String("id")).toString());
            }
        }
        if (xml.hasError()) {
            return Fail(WorkbookError::unreadable);
        }
    }
    if (sheetIds.isEmpty()) {
        return Fail(WorkbookError::empty);
    }

    // The shared strings and styles, by relationship type, else at their usual names.
    QString sharedStringsName = QStringLiteral("xl/sharedStrings.xml");
    QString stylesName = QStringLiteral("xl/styles.xml");
    for (const Relationship& r : std::as_const(relationships)) {
        // Only the ending is compared, because the address in front of it differs between the
        // transitional and strict forms of the format.
        if (r.type.endsWith(kSharedStringsType)) {
            sharedStringsName = r.target;
        } else if (r.type.endsWith(kStylesType)) {
            stylesName = r.target;
        }
    }
    QList<QString> sharedStrings;
    auto sharedXml = package.read(sharedStringsName);
    if (!sharedXml) {
        return Fail(sharedXml.error());
    }
    // A workbook without shared strings is accepted; the list stays empty, and a cell that points
    // into it then fails in cellText.
    if (*sharedXml) {
        std::optional<QList<QString>> read = readSharedStrings(**sharedXml);
        if (!read) {
            return Fail(WorkbookError::unreadable);
        }
        sharedStrings = std::move(*read);
        // Releases the raw XML once it is parsed, so it does not stay in memory next to the sheet.
        sharedXml->reset();
    }
    Styles styles;
    auto stylesXml = package.read(stylesName);
    if (!stylesXml) {
        return Fail(stylesXml.error());
    }
    if (*stylesXml) {
        styles = readStyles(**stylesXml);
    }

    const SheetContext context{sharedStrings, styles, date1904, limits};
    // Sheets with an unresolved id, no part or only blank rows are passed over, though the bytes
    // read for them still count towards totalBytes. A broken or oversized sheet ends the
    // conversion even if a later one could be read.
    for (const QString& id : std::as_const(sheetIds)) {
        const auto found = relationships.constFind(id);
        if (found == relationships.constEnd()) {
            continue;
        }
        auto sheetXml = package.read(found->target);
        if (!sheetXml) {
            return Fail(sheetXml.error());
        }
        if (!*sheetXml) {
            continue;
        }
        tl::expected<Sheet, WorkbookError> sheet = readSheet(**sheetXml, context);
        if (!sheet) {
            return Fail(sheet.error());
        }
        if (!sheet->rows.empty()) {
            return csvOf(*sheet);
        }
    }
    return Fail(WorkbookError::empty);
}

XlsxToCsv::Bytes XlsxToCsv::toCsvBytesWithBom(const QByteArray& workbook,
                                              const WorkbookLimits& limits) {
    Text text = toCsv(workbook, limits);
    if (!text) {
        return Fail(text.error());
    }
    // outputChars was measured in UTF-16 units, so the bytes can be more numerous: "é" counts as
    // one there and takes two here.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text->toUtf8();
}
