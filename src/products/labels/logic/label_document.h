#pragma once

#include "core/documents/pdf/document.h"
#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf/page_format.h"
#include "products/labels/logic/label_options.h"
#include "products/labels/logic/selected_product.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::products::labels {

// The A4 sheet: cells of 115 x 120 pt, 10 pt apart both ways, from the top-left corner of the
// 20 mm margins; 3 to a row and 5 rows to a page.
inline constexpr double kCellWidth = 115;
inline constexpr double kCellHeight = 120;
inline constexpr double kCellGap = 10;
inline constexpr int kLabelsPerRow = 3;
inline constexpr int kLabelsPerSheet = 15;
// The barcode of every label.
inline constexpr double kBarcodeWidth = 80;
inline constexpr double kBarcodeHeight = 30;
inline constexpr double kBarcodeTextGap = 4;

// The captions of the price and packing-date lines, in the user's language.
struct LabelTexts
{
    QString price = QStringLiteral("Price");
    QString packingDate = QStringLiteral("Packing Date");
};

// Everything a label document is made of, as the generator holds it when asked.
struct LabelDocumentRequest
{
    QList<SelectedProduct> rows;
    LabelOptions options;
    QString businessName = QStringLiteral("n/a");
    LabelTexts texts;
};

// The business line of the labels: the business's name, "n/a" when it has none.
QString labelBusinessName(const std::optional<QString>& companyName);
// What a label's barcode carries: the product code, "n/a" when the product has none.
QString labelCode(const Product& product);

// The pages of a label size: "2" 80 x 40 mm, "1" 58 x 30 mm (both without margins, one label
// each), anything else A4 with 20 mm margins.
bool isRollLabel(const QString& labelSize);
pdf::PageFormat labelPageFormat(const QString& labelSize);
// The pages that many labels fill.
qint64 labelPageCount(const QString& labelSize, qint64 labels);
// The dots across the receipt printer's head for the paper a label size is printed on: 384
// for 58 x 30 mm (58 mm paper), 576 for 80 x 40 mm (80 mm paper); none for the A4 sheet,
// which no receipt printer takes. A page is printed that many dots wide.
std::optional<int> labelPrintDots(const QString& labelSize);

// The label document, laid out and written only when saved: for each row in order as many
// labels as its quantity asks (labelCount), each a centred stack of the lines the options
// show (business name, product name, price, packing date) above a Code 128 barcode of the
// product code drawn as vector bars, with the code under the bars when shown. A4 sheets take
// the labels in cells, left to right and top to bottom, 15 to a page; the roll sizes take one
// label a page. Texts use the document faces of fonts, so every script shows. A label that
// does not fit its cell or page is drawn scaled down to fit rather than cut off. A code Code
// 128 cannot carry makes saving fail (pdf::DocumentError). The roll sizes' bars lie on the dot
// grid of the printer their paper goes in (labelPrintDots across the page), so that every
// module prints a whole number of dots.
pdf::Document buildLabelDocument(const LabelDocumentRequest& request, const pdf::FontSet& fonts);

} // namespace orvella::products::labels
