#pragma once

#include "products/stock/logic/product_search.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvella::products {

// The stock list's filter and expiry-window choices. The values are fixed English texts the
// screen keeps and compares (and the filter button shows); only their labels are translated.
namespace stock_choice {
inline const QString kAll = QStringLiteral("All");
inline const QString kLowStock = QStringLiteral("Low Stock");
inline const QString kExpire = QStringLiteral("Expire");
inline const QString kSevenDays = QStringLiteral("7 Days");
inline const QString kFifteenDays = QStringLiteral("15 Days");
inline const QString kThirtyDays = QStringLiteral("30 Days");
inline const QString kSixtyDays = QStringLiteral("60 Days");
inline const QString kExpired = QStringLiteral("Expired");

inline QStringList filters()
{
    return { kAll, kLowStock, kExpire };
}
inline QStringList expiryWindows()
{
    return { kSevenDays, kFifteenDays, kThirtyDays, kSixtyDays, kExpired };
}
} // namespace stock_choice

// Whether one of the product's batches lies in the expiry window: for each batch whose
// "expire_date" reads, d = whole days from now (daysToExpiry); "7 Days", "15 Days", "30 Days"
// and "60 Days" take 0 <= d <= 7, 15, 30, 60, "Expired" takes d < 0. A product without batches,
// and an unknown window, never pass.
bool isInExpiryWindow(const Product& product, const QString& window, const QDateTime& now);

// What the stock list shows for its search text, filter and window at the instant now.
struct StockListQuery {
    QString searchText; // as typed
    QString filter = stock_choice::kAll;
    QString expiryWindow = stock_choice::kSevenDays;
    QDateTime now;
};

struct StockListView {
    std::vector<int> rows; // into the source list, in its order
    double stockValue = 0; // the running sum, or the server's total (see below)
};

// The shown rows and the stock value. A product is kept when it matches the trimmed,
// lower-cased search and the filter ("Low Stock": isLowStock; "Expire": isInExpiryWindow; any
// other value as "All"); the stock value sums stockValueOf over the kept rows, except that with
// an empty search text (as typed) and the filter "All" it is serverTotal.
StockListView buildStockList(
    const ProductSearchIndex& source, const StockListQuery& query, double serverTotal);

// The low-stock screen's rows: no combos, matching the trimmed, lower-cased search, total stock
// at or under the alert quantity; the stock value is the sum of stockValueOf over them.
StockListView buildLowStockList(const ProductSearchIndex& source, const QString& searchText);

// The list the stock screens work on: the product list when it is not empty, else the
// products of the stock list answer.
const QList<Product>& stockSource(const QList<Product>& products, const QList<Product>& answerProducts);

} // namespace orvella::products
