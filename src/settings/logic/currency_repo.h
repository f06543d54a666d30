#pragma once

#include "core/runtime/core_fwd.h"
#include "settings/logic/currency_model.h"

#include "core/state/future_provider.h"

#include <QCoroTask>

namespace orvella::settings {

// The server's currencies: the list, and the choice of the business's default.
class CurrencyRepo final {
public:
    // GET "/currencies": the entries whose "status" is true. Another status than 200 throws
    // ApiError("Failed to fetch Currency"); a body that is not a list answer throws JsonError.
    QCoro::Task<CurrencyList> fetchAllCurrency(ClientSession& session) const;
    // GET "/currencies/<id>" makes that currency the default: true on 200. Client errors
    // (the network, a time-out) pass to the caller.
    QCoro::Task<bool> setDefaultCurrency(ClientSession& session, qint64 id) const;
};

// The currency list through the session of crud::clientSessionProvider; dropped when no screen
// watches it, and with the session.
extern const state::FutureProvider<CurrencyList> currencyProvider;

} // namespace orvella::settings
