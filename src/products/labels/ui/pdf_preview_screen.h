#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "products/labels/ui/label_screen_hooks.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QWidget>

class QPushButton;

namespace orvella::products::labels {

class LabelPdfView;

// "Print Barcode": the label PDF the generator made, its pages shown one under the other
// ("labelPdfView"), with "Download" ("labelDownloadButton") and "Print" ("labelPreviewPrintButton",
// hidden while the print hook is unset). Both need "barcodes.create". Download offers the file
// "barcode_labels.pdf" to the share service; the screen stays open for more.
class PdfPreviewScreen final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PdfPreviewScreen)
public:
    PdfPreviewScreen(AppContext& context, QByteArray pdf, QString labelSize, LabelScreenHooks hooks,
                     QWidget* parent = nullptr);
    ~PdfPreviewScreen() override;

    static constexpr const char* kFileName = "barcode_labels.pdf";

    const QString& labelSize() const { return m_labelSize; }
    LabelPdfView* view() const { return m_view; }

    QCoro::Task<void> downloadBarcode();
    void printBarcode();

private:
    bool mayCreateBarcodes();

    QByteArray m_pdf;
    QString m_labelSize;
    LabelScreenHooks m_hooks;
    LabelPdfView* m_view = nullptr;
    bool m_downloading = false;
};

} // namespace orvella::products::labels
