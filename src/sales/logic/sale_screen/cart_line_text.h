#pragma once

#include "core/runtime/core_fwd.h"
#include "sales/logic/sale_cart_model.h"

#include <QString>

#include <optional>

namespace orvella::sales {

class CartNotifier;

// The subtitle of a cart line in the edit-sale list: "2 X 100.0 - 10 (Disc) = 190". The
// quantity and the amounts as formatPointNumber writes them, the unit price in its shortest
// form with at least one decimal; the discount part only when quantity × discount is above 0.
// The total subtracts the whole discount even where it exceeds the price (the cart's totals
// cap it).
QString cartLineArithmetic(const SaleCartModel& line);
// "[<batch>]" for a line whose product type is exactly "variant", or one that shares its product
// with another line of the cart (two batches of one product on an edited sale); else none.
std::optional<QString> cartLineBatchTag(const SaleCartModel& line, bool sharesProduct = false);

// The cart line edit form's rules. Each check answers its message, or the empty text.
struct CartLineFormTexts {
    QString quantity;
    QString salePrice;
    QString discount;
};
// The texts the form opens with: the quantity (1 for a line of 0 or less) as formatPointNumber
// writes it, the price and the discount as plain decimals (no discount: empty).
CartLineFormTexts cartLineFormTexts(const SaleCartModel& line);

QString checkLineQuantity(const S& s, const QString& text, const SaleCartModel& line);
QString checkLineSalePrice(const S& s, const QString& text);
QString checkLineDiscount(const S& s, const QString& text, const QString& salePriceText);

// Writes the form into the line it was opened for (matched by product and batch) and recomputes
// the cart; a line that is gone is left alone.
void applyCartLineForm(CartNotifier& cart, const SaleCartModel& line, const CartLineFormTexts& texts);

} // namespace orvella::sales
