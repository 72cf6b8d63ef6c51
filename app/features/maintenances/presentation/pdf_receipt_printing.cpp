/*
 * Draws a PDF receipt to a QPrinter, one sheet for each page. The bytes go through a temporary
 * file into a QPdfDocument; each page is then rendered to an image, scaled to the sheet and
 * centred. The document and its file are locals of one call, so two prints share neither.
 */
#include "features/maintenances/presentation/pdf_receipt_printing.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>

namespace {

using Outcome = MaintenanceReceiptPrinter::Outcome;

constexpr double kPictureDpi = 300.0;

// Qt PDF reads a file at once; a device may be read later, after the bytes went.
bool loadInto(QPdfDocument& document, QTemporaryFile& file, const QByteArray& pdf) {
    // Comparing the written length catches a short write, as on a full disk, and flush() pushes
    // out buffered bytes before the file is read by name.
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        return false;
    }
    file.close();
    // A document without pages is refused here, so printTo() can read page 0.
    return document.load(file.fileName()) == QPdfDocument::Error::None && document.pageCount() > 0;
}

}  // namespace

bool PdfReceiptPrinting::canPrint() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::shared_ptr<QPrinter> PdfReceiptPrinting::newPrinter() {
    return std::make_shared<QPrinter>(QPrinter::HighResolution);
}

QDialog* PdfReceiptPrinting::newPrintDialog(QPrinter* printer, QWidget* parent) {
    return new QPrintDialog(printer, parent);
}

Outcome PdfReceiptPrinting::printTo(const QByteArray& pdf, QPrinter& printer) {
    QPdfDocument document;
    QTemporaryFile file;
    if (!loadInto(document, file, pdf)) {
        return Outcome::unreadable;
    }
    const QSizeF first = document.pagePointSize(0);
    // Set before begin(), which starts the first sheet. A square page prints in portrait.
    printer.setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return Outcome::failed;
    }
    const double dpi = printer.resolution();
    for (int page = 0; page < document.pageCount(); ++page) {
        // begin() has already opened the first sheet, so a new one is asked for only from the
        // second page on.
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return Outcome::failed;
        }
        const QRect sheet = painter.viewport();
        const QSizeF points = document.pagePointSize(page);
        // PDF points are 1/72 inch: 595 points at 600 dpi make about 4958 dots. The next step
        // shrinks or enlarges that to fit the sheet.
        QSizeF size = points * (dpi / 72.0);
        size.scale(sheet.size(), Qt::KeepAspectRatio);
        // Drawn from a picture of at most 300 dpi: a printer's 1200 dpi would make an A3 page a
        // picture of several hundred megabytes for no visible gain.
        const double scale = std::min(1.0, kPictureDpi / dpi);
        // At 1200 dpi the scale is 0.25, so a page 9600 dots wide is rendered 2400 wide and
        // stretched back when drawn.
        const QImage image = document.render(page, (size * scale).toSize());
        const QPointF at(sheet.x() + (sheet.width() - size.width()) / 2.0,
                         sheet.y() + (sheet.height() - size.height()) / 2.0);
        // With window and viewport equal, one drawing unit is one printer dot, the unit in which
        // `at` and `size` are computed.
        painter.setViewport(sheet);
        painter.setWindow(sheet);
        painter.drawImage(QRectF(at, size), image);
    }
    return painter.end() ? Outcome::printed : Outcome::failed;
}
