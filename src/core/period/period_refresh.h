#pragma once

#include "core/period/period_policy.h"
#include "core/period/refresh_guard.h"
#include "core/state/provider_container.h"

#include <QLoggingCategory>

#include <exception>

namespace orvella {

Q_DECLARE_LOGGING_CATEGORY(lcPeriod)

// A report screen's refresh of its provider for the current key, at most one per hold: while
// the guard is busy it does nothing; else it starts the guard, then refreshes or invalidates
// member as the policy says (without waiting for the fetch). A failure on the way clears the
// guard and then reaches the caller or the debug log, as the policy says. True when it ran.
//
//   RefreshGuard m_guard{policy.hold, clock, this};
//   refreshFiltered(container, m_guard, policy, salesOfPeriod(m_filter.key()));
template<typename Member>
bool refreshFiltered(state::ProviderContainer& container, RefreshGuard& guard, const PeriodFilterPolicy& policy,
                     const Member& member)
{
    if (!guard.tryStart())
        return false;
    try {
        if (policy.refreshForm == PeriodFilterPolicy::RefreshForm::Refresh)
            container.refresh(member);
        else
            container.invalidate(member);
    } catch (const std::exception& error) {
        guard.clear();
        if (policy.errors == PeriodFilterPolicy::Errors::PassOn)
            throw;
        qCWarning(lcPeriod) << "Refresh failed:" << error.what();
    }
    return true;
}

} // namespace orvella
