#pragma once

#include "core/state/entry_base.h"
#include "core/state/entry_key.h"

#include <QString>

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::state::detail {

// The entries of one container. Entries, running computations and watch handles hold it weakly,
// so that a destroyed container leaves them inert.
class ContainerCore final : public std::enable_shared_from_this<ContainerCore>
{
public:
    using Describer = std::function<std::optional<QString>(const std::exception_ptr&)>;

    explicit ContainerCore(ProviderContainer& owner);
    ~ContainerCore();
    ContainerCore(const ContainerCore&) = delete;
    ContainerCore& operator=(const ContainerCore&) = delete;

    ProviderContainer& owner() const noexcept { return m_owner; }

    // The entry of a provider (or family member), created (not yet computed) when missing.
    template<typename P>
    std::shared_ptr<typename P::EntryType> entryFor(const P& provider)
    {
        using Entry = typename P::EntryType;
        EntryKey key = provider.entryKey();
        if (auto existing = find(key))
            return std::static_pointer_cast<Entry>(existing);
        std::shared_ptr<Entry> created = provider.createEntry(*this, key);
        m_entries.emplace(std::move(key), created);
        return created;
    }

    std::shared_ptr<EntryBase> find(const EntryKey& key) const;
    std::vector<std::shared_ptr<EntryBase>> entries() const;
    std::size_t size() const noexcept { return m_entries.size(); }

    // In use: computed again at once. Otherwise dropped, to be computed on its next read.
    void invalidate(const std::shared_ptr<EntryBase>& entry);
    // Drops an auto-dispose entry that nothing uses and that has no computation running.
    void maybeDrop(const std::shared_ptr<EntryBase>& entry);
    void drop(const std::shared_ptr<EntryBase>& entry);

    void addDescriber(Describer describer);
    QString describe(const std::exception_ptr& error) const;

    void setOverride(const void* provider, std::any replacement);
    const std::any* overrideFor(const void* provider) const;

private:
    ProviderContainer& m_owner;
    std::unordered_map<EntryKey, std::shared_ptr<EntryBase>, EntryKeyHash> m_entries;
    std::vector<Describer> m_describers;
    std::unordered_map<const void*, std::any> m_overrides;
};

} // namespace orvella::state::detail
