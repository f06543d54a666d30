#pragma once

#include "core/documents/xlsx/cell_value.h"
#include "products/logic/product.h"
#include "purchases/logic/cart_product_model_purchase.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvella::xlsx {
class Workbook;
struct SheetData;
} // namespace orvella::xlsx

// Purchases entered from a spreadsheet: the template the user fills in, and its rows turned
// into purchase lines by product code. The columns, from A: "SL" (not read), "Product Code*",
// "Purchase Quantity*", "Purchase Price", "Profit Percent %", "Sale Price", "Wholesale
// Price", "Dealer Price", "Batch No", "Mfg Date", "Expire Date". Row 1 holds the headers and
// is never read as data; prices are taken as written.
namespace orvella::purchases::bulk {

// The eleven header texts, in column order.
QStringList templateHeaders();
// The template: one sheet "Sheet1" with the header row, bold and wrapped.
void writeTemplate(xlsx::Workbook& workbook);

// A cell as text: a text as it is, a whole number without decimals ("12"), another number in
// its shortest form ("2.5"), a truth value as "true" or "false"; empty for a missing cell.
QString cellText(const xlsx::CellValue& cell);

// The products by code (lower-cased, without blanks around), the first of each code.
class ProductCodes final {
public:
    explicit ProductCodes(const QList<products::Product>& products);
    const products::Product* find(const QString& code) const;

private:
    QHash<QString, const products::Product*> m_byCode;
};

// One data row as a line: none when its code is missing or matches no product, or its
// quantity cell is empty or no number. A row that ends before the quantity column gives
// quantity 0.
std::optional<CartProductModelPurchase> lineFromRow(
    const ProductCodes& products, const std::vector<xlsx::CellValue>& row);

struct UploadSummary {
    QList<CartProductModelPurchase> lines; // in row order
    int skipped = 0; // data rows with content that gave no line
};
// Every data row of the sheet (from row 2 on; empty rows are passed over).
UploadSummary linesFromSheet(const QList<products::Product>& products, const xlsx::SheetData& sheet);

} // namespace orvella::purchases::bulk
