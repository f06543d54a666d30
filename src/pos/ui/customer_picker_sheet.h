#pragma once

#include "core/runtime/core_fwd.h"

class QWidget;

namespace orvella::pos {

class PosSaleState;

// The customer picker of narrow windows: a sheet along the bottom of the window (75 % of its
// height) with the party search as the list stood when it opened. A choice fills the customer
// and closes the sheet; "Create New Customer" opens the side panel's form instead.
OverlayDialog* showCustomerPickerSheet(QWidget* context, PosSaleState& state);

} // namespace orvella::pos
