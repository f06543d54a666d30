/*
 * Ties one listener to a move-only handle: destruction and move assignment both go through reset,
 * which detaches the listener from its entry if that entry still exists.
 */
#include "core/state/watch_handle.h"

#include "core/state/entry_base.h"

#include <utility>

namespace orvella::state {

WatchHandle::WatchHandle(std::weak_ptr<detail::EntryBase> entry, std::shared_ptr<detail::Listener> listener) noexcept
    : m_entry(std::move(entry))
    , m_listener(std::move(listener))
{
}

WatchHandle::~WatchHandle()
{
    reset();
}

WatchHandle::WatchHandle(WatchHandle&& other) noexcept
    : m_entry(std::move(other.m_entry))
    , m_listener(std::move(other.m_listener))
{
}

WatchHandle& WatchHandle::operator=(WatchHandle&& other) noexcept
{
    if (this != &other) {
        // The old subscription has to end before its pointers are overwritten, as reset needs
        // them.
        reset();
        m_entry = std::move(other.m_entry);
        m_listener = std::move(other.m_listener);
    }
    return *this;
}

void WatchHandle::reset()
{
    // Both members are emptied first, so a repeated or nested reset finds no listener and returns.
    const auto listener = std::exchange(m_listener, nullptr);
    const auto entry = std::exchange(m_entry, {}).lock();
    if (!listener)
        return;
    listener->active = false;
    if (entry)
        entry->removeListener(listener);
}

bool WatchHandle::isActive() const
{
    const auto entry = m_entry.lock();
    return m_listener && m_listener->active && entry && !entry->isDisposed();
}

} // namespace orvella::state
