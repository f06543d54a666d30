#pragma once

#include "core/state/notifier_entry.h"
#include "core/state/provider_recipe.h"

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
class NotifierProvider : public detail::SingleProvider<detail::NotifierEntry<N>, std::function<std::unique_ptr<N>(Ref&)>>
{
public:
    using ValueType = N;
    using Create = typename NotifierProvider::Compute;

    explicit NotifierProvider(Create create, Lifetime lifetime = Lifetime::KeepAlive, Scope scope = Scope::Session)
        : NotifierProvider::SingleProvider(std::move(create), lifetime, scope)
    {
    }
};

} // namespace orvella::state
