/*
 * Moves product data into the form's state and back out into a save request. fromProduct()
 * flattens a product and its first batch into field texts, then adds what the product type needs:
 * stock, variant rows or combo items. assembleProduct() goes the other way and either fills the
 * model or sets a refusal. Prices are stored as one purchase price plus a tax amount, while the
 * form holds both the exclusive and the inclusive price, so loading splits them and saving takes
 * the difference.
 */
#include "products/logic/add_product_state.h"

#include "core/json/number_math.h"
#include "products/logic/add_product_dates.h"
#include "products/logic/add_product_prices.h"

namespace orvella::products {

namespace {

QString plainText(const std::optional<JsonNumber>& number)
{
    return number ? number->toString() : QString();
}

// Keeps a missing number apart from an empty text, which plainText() does not.
std::optional<QString> plainTextOrNone(const std::optional<JsonNumber>& number)
{
    return number ? std::optional<QString>(number->toString()) : std::nullopt;
}

QString twoDecimalsOrEmpty(const std::optional<JsonNumber>& number)
{
    return number ? twoDecimals(number->toDouble()) : QString();
}

std::optional<QString> idText(const std::optional<qint64>& id)
{
    return id ? std::optional<QString>(QString::number(*id)) : std::nullopt;
}

// Missing, NaN and infinite numbers count as 0, so the price arithmetic stays finite.
double valueOrZero(const std::optional<JsonNumber>& number)
{
    return number && isFinite(*number) ? number->toDouble() : 0.0;
}

bool isExclusive(const QString& vatType)
{
    return vatType.toLower() == QLatin1String("exclusive");
}

// The purchase price of a batch split into its prices without and with tax.
std::pair<QString, QString> splitPurchasePrice(double price, const QString& vatType, double vatAmount)
{
    // The tax is an amount, not a percentage, and the tax type says which side the stored price is
    // on. With an amount of 15, an exclusive 100 gives "100.00" and "115.00"; an inclusive 115
    // gives the same pair.
    if (isExclusive(vatType))
        return { twoDecimals(price), twoDecimals(price + vatAmount) };
    return { twoDecimals(price - vatAmount), twoDecimals(price) };
}

// What a date field shows for a stored text: the day in the locale's form, or the text itself
// when it names no day.
QString shownStoredDate(const std::optional<QString>& text, const QLocale& locale)
{
    if (!text)
        return {};
    const QString shown = shownDate(text, locale);
    return shown.isEmpty() ? *text : shown;
}

} // namespace

QString batchNumberForCode(const QString& code)
{
    // "ABC" gives "ABC-1"; an empty code gives no batch number instead of a bare "-1".
    return code.isEmpty() ? QString() : code + QStringLiteral("-1");
}

// Turns one batch into an editable variant row. The caller passes the product's tax type and tax
// amount, because both apply to all its batches. Missing numbers stay missing, except the purchase
// price, which counts as 0 in the split.
StockDataModel variantRowFromStock(const Stock& stock, const QString& vatType, double vatAmount)
{
    StockDataModel row;
    row.stockId = idText(stock.id);
    row.batchNo = stock.batchNo;
    row.warehouseId = idText(stock.warehouseId);
    row.productStock = plainTextOrNone(stock.productStock);
    const auto [exclusive, inclusive] = splitPurchasePrice(valueOrZero(stock.productPurchasePrice), vatType, vatAmount);
    row.exclusivePrice = exclusive;
    row.inclusivePrice = inclusive;
    row.profitPercent = plainTextOrNone(stock.profitPercent);
    row.productSalePrice = plainTextOrNone(stock.productSalePrice);
    row.productWholeSalePrice = plainTextOrNone(stock.productWholeSalePrice);
    row.productDealerPrice = plainTextOrNone(stock.productDealerPrice);
    row.mfgDate = stock.mfgDate;
    row.expireDate = stock.expireDate;
    row.variantName = stock.variantName;
    row.variationData = stock.variationData;
    return row;
}

AddProductState AddProductState::fromProduct(const Product& product, const QLocale& locale)
{
    AddProductState s;
    s.productType = product.type();
    s.productName = product.productName.value_or(QString());
    s.currentPicture = product.productPicture;
    s.productCode = product.productCode.value_or(QString());
    s.productManufacturer = product.productManufacturer.value_or(QString());
    s.alertQuantity = plainText(product.alertQty);
    if (product.category) {
        s.categoryName = product.category->categoryName.value_or(QString());
        // The id inside the category object wins; the product's own categoryId fills in when that
        // object has none.
        s.categoryId = idText(product.category->id ? product.category->id : product.categoryId);
    }
    if (product.brand) {
        s.brandName = product.brand->brandName.value_or(QString());
        s.brandId = idText(product.brand->id);
    }
    if (product.unit) {
        s.unitName = product.unit->unitName.value_or(QString());
        s.unitId = idText(product.unit->id);
    }
    // Needs both parts: the name comes from the model object, the id from the product itself.
    if (product.modelId && product.productModel) {
        s.modelName = product.productModel->name.value_or(QString());
        s.modelId = idText(product.modelId);
    }
    // Has to be set before the prices are split, here and in the variant rows below, because the
    // split depends on it.
    s.vatType = product.vatType.value_or(QString::fromLatin1(kDefaultVatType));

    const Stock* first = product.firstStock();
    const double vatAmount = valueOrZero(product.vatAmount);
    // A product without batches is loaded with a purchase price of 0 instead of being rejected.
    const double purchase = first ? valueOrZero(first->productPurchasePrice) : 0.0;
    std::tie(s.purchaseExclusivePrice, s.purchaseInclusivePrice) = splitPurchasePrice(purchase, s.vatType, vatAmount);
    s.profitMargin = first && first->profitPercent && isFinite(*first->profitPercent)
        ? twoDecimals(first->profitPercent->toDouble())
        : QStringLiteral("0.00");
    if (first) {
        // The sale price keeps its plain number text, while the wholesale and dealer prices get
        // two decimals: a dealer price of 12.5 becomes "12.50".
        s.salePrice = plainText(first->productSalePrice);
        s.wholeSalePrice = twoDecimalsOrEmpty(first->productWholeSalePrice);
        s.dealerPrice = twoDecimalsOrEmpty(first->productDealerPrice);
        // Each date is held twice: the stored text, which a save sends back unchanged, and the
        // locale's form, which is for display.
        s.expireDate = first->expireDate;
        s.manufactureDate = first->mfgDate;
        s.expireDateShown = shownStoredDate(first->expireDate, locale);
        s.manufactureDateShown = shownStoredDate(first->mfgDate, locale);
    }
    if (product.warrantyGuaranteeInfo) {
        const WarrantyGuaranteeInfo& info = *product.warrantyGuaranteeInfo;
        s.warrantyDuration = info.warrantyDuration.value_or(QString());
        // The default unit applies when the info exists but names none; without any info the state
        // keeps its initial values.
        s.warrantyUnit = info.warrantyUnit.value_or(QString::fromLatin1(kDefaultDurationUnit));
        s.guaranteeDuration = info.guaranteeDuration.value_or(QString());
        s.guaranteeUnit = info.guaranteeUnit.value_or(QString::fromLatin1(kDefaultDurationUnit));
    }

    // The types differ in where their details live: a single product uses its first batch, a
    // variant product gets a row per batch in stored order, and a combo takes its margin and sale
    // price from the product itself.
    switch (s.productType) {
    case ProductType::single:
        if (first) {
            s.batchNumber = first->batchNo.value_or(QString());
            s.stock = plainText(first->productStock);
        }
        break;
    case ProductType::variant:
        if (product.stocks) {
            for (const Stock& batch : *product.stocks)
                s.variantStocks.append(variantRowFromStock(batch, s.vatType, vatAmount));
        }
        break;
    case ProductType::combo:
        s.comboProfitMargin = plainText(product.profitPercent);
        s.comboSalePrice = plainText(product.productSalePrice);
        if (product.comboProducts) {
            for (const ComboProductComponent& component : *product.comboProducts) {
                ComboProductModel item;
                item.stockId = idText(component.stockId);
                item.quantity = plainTextOrNone(component.quantity);
                item.purchasePrice = plainTextOrNone(component.purchasePrice);
                s.comboItems.append(item);
            }
        }
        break;
    }
    return s;
}

// Callers must look at the refusal before using the model. An empty name or a missing variant list
// returns before the common fields are copied, whereas a combo without items returns with them
// already filled in. The edited product supplies ids; the other values come from the state and the
// picture argument.
ProductSaveAssembly assembleProduct(
    const AddProductState& state, const std::optional<Product>& edited, const std::optional<QString>& picture)
{
    ProductSaveAssembly out;
    // Trimming serves the check alone: a name of spaces is refused, but an accepted name is saved
    // with its spaces as typed.
    if (state.productName.trimmed().isEmpty()) {
        out.refusal = SaveRefusal::EmptyName;
        return out;
    }

    CreateProductModel& m = out.model;
    switch (state.productType) {
    case ProductType::single: {
        StockDataModel row;
        if (edited) {
            // Carries over the id of the batch the form was loaded from, so the row still refers
            // to that batch. A new product leaves it unset.
            if (const Stock* first = edited->firstStock())
                row.stockId = idText(first->id);
        }
        row.batchNo = state.batchNumber;
        row.warehouseId = state.warehouseId;
        row.productStock = state.stock;
        row.exclusivePrice = state.purchaseExclusivePrice;
        row.inclusivePrice = state.purchaseInclusivePrice;
        row.profitPercent = state.profitMargin;
        row.productSalePrice = state.salePrice;
        row.productWholeSalePrice = state.wholeSalePrice;
        row.productDealerPrice = state.dealerPrice;
        row.mfgDate = state.manufactureDate;
        row.expireDate = state.expireDate;
        m.stocks.append(row);
        break;
    }
    case ProductType::variant:
        if (state.variantStocks.isEmpty()) {
            out.refusal = SaveRefusal::NoVariants;
            return out;
        }
        // The rows go out as they stand in the state; the single price and stock fields are not
        // merged into them.
        m.stocks = state.variantStocks;
        m.variationIds = state.selectedVariationIds;
        break;
    case ProductType::combo:
        // A combo has no stock rows of its own; its items are checked and added after the common
        // fields.
        break;
    }

    // An edited product without an id gives an empty text, while a new product leaves productId
    // untouched.
    if (edited)
        m.productId = edited->id ? QString::number(*edited->id) : QString();
    m.name = state.productName;
    m.categoryId = state.categoryId;
    m.brandId = state.brandId;
    m.unitId = state.unitId;
    m.modelId = state.modelId;
    m.rackId = state.rackId;
    m.shelfId = state.shelfId;
    m.vatId = state.vatId;
    m.code = state.productCode;
    m.alertQty = state.alertQuantity;
    m.productType = productTypeName(state.productType);
    m.vatType = state.vatType;
    // Derived from the two purchase prices, not from the tax rate: "115.00" and "100.00" give
    // "15.0". fromProduct() later uses this amount to split the price again.
    m.vatAmount = vatAmountText(state.purchaseInclusivePrice, state.purchaseExclusivePrice);
    m.productManufacturer = state.productManufacturer;
    m.productDiscount = QString();
    // Comes from the caller; the state's currentPicture is not part of the save.
    m.picture = picture;
    m.warrantyDuration = state.warrantyDuration;
    m.warrantyUnit = state.warrantyUnit;
    m.guaranteeDuration = state.guaranteeDuration;
    m.guaranteeUnit = state.guaranteeUnit;

    if (state.productType == ProductType::combo) {
        if (state.comboItems.isEmpty()) {
            out.refusal = SaveRefusal::NoComboItems;
            return out;
        }
        m.comboProducts = state.comboItems;
        m.comboProfitPercent = state.comboProfitMargin;
        m.comboSalePrice = state.comboSalePrice;
    }
    return out;
}

} // namespace orvella::products
