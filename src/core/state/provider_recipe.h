#pragma once

#include "core/state/container_core.h"
#include "core/state/entry_key.h"
#include "core/state/lifetime.h"
#include "core/state/ref.h"

#include <any>
#include <memory>
#include <utility>

namespace orvella::state::detail {

// What every provider description holds: the function that makes its entry's value, how long
// the entry stays and which sign-in it belongs to. Not copyable: its address names its entries.
template<typename Make>
class ProviderRecipe
{
public:
    using Compute = Make;

    ProviderRecipe(Make make, Lifetime lifetime, Scope scope)
        : m_make(std::move(make))
        , m_lifetime(lifetime)
        , m_scope(scope)
    {
    }
    ProviderRecipe(const ProviderRecipe&) = delete;
    ProviderRecipe& operator=(const ProviderRecipe&) = delete;

    const Make& make() const noexcept { return m_make; }
    Lifetime lifetime() const noexcept { return m_lifetime; }
    Scope scope() const noexcept { return m_scope; }

    // The function a container uses for the provider at `key`: the one a test put in its place
    // there, else the provider's own.
    Make makeIn(const ContainerCore& core, const void* key) const
    {
        if (const std::any* replacement = core.overrideFor(key))
            return std::any_cast<Make>(*replacement);
        return m_make;
    }

protected:
    ~ProviderRecipe() = default;

private:
    Make m_make;
    Lifetime m_lifetime;
    Scope m_scope;
};

// A provider with one entry per container: it is its own key.
template<typename Entry, typename Make>
class SingleProvider : public ProviderRecipe<Make>
{
public:
    using EntryType = Entry;

    using ProviderRecipe<Make>::ProviderRecipe;

    EntryKey entryKey() const { return {this, nullptr}; }

    std::shared_ptr<Entry> createEntry(ContainerCore& core, EntryKey key) const
    {
        return std::make_shared<Entry>(core.weak_from_this(), std::move(key), this->lifetime(), this->scope(),
                                       this->makeIn(core, this));
    }

protected:
    ~SingleProvider() = default;
};

template<typename Family>
class FamilyMember;

// Providers keyed by a value with == and std::hash: one entry per distinct key, whose function
// gets the key as well as the Ref. `Family` is the provider kind itself, whose address names
// its entries.
template<typename Family, typename T, typename Key, typename Entry, typename Make>
class KeyedProviders : public ProviderRecipe<Make>
{
public:
    using ValueType = T;
    using KeyType = Key;
    using EntryType = Entry;
    static constexpr bool isFamily = true;

    using ProviderRecipe<Make>::ProviderRecipe;

    FamilyMember<Family> operator()(Key key) const
    {
        return FamilyMember<Family>(static_cast<const Family&>(*this), std::move(key));
    }

protected:
    ~KeyedProviders() = default;
};

// One member of a family: the family and a key. A cheap value; equal keys name one entry.
template<typename Family>
class FamilyMember final
{
public:
    using ValueType = typename Family::ValueType;
    using EntryType = typename Family::EntryType;
    using Key = typename Family::KeyType;

    FamilyMember(const Family& family, Key key)
        : m_family(&family)
        , m_arg(std::make_shared<const FamilyArgOf<Key>>(std::move(key)))
    {
    }

    const Key& key() const noexcept { return m_arg->key; }
    const Family& family() const noexcept { return *m_family; }

    EntryKey entryKey() const { return {m_family, m_arg}; }

    std::shared_ptr<EntryType> createEntry(ContainerCore& core, EntryKey key) const
    {
        // The bound function (and so the key the function gets by reference) lives in the entry
        // for as long as the entry does.
        typename EntryType::Compute bound = [make = m_family->makeIn(core, m_family), key = m_arg->key](Ref& ref) {
            return make(ref, key);
        };
        return std::make_shared<EntryType>(core.weak_from_this(), std::move(key), m_family->lifetime(),
                                           m_family->scope(), std::move(bound));
    }

private:
    const Family* m_family;
    std::shared_ptr<const FamilyArgOf<Key>> m_arg;
};

} // namespace orvella::state::detail
