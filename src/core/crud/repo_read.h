#pragma once

#include "core/crud/client_session_provider.h"
#include "core/state/ref.h"

#include <QCoroTask>

#include <functional>
#include <type_traits>

namespace orvella::crud {

// One read of a provider through a repository made for it: the repository over the session of
// clientSessionProvider (and, for one that reports in the loading overlay, the overlay of
// loadingOverlayPortProvider), then its read with args, awaited while the repository lives.
// Without a session the read fails as requireClientSession says.
template <class Repo, class Read, class... Args>
auto readThrough(state::Ref& ref, Read read, Args... args) -> std::invoke_result_t<Read, Repo&, Args...>
{
    auto made = [&ref] {
        if constexpr (std::is_constructible_v<Repo, ClientSession&, LoadingOverlayPort*>)
            return Repo(requireClientSession(ref), loadingOverlay(ref));
        else
            return Repo(requireClientSession(ref));
    };
    Repo repo = made();
    auto reading = std::invoke(read, repo, std::move(args)...);
    co_return co_await reading;
}

} // namespace orvella::crud
