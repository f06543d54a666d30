/*
 * Reaches the container core and the owning entry through weak pointers, so a Ref held across a
 * suspension keeps neither alive.
 */
#include "core/state/ref.h"

#include <utility>

namespace orvella::state {

Ref::Ref(std::weak_ptr<detail::ContainerCore> core, std::weak_ptr<detail::EntryBase> owner, quint64 generation)
    : m_core(std::move(core))
    , m_owner(std::move(owner))
    , m_generation(generation)
{
}

ProviderContainer& Ref::container() const
{
    return lockCore()->owner();
}

bool Ref::isCurrent() const
{
    // A Ref made for generation 3 stops being current once its owner reaches 4.
    const auto owner = m_owner.lock();
    return owner && !owner->isDisposed() && owner->generation() == m_generation;
}

std::shared_ptr<detail::ContainerCore> Ref::lockCore() const
{
    auto core = m_core.lock();
    if (!core)
        throw ProviderDisposedError();
    return core;
}

} // namespace orvella::state
