#pragma once

#include "core/session/business_information_model.h"
#include "core/state/future_provider.h"

namespace orvella {

// The signed-in business record, fetched on first read and kept (also while unwatched) until
// invalidated or refreshed; dropped with the session.
extern const state::FutureProvider<BusinessInformationModel> businessInfoProvider;

} // namespace orvella
