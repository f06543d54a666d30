#pragma once

#include "core/json/json_number.h"
#include "products/logic/product.h"
#include "tax/logic/vat_model.h"

#include <QList>
#include <QString>

#include <optional>

// The price and tax rules of the point-of-sale catalogue: what a product costs the chosen
// customer and which tax a new cart line carries.
namespace orvella::pos {

// The customer's type as the price rules read it: the chosen party's type, none for a walk-in.
using CustomerType = std::optional<QString>;

// The product's type holds "combo" / "variant" (in any case); a product without a type is neither.
bool isComboProduct(const products::Product& product);
bool isVariantProduct(const products::Product& product);

// The unit price the customer pays for the product, from a batch (the given one, else the
// product's first): a combo costs its own sale price; otherwise the batch's sale price, else the
// product's, else 0; a customer whose type holds "Dealer", "Wholesaler" or "Supplier" (tested in
// that order, case-sensitively) pays the dealer, wholesale or purchase price instead, from the
// batch, else from the product, else the base price. A price of 0 is a price.
JsonNumber effectivePrice(const products::Product& product, const products::Stock* stock, const CustomerType& customerType);

// The batch popup's price: the batch's own price for the customer type (dealer, wholesale,
// purchase or sale), 0 when the batch has none. The product's prices are not consulted.
JsonNumber batchPrice(const products::Stock& stock, const CustomerType& customerType);

// The tax a new line of the product carries: the entry of taxes with the product's VAT id (else
// its VAT reference's id); failing that, a tax named "GST" with the reference's id and rate; none
// when the product has no VAT reference.
std::optional<tax::VatModel> productVat(const products::Product& product, const QList<tax::VatModel>& taxes);

// The VAT type a new line takes: "inclusive" when the product's type, trimmed and lower-cased,
// is "inclusive", else "exclusive".
QString newLineVatType(const products::Product& product);

// The VAT type a refreshed product gives the cart lines: its type trimmed and lower-cased, or
// "exclusive" when it has none or a blank one.
QString refreshedVatType(const products::Product& product);

// Whether two taxes differ in id, rate or name (no tax counts as all three missing).
bool vatDiffers(const std::optional<tax::VatModel>& a, const std::optional<tax::VatModel>& b);

} // namespace orvella::pos
