/*
 * Keeps a container's entries by key and decides whether one is recomputed, kept or dropped. An
 * invalidated entry that is in use recomputes in place, so its listeners stay attached; one that
 * is not leaves the map, and a later entryFor() creates a fresh one. Overrides and error
 * describers are held here too.
 */
#include "core/state/container_core.h"

#include "core/state/provider_error.h"

namespace orvella::state::detail {

ContainerCore::ContainerCore(ProviderContainer& owner)
    : m_owner(owner)
{
}

ContainerCore::~ContainerCore()
{
    auto taken = std::exchange(m_entries, {});
    for (auto& [key, entry] : taken)
        entry->dispose();
}

std::shared_ptr<EntryBase> ContainerCore::find(const EntryKey& key) const
{
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<EntryBase>> ContainerCore::entries() const
{
    std::vector<std::shared_ptr<EntryBase>> all;
    all.reserve(m_entries.size());
    for (const auto& [key, entry] : m_entries)
        all.push_back(entry);
    return all;
}

void ContainerCore::invalidate(const std::shared_ptr<EntryBase>& entry)
{
    if (!entry || entry->isDisposed())
        return;
    if (entry->inUse())
        entry->recompute();
    else
        drop(entry);
}

void ContainerCore::maybeDrop(const std::shared_ptr<EntryBase>& entry)
{
    // Asked again when a computation settles, so an entry whose users left while it was running
    // goes then.
    if (entry->isDisposed() || entry->lifetime() != Lifetime::AutoDispose || entry->inUse()
        || !entry->isSettled())
        return;
    drop(entry);
}

void ContainerCore::drop(const std::shared_ptr<EntryBase>& entry)
{
    const auto it = m_entries.find(entry->key());
    // The key may already belong to a newer entry, which must stay. The caller's reference must
    // not be the map's own, since erase destroys that one before dispose() runs.
    if (it == m_entries.end() || it->second != entry)
        return;
    m_entries.erase(it);
    entry->dispose();
}

void ContainerCore::addDescriber(Describer describer)
{
    m_describers.push_back(std::move(describer));
}

QString ContainerCore::describe(const std::exception_ptr& error) const
{
    // Newest first, so a later describer overrides an earlier one; nullopt passes the error on.
    for (auto it = m_describers.rbegin(); it != m_describers.rend(); ++it) {
        if (auto text = (*it)(error))
            return *text;
    }
    return describeException(error);
}

void ContainerCore::setOverride(const void* provider, std::any replacement)
{
    m_overrides[provider] = std::move(replacement);
}

const std::any* ContainerCore::overrideFor(const void* provider) const
{
    const auto it = m_overrides.find(provider);
    return it == m_overrides.end() ? nullptr : &it->second;
}

} // namespace orvella::state::detail
