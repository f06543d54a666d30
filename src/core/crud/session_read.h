#pragma once

#include "core/crud/client_session_provider.h"
#include "core/net/client_session.h"
#include "core/state/ref.h"

#include <QCoroTask>

#include <type_traits>

namespace orvella::crud {

namespace detail {
template <auto Read> struct SessionRead;

template <typename Repo, typename Model, typename... Keys,
    QCoro::Task<Model> (Repo::*Read)(ClientSession&, Keys...) const>
struct SessionRead<Read> {
    static QCoro::Task<Model> read(state::Ref& ref, const std::decay_t<Keys>&... keys)
    {
        const Repo repo;
        auto reading = (repo.*Read)(requireClientSession(ref), keys...);
        co_return co_await reading;
    }
};
} // namespace detail

// The read of a future provider (or of a family, with its key) that asks a repository with the
// signed-in session:
//
//   const state::FutureProvider<CurrencyList> currencyProvider {
//       crud::sessionRead<&CurrencyRepo::fetchAllCurrency>, state::Lifetime::AutoDispose };
//
// A fresh repository (default made) runs Read on requireClientSession(ref), which throws
// ApiError("No signed-in session") while none is set; the read's own failures go on as they are.
template <auto Read> inline constexpr auto sessionRead = &detail::SessionRead<Read>::read;

} // namespace orvella::crud
