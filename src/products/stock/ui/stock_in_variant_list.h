#pragma once

#include "products/logic/product.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QWidget>

class QTableView;

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::products {

// The batches of one product as a table: "Batch" ("batch_no", or "n/a"), "Stock"
// ("productStock"), "Cost" ("productPurchasePrice", only with "stocks.price") and "Expiry" (in
// the form "dd MMM yyyy"; the stored text when it does not read as a date; "n/a" without one).
// A batch whose expiry lies before the moment the table was made is drawn in red. It shows the
// batches of the record it was given and changes nothing.
class StockBatchModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockBatchModel)
public:
    StockBatchModel(QList<Stock> batches, bool showCost, const QDateTime& now, QStringList headers,
        QObject* parent = nullptr);

    bool isExpired(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Stock> m_batches;
    std::vector<bool> m_expired;
    bool m_showCost;
    QStringList m_headers;
};

// "View Stock": the batch table of one product (object names "stockBatchTitle",
// "stockBatchTable").
class StockInVariantList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockInVariantList)
public:
    StockInVariantList(state::ProviderContainer& container, const Product& product, QWidget* parent = nullptr,
        const QDateTime& now = QDateTime::currentDateTime());

    StockBatchModel* model() const { return m_model; }

private:
    StockBatchModel* m_model;
};

} // namespace orvella::products
