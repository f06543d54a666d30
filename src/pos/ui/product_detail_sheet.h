#pragma once

#include "core/runtime/core_fwd.h"

class QWidget;

namespace orvella::products {
struct Product;
} // namespace orvella::products

namespace orvella::pos {

class PosSaleState;

// The product detail sheet of a card: the picture, name, price and details, the batch choice of
// a product with several batches, the quantity stepper within the batch's stock and the add
// button with the line total. Adding puts the product into the cart (or sets the quantity of
// its batch's line) and closes the sheet; closing adds nothing.
OverlayDialog* showProductDetailSheet(QWidget* context, PosSaleState& state, const products::Product& product);

} // namespace orvella::pos
