#pragma once

#include "core/json/json_number.h"
#include "products/logic/product.h"
#include "sales/logic/sale_cart_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::sales {

// The search text of the sale product picker: "0000" (its start), "-1" and the empty text mean
// that no filter applies.
bool isNoProductFilter(const QString& searchText);

// The products the picker lists, in list order: all without a filter, else those whose code is
// the search text exactly or whose name (lower-cased) holds it (lower-cased).
QList<const products::Product*> filterSaleProducts(const QList<products::Product>& list, const QString& searchText);

// A product is a combo when its type, lower-cased, holds "combo".
bool isComboProduct(const products::Product& product);

// A batch's price for a customer's party type, tested in this order for holding a word (case
// counts): "Dealer" the dealer price, "Wholesaler" the wholesale price, "Supplier" the purchase
// price; else (also without a type) the sale price; 0 when that price is absent.
JsonNumber priceForPartyType(const products::Stock& stock, const std::optional<QString>& partyType);

// The texts a product row shows.
struct SaleProductRow {
    QString stockLabel; // "Combo", "Out Of Stock", or "Stock: " and the total
    JsonNumber price;
    bool outOfStock = false; // a product that is not a combo with a total stock of 0 or less
};

// The labels in the current language: outOfStock ("Out Of Stock"), stocks ("Stock: "), combo
// ("Combo").
struct SaleProductLabels {
    QString outOfStock;
    QString stocks;
    QString combo;
};

SaleProductRow saleProductRow(
    const products::Product& product, const std::optional<QString>& partyType, const SaleProductLabels& labels);

// How a stock label is drawn: red for an empty stock, blue for a combo, plain grey otherwise.
enum class StockLabelTone { Empty, Combo, Plain };
StockLabelTone stockLabelTone(const QString& label);

// The product whose code, trimmed and lower-cased, is the scanned code trimmed and lower-cased.
const products::Product* findProductByScannedCode(const QList<products::Product>& list, const QString& code);

// The cart line a tap on a combo product adds: the first batch's id and stock, the row's price,
// one piece.
SaleCartModel comboCartLine(const products::Product& product, const JsonNumber& price);

// A price as the product rows write it: plain decimal form as the server sent it (15, 15.0,
// 12.5), no grouping, no fixed decimals.
QString plainPriceText(const JsonNumber& price);

} // namespace orvella::sales
