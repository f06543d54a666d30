#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"

namespace orvella {

class SessionContext;

namespace state {
class ProviderContainer;
} // namespace state

// The session context as the container offers it to providers (ref.read(sessionContextProvider)).
class SessionContextHandle final : public state::Notifier
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SessionContextHandle)
public:
    explicit SessionContextHandle(SessionContext& context);
    SessionContext& context() const { return m_context; }

private:
    SessionContext& m_context;
};

// Reading it before installSessionContext() throws.
extern const state::NotifierProvider<SessionContextHandle> sessionContextProvider;

// Makes context the session of container's providers and ties the two together: the write
// client's permission answers come from container, and the start or end of a session drops
// every session provider of container (business record, permissions, and the lists features
// declare with Scope::Session). To be called once, before the container is used; container
// must outlive context.
void installSessionContext(state::ProviderContainer& container, SessionContext& context);

// The context installed in container.
SessionContext& sessionContextOf(state::ProviderContainer& container);

} // namespace orvella
