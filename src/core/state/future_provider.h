#pragma once

#include "core/state/container_core.h"
#include "core/state/future_entry.h"
#include "core/state/lifetime.h"
#include "core/state/ref.h"

#include <QCoroTask>

#include <any>
#include <functional>
#include <memory>
#include <utility>

namespace orvella::state {

// The description of an asynchronous value: declared once (usually `inline const` in a
// header), its state lives in each container. Computed on first watch or read.
//
//   inline const FutureProvider<BusinessInfo> businessInfoProvider{
//       [](Ref& ref) -> QCoro::Task<BusinessInfo> { co_return co_await fetch(); },
//       Lifetime::KeepAlive};
//
// A compute lambda must not capture anything: use its Ref to reach other providers.
template<typename T>
class FutureProvider final
{
public:
    using ValueType = T;
    using EntryType = detail::FutureEntry<T>;
    using Compute = std::function<QCoro::Task<T>(Ref&)>;

    explicit FutureProvider(Compute compute, Lifetime lifetime = Lifetime::KeepAlive, Scope scope = Scope::Session)
        : m_compute(std::move(compute))
        , m_lifetime(lifetime)
        , m_scope(scope)
    {
    }
    FutureProvider(const FutureProvider&) = delete;
    FutureProvider& operator=(const FutureProvider&) = delete;

    Lifetime lifetime() const noexcept { return m_lifetime; }
    Scope scope() const noexcept { return m_scope; }

    detail::EntryKey entryKey() const { return {this, nullptr}; }

    std::shared_ptr<EntryType> createEntry(detail::ContainerCore& core, detail::EntryKey key) const
    {
        Compute compute = m_compute;
        if (const std::any* replacement = core.overrideFor(this))
            compute = std::any_cast<Compute>(*replacement);
        return std::make_shared<EntryType>(core.weak_from_this(), std::move(key), m_lifetime, m_scope,
                                           std::move(compute));
    }

private:
    Compute m_compute;
    Lifetime m_lifetime;
    Scope m_scope;
};

template<typename T, typename Key>
class FutureProviderFamily;

// One member of a family: the family and a key. A cheap value; equal keys name one entry.
template<typename T, typename Key>
class FutureFamilyMember final
{
public:
    using ValueType = T;
    using EntryType = detail::FutureEntry<T>;

    FutureFamilyMember(const FutureProviderFamily<T, Key>& family, Key key)
        : m_family(&family)
        , m_arg(std::make_shared<const detail::FamilyArgOf<Key>>(std::move(key)))
    {
    }

    const Key& key() const noexcept { return m_arg->key; }
    const FutureProviderFamily<T, Key>& family() const noexcept { return *m_family; }

    detail::EntryKey entryKey() const { return {m_family, m_arg}; }

    std::shared_ptr<EntryType> createEntry(detail::ContainerCore& core, detail::EntryKey key) const
    {
        auto compute = m_family->compute();
        if (const std::any* replacement = core.overrideFor(m_family))
            compute = std::any_cast<typename FutureProviderFamily<T, Key>::Compute>(*replacement);
        // The bound function (and so the key the compute gets by reference) lives in the running
        // computation for as long as it runs.
        typename EntryType::Compute bound = [compute = std::move(compute), key = m_arg->key](Ref& ref) {
            return compute(ref, key);
        };
        return std::make_shared<EntryType>(core.weak_from_this(), std::move(key), m_family->lifetime(),
                                           m_family->scope(), std::move(bound));
    }

private:
    const FutureProviderFamily<T, Key>* m_family;
    std::shared_ptr<const detail::FamilyArgOf<Key>> m_arg;
};

// Future providers keyed by a value with == and std::hash: one entry per distinct key.
//
//   inline const FutureProviderFamily<SalesReport, FilterModel> salesReportProvider{
//       [](Ref& ref, const FilterModel& filter) -> QCoro::Task<SalesReport> {...},
//       Lifetime::AutoDispose};
//   container.watch(salesReportProvider(filter), this, ...);
template<typename T, typename Key>
class FutureProviderFamily final
{
public:
    using ValueType = T;
    using KeyType = Key;
    using Compute = std::function<QCoro::Task<T>(Ref&, const Key&)>;
    static constexpr bool isFamily = true;

    explicit FutureProviderFamily(Compute compute, Lifetime lifetime = Lifetime::KeepAlive,
                                  Scope scope = Scope::Session)
        : m_compute(std::move(compute))
        , m_lifetime(lifetime)
        , m_scope(scope)
    {
    }
    FutureProviderFamily(const FutureProviderFamily&) = delete;
    FutureProviderFamily& operator=(const FutureProviderFamily&) = delete;

    FutureFamilyMember<T, Key> operator()(Key key) const { return FutureFamilyMember<T, Key>(*this, std::move(key)); }

    const Compute& compute() const noexcept { return m_compute; }
    Lifetime lifetime() const noexcept { return m_lifetime; }
    Scope scope() const noexcept { return m_scope; }

private:
    Compute m_compute;
    Lifetime m_lifetime;
    Scope m_scope;
};

} // namespace orvella::state
