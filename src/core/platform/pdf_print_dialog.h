#pragma once

#include "core/platform/print_dialog.h"

class QPrinter;

namespace orvella {

// The desktop's print dialog for PDF bytes: each page is rendered with QtPdf onto the printer.
class PdfPrintDialog final : public PrintDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PdfPrintDialog)
public:
    explicit PdfPrintDialog(QObject* parent = nullptr);
    // False when the PDF cannot be read, the user cancels, or printing fails.
    bool printPdf(const QByteArray& pdf, const QString& jobName) override;
    // The dialog first, on initial; the document is then made for the paper and margins chosen
    // and printed on the whole sheet (its own margins give the white border).
    QCoro::Task<bool> printLaidOut(QString jobName, QPageLayout initial, LayoutProducer produce) override;

    // Renders the chosen pages onto an already configured printer (no dialog).
    static bool renderToPrinter(const QByteArray& pdf, QPrinter& printer);
};

} // namespace orvella
