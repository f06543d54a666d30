/*
 * Turns spreadsheet rows into purchase lines and writes the blank template they are typed into.
 * linesFromSheet indexes the products by code once, then passes each row with content to
 * lineFromRow, which looks the product up, copies its details and fills in quantity, prices and
 * dates from the cells. A row without a usable code or quantity gives no line and is counted as
 * skipped. Template and reader share one column order, so templateHeaders and the Column enum have
 * to change together.
 */
#include "purchases/logic/bulk_purchase.h"

#include "core/documents/xlsx/cell_style.h"
#include "core/documents/xlsx/workbook.h"
#include "core/documents/xlsx/xlsx_reader.h"
#include "core/json/json_number.h"

#include <algorithm>
#include <cmath>

namespace orvella::purchases::bulk {

namespace {

// Zero-based positions in a row; position 0, the SL column, has no name because it is not read.
// Columns is the count, 11. Price to Dealer and Batch to Expire must stay unbroken runs, since
// lineFromRow subtracts the first of each run to index its arrays.
enum Column {
    Code = 1,
    Quantity = 2,
    Price = 3,
    Profit,
    Sale,
    Wholesale,
    Dealer,
    Batch,
    Mfg,
    Expire,
    Columns
};

// Used both when storing and when looking up, so " AB1 " in a sheet finds a product coded "ab1".
QString key(const QString& code)
{
    return code.trimmed().toLower();
}

// A whole number, else a decimal one, else none.
std::optional<JsonNumber> numberOf(const xlsx::CellValue& cell)
{
    return JsonNumber::parse(cellText(cell).trimmed());
}

} // namespace

QStringList templateHeaders()
{
    return { QStringLiteral("SL"), QStringLiteral("Product Code*"), QStringLiteral("Purchase Quantity*"),
        QStringLiteral("Purchase Price"), QStringLiteral("Profit Percent %"), QStringLiteral("Sale Price"),
        QStringLiteral("Wholesale Price"), QStringLiteral("Dealer Price"), QStringLiteral("Batch No"),
        QStringLiteral("Mfg Date"), QStringLiteral("Expire Date") };
}

void writeTemplate(xlsx::Workbook& workbook)
{
    xlsx::Worksheet& sheet = workbook.addSheet(QStringLiteral("Sheet1"));
    xlsx::CellStyle header;
    header.bold = true;
    header.wrap = true;
    sheet.appendHeaderRow(templateHeaders(), header);
    sheet.setColumnWidth(0, 0, 6);
    sheet.setColumnWidth(1, Columns - 1, 16);
}

QString cellText(const xlsx::CellValue& cell)
{
    if (const auto* text = std::get_if<QString>(&cell))
        return *text;
    if (const auto* number = std::get_if<double>(&cell)) {
        const double v = *number;
        // The finite test and the bound keep the cast to qint64 within range. 12.0 becomes "12",
        // so a code typed as a number can still match; 2.5 goes on to realQString.
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
            return QString::number(qint64(v));
        return realQString(v);
    }
    if (const auto* flag = std::get_if<bool>(&cell))
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// The index holds pointers to the list's own elements, so the list must outlive it and stay
// unchanged meanwhile.
ProductCodes::ProductCodes(const QList<products::Product>& products)
{
    for (const products::Product& product : products) {
        if (!product.productCode)
            continue;
        const QString code = key(*product.productCode);
        if (!m_byCode.contains(code))
            m_byCode.insert(code, &product);
    }
}

const products::Product* ProductCodes::find(const QString& code) const
{
    return m_byCode.value(key(code), nullptr);
}

std::optional<CartProductModelPurchase> lineFromRow(
    const ProductCodes& products, const std::vector<xlsx::CellValue>& row)
{
    if (row.size() <= std::size_t(Code) || xlsx::isMissing(row[Code]))
        return std::nullopt;
    const products::Product* product = products.find(cellText(row[Code]));
    if (!product)
        return std::nullopt;

    CartProductModelPurchase line;
    line.productId = JsonNumber::integer(product->id.value_or(0));
    line.productName = product->productName.value_or(QString());
    line.productType = product->productType.value_or(QStringLiteral("single"));
    line.vatRate = product->vat && product->vat->rate ? *product->vat->rate : JsonNumber();
    line.vatAmount = product->vatAmount.value_or(JsonNumber());
    line.vatType = product->vatType.value_or(QString());
    line.brandName = QString();
    line.quantities = JsonNumber();
    line.productPurchasePrice = JsonNumber();
    line.profitPercent = JsonNumber();
    line.productSalePrice = JsonNumber();
    line.productWholeSalePrice = JsonNumber();
    line.productDealerPrice = JsonNumber();
    line.batchNo = QString();
    line.mfgDate = QString();
    line.expireDate = QString();

    const std::size_t end = std::min(row.size(), std::size_t(Columns));
    if (end > std::size_t(Quantity)) {
        // A missing quantity cell rejects the row here; a cell whose text is no number leaves
        // quantities unset and is rejected at the end.
        if (xlsx::isMissing(row[Quantity]))
            return std::nullopt;
        line.quantities = numberOf(row[Quantity]);
    }
    std::optional<JsonNumber>* prices[] = { &line.productPurchasePrice, &line.profitPercent,
        &line.productSalePrice, &line.productWholeSalePrice, &line.productDealerPrice };
    // Column 5, Sale, minus 3, Price, gives entry 2, the sale price. A price cell that is no
    // number becomes 0 and does not reject the row.
    for (std::size_t column = Price; column <= std::size_t(Dealer) && column < end; ++column)
        *prices[column - Price] = numberOf(row[column]).value_or(JsonNumber());
    std::optional<QString>* texts[] = { &line.batchNo, &line.mfgDate, &line.expireDate };
    for (std::size_t column = Batch; column <= std::size_t(Expire) && column < end; ++column) {
        if (!xlsx::isMissing(row[column]))
            *texts[column - Batch] = cellText(row[column]);
    }
    if (!line.quantities)
        return std::nullopt;
    return line;
}

UploadSummary linesFromSheet(const QList<products::Product>& products, const xlsx::SheetData& sheet)
{
    const ProductCodes codes(products);
    UploadSummary summary;
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
        const std::vector<xlsx::CellValue>& row = sheet.rows[r];
        // A row with no cells at all also counts as empty, because all_of is true for an empty
        // range.
        const bool empty = std::all_of(row.begin(), row.end(), [](const xlsx::CellValue& cell) {
            return xlsx::isMissing(cell) || cellText(cell).trimmed().isEmpty();
        });
        if (empty)
            continue;
        if (std::optional<CartProductModelPurchase> line = lineFromRow(codes, row))
            summary.lines.append(std::move(*line));
        else
            ++summary.skipped;
    }
    return summary;
}

} // namespace orvella::purchases::bulk
