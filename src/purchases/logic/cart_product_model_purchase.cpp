/*
 * Creates purchase lines from three sources and writes them out in two forms. A line starts from a
 * product alone, from a product and one given stock, or from the details of a recorded purchase;
 * toJson and toStockBatchUpdate then turn its fields into a JSON object or a batch update. The
 * builders differ in how they treat absent values: some fields become 0 or a default text, others
 * stay absent.
 */
#include "purchases/logic/cart_product_model_purchase.h"

#include "core/json/record_io.h"
#include "core/records/purchase_details.h"
#include "products/logic/product.h"
#include "products/logic/stock.h"

namespace orvella::purchases {

namespace {

std::optional<JsonNumber> idNumber(const std::optional<qint64>& id)
{
    return id ? std::optional<JsonNumber>(JsonNumber::integer(*id)) : std::nullopt;
}

JsonNumber orZero(const std::optional<JsonNumber>& value)
{
    return value.value_or(JsonNumber());
}

// One overload takes numbers and one takes texts, so toStockBatchUpdate treats its fields alike;
// an absent value is passed on as absent, not as 0 or empty text.
std::optional<products::LineValue> lineValue(const std::optional<JsonNumber>& value)
{
    return value ? std::optional<products::LineValue>(*value) : std::nullopt;
}

std::optional<products::LineValue> lineValue(const std::optional<QString>& value)
{
    return value ? std::optional<products::LineValue>(*value) : std::nullopt;
}

// What every line of a product takes from the product itself.
CartProductModelPurchase productPart(const products::Product& product)
{
    // A product without these details still gives a usable line: id 0, type "single", VAT type
    // "exclusive", and 0 for the VAT rate and amount.
    CartProductModelPurchase line;
    line.productId = JsonNumber::integer(product.id.value_or(0));
    line.productName = product.productName.value_or(QString());
    line.productType = product.productType.value_or(QStringLiteral("single"));
    line.vatRate = product.vat ? orZero(product.vat->rate) : JsonNumber();
    line.vatAmount = orZero(product.vatAmount);
    line.vatType = product.vatType.value_or(QStringLiteral("exclusive"));
    line.brandName = product.brand ? product.brand->brandName.value_or(QString()) : QString();
    return line;
}

} // namespace

// Product name, type, brand and VAT fields are not written. The keys mix two spellings, product_id
// beside productDealerPrice, so a key cannot be derived from its field's name by one rule.
Json CartProductModelPurchase::toJson() const
{
    Json json = Json::object();
    json["product_id"] = records::write(productId);
    json["variant_name"] = records::write(variantName);
    json["warehouse_id"] = records::write(warehouseId);
    json["productDealerPrice"] = records::write(productDealerPrice);
    json["productPurchasePrice"] = records::write(productPurchasePrice);
    json["productSalePrice"] = records::write(productSalePrice);
    json["productWholeSalePrice"] = records::write(productWholeSalePrice);
    json["quantities"] = records::write(quantities);
    json["batch_no"] = records::write(batchNo);
    json["profit_percent"] = records::write(profitPercent);
    json["expire_date"] = records::write(expireDate);
    json["mfg_date"] = records::write(mfgDate);
    return json;
}

// The update is given no product id, warehouse or variant name, so the caller has to know what it
// belongs to.
products::StockBatchUpdate CartProductModelPurchase::toStockBatchUpdate() const
{
    products::StockBatchUpdate update;
    update.batchNo = lineValue(batchNo);
    update.quantities = lineValue(quantities);
    update.productPurchasePrice = lineValue(productPurchasePrice);
    update.profitPercent = lineValue(profitPercent);
    update.productSalePrice = lineValue(productSalePrice);
    update.productWholeSalePrice = lineValue(productWholeSalePrice);
    update.productDealerPrice = lineValue(productDealerPrice);
    update.mfgDate = lineValue(mfgDate);
    update.expireDate = lineValue(expireDate);
    return update;
}

// Takes prices, profit and dates from the product's first stock but starts at quantity 1, whatever
// that stock holds. Warehouse, variant name and batch number are not set here. Without a stock,
// the prices and profit are 0 and the dates are not set.
CartProductModelPurchase newPurchaseLine(const products::Product& product)
{
    CartProductModelPurchase line = productPart(product);
    const products::Stock* first = product.firstStock();
    line.profitPercent = first ? orZero(first->profitPercent) : JsonNumber();
    line.productDealerPrice = first ? orZero(first->productDealerPrice) : JsonNumber();
    line.productPurchasePrice = first ? orZero(first->productPurchasePrice) : JsonNumber();
    line.productSalePrice = first ? orZero(first->productSalePrice) : JsonNumber();
    line.productWholeSalePrice = first ? orZero(first->productWholeSalePrice) : JsonNumber();
    line.quantities = JsonNumber::integer(1);
    if (first) {
        line.mfgDate = first->mfgDate;
        line.expireDate = first->expireDate;
    }
    return line;
}

CartProductModelPurchase purchaseLineFromStock(const products::Product& product, const products::Stock& stock)
{
    CartProductModelPurchase line = productPart(product);
    line.warehouseId = idNumber(stock.warehouseId);
    line.variantName = stock.variantName;
    line.batchNo = stock.batchNo;
    // The line's quantity is what the stock holds: 8 in stock gives a line of 8, no figure gives
    // 0. The prices below are copied as they are, so an absent one stays absent.
    line.quantities = stock.productStock ? *stock.productStock : JsonNumber();
    line.productPurchasePrice = stock.productPurchasePrice;
    line.productSalePrice = stock.productSalePrice;
    line.productWholeSalePrice = stock.productWholeSalePrice;
    line.productDealerPrice = stock.productDealerPrice;
    line.profitPercent = stock.profitPercent;
    line.mfgDate = stock.mfgDate;
    line.expireDate = stock.expireDate;
    return line;
}

// Falls back to the same values as productPart where product data is missing, but sets no brand
// name. Missing dealer, sale and wholesale prices become 0, while purchase price, profit and
// quantity are copied as recorded, without that replacement.
CartProductModelPurchase purchaseLineFromDetails(const PurchaseDetails& details)
{
    CartProductModelPurchase line;
    line.productId = details.productId.value_or(JsonNumber());
    if (details.stock)
        line.warehouseId = details.stock->warehouseId;
    const Product* product = details.product ? &*details.product : nullptr;
    line.productName = product ? product->productName.value_or(QString()) : QString();
    line.productType = (product && product->productType) ? *product->productType : QStringLiteral("single");
    line.vatType = (product && product->vatType) ? *product->vatType : QStringLiteral("exclusive");
    line.vatRate = (product && product->vat) ? orZero(product->vat->rate) : JsonNumber();
    line.vatAmount = product ? orZero(product->vatAmount) : JsonNumber();
    line.batchNo = details.stock ? details.stock->batchNo : QString();
    line.productDealerPrice = orZero(details.productDealerPrice);
    line.productPurchasePrice = details.productPurchasePrice;
    line.productSalePrice = orZero(details.productSalePrice);
    line.productWholeSalePrice = orZero(details.productWholeSalePrice);
    line.profitPercent = details.profitPercent;
    line.quantities = details.quantities;
    line.mfgDate = details.mfgDate;
    line.expireDate = details.expireDate;
    return line;
}

} // namespace orvella::purchases
