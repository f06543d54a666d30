#pragma once

#include "core/state/future_provider.h"
#include "hrm/logic/hrm_module.h"
#include "hrm/logic/hrm_record.h"

namespace orvella::hrm {

// The list of each module (HrmRepo::fetchList over the session of crud::clientSessionProvider).
// Kept once read, until a write of the module refreshes or invalidates it; branch data, so it
// is dropped at sign-out, sign-in and a branch switch.
const state::FutureProvider<HrmListModel>& listProvider(ModuleId module);

} // namespace orvella::hrm
