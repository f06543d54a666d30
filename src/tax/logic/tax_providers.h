#pragma once

#include "core/state/future_provider.h"
#include "tax/logic/vat_model.h"

#include <QList>

namespace orvella::tax {

// Every single tax and group ("/vats?type="), loaded on first use and kept while unwatched;
// every successful tax write refreshes it. The session comes from
// crud::clientSessionProvider.
extern const state::FutureProvider<QList<VatModel>> taxProvider;

// The single taxes only ("/vats?type=single"), for the tax group form; dropped as soon as no
// page watches it. No write refreshes it.
extern const state::FutureProvider<QList<VatModel>> singleTaxProvider;

} // namespace orvella::tax
