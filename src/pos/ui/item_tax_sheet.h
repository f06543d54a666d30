#pragma once

#include "core/runtime/core_fwd.h"
#include "tax/logic/vat_model.h"

#include <QList>

#include <optional>

class QWidget;

namespace orvella::pos {

class PosSaleState;

// "Tax & GST Settings" of one cart line: the calculation type (inclusive or exclusive) and one
// tax of the list (or "None (0%)"); "Apply Tax" puts them on the line at index, closing does
// nothing. taxes: the tax list, empty while it loads or failed.
OverlayDialog* showItemTaxSheet(QWidget* context, PosSaleState& state, int index, const QList<tax::VatModel>& taxes);

} // namespace orvella::pos
