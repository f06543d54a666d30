#pragma once

#include "core/runtime/core_fwd.h"
#include "pos/logic/pos_pricing.h"

#include <functional>

class QWidget;

namespace orvella::products {
struct Product;
} // namespace orvella::products

namespace orvella::sales {
class CartNotifier;
} // namespace orvella::sales

namespace orvella::pos {

class PosSaleState;

// The batch popup of a scanned product: one row per batch with its quantity (the batch's
// price for the customer's type), a batch number search and "Added To Cart", which adds every
// batch with a quantity above 0. Only its close button closes it without adding.
OverlayDialog* showBatchPopup(QWidget* context, PosSaleState& state, const products::Product& product);
// The same popup over any sale cart, at the batch prices of customerType; after "Added To Cart"
// has handed the rows over and closed the popup it calls afterAdd (when set).
OverlayDialog* showBatchPopup(QWidget* context, sales::CartNotifier& cart, const CustomerType& customerType,
                              const products::Product& product, std::function<void()> afterAdd = {});

} // namespace orvella::pos
