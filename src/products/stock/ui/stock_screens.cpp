/*
 * Builds the stock pages behind plain functions returning QWidget, so that callers need not
 * include the screen classes.
 */
#include "products/stock/ui/stock_screens.h"

#include "core/runtime/app_context.h"
#include "products/stock/ui/low_stock_screen.h"
#include "products/stock/ui/stock_in_variant_list.h"
#include "products/stock/ui/stock_list_screen.h"

namespace orvella::products {

QWidget* makeStockList(AppContext& context, bool fromReports, StockScreenHooks hooks, QWidget* parent)
{
    return new StockListScreen(context, fromReports, std::move(hooks), parent);
}

QWidget* makeLowStock(AppContext& context, QWidget* parent)
{
    return new LowStockScreen(context, parent);
}

QWidget* makeStockInVariantList(AppContext& context, const Product& product, QWidget* parent)
{
    // The page takes the container itself, not the context, so context.container must not be null
    // here.
    return new StockInVariantList(*context.container, product, parent);
}

} // namespace orvella::products
