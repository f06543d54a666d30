/*
 * Fetches the active currencies and sets the default one, each with a single GET through the given
 * session, and publishes the list as a session-scoped provider.
 */
#include "settings/logic/currency_repo.h"

#include "core/crud/session_http.h"
#include "core/crud/session_read.h"
#include "core/json/strict.h"
#include "core/net/api_error.h"

namespace orvella::settings {

QCoro::Task<CurrencyList> CurrencyRepo::fetchAllCurrency(ClientSession& session) const
{
    auto reading = crud::http::get(&session, QStringLiteral("/currencies"));
    const HttpResponse response = co_await reading;
    // Checked before parsing, so an error answer whose body is not JSON still surfaces as an
    // ApiError with its status.
    if (response.statusCode != 200)
        throw ApiError(QStringLiteral("Failed to fetch Currency"), response.statusCode);
    const Json body = parseJson(response.bodyBytes);
    strict::requireObject(body, "currency list");
    const auto data = body.find("data");
    // A missing "data" becomes null, which activeCurrencies() rejects as not an array, so it
    // raises an error instead of passing for an empty list.
    co_return activeCurrencies(data == body.end() ? Json(nullptr) : *data);
}

QCoro::Task<bool> CurrencyRepo::setDefaultCurrency(ClientSession& session, qint64 id) const
{
    auto reading = crud::http::get(&session, QStringLiteral("/currencies/") + QString::number(id));
    const HttpResponse response = co_await reading;
    co_return response.statusCode == 200;
}

const state::FutureProvider<CurrencyList> currencyProvider {
    crud::sessionRead<&CurrencyRepo::fetchAllCurrency>, state::Lifetime::AutoDispose, state::Scope::Session
};

} // namespace orvella::settings
