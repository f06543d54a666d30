#pragma once

#include "core/state/container_core.h"
#include "core/state/provider_error.h"

#include <QCoroTask>
#include <QtGlobal>

#include <memory>

namespace orvella::state {

class ProviderContainer;

// What a provider's compute (or create) function is given: reads and watches other providers of
// the same container. It stays valid for the whole computation, also across co_await.
//
//   co_await ref.future(p)  the value of a future provider, waiting for it; this provider is
//                           computed again whenever p changes
//   ref.watch(p)            the present value (AsyncValue<T>, or the notifier), with the same
//                           dependency
//   ref.read(p)             the present value, without dependency
class Ref final
{
public:
    Ref(std::weak_ptr<detail::ContainerCore> core, std::weak_ptr<detail::EntryBase> owner, quint64 generation);

    // Throws ProviderDisposedError once the container is gone.
    ProviderContainer& container() const;
    // False once a newer computation of this provider has started (or it was dropped).
    bool isCurrent() const;

    template<typename P>
    decltype(auto) read(const P& provider) const
    {
        const auto entry = lockCore()->entryFor(provider);
        return entry->read();
    }

    template<typename P>
    decltype(auto) watch(const P& provider) const
    {
        const auto entry = lockCore()->entryFor(provider);
        std::shared_ptr<detail::Listener> dependency;
        if (const auto owner = m_owner.lock())
            dependency = owner->addDependency(entry, m_generation, true);
        entry->activate();
        if (dependency)
            dependency->muted = false;
        return entry->read();
    }

    template<typename P>
    QCoro::Task<typename P::ValueType> future(const P& provider) const
    {
        auto entry = lockCore()->entryFor(provider);
        return P::EntryType::awaitValue(std::move(entry), m_owner, m_generation);
    }

private:
    std::shared_ptr<detail::ContainerCore> lockCore() const;

    std::weak_ptr<detail::ContainerCore> m_core;
    std::weak_ptr<detail::EntryBase> m_owner;
    quint64 m_generation;
};

} // namespace orvella::state
