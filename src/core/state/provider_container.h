#pragma once

#include "core/state/async_value.h"
#include "core/state/container_core.h"
#include "core/state/future_provider.h"
#include "core/state/lifetime.h"
#include "core/state/notifier_family.h"
#include "core/state/notifier_provider.h"
#include "core/state/provider_error.h"
#include "core/state/ref.h"
#include "core/state/state_provider.h"
#include "core/state/watch_handle.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <any>
#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace orvella::state {

namespace detail {
template<typename P>
concept ProviderFamily = requires { P::isFamily; };
} // namespace detail

// Holds the state of every provider for one run of the program (or one test). Providers are
// global descriptions; what they compute lives here and dies with the container.
//
// Providers (FutureProvider, a FutureProviderFamily member, NotifierProvider, StateProvider):
//   read(p)                 future: the present AsyncValue<T> (starts the computation if
//                           needed); notifier: the notifier itself (created if needed)
//   watch(p, ctx, cb)       subscribes; cb(const AsyncValue<T>&) / cb(N&) / cb() runs on every
//                           change while ctx lives, never inside watch() itself
//   future(p)               awaits the shared computation; throws its error
//   invalidate(p)           drops the value: computed again at once if in use, else on the next
//                           read; a family invalidates every member
//   refresh(p)              computes again now
class ProviderContainer final
{
public:
    ProviderContainer();
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    template<typename P>
    decltype(auto) read(const P& provider)
    {
        const auto entry = m_core->entryFor(provider);
        return entry->read();
    }

    template<typename P, typename F>
    [[nodiscard]] WatchHandle watch(const P& provider, const QObject* context, F&& callback)
    {
        const auto entry = m_core->entryFor(provider);
        auto listener = entry->addListener(entry->listenerFor(std::forward<F>(callback)), context);
        try {
            entry->activate(); // may settle at once; the new watcher hears only of later changes
        } catch (...) {
            entry->removeListener(listener); // a notifier whose create function threw
            throw;
        }
        listener->muted = false;
        return WatchHandle(entry, std::move(listener));
    }

    template<typename P>
    QCoro::Task<typename P::ValueType> future(const P& provider)
    {
        auto entry = m_core->entryFor(provider);
        return P::EntryType::awaitValue(std::move(entry));
    }

    template<typename P>
    void invalidate(const P& provider)
    {
        if constexpr (detail::ProviderFamily<P>) {
            for (const auto& entry : m_core->entries()) {
                if (entry->key().provider == &provider)
                    m_core->invalidate(entry);
            }
        } else {
            m_core->invalidate(m_core->find(provider.entryKey()));
        }
    }

    template<typename P>
    void refresh(const P& provider)
    {
        const auto entry = m_core->entryFor(provider);
        if (entry->isActivated())
            entry->recompute();
        else
            entry->activate();
    }

    // Whether the provider has an entry here (it was used and not dropped since).
    template<typename P>
    bool contains(const P& provider) const
    {
        return m_core->find(provider.entryKey()) != nullptr;
    }

    // Invalidates every provider of Scope::Session and Scope::Branch (sign-out, sign-in to
    // another account).
    void invalidateSession();
    // Invalidates every provider of Scope::Branch (after a switch into or out of a branch):
    // watched ones are fetched again at once, the others on their next read.
    void invalidateBranchData();
    // Invalidates every provider.
    void reset();
    std::size_t size() const noexcept { return m_core->size(); }

    // Errors of type E become the message E::message() instead of what().
    template<typename E>
        requires requires(const E& e) { QString(e.message()); }
    void registerErrorType()
    {
        m_core->addDescriber([](const std::exception_ptr& error) -> std::optional<QString> {
            try {
                std::rethrow_exception(error);
            } catch (const E& e) {
                return QString(e.message());
            } catch (...) {
            }
            return std::nullopt;
        });
    }

    // Replaces a provider's compute (or create) function in this container only; to be called
    // before the provider is first used. For tests.
    template<typename P>
    void overrideWith(const P& provider, typename P::Compute replacement)
    {
        if constexpr (detail::ProviderFamily<P>)
            m_core->setOverride(&provider, std::any(std::move(replacement)));
        else
            m_core->setOverride(provider.entryKey().provider, std::any(std::move(replacement)));
    }

private:
    std::shared_ptr<detail::ContainerCore> m_core;
};

} // namespace orvella::state
