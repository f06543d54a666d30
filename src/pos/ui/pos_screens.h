#pragma once

#include "core/records/party.h"
#include "core/runtime/core_fwd.h"
#include "pos/ui/pos_screen_hooks.h"

#include <optional>

class QWidget;

namespace orvella::pos {

// The point-of-sale screen for the route table, the party list's "start a sale" (with the
// chosen customer) and Home's quick action: a walk-in sale without a customer.
QWidget* makePosSale(AppContext& context, std::optional<parties::Party> customer = std::nullopt,
                     PosScreenHooks hooks = {}, QWidget* parent = nullptr);

} // namespace orvella::pos
