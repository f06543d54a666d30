#pragma once

class QWidget;

namespace orvella::ledger {

// The page a ledger screen shows while its parties or its entries load: a busy bar, at most 160
// pixels wide, alone in its middle.
QWidget* ledgerSpinnerPage(QWidget* parent);

} // namespace orvella::ledger
