#pragma once

#include "pos/logic/pos_pricing.h"
#include "products/logic/product.h"
#include "sales/logic/sale_cart_model.h"
#include "tax/logic/vat_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::sales {
class CartNotifier;
} // namespace orvella::sales

// The ways the catalogue puts a product into the sale cart: the card's one-tap add, the detail
// sheet and the batch popup. Each ends in CartNotifier::addToCart, which applies the stock rules.
namespace orvella::pos {

// The first cart line of the product (any batch), or -1.
qsizetype cartLineOfProduct(const QList<sales::SaleCartModel>& lines, qint64 productId);
// The cart line of the product and batch (stock id 0 for none), or -1.
qsizetype cartLineOfBatch(const QList<sales::SaleCartModel>& lines, qint64 productId, qint64 stockId);

// The card's stock: the product's stock sum; out of stock when it is 0 or less, except for combos.
bool cardOutOfStock(const products::Product& product);

// The line of a one-tap add: the first batch (or none) at the customer's price, quantity 1, the
// first batch's stock (else the product's stock sum), the product's tax and VAT type.
sales::SaleCartModel directAddLine(
    const products::Product& product, const QList<tax::VatModel>& taxes, const CustomerType& customerType);

enum class DirectAdd {
    OutOfStock, // nothing added: "<name> is Out of Stock!"
    Increased, // the product's batch was in the cart: one more (or the cart's own refusal)
    Added, // handed to addToCart as a new line
    Locked, // nothing added: the cart takes no change while a sale is being completed
};

// The card's "Add": refuses a product (not a combo) whose first batch, else stock sum, is absent or
// not above 0; raises the line of the product's first batch when there is one; else adds a line.
DirectAdd handleDirectAdd(sales::CartNotifier& cart, const products::Product& product,
                          const QList<tax::VatModel>& taxes, const CustomerType& customerType);

// "<name> is Out of Stock!" ("Product" for a product without a name).
QString outOfStockText(const products::Product& product);

} // namespace orvella::pos
