#pragma once

#include "core/runtime/core_fwd.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/pos_screen_hooks.h"

#include <QDateTime>

class QWidget;

namespace orvella::pos {

// The dialog after a recorded sale: the paid or due badge, the title, the invoice, the amount
// and the summary rows, "View Invoice" and "Print (POS)" (each only with its hook) and "Start
// New Sale". A tap beside it does not close it. `now` is the time it shows.
OverlayDialog* showSaleSuccessDialog(QWidget* context, const CompletedSale& sale, const PosScreenHooks& hooks,
                                     const QDateTime& now = QDateTime::currentDateTime());

} // namespace orvella::pos
