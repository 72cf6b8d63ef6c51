/*
 * Assembles .xlsx packages in memory from fragments of XML. The static cell helpers return markup
 * that goes through row() into sheet(), which stores it unchanged, while the setters keep their
 * parts in members and return the builder for chaining. Nothing is put together until build(),
 * which turns those members into a list of named parts and hands it to zip(). Setter order matters
 * only between sheets, between extra parts, and where a repeated call replaces an earlier value.
 * build() leaves the members alone, so it can be called again after further changes.
 */
#include "support/xlsx_builder.h"

#include <QBuffer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace {

QString escaped(const QString& text) {
    // Double quotes are escaped along with <, > and &, so the result fits inside attribute values
    // (sheet names, format codes) as well as in element text.
    return text.toHtmlEscaped();
}

// A negative style leaves the attribute out, while 0 writes s="0": a reader can meet both a cell
// without a style and one that names the first style. The leading space lets callers put the
// result straight after another attribute.
QString styleAttribute(int style) {
    return style >= 0 ? QStringLiteral(" s=\"%1\"").arg(style) : QString();
}

// kMain is the default namespace of the workbook, sheet, shared strings and styles parts. kRel
// serves twice: bound to the r: prefix, and as the stem of relationship types, as in kRel +
// "/worksheet".
const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRel =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

}  // namespace

XlsxBuilder& XlsxBuilder::sheet(const QString& rowsXml, const QString& name) {
    // The default number counts the named sheets too: an unnamed sheet added after one named sheet
    // becomes Feuil2.
    sheets_.append(
        {name.isEmpty() ? QStringLiteral("Feuil%1").arg(sheets_.size() + 1) : name, rowsXml});
    return *this;
}

XlsxBuilder& XlsxBuilder::sharedStrings(const QStringList& strings) {
    QString items;
    for (const QString& s : strings) {
        items += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(escaped(s));
    }
    return sharedStringsXml(items);
}

XlsxBuilder& XlsxBuilder::sharedStringsXml(const QString& itemsXml) {
    sharedStrings_ = itemsXml;
    // A flag apart from the text, so that an empty list still produces a shared strings part, with
    // no items in it.
    hasSharedStrings_ = true;
    return *this;
}

XlsxBuilder& XlsxBuilder::styles(const QList<QPair<int, QString>>& numberFormats,
                                 const QList<int>& cellFormatIds) {
    QString xml = QStringLiteral("<styleSheet xmlns=\"%1\">").arg(kMain);
    // Without custom formats the numFmts element is left out altogether rather than written with a
    // count of 0.
    if (!numberFormats.isEmpty()) {
        xml += QStringLiteral("<numFmts count=\"%1\">").arg(numberFormats.size());
        for (const auto& [id, code] : numberFormats) {
            xml += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>")
                       .arg(id)
                       .arg(escaped(code));
        }
        xml += QStringLiteral("</numFmts>");
    }
    // The cell-style records a program writes before the cell formats must not be read as them.
    xml += QStringLiteral("<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>");
    // A cell's s attribute is a position in this list, not a format id: with cellFormatIds {0,
    // 164}, a cell with s="1" gets number format 164.
    xml += QStringLiteral("<cellXfs count=\"%1\">").arg(cellFormatIds.size());
    for (int id : cellFormatIds) {
        xml += QStringLiteral("<xf numFmtId=\"%1\" applyNumberFormat=\"1\"/>").arg(id);
    }
    xml += QStringLiteral("</cellXfs></styleSheet>");
    styles_ = xml;
    return *this;
}

XlsxBuilder& XlsxBuilder::date1904(bool on) {
    date1904_ = on;
    return *this;
}

XlsxBuilder& XlsxBuilder::part(const QString& name, const QByteArray& content) {
    extra_.append({name, content});
    return *this;
}

QByteArray XlsxBuilder::build() const {
    QList<QPair<QString, QByteArray>> parts;
    QString types = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/></Types>");
    parts.append({QStringLiteral("[Content_Types].xml"), types.toUtf8()});
    parts.append({QStringLiteral("_rels/.rels"),
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                                 "xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                 "relationships\"><Relationship Id=\"rId1\" Type=\"%1/"
                                 "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")
                      .arg(kRel)
                      .toUtf8()});
    QString workbook = QStringLiteral(
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"%1\" "
                           "xmlns:r=\"%2\">")
                           .arg(kMain, kRel);
    // Under the 1904 date system the same stored serial number means a day 1,462 days later than
    // under the default one.
    workbook += date1904_ ? QStringLiteral("<workbookPr date1904=\"1\"/>")
                          : QStringLiteral("<workbookPr/>");
    workbook += QStringLiteral("<sheets>");
    QString rels = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    // Three sheets get rId13, rId12 and rId11 in turn. The last sheet's id is rId11 whatever the
    // count, which keeps clear of rId1 and rId2, used below for shared strings and styles.
    for (int i = 0; i < sheets_.size(); ++i) {
        // Relationship ids in another order than the sheets: the workbook's order counts.
        const QString id = QStringLiteral("rId%1").arg(10 + sheets_.size() - i);
        workbook += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"%3\"/>")
                        .arg(escaped(sheets_[i].first))
                        .arg(i + 1)
                        .arg(id);
        rels += QStringLiteral(
                    "<Relationship Id=\"%1\" Type=\"%2/worksheet\" "
                    "Target=\"worksheets/sheet%3.xml\"/>")
                    .arg(id, kRel)
                    .arg(i + 1);
        // The three texts go into one arg() call, which substitutes in a single pass: a "%1"
        // inside a sheet's rows stays as written. Chained calls would replace it.
        parts.append(
            {QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"%1\" "
                            "xmlns:r=\"%2\"><sheetData>%3</sheetData></worksheet>")
                 .arg(kMain, kRel, sheets_[i].second)
                 .toUtf8()});
    }
    workbook += QStringLiteral("</sheets></workbook>");
    if (hasSharedStrings_) {
        rels += QStringLiteral(
                    "<Relationship Id=\"rId1\" Type=\"%1/sharedStrings\" "
                    "Target=\"sharedStrings.xml\"/>")
                    .arg(kRel);
        parts.append({QStringLiteral("xl/sharedStrings.xml"),
                      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                                     "xmlns=\"%1\">%2</sst>")
                          .arg(kMain, sharedStrings_)
                          .toUtf8()});
    }
    // styles() stores at least the root element, so empty text means it was not called; then
    // neither the part nor its relationship is written.
    if (!styles_.isEmpty()) {
        rels +=
            QStringLiteral("<Relationship Id=\"rId2\" Type=\"%1/styles\" Target=\"styles.xml\"/>")
                .arg(kRel);
        parts.append({QStringLiteral("xl/styles.xml"), styles_.toUtf8()});
    }
    rels += QStringLiteral("</Relationships>");
    parts.append({QStringLiteral("xl/workbook.xml"), workbook.toUtf8()});
    parts.append({QStringLiteral("xl/_rels/workbook.xml.rels"), rels.toUtf8()});
    // Extra parts come last so that they can take the place of generated ones. A matching name,
    // compared exactly, swaps the content and keeps the position; two extras with the same name
    // leave the later content. A new name is appended without any relationship pointing to it.
    for (const auto& [name, content] : extra_) {
        bool replaced = false;
        for (auto& p : parts) {
            if (p.first == name) {
                p.second = content;
                replaced = true;
            }
        }
        if (!replaced) {
            parts.append({name, content});
        }
    }
    return zip(parts);
}

// Returns an empty array if the archive or an entry cannot be opened, never the part already
// written. Names are not compared, so a repeated name gives two entries.
QByteArray XlsxBuilder::zip(const QList<QPair<QString, QByteArray>>& parts) {
    QByteArray bytes;
    {
        // The buffer writes straight into bytes; the inner block ends both it and the archive
        // before bytes is returned.
        QBuffer buffer(&bytes);
        QuaZip archive(&buffer);
        if (!archive.open(QuaZip::mdCreate)) {
            return {};
        }
        for (const auto& [name, content] : parts) {
            QuaZipFile file(&archive);
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name))) {
                return {};
            }
            file.write(content);
            file.close();
        }
        // Closing writes the zip's central directory, without which readers cannot find the
        // entries.
        archive.close();
    }
    return bytes;
}

QString XlsxBuilder::row(int index, const QStringList& cells) {
    // The index is filled in before the cells, so percent signs in cell text are not taken for
    // placeholders.
    return QStringLiteral("<row r=\"%1\">%2</row>").arg(index).arg(cells.join(QString()));
}

// The index counts from 0 in the shared strings: shared("A1", 0) gives <c r="A1"
// t="s"><v>0</v></c>.
QString XlsxBuilder::shared(const QString& ref, int index, int style) {
    return QStringLiteral("<c r=\"%1\" t=\"s\"%2><v>%3</v></c>")
        .arg(ref, styleAttribute(style))
        .arg(index);
}

// Takes the number as text so that a test controls its exact stored form, such as "1E3" or "0.10",
// with no formatting in between.
QString XlsxBuilder::number(const QString& ref, const QString& stored, int style) {
    return QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>").arg(ref, styleAttribute(style), stored);
}

QString XlsxBuilder::inlineText(const QString& ref, const QString& text) {
    // xml:space="preserve" keeps leading and trailing spaces as part of the text.
    return QStringLiteral(
               "<c r=\"%1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%2</t></is></c>")
        .arg(ref, escaped(text));
}

QString XlsxBuilder::boolean(const QString& ref, bool value) {
    return QStringLiteral("<c r=\"%1\" t=\"b\"><v>%2</v></c>").arg(ref, value ? "1" : "0");
}

QString XlsxBuilder::formula(const QString& ref, const QString& formula, const QString& cached,
                             const QString& type) {
    // Without a type the cached value reads as a number; "str" marks it as text. The v element is
    // written even when cached is empty.
    const QString t = type.isEmpty() ? QString() : QStringLiteral(" t=\"%1\"").arg(type);
    return QStringLiteral("<c r=\"%1\"%2><f>%3</f><v>%4</v></c>")
        .arg(ref, t, escaped(formula), escaped(cached));
}

QString XlsxBuilder::error(const QString& ref, const QString& code) {
    return QStringLiteral("<c r=\"%1\" t=\"e\"><v>%2</v></c>").arg(ref, escaped(code));
}

QString XlsxBuilder::styledEmpty(const QString& ref, int style) {
    // The style is written as given, with no value that leaves it out, unlike in shared() and
    // number().
    return QStringLiteral("<c r=\"%1\" s=\"%2\"/>").arg(ref).arg(style);
}
