#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <tl/expected.hpp>

// Why a workbook gave no table.
enum class WorkbookError {
    unreadable,  // not a workbook (a CSV named .xlsx, a damaged zip, a broken part)
    tooLarge,    // past one of the limits below
    empty,       // no sheet, or only blank rows
};

// What a workbook may make us hold. Workbooks come from outside: a few kilobytes of zip can
// inflate to gigabytes, and one cell at the last column of every row would pad every row to
// 16,384 fields. Anything past these ends the conversion.
struct WorkbookLimits {
    qint64 partBytes = 16 * 1024 * 1024;    // one part (sheet, shared strings, styles), inflated
    qint64 totalBytes = 48 * 1024 * 1024;   // every part read, inflated
    int entries = 4096;                     // files in the zip
    int columns = 1024;                     // the last column a cell may sit in
    int rows = 100'000;                     // rows kept
    qint64 cells = 4'000'000;               // rows kept × the last used column
    qint64 outputChars = 32 * 1024 * 1024;  // the CSV text
};

// Turns the first sheet that has a non-blank row into semicolon-separated text, one line per
// kept row ending with "\n". Cells keep their blanks; missing cells are empty fields up to the
// sheet's last used column. Pure and blocking: callers run it on a worker thread.
class XlsxToCsv {
  public:
    using Text = tl::expected<QString, WorkbookError>;
    using Bytes = tl::expected<QByteArray, WorkbookError>;

    static Text toCsv(const QByteArray& workbook, const WorkbookLimits& limits = {});
    // The same as UTF-8 behind a byte-order mark (EF BB BF), which spreadsheet programs and the
    // server read as UTF-8.
    static Bytes toCsvBytesWithBom(const QByteArray& workbook, const WorkbookLimits& limits = {});

    // One field: quoted, with its quotes doubled, when it holds ';', '"', a line feed or a
    // carriage return.
    static QString escapeField(const QString& text);

    // A number as the sheet stores it, as people expect to read it: "12.0" → "12", the shortest
    // text that reads back to the same value otherwise, exponent form only from 1e21 up and
    // below 1e-6.
    static QString numberText(QStringView stored);
    // Whether a number format shows a date or a time: the built-in date ids, or a code with
    // y, m, d, h or s outside quotes, escapes and bracketed colours or locales.
    static bool isDateFormat(int numberFormatId, const QString& formatCode);
    // A date serial: below 1 the time of day "HH:mm:ss"; a whole day "yyyy-MM-dd"; otherwise
    // "yyyy-MM-ddTHH:mm:ss.zzzZ". Counted from 1899-12-30 (with the 1900 leap-year slip) or,
    // in a 1904 workbook, from 1904-01-01.
    static QString serialText(double serial, bool date1904);
};
