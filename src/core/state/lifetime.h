#pragma once

namespace orvella::state {

// How long a provider's value stays in its container.
enum class Lifetime {
    // Kept until invalidated or the container is reset.
    KeepAlive,
    // Dropped as soon as nothing uses it: no watcher, no pending future(), no fetch running.
    AutoDispose,
};

// What a provider holds: session data is dropped when the user signs out or in.
enum class Scope {
    Session,
    App,
};

} // namespace orvella::state
