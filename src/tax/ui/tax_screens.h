#pragma once

#include "core/runtime/core_fwd.h"
#include "tax/logic/vat_model.h"

#include <optional>

class QWidget;

namespace orvella::tax {

// The pages of the tax setup, for the route table. "/tax" shows makeTaxReport; the list
// pushes the two forms itself.
QWidget* makeTaxReport(AppContext& context, QWidget* parent = nullptr);
QWidget* makeCreateSingleTax(AppContext& context, std::optional<VatModel> taxModel = std::nullopt,
                             QWidget* parent = nullptr);
QWidget* makeAddGroupTax(AppContext& context, std::optional<VatModel> taxModel = std::nullopt,
                         QWidget* parent = nullptr);

} // namespace orvella::tax
