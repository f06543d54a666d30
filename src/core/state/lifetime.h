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
//
// Branch: session data that the server answers for the user's active branch (products and
// stock, parties, sales, purchases, dues, today's summary, the dashboard, banners, bank and
// cash, HR lists, ...). It is dropped at sign-out and sign-in like Session, and also by
// ProviderContainer::invalidateBranchData() once the user has switched into or out of a
// branch. A provider whose answers differ from branch to branch declares it:
//   inline const FutureProvider<QList<Party>> partiesProvider{compute, Lifetime::KeepAlive,
//                                                             Scope::Branch};
// Carts, the receipt printer and the business record do not: the switch refreshes the
// record itself.
enum class Scope {
    Session,
    App,
    Branch,
};

} // namespace orvella::state
