#pragma once

#include "core/state/notifier_provider.h"
#include "core/state/state_notifier.h"

#include <functional>
#include <memory>
#include <utility>

namespace orvella::state {

// A provider of one StateNotifier<T> made from an initial value.
//
//   inline const StateProvider<FilterModel> reportFilterProvider{
//       [](Ref&) { return FilterModel{}; }, Lifetime::AutoDispose};
//   container.read(reportFilterProvider).setState(filter);
template<typename T>
class StateProvider final : public NotifierProvider<StateNotifier<T>>
{
public:
    using Initial = std::function<T(Ref&)>;

    explicit StateProvider(Initial initial, Lifetime lifetime = Lifetime::KeepAlive, Scope scope = Scope::Session)
        : NotifierProvider<StateNotifier<T>>(
            [initial = std::move(initial)](Ref& ref) { return std::make_unique<StateNotifier<T>>(initial(ref)); },
            lifetime, scope)
    {
    }
};

} // namespace orvella::state
