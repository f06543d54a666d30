#pragma once

#include "core/state/notifier_provider.h"
#include "core/state/state_notifier.h"
#include "core/state/watch_handle.h"

#include <QStringList>

namespace orvella {

namespace state {
class Ref;
} // namespace state

// The signed-in user's permission keys, following the business record: its user's keys and
// full-access flag when it holds data; none for a record without user; unchanged while it
// loads and when its read fails (the previous keys stay in force, none before a first
// answer). Every update notifies.
class UserPermissionNotifier final : public state::StateNotifier<QStringList>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserPermissionNotifier)
public:
    explicit UserPermissionNotifier(state::Ref& ref);
    ~UserPermissionNotifier() override;

    bool hasFullAccess() const { return m_hasFullAccess; }
    // Whether the list holds key (full access is not consulted here).
    bool has(const QString& key) const { return state().contains(key); }
    // Stops following the business record (the first step of disposal; the container deletes
    // a dropped notifier only on the next turn of the event loop).
    void closeSubscription() { m_subscription.reset(); }

private:
    template <class V>
    void apply(const V& value);

    bool m_hasFullAccess = false;
    state::WatchHandle m_subscription;
};

// One notifier per container, kept until invalidated (sign-in and sign-out do so).
extern const state::NotifierProvider<UserPermissionNotifier> userPermissionProvider;

} // namespace orvella
