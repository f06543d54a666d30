/*
 * Turns a prepared product index into the row numbers a stock screen shows and the value of that
 * stock. Both builders walk the index in order and add a product's value in the same step that
 * keeps its row, so the sum covers exactly the rows kept. The full list may then replace its sum
 * with the server's figure, while the low-stock list keeps its own.
 */
#include "products/stock/logic/stock_list_view.h"

#include "products/stock/logic/expiry_date.h"
#include "products/stock/logic/stock_rules.h"

namespace orvella::products {

namespace {

// The window's day bound; nothing for "Expired" and for an unknown value.
std::optional<qint64> windowDays(const QString& window)
{
    if (window == stock_choice::kSevenDays)
        return 7;
    if (window == stock_choice::kFifteenDays)
        return 15;
    if (window == stock_choice::kThirtyDays)
        return 30;
    if (window == stock_choice::kSixtyDays)
        return 60;
    return std::nullopt;
}

} // namespace

bool isInExpiryWindow(const Product& product, const QString& window, const QDateTime& now)
{
    if (!product.stocks || product.stocks->isEmpty())
        return false;
    const std::optional<qint64> bound = windowDays(window);
    const bool expired = window == stock_choice::kExpired;
    if (!bound && !expired)
        return false;
    for (const Stock& batch : *product.stocks) {
        if (!batch.expireDate)
            continue;
        const std::optional<QDateTime> expiry = readBatchDate(*batch.expireDate);
        if (!expiry)
            continue;
        const qint64 d = daysToExpiry(*expiry, now);
        // Because d is cut toward zero, a batch 23 hours past its date has d = 0 and still passes
        // "7 Days"; "Expired" takes it from 24 hours on, when d = -1.
        if (expired ? d < 0 : (d >= 0 && d <= *bound))
            return true;
    }
    return false;
}

StockListView buildStockList(
    const ProductSearchIndex& source, const StockListQuery& query, double serverTotal)
{
    const QString q = ProductSearchIndex::stockQuery(query.searchText);
    const bool lowStock = query.filter == stock_choice::kLowStock;
    const bool expire = query.filter == stock_choice::kExpire;
    StockListView view;
    view.rows.reserve(std::size_t(source.size()));
    for (qsizetype row = 0; row < source.size(); ++row) {
        if (!source.matches(row, q))
            continue;
        const Product& product = source.at(row);
        if (lowStock && !isLowStock(product))
            continue;
        if (expire && !isInExpiryWindow(product, query.expiryWindow, query.now))
            continue;
        view.rows.push_back(int(row));
        view.stockValue += stockValueOf(product);
    }
    // Tests the text as typed, not q: a search of blanks alone keeps every row, yet shows the
    // local sum.
    if (query.searchText.isEmpty() && query.filter == stock_choice::kAll)
        view.stockValue = serverTotal;
    return view;
}

StockListView buildLowStockList(const ProductSearchIndex& source, const QString& searchText)
{
    const QString q = ProductSearchIndex::stockQuery(searchText);
    StockListView view;
    for (qsizetype row = 0; row < source.size(); ++row) {
        const Product& product = source.at(row);
        if (isComboProduct(product) || !source.matches(row, q) || !isLowStock(product))
            continue;
        view.rows.push_back(int(row));
        view.stockValue += stockValueOf(product);
    }
    return view;
}

const QList<Product>& stockSource(const QList<Product>& products, const QList<Product>& answerProducts)
{
    // The result refers to one of the two arguments, so that list must outlive its use; passing a
    // temporary would leave it dangling.
    return products.isEmpty() ? answerProducts : products;
}

} // namespace orvella::products
