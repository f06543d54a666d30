/*
 * Links entries into a dependency graph and tracks who uses them. A dependency is a listener on
 * another entry, so one mechanism both keeps that entry in use and turns its changes into an
 * invalidation of the dependent. Each computation has a generation number, and dependency
 * callbacks from an older generation do nothing. When the last listener or awaiter goes, the entry
 * asks its container to drop it, which may release its own dependencies in turn.
 */
#include "core/state/entry_base.h"

#include "core/state/container_core.h"
#include "core/state/provider_error.h"

#include <algorithm>
#include <utility>

namespace orvella::state::detail {

EntryBase::EntryBase(std::weak_ptr<ContainerCore> core, EntryKey key, Lifetime lifetime, Scope scope)
    : m_core(std::move(core))
    , m_key(std::move(key))
    , m_lifetime(lifetime)
    , m_scope(scope)
{
}

EntryBase::~EntryBase()
{
    release(m_dependencies);
    release(m_oldDependencies);
}

std::shared_ptr<Listener> EntryBase::addListener(std::function<void()> callback, const QObject* context)
{
    auto listener = std::make_shared<Listener>();
    listener->callback = std::move(callback);
    listener->context = context;
    listener->hasContext = context != nullptr;
    m_listeners.push_back(listener);
    return listener;
}

void EntryBase::removeListener(const std::shared_ptr<Listener>& listener)
{
    // Cleared even if the listener has left the list, because a running notifyListeners() may
    // still hold it in its snapshot.
    listener->active = false;
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end())
        return;
    m_listeners.erase(it);
    if (!inUse())
        requestDrop();
}

void EntryBase::notifyListeners()
{
    // A listener may subscribe, unsubscribe or invalidate while we go through them.
    const auto snapshot = m_listeners;
    for (const auto& listener : snapshot) {
        if (!listener->active || listener->muted)
            continue;
        // A context was given but its QObject has been destroyed, so the callback may refer to a
        // dead object.
        if (listener->hasContext && !listener->context)
            continue;
        listener->callback();
    }
}

void EntryBase::removeAwaiter()
{
    --m_awaiters;
    if (!inUse())
        requestDrop();
}

std::shared_ptr<Listener> EntryBase::addDependency(const std::shared_ptr<EntryBase>& dependency, quint64 generation,
                                                   bool muted)
{
    // Nothing is recorded for a superseded computation: with m_generation at 3, a call carrying 2
    // returns null. An entry listening to itself would be invalidated by its own notifications.
    if (m_disposed || generation != m_generation || dependency.get() == this)
        return nullptr;
    std::weak_ptr<EntryBase> weakSelf = weak_from_this();
    auto listener = dependency->addListener(
        [weakSelf, generation] {
            const auto self = weakSelf.lock();
            if (!self || self->m_disposed || self->m_generation != generation)
                return;
            if (const auto core = self->m_core.lock())
                core->invalidate(self);
        },
        nullptr);
    listener->muted = muted;
    m_dependencies.push_back({dependency, listener});
    return listener;
}

void EntryBase::dispose()
{
    m_disposed = true;
    release(m_dependencies);
    release(m_oldDependencies);
}

void EntryBase::requestDrop()
{
    if (const auto core = m_core.lock())
        core->maybeDrop(shared_from_this());
}

quint64 EntryBase::nextGeneration()
{
    // Appended, not assigned: if generation 3 starts while 2 is still running, the inputs of 1 and
    // 2 both stay in use until releaseOldDependencies().
    m_oldDependencies.insert(m_oldDependencies.end(), std::make_move_iterator(m_dependencies.begin()),
                             std::make_move_iterator(m_dependencies.end()));
    m_dependencies.clear();
    return ++m_generation;
}

void EntryBase::releaseOldDependencies()
{
    release(m_oldDependencies);
}

QString EntryBase::describe(const std::exception_ptr& error) const
{
    if (const auto core = m_core.lock())
        return core->describe(error);
    return describeException(error);
}

void EntryBase::release(std::vector<Dependency>& dependencies)
{
    // Emptied first, because removeListener() can drop the other entry and set off further
    // releases before this loop ends.
    auto taken = std::exchange(dependencies, {});
    for (auto& dependency : taken) {
        dependency.listener->active = false;
        if (const auto entry = dependency.entry.lock())
            entry->removeListener(dependency.listener);
    }
}

} // namespace orvella::state::detail
