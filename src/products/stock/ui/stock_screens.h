#pragma once

#include "core/runtime/core_fwd.h"
#include "products/logic/product.h"
#include "products/stock/ui/stock_screen_hooks.h"

class QWidget;

// The stock pages, for the route table, the shell and the reports menu.
namespace orvella::products {

// The stock list ("/Stock", the sidebar's stock item: fromReports false; the reports menu's
// "Stock Report": true).
QWidget* makeStockList(
    AppContext& context, bool fromReports, StockScreenHooks hooks = {}, QWidget* parent = nullptr);
// The low-stock list (the reports menu's "Low Stock Report").
QWidget* makeLowStock(AppContext& context, QWidget* parent = nullptr);
// The batch table of one product ("View Stock").
QWidget* makeStockInVariantList(AppContext& context, const Product& product, QWidget* parent = nullptr);

} // namespace orvella::products
