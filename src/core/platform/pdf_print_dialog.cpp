/*
 * Prints PDF bytes by rendering pages to images with QtPdf and painting them onto a QPrinter. Both
 * printing methods show the dialog first and end in renderToPrinter, which takes the page range
 * from the printer the dialog has set up. printLaidOut has its PDF made after the dialog, for the
 * layout chosen there.
 */
#include "core/platform/pdf_print_dialog.h"

#include <QApplication>
#include <QBuffer>
#include <QLoggingCategory>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace orvella {

Q_LOGGING_CATEGORY(lcPrint, "orvella.print")

PdfPrintDialog::PdfPrintDialog(QObject* parent)
    : PrintDialog(parent)
{
}

bool PdfPrintDialog::renderToPrinter(const QByteArray& pdf, QPrinter& printer)
{
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The document reads through the buffer, so it is declared after it and destroyed before it.
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() <= 0) {
        qCWarning(lcPrint) << "the document to print cannot be read";
        return false;
    }
    const int count = document.pageCount();
    int first = 0;
    int last = count - 1;
    // The printer counts pages from 1, with 0 for unset. Of 10 pages, 3 to 5 gives indexes 2 to 4;
    // 12 to 15 is clamped to the last page, index 9.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, count - 1);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, count - 1);
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        qCWarning(lcPrint) << "the printer cannot be started";
        return false;
    }
    const int dpi = std::min(printer.resolution(), 300);
    for (int page = first; page <= last; ++page) {
        // Starting the painter already opened the first sheet, so a new one is needed only from
        // the second page on.
        if (page > first && !printer.newPage()) {
            painter.end();
            return false;
        }
        const QSizeF points = document.pagePointSize(page);
        // PDF sizes are in points, 72 to the inch: 595 x 842 at 300 dpi becomes 2479 x 3508
        // pixels. The cap keeps a 1200 dpi printer from needing sixteen times the pixels.
        const QSize pixels = (points * dpi / 72.0).toSize();
        const QImage image = document.render(page, pixels);
        if (image.isNull()) {
            painter.end();
            return false;
        }
        const QRect target = painter.viewport();
        const QSize fitted = image.size().scaled(target.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(target.topLeft(), fitted), image);
    }
    return painter.end();
}

bool PdfPrintDialog::printPdf(const QByteArray& pdf, const QString& jobName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(jobName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return renderToPrinter(pdf, printer);
}

QCoro::Task<bool> PdfPrintDialog::printLaidOut(QString jobName, QPageLayout initial, LayoutProducer produce)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageLayout(initial);
    {
        QPrintDialog dialog(printer.get(), QApplication::activeWindow());
        dialog.setWindowTitle(jobName);
        if (dialog.exec() != QDialog::Accepted)
            co_return false;
    }
    // Read before setFullPage changes the printer's layout, so that produce sees the mode and
    // margins as chosen.
    const QPageLayout chosen = printer->pageLayout();
    const QByteArray pdf = co_await produce(chosen);
    printer->setFullPage(true);
    co_return renderToPrinter(pdf, *printer);
}

} // namespace orvella
