#pragma once

#include "core/state/notifier_entry.h"
#include "core/state/provider_recipe.h"

#include <functional>
#include <memory>
#include <utility>

namespace orvella::state {

// Notifiers keyed by a value with == and std::hash: one notifier per distinct key, made on the
// first read or watch of its key. Auto-dispose unless told otherwise: a key nothing watches any
// more loses its notifier, which is deleted on the next turn of the event loop. A notifier that
// awaits an answer holds a QPointer to itself and drops the answer once it is gone.
//
//   inline const NotifierProviderFamily<LedgerNotifier, LedgerKey> ledgerProvider{
//       [](Ref& ref, const LedgerKey& key) { return std::make_unique<LedgerNotifier>(key); }};
//   auto handle = container.watch(ledgerProvider(key), this, [](LedgerNotifier& n) {...});
template<typename N, typename Key>
class NotifierProviderFamily final
    : public detail::KeyedProviders<NotifierProviderFamily<N, Key>, N, Key, detail::NotifierEntry<N>,
                                    std::function<std::unique_ptr<N>(Ref&, const Key&)>>
{
public:
    using Create = typename NotifierProviderFamily::Compute;

    explicit NotifierProviderFamily(Create create, Lifetime lifetime = Lifetime::AutoDispose,
                                    Scope scope = Scope::Session)
        : NotifierProviderFamily::KeyedProviders(std::move(create), lifetime, scope)
    {
    }
};

} // namespace orvella::state
