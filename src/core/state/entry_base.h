#pragma once

#include "core/state/entry_key.h"
#include "core/state/lifetime.h"

#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace orvella::state::detail {

class ContainerCore;

// One subscriber of an entry: a screen's watch, or another entry that depends on it.
struct Listener
{
    std::function<void()> callback;
    QPointer<const QObject> context;
    bool hasContext = false;
    bool muted = true;   // counted as a user, not called yet (while its watch is being set up)
    bool active = true;  // false once unsubscribed
};

// The state of one provider (or one family member) inside one container.
class EntryBase : public std::enable_shared_from_this<EntryBase>
{
public:
    EntryBase(std::weak_ptr<ContainerCore> core, EntryKey key, Lifetime lifetime, Scope scope);
    virtual ~EntryBase();
    EntryBase(const EntryBase&) = delete;
    EntryBase& operator=(const EntryBase&) = delete;

    const EntryKey& key() const noexcept { return m_key; }
    Lifetime lifetime() const noexcept { return m_lifetime; }
    Scope scope() const noexcept { return m_scope; }
    quint64 generation() const noexcept { return m_generation; }
    bool isDisposed() const noexcept { return m_disposed; }
    const std::weak_ptr<ContainerCore>& core() const noexcept { return m_core; }

    // Subscribers. A new listener starts muted; unmute it once its watch is in place.
    std::shared_ptr<Listener> addListener(std::function<void()> callback, const QObject* context);
    void removeListener(const std::shared_ptr<Listener>& listener);
    void notifyListeners();

    // Pending future() readers; they keep the entry in use like a watcher.
    void addAwaiter() noexcept { ++m_awaiters; }
    void removeAwaiter();

    bool inUse() const noexcept { return !m_listeners.empty() || m_awaiters > 0; }

    // From now on, while this entry's computation `generation` is current, a change of
    // `dependency` invalidates this entry. A muted dependency keeps `dependency` in use but
    // reacts only once unmuted.
    std::shared_ptr<Listener> addDependency(const std::shared_ptr<EntryBase>& dependency, quint64 generation,
                                            bool muted = false);

    virtual bool isActivated() const = 0; // computed or being computed
    virtual void activate() = 0;          // compute now if never computed
    virtual void recompute() = 0;         // compute again now
    virtual bool isSettled() const = 0;   // no computation running
    // Dropped from its container: stops listening to its dependencies.
    virtual void dispose();

    // Asks the container to drop this entry if nothing uses it any more.
    void requestDrop();

protected:
    // Starts a new computation: its number, with the old computation's dependencies kept
    // (inert) until releaseOldDependencies() so that shared inputs are not dropped meanwhile.
    quint64 nextGeneration();
    void releaseOldDependencies();

    QString describe(const std::exception_ptr& error) const;

private:
    struct Dependency
    {
        std::weak_ptr<EntryBase> entry;
        std::shared_ptr<Listener> listener;
    };
    static void release(std::vector<Dependency>& dependencies);

    std::weak_ptr<ContainerCore> m_core;
    EntryKey m_key;
    Lifetime m_lifetime;
    Scope m_scope;
    quint64 m_generation = 0;
    int m_awaiters = 0;
    bool m_disposed = false;
    std::vector<std::shared_ptr<Listener>> m_listeners;
    std::vector<Dependency> m_dependencies;
    std::vector<Dependency> m_oldDependencies;
};

} // namespace orvella::state::detail
