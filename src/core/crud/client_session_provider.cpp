/*
 * Reads two providers for callers that hold either a Ref or a container. An unset overlay comes
 * back as null, while an unset session is turned into an exception.
 */
#include "core/crud/client_session_provider.h"

#include "core/net/api_error.h"
#include "core/state/provider_container.h"

namespace orvella::crud {

namespace {
ClientSession& require(ClientSession* session)
{
    // Tested before the reference is formed, so callers of either overload can use the result
    // without a null check.
    if (!session)
        throw ApiError(QStringLiteral("No signed-in session"));
    return *session;
}
} // namespace

LoadingOverlayPort* loadingOverlay(state::Ref& ref)
{
    return ref.read(loadingOverlayPortProvider).state();
}

LoadingOverlayPort* loadingOverlay(state::ProviderContainer& container)
{
    return container.read(loadingOverlayPortProvider).state();
}

ClientSession& requireClientSession(state::Ref& ref)
{
    return require(ref.read(clientSessionProvider).state());
}

ClientSession& requireClientSession(state::ProviderContainer& container)
{
    return require(container.read(clientSessionProvider).state());
}

} // namespace orvella::crud
