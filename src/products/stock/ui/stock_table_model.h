#pragma once

#include "products/stock/logic/product_search.h"
#include "products/stock/logic/stock_rules.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>

#include <vector>

namespace orvella::products {

// The rows of a stock table: one product per row, taken from a source list by row numbers, so
// that filtering builds no copies and the view asks only for the rows it shows.
//
// Columns: product, quantity, cost (only when shown) and sale. The product cell's parts come
// through their own roles; the delegate paints them.
class StockTableModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockTableModel)
public:
    // The stock list's rows (SKU, variant badge, quantity pill) or the low-stock screen's
    // (name and expiry line, plain quantity).
    enum class Kind { StockList, LowStock };
    enum class Column { Product, Quantity, Cost, Sale };
    enum Role {
        NameRole = Qt::UserRole + 1, // "productName", or "N/A"
        VariantRole, // bool: a variant product
        SkuRole, // "SKU: <code>", or empty
        ExpiredRole, // the first expired batch's date ("05 Mar 2025"), or empty
        ToneRole, // int: QuantityTone of the quantity pill
    };

    // headers by Column; expiredLabel leads the expired line ("Expired").
    StockTableModel(
        Kind kind, const QStringList& headers, const QString& expiredLabel, QObject* parent = nullptr);

    const QString& expiredLabel() const { return m_expiredLabel; }

    // Shows rows of source (which must outlive the model or the next setRows) as of now.
    void setRows(const ProductSearchIndex* source, std::vector<int> rows, const QDateTime& now,
        const QString& currency, bool showCost);

    Kind kind() const { return m_kind; }
    Column columnAt(int column) const { return m_columns.at(std::size_t(column)); }
    const Product* productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString amount(const std::optional<JsonNumber>& value) const;

    Kind m_kind;
    QStringList m_headers; // by Column
    QString m_expiredLabel;
    const ProductSearchIndex* m_source = nullptr;
    std::vector<int> m_rows;
    std::vector<Column> m_columns;
    QDateTime m_now;
    QString m_currency;
};

} // namespace orvella::products
