/*
 * Holds one live QObject for an entry and passes its changed() signal on to the entry's listeners.
 * create() builds the notifier on first use and again on each recompute, connects it, then retires
 * the one it replaces. Only recompute() notifies by itself, since its watchers must switch to a
 * new object. A reference from read() stays current only until the next recompute or disposal.
 */
#pragma once

#include "core/state/entry_base.h"
#include "core/state/notifier.h"
#include "core/state/ref.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace orvella::state::detail {

// The state of a notifier provider: the one notifier object, created on first use. Watchers
// hear of its changed() and of its replacement when the provider is invalidated.
template<typename N>
class NotifierEntry final : public EntryBase
{
    static_assert(std::is_base_of_v<Notifier, N>, "a notifier provider makes a Notifier");

public:
    using Create = std::function<std::unique_ptr<N>(Ref&)>;
    using Compute = Create;

    NotifierEntry(std::weak_ptr<ContainerCore> core, EntryKey key, Lifetime lifetime, Scope scope, Create create)
        : EntryBase(std::move(core), std::move(key), lifetime, scope)
        , m_create(std::move(create))
    {
    }
    ~NotifierEntry() override { retire(std::move(m_notifier)); }

    N& read()
    {
        activate();
        return *m_notifier;
    }

    bool isActivated() const override { return m_notifier != nullptr; }
    void activate() override
    {
        if (!m_notifier)
            create();
    }
    void recompute() override
    {
        create();
        notifyListeners();
    }
    // Creation is synchronous, so a drop never has to wait for it.
    bool isSettled() const override { return true; }

    void dispose() override
    {
        EntryBase::dispose();
        // deleteLater() leaves the old notifier alive until the event loop runs, and it could
        // still emit changed() meanwhile.
        QObject::disconnect(m_connection);
        retire(std::move(m_notifier));
        m_ref.reset();
    }

    template<typename F>
    std::function<void()> listenerFor(F&& callback)
    {
        std::weak_ptr<NotifierEntry> weakSelf = std::static_pointer_cast<NotifierEntry>(shared_from_this());
        return [weakSelf, callback = std::forward<F>(callback)]() mutable {
            const auto self = weakSelf.lock();
            if (!self || !self->m_notifier)
                return;
            if constexpr (std::is_invocable_v<F&, N&>)
                callback(*self->m_notifier);
            else
                callback();
        };
    }

private:
    void create()
    {
        const quint64 generation = nextGeneration();
        auto ref = std::make_shared<Ref>(core(), weak_from_this(), generation);
        // If this throws or returns null, the present notifier and its connection stay as they
        // were.
        std::unique_ptr<N> fresh = m_create(*ref);
        if (!fresh)
            throw std::logic_error("a notifier provider's create function returned no notifier");
        // Held weakly: the entry owns the notifier, whose connection owns the lambda, so a strong
        // reference would form a cycle.
        std::weak_ptr<EntryBase> weakSelf = weak_from_this();
        QObject::disconnect(m_connection);
        m_connection = QObject::connect(fresh.get(), &Notifier::changed, fresh.get(), [weakSelf] {
            if (const auto self = weakSelf.lock())
                self->notifyListeners();
        });
        retire(std::exchange(m_notifier, std::move(fresh)));
        m_ref = std::move(ref);
        releaseOldDependencies();
    }

    // A replaced notifier may be the one emitting right now: it goes on the next turn.
    static void retire(std::unique_ptr<N> notifier)
    {
        if (!notifier)
            return;
        // Without an application object the notifier is not released, and the unique_ptr deletes
        // it on return.
        if (QCoreApplication::instance())
            notifier.release()->deleteLater();
    }

    Create m_create;
    std::unique_ptr<N> m_notifier;
    // The Ref passed to m_create, held while its notifier is the current one, so that a notifier
    // which kept the reference can go on using it.
    std::shared_ptr<Ref> m_ref;
    QMetaObject::Connection m_connection;
};

} // namespace orvella::state::detail
