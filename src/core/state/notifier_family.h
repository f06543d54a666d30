#pragma once

#include "core/state/container_core.h"
#include "core/state/entry_key.h"
#include "core/state/lifetime.h"
#include "core/state/notifier_entry.h"
#include "core/state/ref.h"

#include <any>
#include <functional>
#include <memory>
#include <utility>

namespace orvella::state {

template<typename N, typename Key>
class NotifierProviderFamily;

// One member of a notifier family: the family and a key. Equal keys name one notifier.
template<typename N, typename Key>
class NotifierFamilyMember final
{
public:
    using ValueType = N;
    using EntryType = detail::NotifierEntry<N>;

    NotifierFamilyMember(const NotifierProviderFamily<N, Key>& family, Key key)
        : m_family(&family)
        , m_arg(std::make_shared<const detail::FamilyArgOf<Key>>(std::move(key)))
    {
    }

    const Key& key() const noexcept { return m_arg->key; }

    detail::EntryKey entryKey() const { return {m_family, m_arg}; }

    std::shared_ptr<EntryType> createEntry(detail::ContainerCore& core, detail::EntryKey key) const
    {
        auto create = m_family->create();
        if (const std::any* replacement = core.overrideFor(m_family))
            create = std::any_cast<typename NotifierProviderFamily<N, Key>::Create>(*replacement);
        typename EntryType::Create bound = [create = std::move(create), key = m_arg->key](Ref& ref) {
            return create(ref, key);
        };
        return std::make_shared<EntryType>(core.weak_from_this(), std::move(key), m_family->lifetime(),
                                           m_family->scope(), std::move(bound));
    }

private:
    const NotifierProviderFamily<N, Key>* m_family;
    std::shared_ptr<const detail::FamilyArgOf<Key>> m_arg;
};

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
{
public:
    using ValueType = N;
    using KeyType = Key;
    using Create = std::function<std::unique_ptr<N>(Ref&, const Key&)>;
    using Compute = Create;
    static constexpr bool isFamily = true;

    explicit NotifierProviderFamily(Create create, Lifetime lifetime = Lifetime::AutoDispose,
                                    Scope scope = Scope::Session)
        : m_create(std::move(create))
        , m_lifetime(lifetime)
        , m_scope(scope)
    {
    }
    NotifierProviderFamily(const NotifierProviderFamily&) = delete;
    NotifierProviderFamily& operator=(const NotifierProviderFamily&) = delete;

    NotifierFamilyMember<N, Key> operator()(Key key) const { return NotifierFamilyMember<N, Key>(*this, std::move(key)); }

    const Create& create() const noexcept { return m_create; }
    Lifetime lifetime() const noexcept { return m_lifetime; }
    Scope scope() const noexcept { return m_scope; }

private:
    Create m_create;
    Lifetime m_lifetime;
    Scope m_scope;
};

} // namespace orvella::state
