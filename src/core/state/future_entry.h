/*
 * Runs an asynchronous computation for one entry and shares its result among readers. start()
 * takes a new generation, shows loading with the previous value and launches drive(), which awaits
 * the compute function and hands the outcome to settle() only if its generation is still current.
 * settle() publishes the state, notifies listeners, then resumes the coroutines suspended in
 * awaitValue(). Disposal wakes those coroutines too, and they throw ProviderDisposedError if the
 * state is still loading.
 */
#pragma once

#include "core/state/async_value.h"
#include "core/state/entry_base.h"
#include "core/state/provider_error.h"
#include "core/state/ref.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QMetaObject>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvella::state::detail {

// The state of a future provider: one computation at a time, shared by every reader; a newer
// computation always wins over an older one that completes later.
template<typename T>
class FutureEntry final : public EntryBase
{
public:
    using Compute = std::function<QCoro::Task<T>(Ref&)>;

    FutureEntry(std::weak_ptr<ContainerCore> core, EntryKey key, Lifetime lifetime, Scope scope, Compute compute)
        : EntryBase(std::move(core), std::move(key), lifetime, scope)
        , m_compute(std::move(compute))
    {
    }

    const AsyncValue<T>& state() const noexcept { return m_state; }

    AsyncValue<T> read()
    {
        activate();
        return m_state;
    }

    bool isActivated() const override { return m_started; }
    void activate() override
    {
        if (!m_started)
            start();
    }
    void recompute() override { start(); }
    // An entry never started is in the default loading state although nothing is running, so
    // m_started is tested first.
    bool isSettled() const override { return !m_started || !m_state.isLoading(); }

    void dispose() override
    {
        EntryBase::dispose();
        if (m_waiters.empty())
            return;
        // Readers still waiting learn that the value will not come; they resume on the next
        // turn of the event loop, not inside whatever destroyed the container.
        auto waiters = std::exchange(m_waiters, {});
        if (auto* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                app,
                [waiters] {
                    for (auto handle : waiters)
                        handle.resume();
                },
                Qt::QueuedConnection);
        }
    }

    template<typename F>
    std::function<void()> listenerFor(F&& callback)
    {
        std::weak_ptr<FutureEntry> weakSelf = std::static_pointer_cast<FutureEntry>(shared_from_this());
        return [weakSelf, callback = std::forward<F>(callback)]() mutable {
            const auto self = weakSelf.lock();
            if (!self)
                return;
            if constexpr (std::is_invocable_v<F&, const AsyncValue<T>&>)
                callback(self->m_state);
            else
                callback();
        };
    }

    // The settled value (or the error, rethrown) of the newest computation. With a dependent,
    // that entry is computed again whenever this one changes afterwards.
    static QCoro::Task<T> awaitValue(std::shared_ptr<FutureEntry> entry, std::weak_ptr<EntryBase> dependent = {},
                                     quint64 dependentGeneration = 0)
    {
        // Counts this reader as a user while the coroutine runs, and its shared_ptr keeps the
        // entry valid across suspensions even after the container has dropped it.
        AwaitGuard guard(entry);
        entry->activate();
        // Tested again after each wake-up: a listener told of generation 1 may start generation 2
        // before the waiters resume, and the reader then waits for 2.
        while (entry->m_state.isLoading() && !entry->isDisposed())
            co_await WaitForSettle{entry.get()};
        // Added only once settled, or the end of this very computation would invalidate the
        // dependent waiting for it. Added before an error is thrown, so a dependent that failed
        // through this entry is invalidated when it changes again.
        if (const auto owner = dependent.lock())
            owner->addDependency(entry, dependentGeneration);
        if (entry->m_state.isLoading())
            throw ProviderDisposedError();
        if (entry->m_state.hasError()) {
            if (entry->m_state.exception())
                std::rethrow_exception(entry->m_state.exception());
            throw std::runtime_error(entry->m_state.errorMessage().toStdString());
        }
        co_return *entry->m_state.value();
    }

private:
    struct AwaitGuard
    {
        explicit AwaitGuard(std::shared_ptr<FutureEntry> e)
            : entry(std::move(e))
        {
            entry->addAwaiter();
        }
        ~AwaitGuard() { entry->removeAwaiter(); }
        AwaitGuard(const AwaitGuard&) = delete;
        AwaitGuard& operator=(const AwaitGuard&) = delete;
        std::shared_ptr<FutureEntry> entry;
    };

    struct WaitForSettle
    {
        FutureEntry* entry;
        bool await_ready() const noexcept { return !entry->m_state.isLoading() || entry->isDisposed(); }
        void await_suspend(std::coroutine_handle<> handle) { entry->m_waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    void start()
    {
        const quint64 generation = nextGeneration();
        m_started = true;
        const bool wasLoading = m_state.isLoading();
        // The last value survives a failed refresh: data 5 becomes loading with 5, then error with
        // 5. On the first start the state is already loading, so nobody is notified.
        m_state = AsyncValue<T>::loading(m_state.value());
        if (!wasLoading)
            notifyListeners();
        if (generation != this->generation() || isDisposed())
            return; // a listener started a newer computation or dropped us meanwhile
        auto ref = std::make_shared<Ref>(core(), weak_from_this(), generation);
        // QCoro tasks start eagerly, so a compute function that never suspends settles the entry
        // before this call returns, and read() then has the result at once.
        drive(std::static_pointer_cast<FutureEntry>(shared_from_this()), generation, m_compute, std::move(ref));
    }

    // The coroutine frame owns compute and ref, so both outlast its suspensions even if the entry
    // goes; weakSelf keeps a suspended computation from holding the entry alive.
    static QCoro::Task<void> drive(std::weak_ptr<FutureEntry> weakSelf, quint64 generation, Compute compute,
                                   std::shared_ptr<Ref> ref)
    {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await compute(*ref));
        } catch (...) {
            error = std::current_exception();
        }
        const auto self = weakSelf.lock();
        if (!self || self->isDisposed() || self->generation() != generation)
            co_return; // stale: a newer computation owns the entry now
        self->settle(std::move(value), std::move(error));
    }

    void settle(std::optional<T> value, std::exception_ptr error)
    {
        const auto keepAlive = shared_from_this();
        if (value)
            m_state = AsyncValue<T>::data(std::move(*value));
        else
            m_state = AsyncValue<T>::error(describe(error), error, m_state.value());
        releaseOldDependencies();
        // Listeners come before waiters: a resumed reader may add its dependent as a listener,
        // which must not hear of the change it has just read.
        notifyListeners();
        // Swapped out because a resumed reader may find the entry loading again and append itself
        // to m_waiters.
        auto waiters = std::exchange(m_waiters, {});
        for (auto handle : waiters)
            handle.resume();
        // Users that left during the computation could not cause a drop, as the entry was not
        // settled; this asks again.
        requestDrop();
    }

    Compute m_compute;
    AsyncValue<T> m_state;
    bool m_started = false;
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace orvella::state::detail
