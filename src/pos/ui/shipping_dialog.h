#pragma once

#include "core/runtime/core_fwd.h"

class QWidget;

namespace orvella::pos {

class PosSaleState;

// "Shipping Charge": on an empty cart only the red notice "Cart is empty! Add product to apply
// shipping." (no dialog, null returned); otherwise the dialog with the charge field, "Remove"
// (no charge) and "Apply". Tapping beside it closes it and keeps the typed text.
OverlayDialog* showShippingDialog(QWidget* context, PosSaleState& state);

} // namespace orvella::pos
