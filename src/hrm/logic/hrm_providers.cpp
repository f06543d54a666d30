/*
 * Makes one list provider per module from a single fetch template and hands it out by module id;
 * the table is static, so a returned reference stays valid until the program ends.
 */
#include "hrm/logic/hrm_providers.h"

#include "core/crud/client_session_provider.h"
#include "hrm/logic/hrm_repo.h"

#include <array>

namespace orvella::hrm {

namespace {

template <ModuleId M> QCoro::Task<HrmListModel> fetch(state::Ref& ref)
{
    // Held in the coroutine's own frame so that it is still alive while fetchList, a member
    // coroutine, is awaited.
    const HrmRepo repo;
    auto fetched = repo.fetchList(crud::requireClientSession(ref), M);
    co_return co_await fetched;
}

#define ORVELLA_HRM_PROVIDER(M)                                                                              \
    state::FutureProvider<HrmListModel>                                                                      \
    {                                                                                                        \
        fetch<ModuleId::M>, state::Lifetime::KeepAlive, state::Scope::Branch                                 \
    }

// listProvider indexes this by the enum's value, so the entries must stand in ModuleId order:
// Shifts is 2 and has to be third.
const std::array<state::FutureProvider<HrmListModel>, kModuleCount> kProviders {
    ORVELLA_HRM_PROVIDER(Departments), ORVELLA_HRM_PROVIDER(Designations), ORVELLA_HRM_PROVIDER(Shifts),
    ORVELLA_HRM_PROVIDER(Employees), ORVELLA_HRM_PROVIDER(Attendance), ORVELLA_HRM_PROVIDER(LeaveTypes),
    ORVELLA_HRM_PROVIDER(LeaveRequests), ORVELLA_HRM_PROVIDER(Holidays), ORVELLA_HRM_PROVIDER(Payroll)
};

#undef ORVELLA_HRM_PROVIDER

} // namespace

const state::FutureProvider<HrmListModel>& listProvider(ModuleId module)
{
    return kProviders[std::size_t(module)];
}

} // namespace orvella::hrm
