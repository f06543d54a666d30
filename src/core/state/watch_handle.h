#pragma once

#include <memory>

namespace orvella::state {

namespace detail {
class EntryBase;
struct Listener;
} // namespace detail

// A screen's subscription to one provider. Destroying (or resetting) the handle unsubscribes;
// an auto-dispose provider whose last watcher goes is dropped. Move-only.
class WatchHandle final
{
public:
    WatchHandle() noexcept = default;
    WatchHandle(std::weak_ptr<detail::EntryBase> entry, std::shared_ptr<detail::Listener> listener) noexcept;
    ~WatchHandle();

    WatchHandle(WatchHandle&& other) noexcept;
    WatchHandle& operator=(WatchHandle&& other) noexcept;
    WatchHandle(const WatchHandle&) = delete;
    WatchHandle& operator=(const WatchHandle&) = delete;

    // Unsubscribes now.
    void reset();
    // Subscribed, and the provider's entry still exists.
    bool isActive() const;
    explicit operator bool() const { return isActive(); }

private:
    std::weak_ptr<detail::EntryBase> m_entry;
    std::shared_ptr<detail::Listener> m_listener;
};

} // namespace orvella::state
