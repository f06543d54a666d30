#pragma once

#include "core/state/future_entry.h"
#include "core/state/provider_recipe.h"

#include <QCoroTask>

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
class FutureProvider final : public detail::SingleProvider<detail::FutureEntry<T>, std::function<QCoro::Task<T>(Ref&)>>
{
public:
    using ValueType = T;

    explicit FutureProvider(typename FutureProvider::Compute compute, Lifetime lifetime = Lifetime::KeepAlive,
                            Scope scope = Scope::Session)
        : FutureProvider::SingleProvider(std::move(compute), lifetime, scope)
    {
    }
};

// Future providers keyed by a value with == and std::hash: one entry per distinct key.
//
//   inline const FutureProviderFamily<SalesReport, FilterModel> salesReportProvider{
//       [](Ref& ref, const FilterModel& filter) -> QCoro::Task<SalesReport> {...},
//       Lifetime::AutoDispose};
//   container.watch(salesReportProvider(filter), this, ...);
template<typename T, typename Key>
class FutureProviderFamily final
    : public detail::KeyedProviders<FutureProviderFamily<T, Key>, T, Key, detail::FutureEntry<T>,
                                    std::function<QCoro::Task<T>(Ref&, const Key&)>>
{
public:
    explicit FutureProviderFamily(typename FutureProviderFamily::Compute compute,
                                  Lifetime lifetime = Lifetime::KeepAlive, Scope scope = Scope::Session)
        : FutureProviderFamily::KeyedProviders(std::move(compute), lifetime, scope)
    {
    }
};

} // namespace orvella::state
