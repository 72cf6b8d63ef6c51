#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Workbooks made by the tests themselves: the parts a spreadsheet program writes (workbook,
// relationships, sheets, shared strings, styles), zipped in memory. Each sheet is given as the
// rows inside its <sheetData>, written with the cell helpers below.
//
//   XlsxBuilder book;
//   book.sharedStrings({"Marque", "HP"});
//   book.sheet(XlsxBuilder::row(1, {XlsxBuilder::shared("A1", 0), XlsxBuilder::number("B1",
//   "12")})); QByteArray bytes = book.build();
class XlsxBuilder {
  public:
    // One sheet; its rows' XML. Sheets keep the order they are added in.
    XlsxBuilder& sheet(const QString& rowsXml, const QString& name = QString());
    XlsxBuilder& sharedStrings(const QStringList& strings);
    // The whole shared strings part's inner XML (rich runs, phonetic guides).
    XlsxBuilder& sharedStringsXml(const QString& itemsXml);
    // The styles part: custom number formats ({id, code}) and, in order, the number format id of
    // each cell style (style 0 first).
    XlsxBuilder& styles(const QList<QPair<int, QString>>& numberFormats,
                        const QList<int>& cellFormatIds);
    XlsxBuilder& date1904(bool on = true);
    // A part of the writer's own (to replace one of the usual parts, or add one).
    XlsxBuilder& part(const QString& name, const QByteArray& content);

    QByteArray build() const;

    // A zip of these parts as they are, in order.
    static QByteArray zip(const QList<QPair<QString, QByteArray>>& parts);

    static QString row(int index, const QStringList& cells);
    static QString shared(const QString& ref, int index, int style = -1);
    static QString number(const QString& ref, const QString& stored, int style = -1);
    static QString inlineText(const QString& ref, const QString& text);
    static QString boolean(const QString& ref, bool value);
    static QString formula(const QString& ref, const QString& formula, const QString& cached,
                           const QString& type = QString());
    static QString error(const QString& ref, const QString& code);
    // A cell with a style and no value, as programs write formatted empty cells.
    static QString styledEmpty(const QString& ref, int style);

  private:
    QList<QPair<QString, QString>> sheets_;  // name, rows
    QString sharedStrings_;
    bool hasSharedStrings_ = false;
    QString styles_;
    bool date1904_ = false;
    QList<QPair<QString, QByteArray>> extra_;
};
