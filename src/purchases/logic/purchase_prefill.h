#pragma once

#include "core/records/purchase_transaction.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvella::purchases {

class CartNotifierPurchase;

// The date and time a purchase was recorded at, as written (a zone suffix is ignored, so
// "2024-01-15T15:04:00.000000Z" gives 15:04 on 15 January): "yyyy-MM-dd", with "T" or a blank
// and "HH:mm", "HH:mm:ss" or with a fraction after it. None for any other text.
std::optional<QDateTime> purchaseDateTime(const QString& text);

// Puts a recorded purchase into an empty cart for editing: every line as it was (two lines
// of one product stay two), the discount with its kind, the shipping charge, the invoice's VAT
// (its rate recomputes the VAT amount) and the amount paid; then the totals, without
// notifying. Gives the discount kind the screen shows, "Flat" or "Percent".
QString fillCartFromPurchase(CartNotifierPurchase& cart, const PurchaseTransaction& purchase);

} // namespace orvella::purchases
