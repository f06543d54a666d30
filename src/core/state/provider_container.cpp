/*
 * Builds the shared core that holds the provider entries, and drops entries from it by scope,
 * handing each chosen one to the core's invalidate.
 */
#include "core/state/provider_container.h"

namespace orvella::state {

ProviderContainer::ProviderContainer()
    : m_core(std::make_shared<detail::ContainerCore>(*this))
{
}

ProviderContainer::~ProviderContainer() = default;

void ProviderContainer::invalidateSession()
{
    // Branch data counts as part of the session, so this covers everything invalidateBranchData
    // does.
    for (const auto& entry : m_core->entries()) {
        if (entry->scope() == Scope::Session || entry->scope() == Scope::Branch)
            m_core->invalidate(entry);
    }
}

void ProviderContainer::invalidateBranchData()
{
    for (const auto& entry : m_core->entries()) {
        if (entry->scope() == Scope::Branch)
            m_core->invalidate(entry);
    }
}

void ProviderContainer::reset()
{
    for (const auto& entry : m_core->entries())
        m_core->invalidate(entry);
}

} // namespace orvella::state
