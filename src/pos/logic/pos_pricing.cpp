/*
 * Turns a product, an optional batch and the customer's type into a unit price, and a product with
 * the tax list into the tax of a cart line. The type text is first reduced to a price kind, and
 * one template then picks the matching field from a batch or a product, so both follow the same
 * mapping. Prices stay optional until a result is chosen, which keeps a stored 0 apart from an
 * absent price. No state is kept between calls.
 */
#include "pos/logic/pos_pricing.h"

namespace orvella::pos {

namespace {

// A substring test, so a type such as "Combo Pack" counts as a combo too.
bool typeHolds(const std::optional<QString>& type, QLatin1StringView word)
{
    return type && type->contains(word, Qt::CaseInsensitive);
}

enum class PriceKind { Sale, Dealer, Wholesale, Purchase };

PriceKind priceKindFor(const CustomerType& customerType)
{
    if (!customerType)
        return PriceKind::Sale;
    // The first word found wins: "Dealer Supplier" gets the dealer price, while "dealer" in lower
    // case matches nothing and gets the sale price.
    if (customerType->contains(QLatin1StringView("Dealer")))
        return PriceKind::Dealer;
    if (customerType->contains(QLatin1StringView("Wholesaler")))
        return PriceKind::Wholesale;
    if (customerType->contains(QLatin1StringView("Supplier")))
        return PriceKind::Purchase;
    return PriceKind::Sale;
}

// Returns a reference into the record, so the record has to outlive its use.
template <class Record>
const std::optional<JsonNumber>& priceOf(const Record& record, PriceKind kind)
{
    switch (kind) {
    case PriceKind::Dealer:
        return record.productDealerPrice;
    case PriceKind::Wholesale:
        return record.productWholeSalePrice;
    case PriceKind::Purchase:
        return record.productPurchasePrice;
    case PriceKind::Sale:
        break;
    }
    return record.productSalePrice;
}

} // namespace

bool isComboProduct(const products::Product& product)
{
    return typeHolds(product.productType, QLatin1StringView("combo"));
}

bool isVariantProduct(const products::Product& product)
{
    return typeHolds(product.productType, QLatin1StringView("variant"));
}

JsonNumber effectivePrice(const products::Product& product, const products::Stock* stock, const CustomerType& customerType)
{
    // Combos leave before the customer type or a batch is looked at, so a dealer pays the same as
    // a walk-in.
    if (isComboProduct(product))
        return product.productSalePrice.value_or(JsonNumber());
    const products::Stock* batch = stock ? stock : product.firstStock();

    JsonNumber base;
    if (batch && batch->productSalePrice)
        base = *batch->productSalePrice;
    else if (product.productSalePrice)
        base = *product.productSalePrice;

    const PriceKind kind = priceKindFor(customerType);
    if (kind == PriceKind::Sale)
        return base;
    // For a dealer, a batch with sale price 90 and no dealer price gives the product's dealer
    // price, say 80; if that is missing as well, the result is 90.
    if (batch && priceOf(*batch, kind))
        return *priceOf(*batch, kind);
    if (priceOf(product, kind))
        return *priceOf(product, kind);
    return base;
}

JsonNumber batchPrice(const products::Stock& stock, const CustomerType& customerType)
{
    return priceOf(stock, priceKindFor(customerType)).value_or(JsonNumber());
}

std::optional<tax::VatModel> productVat(const products::Product& product, const QList<tax::VatModel>& taxes)
{
    std::optional<qint64> wanted = product.vatId;
    if (!wanted && product.vat)
        wanted = product.vat->id;
    if (wanted) {
        for (const tax::VatModel& candidate : taxes) {
            // The list's ids are JSON numbers, so both sides are compared as doubles and 5.0
            // matches 5.
            if (candidate.id && candidate.id->toDouble() == double(*wanted))
                return candidate;
        }
    }
    if (!product.vat)
        return std::nullopt;
    // Reached when no list entry matches, for instance with an empty tax list; the line still gets
    // the reference's rate.
    tax::VatModel fallback;
    if (product.vat->id)
        fallback.id = JsonNumber::integer(*product.vat->id);
    fallback.name = QStringLiteral("GST");
    fallback.rate = product.vat->rate;
    return fallback;
}

QString newLineVatType(const products::Product& product)
{
    const QString type = product.vatType ? product.vatType->trimmed().toLower() : QString();
    return type == QLatin1StringView("inclusive") ? type : QStringLiteral("exclusive");
}

QString refreshedVatType(const products::Product& product)
{
    const QString type = product.vatType ? product.vatType->trimmed().toLower() : QString();
    // Unlike newLineVatType, any other non-blank type is kept: "Exempt" becomes "exempt" here but
    // "exclusive" there.
    return type.isEmpty() ? QStringLiteral("exclusive") : type;
}

bool vatDiffers(const std::optional<tax::VatModel>& a, const std::optional<tax::VatModel>& b)
{
    const auto id = [](const std::optional<tax::VatModel>& v) { return v ? v->id : std::nullopt; };
    const auto rate = [](const std::optional<tax::VatModel>& v) { return v ? v->rate : std::nullopt; };
    const auto name = [](const std::optional<tax::VatModel>& v) { return v ? v->name : std::nullopt; };
    // Ids and rates compare by value: 5 and 5.0 are the same rate.
    const auto sameNumber = [](const std::optional<JsonNumber>& x, const std::optional<JsonNumber>& y) {
        // A missing number equals only another missing one, so no rate and a rate of 0 count as
        // different.
        if (!x || !y)
            return !x && !y;
        return x->toDouble() == y->toDouble();
    };
    return !sameNumber(id(a), id(b)) || !sameNumber(rate(a), rate(b)) || name(a) != name(b);
}

} // namespace orvella::pos
