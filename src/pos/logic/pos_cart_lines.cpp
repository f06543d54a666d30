/*
 * Finds cart lines, judges stock and adds a product to the cart straight from its card.
 * handleDirectAdd ties these together: it checks the lock, then the stock, then raises the line of
 * the product's first batch or adds a new one built by directAddLine. Lines are matched by product
 * id and stock id, with 0 standing for a missing id.
 */
#include "pos/logic/pos_cart_lines.h"

#include "core/json/number_math.h"
#include "sales/logic/cart_notifier.h"

namespace orvella::pos {

// Ignores the batch, so a product with several batches in the cart gives its first line.
qsizetype cartLineOfProduct(const QList<sales::SaleCartModel>& lines, qint64 productId)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).productId == productId)
            return i;
    }
    return -1;
}

qsizetype cartLineOfBatch(const QList<sales::SaleCartModel>& lines, qint64 productId, qint64 stockId)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).productId == productId && lines.at(i).stockId == stockId)
            return i;
    }
    return -1;
}

bool cardOutOfStock(const products::Product& product)
{
    if (isComboProduct(product))
        return false;
    // A missing stock sum counts as out of stock.
    return !(product.stocksSumProductStock && product.stocksSumProductStock->toDouble() > 0);
}

namespace {

// The first batch's quantity, else the product's stock sum (either may be absent).
std::optional<JsonNumber> firstBatchStock(const products::Product& product)
{
    const products::Stock* batch = product.firstStock();
    // A first batch holding 0 is returned as 0; only an absent quantity falls back to the sum.
    if (batch && batch->productStock)
        return batch->productStock;
    return product.stocksSumProductStock;
}

} // namespace

sales::SaleCartModel directAddLine(
    const products::Product& product, const QList<tax::VatModel>& taxes, const CustomerType& customerType)
{
    const products::Stock* batch = product.firstStock();
    sales::SaleCartModel line;
    line.productId = product.id.value_or(0);
    line.stockId = batch ? batch->id.value_or(0) : 0;
    line.batchNo = batch ? batch->batchNo.value_or(QString()) : QString();
    line.productType = product.productType;
    line.productCode = product.productCode;
    line.hsnCode = product.productManufacturer;
    line.productName = product.productName;
    // The price, like the stock ids above, comes from the first batch when there is one.
    line.unitPrice = effectivePrice(product, batch, customerType);
    line.quantity = JsonNumber::integer(1);
    line.availableStock = firstBatchStock(product);
    line.discountType = QStringLiteral("Flat");
    line.vat = productVat(product, taxes);
    line.vatType = newLineVatType(product);
    return line;
}

DirectAdd handleDirectAdd(sales::CartNotifier& cart, const products::Product& product,
                          const QList<tax::VatModel>& taxes, const CustomerType& customerType)
{
    // Tested first, so a locked cart answers Locked even for a product that is out of stock.
    if (cart.isLocked())
        return DirectAdd::Locked;
    const std::optional<JsonNumber> available = firstBatchStock(product);
    // Combos skip the stock test. For others the first batch's quantity decides when known,
    // whereas cardOutOfStock looks at the sum.
    if (!isComboProduct(product) && !(available && available->toDouble() > 0))
        return DirectAdd::OutOfStock;
    const products::Stock* batch = product.firstStock();
    const qint64 stockId = batch ? batch->id.value_or(0) : 0;
    // The ids fall back to 0 just as in directAddLine, so a second tap finds the line that the
    // first one added.
    const qsizetype existing = cartLineOfBatch(cart.cartItemList, product.id.value_or(0), stockId);
    if (existing >= 0) {
        cart.quantityIncrease(existing);
        return DirectAdd::Increased;
    }
    cart.addToCart(directAddLine(product, taxes, customerType), false, false);
    return DirectAdd::Added;
}

QString outOfStockText(const products::Product& product)
{
    return product.productName.value_or(QStringLiteral("Product")) + QStringLiteral(" is Out of Stock!");
}

} // namespace orvella::pos
