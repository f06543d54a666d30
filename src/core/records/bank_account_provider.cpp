#include "core/records/bank_account_provider.h"

#include "core/crud/client_session_provider.h"
#include "core/json/json.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"

namespace orvella::cash_bank {

namespace {

constexpr char kFetchFailed[] = "Failed to fetch bank list. Status: ";

// GET "/banks". Throws ApiError("Failed to fetch bank list. Status: <code>") on another status
// than 200, JsonError when the answer does not read.
QCoro::Task<BankListModel> fetchAllBanks(ClientSession& session)
{
    HttpClient http;
    CustomHttpClientGet client(http, session);
    auto fetched = client.get(APIConfig::url() + QStringLiteral("/banks"));
    const HttpResponse response = co_await fetched;
    if (response.statusCode != 200)
        throw ApiError(
            QString::fromLatin1(kFetchFailed) + QString::number(response.statusCode), response.statusCode);
    const Json body = parseJson(response.bodyBytes);
    co_return BankListModel::fromJson(body);
}

} // namespace

const state::FutureProvider<BankListModel> bankListProvider {
    [](state::Ref& ref) -> QCoro::Task<BankListModel> {
        auto fetch = fetchAllBanks(crud::requireClientSession(ref));
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Branch
};

} // namespace orvella::cash_bank
