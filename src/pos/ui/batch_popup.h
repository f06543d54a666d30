#pragma once

class QWidget;

namespace orvella {
class OverlayDialog;
} // namespace orvella

namespace orvella::products {
struct Product;
} // namespace orvella::products

namespace orvella::pos {

class PosSaleState;

// The batch popup of a scanned product: one row per batch with its quantity (the batch's
// price for the customer's type), a batch number search and "Added To Cart", which adds every
// batch with a quantity above 0. Only its close button closes it without adding.
OverlayDialog* showBatchPopup(QWidget* context, PosSaleState& state, const products::Product& product);

} // namespace orvella::pos
