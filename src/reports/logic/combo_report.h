#pragma once

#include "core/report/report_document.h"
#include "products/logic/product.h"

#include <QList>
#include <QString>

#include <vector>

namespace orvella::reports {

// The file word of the combo report's PDF.
inline constexpr char kComboFileWord[] = "combo-report";

// Whether the product is a combo: "product_type" exactly "combo" ("COMBO" is not).
bool isComboProduct(const products::Product& product);

// The indexes of the combo products whose lower-cased name or code contains the search text
// lower-cased as typed (not trimmed; an empty text lists every combo), in list order.
std::vector<qsizetype> filterCombos(const QList<products::Product>& products, const QString& search);

// "Combo Product Report": every combo product with its code, component count, unit and sale
// price as sent, and the sum of the prices with two decimals.
ReportPdfSpec comboPdfSpec(const QList<products::Product>& combos);

} // namespace orvella::reports
