/*
 * Feeds small workbooks, assembled in memory by XlsxBuilder, to the XLSX reader and compares the
 * semicolon-separated text that comes back. A case typically goes from builder calls to a zip in a
 * QByteArray, through toCsv, and ends as either a text or a WorkbookError. The first tests pin the
 * text of cells, the next ones the byte form and the errors, and the last ones the limits on size
 * and the rule that tells date formats from number formats. The cases are tables of independent
 * workbooks, so a new one needs only an entry with its expected outcome.
 */
#include "core/workbook/xlsx_to_csv.h"

#include "support/xlsx_builder.h"

#include <gtest/gtest.h>

namespace {

using B = XlsxBuilder;

// Turns a failure into a text that carries the number of the WorkbookError, so a comparison fails
// with the reason in its output instead of reading a text that is not there.
QString csvOf(const QByteArray& workbook, const WorkbookLimits& limits = {}) {
    const XlsxToCsv::Text text = XlsxToCsv::toCsv(workbook, limits);
    return text ? *text : QStringLiteral("<error %1>").arg(static_cast<int>(text.error()));
}

// Style 0 plain; 1 a built-in date (14); 2 a built-in date and time (22); 3 a custom time;
// 4 a custom date; 5 a custom number with a quoted word; 6 a colour and a number; 7 elapsed
// hours.
B styled() {
    B book;
    // The last list is what a cell's style number indexes: style 3 is its fourth entry, 164, to
    // which the first list gives the code hh:mm. Inserting an entry in the middle would shift the
    // styles after it and so change the cases that use them.
    book.styles({{164, "hh:mm"},
                 {165, "dd/mm/yyyy"},
                 {166, "#,##0.00 \"jours\""},
                 {167, "[Red]0.00"},
                 {168, "[h]:mm"}},
                {0, 14, 22, 164, 165, 166, 167, 168});
    return book;
}

TEST(XlsxToCsv, CellsBecomeTheTextsPeopleSeeInTheirSpreadsheet) {
    struct Case {
        const char* what;
        // Numbers are given as strings, so a case controls the exact digits: 123456789012345678
        // has more digits than a double can hold and must come out whole. 12.0 and -3.000 lose
        // their zero fraction, while 1E+15 is spelled out and 1E+21 keeps its exponent.
        QByteArray workbook;
        // The whole output, padding included. The width comes from cells that hold a value: with x
        // in A1 and C1 the table has three columns, so a lone y in B7 becomes ;y; whereas styled
        // but empty cells in F1 or H2 add no column.
        QString csv;
    };
    // Dates are serial days: 45358 is 2024-03-07, and the fraction .604166666664 of 24 hours is
    // 14:30. A date-only format still yields a time when the serial has a fraction (45358.25 gives
    // 06:00), and 0.5 under hh:mm gives 12:00:00 alone. Day 60 stands for 29 February 1900, which
    // never existed, so 59 is 28 February and 61 is 1 March. The 1904 system starts 1462 days
    // later: 43896 + 1462 = 45358, the same date.
    const QList<Case> cases = {
        {"shared strings and whole numbers",
         B().sharedStrings({"Marque", "Modèle", "HP"})
             .sheet(B::row(1, {B::shared("A1", 0), B::shared("B1", 1)}) +
                    B::row(2, {B::shared("A2", 2), B::number("B2", "12.0")}))
             .build(),
         "Marque;Modèle\nHP;12\n"},
        {"inline strings and rich runs, phonetic guides left out",
         B().sharedStringsXml("<si><r><t>Ordi</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">"
                              "nateur </t></r><rPh><t>オーダー</t></rPh></si>")
             .sheet(B::row(1, {B::shared("A1", 0), B::inlineText("B1", "  Bureau 3  ")}))
             .build(),
         "Ordinateur ;  Bureau 3  \n"},
        {"booleans",
         B().sheet(B::row(1, {B::boolean("A1", true), B::boolean("B1", false)})).build(),
         "true;false\n"},
        {"numbers keep their value and lose a spurious .0",
         B().sheet(B::row(1, {B::number("A1", "0.1"), B::number("B1", "-3.000"),
                              B::number("C1", "1.5E-7"), B::number("D1", "1E+21"),
                              B::number("E1", "1E+15"), B::number("F1", "123456789012345678"),
                              B::number("G1", "0.30000000000000004"), B::number("H1", "150000.5")}))
             .build(),
         "0.1;-3;1.5e-7;1e+21;1000000000000000;123456789012345678;0.30000000000000004;150000.5\n"},
        {"dates, date-times and times by their number format",
         styled()
             .sheet(
                 B::row(1, {B::number("A1", "45358", 1), B::number("B1", "45358.604166666664", 2),
                            B::number("C1", "0.5", 3), B::number("D1", "45358", 4),
                            B::number("E1", "45358.25", 1), B::number("F1", "1.5", 7)}))
             .build(),
         "2024-03-07;2024-03-07T14:30:00.000Z;12:00:00;2024-03-07;2024-03-07T06:00:00.000Z;"
         "1900-01-01T12:00:00.000Z\n"},
        {"numbers under formats that are no dates stay numbers",
         styled()
             .sheet(B::row(1, {B::number("A1", "3", 5), B::number("B1", "45358", 6),
                               B::number("C1", "45358", 0)}))
             .build(),
         "3;45358;45358\n"},
        {"the 1900 system's missing leap day",
         styled()
             .sheet(B::row(
                 1, {B::number("A1", "1", 1), B::number("B1", "59", 1), B::number("C1", "61", 1)}))
             .build(),
         "1900-01-01;1900-02-28;1900-03-01\n"},
        {"a 1904 workbook counts from 1904",
         styled().date1904().sheet(B::row(1, {B::number("A1", "43896", 1)})).build(),
         "2024-03-07\n"},
        {"fields with separators, quotes and line breaks are quoted",
         B().sharedStringsXml("<si><t>a;b</t></si><si><t>dit \"oui\"</t></si>"
                              "<si><t>ligne 1\nligne 2</t></si><si><t>retour_x000D_chariot</t></si>"
                              "<si><t>tiret_x005F_x0041_bas</t></si>")
             .sheet(B::row(1, {B::shared("A1", 0), B::shared("B1", 1), B::shared("C1", 2),
                               B::shared("D1", 3), B::shared("E1", 4)}))
             .build(),
         "\"a;b\";\"dit \"\"oui\"\"\";\"ligne 1\nligne 2\";\"retour\rchariot\";tiret_x0041_bas\n"},
        {"blank rows go, a row with one value keeps its empty cells",
         B().sharedStrings({"x", "   ", "y"})
             .sheet(B::row(1, {B::shared("A1", 0), B::shared("C1", 0)}) +
                    B::row(2, {B::shared("A2", 1), B::shared("B2", 1)}) + B::row(3, {}) +
                    B::row(7, {B::shared("B7", 2)}))
             .build(),
         "x;;x\n;y;\n"},
        {"a formatted empty cell does not widen the table",
         styled()
             .sheet(B::row(1, {B::inlineText("A1", "a"), B::inlineText("B1", "b"),
                               B::styledEmpty("F1", 1)}) +
                    B::row(2, {B::inlineText("A2", "c"), B::styledEmpty("H2", 2)}))
             .build(),
         "a;b\nc;\n"},
        {"formulas give their cached result; errors give nothing",
         styled()
             .sheet(B::row(
                 1, {B::formula("A1", "2*6", "12"), B::formula("B1", "A1&\"x\"", "12x", "str"),
                     B::error("C1", "#DIV/0!"), B::inlineText("D1", "fin")}))
             .build(),
         "12;12x;;fin\n"},
        {"cells without a reference take the next position",
         B().sheet("<row r=\"1\"><c t=\"inlineStr\"><is><t>a</t></is></c><c r=\"C1\" "
                   "t=\"inlineStr\"><is><t>c</t></is></c><c t=\"inlineStr\"><is><t>d</t></is>"
                   "</c></row>")
             .build(),
         "a;;c;d\n"},
        {"the first sheet with a non-blank row is the table",
         B().sharedStrings({" "})
             .sheet(B::row(1, {B::shared("A1", 0)}), "Vide")
             .sheet(B::row(2, {B::inlineText("B2", "second")}), "Données")
             .sheet(B::row(1, {B::inlineText("A1", "troisième")}), "Autre")
             .build(),
         ";second\n"},
    };
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT, so the remaining cases still run after a mismatch.
        EXPECT_EQ(csvOf(c.workbook), c.csv) << c.what;
    }
}

// The same text arrives by different paths through the XML and must end as the same field, so
// decoding cannot be tied to shared strings alone.
TEST(XlsxToCsv, EscapedCharactersAreDecodedWhereverCellTextAppears) {
    struct Case {
        const char* where;
        QByteArray workbook;
    };
    // Escapes are decoded once: _x005F_ becomes an underscore, and the x0041_ behind it then stays
    // as it is rather than turning into the letter A. _x000D_ becomes a carriage return, which is
    // why the expected field is quoted.
    const QString escaped = QStringLiteral("a_x000D_b_x005F_x0041_c");
    // The two rich runs join to the same text as the other entries, with no escape split between
    // them. The last entry has the date type d but holds no date, and keeps its text.
    const QList<Case> cases = {
        {"a shared string",
         B().sharedStrings({escaped}).sheet(B::row(1, {B::shared("A1", 0)})).build()},
        {"a rich run of a shared string",
         B().sharedStringsXml("<si><r><t>a_x000D_</t></r><r><t>b_x005F_x0041_c</t></r></si>")
             .sheet(B::row(1, {B::shared("A1", 0)}))
             .build()},
        {"an inline string", B().sheet(B::row(1, {B::inlineText("A1", escaped)})).build()},
        {"a formula's text result",
         B().sheet(B::row(1, {B::formula("A1", "\"a\"&\"b\"", escaped, "str")})).build()},
        {"a date cell that holds no date",
         B().sheet("<row r=\"1\"><c r=\"A1\" t=\"d\"><v>" + escaped + "</v></c></row>").build()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvOf(c.workbook), QStringLiteral("\"a\rb_x0041_c\"\n")) << c.where;
    }
}

// The bytes EF BB BF let spreadsheet programs recognise UTF-8; without them the É could be read in
// a local code page.
TEST(XlsxToCsv, TheBytesStartWithTheUtf8MarkAndEveryRowEndsWithALineFeed) {
    const QByteArray workbook =
        B().sheet(B::row(1, {B::inlineText("A1", "Écran")}) + B::row(2, {B::number("A2", "2")}))
            .build();
    const XlsxToCsv::Bytes bytes = XlsxToCsv::toCsvBytesWithBom(workbook);
    // Stops the test on a failure, since the next line reads the value through *bytes.
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, QByteArray("\xEF\xBB\xBF") + QStringLiteral("Écran\n2\n").toUtf8());
}

// Two outcomes are told apart: unreadable for content that is no whole, consistent workbook, and
// empty for a readable one with nothing to show.
TEST(XlsxToCsv, WhatIsNoUsableWorkbookSaysWhy) {
    // A workbook that one case cuts in half. A zip keeps its directory at the end, so the first
    // half has lost the list of its entries.
    const QByteArray good = B().sheet(B::row(1, {B::inlineText("A1", "a")})).build();
    struct Case {
        const char* what;
        QByteArray workbook;
        WorkbookError error;
    };
    // Index 3 into a single shared string makes the whole workbook unreadable instead of leaving a
    // gap in the table. A workbook with no sheet counts as empty, and so does one with two sheets
    // that hold only spaces, an empty string and a styled cell without a value.
    const QList<Case> cases = {
        {"CSV text named .xlsx", "Marque;Modele\nHP;Z2\n", WorkbookError::unreadable},
        {"a cut zip", good.left(good.size() / 2), WorkbookError::unreadable},
        {"a zip without a workbook", B::zip({{"word/document.xml", "<w/>"}}),
         WorkbookError::unreadable},
        {"a shared string that is not there",
         B().sharedStrings({"a"}).sheet(B::row(1, {B::shared("A1", 3)})).build(),
         WorkbookError::unreadable},
        {"a broken sheet", B().sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></row>").build(),
         WorkbookError::unreadable},
        {"no sheet", B().build(), WorkbookError::empty},
        {"only blank rows",
         B().sharedStrings({"  ", ""})
             .sheet(B::row(1, {B::shared("A1", 0)}))
             .sheet(B::row(1, {B::shared("A1", 1), B::styledEmpty("B1", 0)}))
             .build(),
         WorkbookError::empty},
    };
    for (const Case& c : cases) {
        const XlsxToCsv::Text text = XlsxToCsv::toCsv(c.workbook);
        // error() may be read only when there is no value, so an unexpected success ends the test
        // here.
        ASSERT_FALSE(text.has_value()) << c.what;
        EXPECT_EQ(text.error(), c.error) << c.what;
    }
}

// These cases run against the default WorkbookLimits, as toCsv gets no others; raising the
// defaults could make one of them fit.
TEST(XlsxToCsv, HostileWorkbooksEndAsTooLarge) {
    // A sheet of 64 MB of blanks that zips to a few kilobytes.
    const QByteArray blanks(64 * 1024 * 1024, ' ');
    const QByteArray bomb = B().part("xl/worksheets/sheet1.xml",
                                     "<worksheet><sheetData>" + blanks + "</sheetData></worksheet>")
                                .sheet(QString())
                                .build();
    // Less than 1 MB outside for 64 MB inside: the size of the zip itself gives no reason to
    // refuse it, so the limit has to act on what is unpacked.
    ASSERT_LT(bomb.size(), 1024 * 1024);

    // Every row with a cell at the sheet's last column (XFD).
    QString wide;
    // A row holds only two written cells, but XFD is column 16384, so 200 rows span 200 * 16384 =
    // 3276800 positions.
    for (int r = 1; r <= 200; ++r) {
        wide += B::row(r, {B::inlineText(QStringLiteral("A%1").arg(r), "a"),
                           B::inlineText(QStringLiteral("XFD%1").arg(r), "z")});
    }
    // 50 MB of shared strings.
    QString manyStrings;
    // One item is 1000 letters and 16 characters of tags, so the loop below stops after 51604
    // items, the first count to reach 52428800 characters. All are ASCII, so the UTF-8 size is the
    // same.
    const QString item = QStringLiteral("<si><t>%1</t></si>").arg(QString(1000, u'x'));
    while (manyStrings.size() < 50 * 1024 * 1024) {
        manyStrings += item;
    }
    struct Case {
        const char* what;
        QByteArray workbook;
    };
    // The last workbook is refused although its only cell uses just the first of the shared
    // strings.
    const QList<Case> cases = {
        {"a zip bomb", bomb},
        {"a cell at the last column", B().sheet(wide).build()},
        {"50 MB of shared strings",
         B().sharedStringsXml(manyStrings).sheet(B::row(1, {B::shared("A1", 0)})).build()},
    };
    for (const Case& c : cases) {
        const XlsxToCsv::Text text = XlsxToCsv::toCsv(c.workbook);
        ASSERT_FALSE(text.has_value()) << c.what;
        EXPECT_EQ(text.error(), WorkbookError::tooLarge) << c.what;
    }
}

// One workbook is read under several limits. Those copied from sixRows change a single value each,
// so a refusal points at that value.
TEST(XlsxToCsv, RowsCellsAndTextAreBoundedToo) {
    QString rows;
    for (int r = 1; r <= 6; ++r) {
        // B and C stay empty in between, so a row is four columns wide and gives abcdef;;;g and a
        // line feed: 11 characters, 66 for six rows.
        rows += B::row(r, {B::inlineText(QStringLiteral("A%1").arg(r), "abcdef"),
                           B::inlineText(QStringLiteral("D%1").arg(r), "g")});
    }
    const QByteArray workbook = B().sheet(rows).build();
    struct Case {
        const char* what;
        WorkbookLimits limits;
        bool fits;
    };
    // Limits are inclusive: six rows and 6 * 4 = 24 cells just fit.
    WorkbookLimits sixRows;
    sixRows.rows = 6;
    sixRows.cells = 24;
    sixRows.outputChars = 200;
    WorkbookLimits fiveRows = sixRows;
    fiveRows.rows = 5;
    WorkbookLimits fewCells = sixRows;
    // Only 12 cells are written, so refusing at 23 shows that the empty positions between them
    // count too.
    fewCells.cells = 23;
    WorkbookLimits shortText = sixRows;
    // The output needs 66 characters; four rows of 11 already pass 40.
    shortText.outputChars = 40;
    WorkbookLimits narrow = sixRows;
    // The g sits in D, the fourth column.
    narrow.columns = 3;
    WorkbookLimits smallParts;
    // Starts from the defaults, not from sixRows, so the part size is the one limit lowered here.
    smallParts.partBytes = 200;
    for (const Case& c : {Case{"at the limits", sixRows, true}, Case{"rows", fiveRows, false},
                          Case{"cells", fewCells, false}, Case{"text", shortText, false},
                          Case{"columns", narrow, false}, Case{"part size", smallParts, false}}) {
        const XlsxToCsv::Text text = XlsxToCsv::toCsv(workbook, c.limits);
        EXPECT_EQ(text.has_value(), c.fits) << c.what;
        // A wrong outcome was reported just above; this keeps error() from being read when there
        // is a text.
        if (!c.fits && !text) {
            EXPECT_EQ(text.error(), WorkbookError::tooLarge) << c.what;
        }
    }
}

TEST(XlsxToCsv, DateFormatsAreToldFromNumberFormats) {
    struct Case {
        int id;
        QString code;
        bool date;
    };
    // Ids below 164 are built in and judged by the id, so their code is empty. For custom codes a
    // letter counts only where it stands for a date part: the d of [Red] and the escaped h do not,
    // while the bracketed [mm] does, being elapsed minutes.
    for (const Case& c :
         {Case{14, {}, true}, Case{22, {}, true}, Case{45, {}, true}, Case{0, {}, false},
          Case{4, {}, false}, Case{49, {}, false}, Case{164, "yyyy-mm-dd", true},
          Case{164, "HH:MM:SS", true}, Case{164, "[$-40C]d mmmm yyyy;@", true},
          Case{164, "[mm]:ss", true}, Case{164, "#,##0 \"FCFA\"", false},
          Case{164, "0.00\\h", false}, Case{164, "[Blue]#,##0;[Red]-#,##0", false},
          Case{164, "_-* #,##0_-", false}, Case{164, "General", false}, Case{164, "@", false}}) {
        EXPECT_EQ(XlsxToCsv::isDateFormat(c.id, c.code), c.date)
            << c.id << " " << c.code.toStdString();
    }
}

}  // namespace
