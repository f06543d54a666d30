/*
 * Serves the cells of a stock table straight from a ProductSearchIndex it does not own. setRows
 * swaps the index, row numbers, date, currency and columns in one model reset; after that data()
 * looks the product up through productAt and answers by role. The columns are a list of Column
 * values, so a visible position and a Column differ once the cost is hidden.
 */
#include "products/stock/ui/stock_table_model.h"

#include "core/documents/format/number_format.h"

namespace orvella::products {

StockTableModel::StockTableModel(
    Kind kind, const QStringList& headers, const QString& expiredLabel, QObject* parent)
    : QAbstractTableModel(parent)
    , m_kind(kind)
    , m_headers(headers)
    , m_expiredLabel(expiredLabel)
    , m_columns { Column::Product, Column::Quantity, Column::Cost, Column::Sale }
{
}

void StockTableModel::setRows(const ProductSearchIndex* source, std::vector<int> rows, const QDateTime& now,
    const QString& currency, bool showCost)
{
    // Rows and columns may both change, so the whole swap sits inside one reset and views never
    // see the new rows with the old columns.
    beginResetModel();
    m_source = source;
    m_rows = std::move(rows);
    m_now = now;
    m_currency = currency;
    m_columns = showCost
        ? std::vector<Column> { Column::Product, Column::Quantity, Column::Cost, Column::Sale }
        : std::vector<Column> { Column::Product, Column::Quantity, Column::Sale };
    endResetModel();
}

// Turns a table row into a row number of the source: with m_rows {4, 7}, row 1 is the source's
// product 7. Null before the first setRows and for a row out of range.
const Product* StockTableModel::productAt(int row) const
{
    if (!m_source || row < 0 || std::size_t(row) >= m_rows.size())
        return nullptr;
    return &m_source->at(m_rows[std::size_t(row)]);
}

int StockTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StockTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// A missing price is shown as zero with the currency, not as an empty cell.
QString StockTableModel::amount(const std::optional<JsonNumber>& value) const
{
    return m_currency + formatPointNumber(value ? value->toDouble() : 0.0);
}

QVariant StockTableModel::data(const QModelIndex& index, int role) const
{
    const Product* product = productAt(index.row());
    if (!product || index.column() >= columnCount())
        return {};
    const Column column = columnAt(index.column());
    // Both prices come from this one batch; a product without batches has null here and shows zero
    // amounts.
    const Stock* last = lastBatch(*product);
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Column::Product:
            return product->productName.value_or(QStringLiteral("N/A"));
        case Column::Quantity:
            return plainNumber(product->stocksSumProductStock);
        case Column::Cost:
            return amount(last ? last->productPurchasePrice : std::nullopt);
        case Column::Sale:
            return amount(last ? last->productSalePrice : std::nullopt);
        }
        return {};
    case Qt::TextAlignmentRole:
        return column == Column::Product ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case NameRole:
        return product->productName.value_or(QStringLiteral("N/A"));
    case VariantRole:
        // The low-stock table reports no variant and no SKU, so the delegate draws neither there.
        return m_kind == Kind::StockList && isVariantProduct(*product);
    case SkuRole:
        if (m_kind == Kind::StockList && product->productCode && !product->productCode->isEmpty())
            return QStringLiteral("SKU: ") + *product->productCode;
        return QString();
    case ExpiredRole:
        // Judged against m_now from the last setRows, so a batch that expires while the page is
        // open shows up after the next refill.
        if (const Stock* expired = firstExpiredBatch(*product, m_now))
            return batchDateText(expired->expireDate).value_or(QString());
        return QString();
    case ToneRole:
        return int(quantityTone(*product));
    default:
        return {};
    }
}

QVariant StockTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    // Looked up by Column, not by position: without the cost, section 2 is Sale, whose value 3
    // picks the fourth header. value() gives an empty text if the list is too short.
    if (role == Qt::DisplayRole)
        return m_headers.value(int(columnAt(section)));
    if (role == Qt::TextAlignmentRole)
        return columnAt(section) == Column::Product ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                    : int(Qt::AlignCenter);
    return {};
}

} // namespace orvella::products
