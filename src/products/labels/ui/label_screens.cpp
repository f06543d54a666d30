/*
 * Creates the label screens behind plain QWidget pointers, so callers need not include the screen
 * classes. The arguments taken by value are moved on into the screen; without a parent, the caller
 * owns the result.
 */
#include "products/labels/ui/label_screens.h"

#include "products/labels/ui/barcode_generator_screen.h"
#include "products/labels/ui/pdf_preview_screen.h"

namespace orvella::products::labels {

QWidget* makeBarcodeGenerator(AppContext& context, LabelScreenHooks hooks, QWidget* parent)
{
    return new BarcodeGeneratorScreen(context, std::move(hooks), parent);
}

QWidget* makeLabelPreview(AppContext& context, QByteArray pdf, QString labelSize, LabelScreenHooks hooks,
                          QWidget* parent)
{
    return new PdfPreviewScreen(context, std::move(pdf), std::move(labelSize), std::move(hooks), parent);
}

} // namespace orvella::products::labels
