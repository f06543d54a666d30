/*
 * Recomputes linked price texts after one of them or the tax has changed. Both calculators first
 * bring the two purchase prices in line, then derive either the margin or the sale price from the
 * base the tax type selects. They differ in the rounding of that base and in what a base of 0 or
 * less does.
 */
#include "products/logic/add_product_prices.h"

#include "core/documents/format/number_format.h"
#include "core/json/json_number.h"
#include "core/json/number_math.h"

#include <cmath>

namespace orvella::products {

namespace {

JsonNumber numberOrZero(const QString& text)
{
    const std::optional<JsonNumber> n = JsonNumber::parse(text);
    if (!n || !isFinite(*n))
        return JsonNumber::integer(0);
    return *n;
}

bool isExclusive(const QString& vatType)
{
    return vatType.toLower() == QLatin1String("exclusive");
}

// The purchase step both calculators share; gives the exclusive price as computed (not rounded).
double purchaseStep(PriceFields& fields, double rate, PriceSource source)
{
    if (source == PriceSource::PurchaseInc) {
        const double inclusive = fieldNumber(fields.inclusivePrice);
        // At a rate of 15, an inclusive 115 gives 115 / 1.15 = 100.
        const double exclusive = rate == 0 ? inclusive : inclusive / (rate / 100 + 1);
        fields.exclusivePrice = twoDecimals(exclusive);
        return exclusive;
    }
    // A change of tax, margin or sale price also lands here, so the exclusive price is kept and
    // the inclusive one follows.
    const double exclusive = fieldNumber(fields.exclusivePrice);
    fields.inclusivePrice = twoDecimals(exclusive + exclusive * rate / 100);
    return exclusive;
}

} // namespace

PriceSource priceSourceFromWord(const QString& word)
{
    if (word == QLatin1String("purchase_ex"))
        return PriceSource::PurchaseEx;
    if (word == QLatin1String("purchase_inc"))
        return PriceSource::PurchaseInc;
    if (word == QLatin1String("profit_margin"))
        return PriceSource::ProfitMargin;
    if (word == QLatin1String("mrp"))
        return PriceSource::Mrp;
    return PriceSource::None;
}

double fieldNumber(const QString& text)
{
    return numberOrZero(text).toDouble();
}

QString twoDecimals(double value)
{
    return toFixed2(value);
}

void calculatePurchaseAndMrp(PriceFields& fields, double rate, const QString& vatType, PriceSource source)
{
    const double margin = fieldNumber(fields.profitMargin);
    // Must run before the base is read, since it may rewrite the inclusive price. The exclusive
    // base stays unrounded: an inclusive 10 at rate 15 shows "8.70" but calculates with 8.6957, so
    // a margin of 100 gives "17.39".
    const double exclusive = purchaseStep(fields, rate, source);
    const double base = isExclusive(vatType) ? exclusive : fieldNumber(fields.inclusivePrice);
    if (source == PriceSource::Mrp) {
        const double sale = fieldNumber(fields.salePrice);
        fields.profitMargin = base > 0 ? twoDecimals((sale - base) / base * 100) : QStringLiteral("0.00");
    } else {
        fields.salePrice = base > 0 ? twoDecimals(base + base * margin / 100) : QStringLiteral("0.00");
    }
}

void calculateVariantPrices(PriceFields& fields, double rate, const QString& vatType, PriceSource source)
{
    purchaseStep(fields, rate, source);
    // Reads the rounded text back: the same 10 at rate 15 and margin 100 gives 8.70 * 2 = "17.40"
    // here.
    const double base = fieldNumber(isExclusive(vatType) ? fields.exclusivePrice : fields.inclusivePrice);
    if (base <= 0)
        return;
    if (source == PriceSource::Mrp)
        fields.profitMargin = twoDecimals((fieldNumber(fields.salePrice) - base) / base * 100);
    else
        fields.salePrice = twoDecimals(base + base * fieldNumber(fields.profitMargin) / 100);
}

QString vatAmountText(const QString& inclusivePrice, const QString& exclusivePrice)
{
    return (numberOrZero(inclusivePrice) - numberOrZero(exclusivePrice)).toString();
}

} // namespace orvella::products
