#pragma once

#include "core/state/container_core.h"
#include "core/state/lifetime.h"
#include "core/state/notifier_entry.h"
#include "core/state/ref.h"

#include <any>
#include <functional>
#include <memory>
#include <utility>

namespace orvella::state {

// The description of a long-lived notifier (a cart, a printer connection, a permission set):
// created on first read or watch, kept in the container, made anew after an invalidate.
//
//   inline const NotifierProvider<SaleCart> saleCartProvider{
//       [](Ref&) { return std::make_unique<SaleCart>(); }};
//   SaleCart& cart = container.read(saleCartProvider);
template<typename N>
class NotifierProvider
{
public:
    using ValueType = N;
    using EntryType = detail::NotifierEntry<N>;
    using Create = std::function<std::unique_ptr<N>(Ref&)>;
    using Compute = Create;

    explicit NotifierProvider(Create create, Lifetime lifetime = Lifetime::KeepAlive, Scope scope = Scope::Session)
        : m_create(std::move(create))
        , m_lifetime(lifetime)
        , m_scope(scope)
    {
    }
    NotifierProvider(const NotifierProvider&) = delete;
    NotifierProvider& operator=(const NotifierProvider&) = delete;

    Lifetime lifetime() const noexcept { return m_lifetime; }
    Scope scope() const noexcept { return m_scope; }

    detail::EntryKey entryKey() const { return {this, nullptr}; }

    std::shared_ptr<EntryType> createEntry(detail::ContainerCore& core, detail::EntryKey key) const
    {
        Create create = m_create;
        if (const std::any* replacement = core.overrideFor(this))
            create = std::any_cast<Create>(*replacement);
        return std::make_shared<EntryType>(core.weak_from_this(), std::move(key), m_lifetime, m_scope,
                                           std::move(create));
    }

private:
    Create m_create;
    Lifetime m_lifetime;
    Scope m_scope;
};

} // namespace orvella::state
