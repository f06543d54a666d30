/*
 * Creates the purchase pages for callers that need not know their classes, and opens the line
 * sheet for a stock batch. The page functions return a new widget, owned by the parent if one is
 * given and otherwise left to the caller.
 */
#include "purchases/ui/purchase_screens.h"

#include "purchases/logic/cart_product_model_purchase.h"
#include "purchases/ui/add_and_update_purchase_screen.h"
#include "purchases/ui/purchase_contacts.h"
#include "purchases/ui/purchase_line_sheet.h"
#include "purchases/ui/purchase_list_screen.h"

namespace orvella::purchases {

QWidget* makePurchaseContacts(AppContext& context, QWidget* parent)
{
    return new PurchaseContacts(context, parent);
}

QWidget* makePurchaseList(AppContext& context, QWidget* parent)
{
    return new PurchaseListScreen(context, parent);
}

QWidget* makeAddAndUpdatePurchase(AppContext& context, std::optional<parties::Party> supplier,
    std::optional<PurchaseTransaction> purchase, QWidget* parent)
{
    return new AddAndUpdatePurchaseScreen(context, std::move(supplier), std::move(purchase), parent);
}

QCoro::Task<bool> editStockBatch(
    QWidget* context, AppContext& app, products::Product product, products::Stock stock)
{
    LineSheetRequest request;
    // Marks the request as coming from product details; choosing a product for the cart leaves
    // this flag alone.
    request.fromProductDetails = true;
    request.cartItem = purchaseLineFromStock(product, stock);
    // The id travels as text, so 42 becomes "42", and a batch without an id gives an empty string.
    request.stockId = stock.id ? QString::number(*stock.id) : QString();
    auto sheet = addProductInPurchaseCartButtomSheet(context, app, std::move(request));
    const bool saved = co_await sheet;
    co_return saved;
}

} // namespace orvella::purchases
