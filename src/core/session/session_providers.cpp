/*
 * Ties one session context to a provider container in both directions. installSessionContext()
 * replaces the throwing default of sessionContextProvider with a handle on the context, lets the
 * container answer the context's permission questions, and connects the start and the end of a
 * session to the same cleanup. The handle only refers to the context, so the container does not
 * own it.
 */
#include "core/session/session_providers.h"

#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "core/session/user_permission_notifier.h"
#include "core/state/provider_container.h"

#include <stdexcept>

namespace orvella {

SessionContextHandle::SessionContextHandle(SessionContext& context)
    : m_context(context)
{
}

const state::NotifierProvider<SessionContextHandle> sessionContextProvider {
    [](state::Ref&) -> std::unique_ptr<SessionContextHandle> {
        throw std::logic_error("No session context is installed in this container");
    },
    state::Lifetime::KeepAlive, state::Scope::App
};

void installSessionContext(state::ProviderContainer& container, SessionContext& context)
{
    container.overrideWith(sessionContextProvider, [&context](state::Ref&) {
        return std::make_unique<SessionContextHandle>(context);
    });
    context.setPermissionCheck([&container](const QString& key) { return PermissionService(container).hasPermission(key); });
    // The permission notifier goes first: while it lives it watches the business record, which
    // would otherwise be fetched again at once, with the old session's state.
    const auto dropSessionData = [&container] {
        // Asked first because read() would otherwise create a notifier just to close its
        // subscription.
        if (container.contains(userPermissionProvider))
            container.read(userPermissionProvider).closeSubscription();
        container.invalidate(userPermissionProvider);
        container.invalidateSession();
    };
    // The context is the receiver of both connections, so they end with it and the captured
    // container is not used afterwards.
    QObject::connect(&context, &SessionContext::sessionEnded, &context, dropSessionData);
    QObject::connect(&context.session(), &Session::sessionStarted, &context, dropSessionData);
}

SessionContext& sessionContextOf(state::ProviderContainer& container)
{
    return container.read(sessionContextProvider).context();
}

} // namespace orvella
