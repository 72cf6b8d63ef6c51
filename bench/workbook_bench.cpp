// Imported workbooks: the time to turn a realistic inventory workbook into CSV, and what the
// hostile ones (a zip bomb, a cell at the last column of every row, 50 MB of shared strings)
// cost before they are refused: time and the process's peak memory after each.
#include "core/workbook/xlsx_to_csv.h"
#include "support/xlsx_builder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include <cstdio>

namespace {

using B = XlsxBuilder;

// The process's own high-water mark of resident memory (reset by exec, unlike getrusage's).
long peakMegabytes() {
    // Only Linux offers this file; elsewhere, or when the line is missing, the answer is -1 and
    // the bench prints that as the peak.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // The kernel writes the value in kB after some padding: "VmHWM:   123456 kB" loses its
            // six-character label, is trimmed and cut at the blank, and 123456 / 1024 gives 120
            // MB.
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
        }
    }
    return -1;
}

// `rows` counts the header, so 5000 gives 4999 items. Shared strings, inline strings and numbers
// are mixed so that the conversion meets each kind of cell.
QByteArray inventory(int rows) {
    QStringList strings = {"numero_serie", "marque",  "modele",       "categorie",
                           "etat",         "service", "HP",           "Dell",
                           "Lenovo",       "bon",     "Comptabilité", "Urgences"};
    QString xml =
        B::row(1, {B::shared("A1", 0), B::shared("B1", 1), B::shared("C1", 2), B::shared("D1", 3),
                   B::shared("E1", 4), B::shared("F1", 5), B::inlineText("G1", "date_acquisition"),
                   B::inlineText("H1", "valeur_achat")});
    for (int r = 2; r <= rows; ++r) {
        const QString n = QString::number(r);
        // The shared indexes point into `strings` above, so its order matters. Row 2 gets
        // SN100002, 6 + 2 = 8 for Lenovo, "Modèle 2", 9 for bon, 10 + 0 for Comptabilité and a
        // value of 150051.
        xml += B::row(r, {B::inlineText("A" + n, "SN" + QString::number(100000 + r)),
                          B::shared("B" + n, 6 + r % 3),
                          B::inlineText("C" + n, QStringLiteral("Modèle %1").arg(r % 40)),
                          B::inlineText("D" + n, "Ordinateur portable"), B::shared("E" + n, 9),
                          B::shared("F" + n, 10 + r % 2), B::number("G" + n, "45358", 1),
                          B::number("H" + n, QString::number(150000 + r * 25.5))});
    }
    return B().sharedStrings(strings).styles({}, {0, 14}).sheet(xml).build();
}

// Half a gigabyte of one repeated character deflates to a tiny fraction of its size, so the file
// looks harmless until it is unpacked.
QByteArray zipBomb() {
    const QByteArray blanks(512 * 1024 * 1024, ' ');
    return B()
        .part("xl/worksheets/sheet1.xml",
              "<worksheet><sheetData>" + blanks + "</sheetData></worksheet>")
        .sheet(QString())
        .build();
}

// XFD is column 16384, the last one a sheet can have. Each row stores two cells, yet a CSV padded
// to the last column would need 16384 fields per row, about 82 million for 5000 rows.
QByteArray lastColumnEverywhere(int rows) {
    QString xml;
    for (int r = 1; r <= rows; ++r) {
        xml += B::row(r, {B::inlineText(QStringLiteral("A%1").arg(r), "a"),
                          B::inlineText(QStringLiteral("XFD%1").arg(r), "z")});
    }
    return B().sheet(xml).build();
}

QByteArray manySharedStrings() {
    QString items;
    const QString item = QStringLiteral("<si><t>%1</t></si>").arg(QString(1000, u'x'));
    // Each item is 1016 characters, 1000 of text and 16 of tags, so the loop stops after 51,604 of
    // them. The sheet uses only the first, which leaves the table itself as the cost.
    while (items.size() < 50 * 1024 * 1024) {
        items += item;
    }
    return B().sharedStringsXml(items).sheet(B::row(1, {B::shared("A1", 0)})).build();
}

// Converts one workbook file in this process (started for it alone, so that its peak memory is the
// conversion's) and prints one line.
int convert(const QString& name, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 1;
    }
    const QByteArray workbook = file.readAll();
    file.close();
    // Read after the workbook is in memory, so its bytes are already in this figure. The mark
    // never falls: equal figures before and after mean that the conversion stayed below the
    // earlier peak.
    const long before = peakMegabytes();
    QElapsedTimer timer;
    timer.start();
    const XlsxToCsv::Bytes out = XlsxToCsv::toCsvBytesWithBom(workbook);
    const qint64 ms = timer.elapsed();
    // A refusal is a result to report like any other, so it also ends with exit code 0; only an
    // unreadable file gives 1.
    const QString outcome =
        out ? QStringLiteral("%1 kB of CSV").arg(out->size() / 1024)
            : (out.error() == WorkbookError::tooLarge ? QStringLiteral("refused: too large")
                                                      : QStringLiteral("refused"));
    std::printf("%-30s %9.1f kB zipped %6lld ms  %-20s peak %ld MB (%ld MB before)\n",
                qPrintable(name), workbook.size() / 1024.0, static_cast<long long>(ms),
                qPrintable(outcome), peakMegabytes(), before);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program starts itself again with this argument: four entries, counting the program's own
    // name, select the single conversion instead of the whole series.
    if (args.size() == 4 && args[1] == u"--convert") {
        return convert(args[2], args[3]);
    }
    QTemporaryDir dir;
    // Functions rather than finished workbooks, so that each is built only when its turn comes and
    // the large ones are never held together.
    const QList<std::pair<QString, std::function<QByteArray()>>> cases = {
        {QStringLiteral("inventory, 5,000 rows x 8"),
         [] {
             return inventory(5000);
         }},
        {QStringLiteral("inventory, 50,000 rows x 8"),
         [] {
             return inventory(50000);
         }},
        {QStringLiteral("cell at XFD in 5,000 rows"),
         [] {
             return lastColumnEverywhere(5000);
         }},
        {QStringLiteral("50 MB of shared strings"), manySharedStrings},
        {QStringLiteral("zip bomb, 512 MB of blanks"), zipBomb},
    };
    int index = 0;
    for (const auto& [name, make] : cases) {
        const QString path = dir.filePath(QStringLiteral("book%1.xlsx").arg(index++));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(make()) < 0) {
            return 1;
        }
        // Closing writes out what is still buffered; the child opens the file by its path and must
        // find it complete.
        file.close();
        QProcess child;
        // The child prints its own result line, which goes straight to this process's output.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), {QStringLiteral("--convert"), name, path});
        // Waits without the default 30-second limit, since a conversion may take longer, and keeps
        // the cases from running side by side and disturbing each other's times.
        child.waitForFinished(-1);
    }
    return 0;
}
