#pragma once

#include "core/records/party.h"
#include "core/records/purchase_transaction.h"
#include "core/runtime/core_fwd.h"
#include "products/logic/product.h"
#include "products/logic/stock.h"

#include <QCoroTask>

#include <optional>

class QWidget;

namespace orvella::purchases {

// The purchase pages, for the route table, the shell and other features.

// The supplier chooser: route "/Purchase", the sidebar's "Suppliers".
QWidget* makePurchaseContacts(AppContext& context, QWidget* parent = nullptr);
// The purchase list: route "/Purchase List", the sidebar's "Purchase Orders".
QWidget* makePurchaseList(AppContext& context, QWidget* parent = nullptr);
// The add purchase screen for a supplier, or the edit screen of a recorded purchase. The caller
// refreshes cartNotifierPurchaseNew first (a new purchase starts from an empty cart).
QWidget* makeAddAndUpdatePurchase(AppContext& context, std::optional<parties::Party> supplier,
    std::optional<PurchaseTransaction> purchase = std::nullopt, QWidget* parent = nullptr);

// The batch edit of product details: the purchase line sheet over context's window, opened with
// the batch's warehouse, number, prices, dates and stock; its Save rewrites the batch on the
// server (ProductRepo::updateVariation with the batch's id), then reloads the product list and
// this product's details and closes. Completes with true once the batch was saved, false when
// the sheet was closed without saving (a failed save keeps it open with its fields).
QCoro::Task<bool> editStockBatch(
    QWidget* context, AppContext& app, products::Product product, products::Stock stock);

} // namespace orvella::purchases
