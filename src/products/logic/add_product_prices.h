#pragma once

#include <QString>

#include <optional>

// The price arithmetic of the product form: the purchase prices with and without tax, the
// profit margin and the sale price (MRP) of one stock row, kept consistent with the chosen tax.
namespace orvella::products {

// The four linked price fields, as texts the way the form holds them.
struct PriceFields {
    QString exclusivePrice; // purchase price without tax
    QString inclusivePrice; // purchase price with tax
    QString profitMargin; // in percent
    QString salePrice; // the MRP

    friend bool operator==(const PriceFields&, const PriceFields&) = default;
};

// Which field the user typed in. None: a choice of tax or tax type.
enum class PriceSource { None, PurchaseEx, PurchaseInc, ProfitMargin, Mrp };

// "purchase_ex", "purchase_inc", "profit_margin", "mrp"; any other word is None.
PriceSource priceSourceFromWord(const QString& word);

// A field's text as a number: an integer or decimal text ("12", "12.5", " 7 "); anything else,
// the empty text included, counts as 0.
double fieldNumber(const QString& text);

// The product page's calculator. rate: the chosen tax's rate in percent (0 without tax);
// vatType: "exclusive" (any letter case) prices the sale from the exclusive price, anything else
// from the inclusive one.
//  - PurchaseInc: exclusive = inclusive / (1 + rate / 100) (the inclusive price itself at rate
//    0); any other source: inclusive = exclusive + exclusive * rate / 100.
//  - Mrp: margin = (sale - base) / base * 100; any other source: sale = base + base * margin /
//    100. With a base of 0 or less the field written is "0.00".
// The field typed in is never written; every written value has two decimals.
void calculatePurchaseAndMrp(PriceFields& fields, double rate, const QString& vatType, PriceSource source);

// The variant edit sheet's calculator: the same purchase step, then the base is read back from
// the field just written (two decimals); with a base of 0 or less the margin and the sale price
// are left as they are.
void calculateVariantPrices(PriceFields& fields, double rate, const QString& vatType, PriceSource source);

// "vat_amount" of a save: inclusive minus exclusive as the plain text of the result ("115.00"
// and "100.00" give "15.0", "115" and "100" give "15", two empty fields "0").
QString vatAmountText(const QString& inclusivePrice, const QString& exclusivePrice);

// Two decimals, halves away from zero ("12.50"); NaN and infinities give "0.00".
QString twoDecimals(double value);

} // namespace orvella::products
