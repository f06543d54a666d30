#include "core/records/bank_account_provider.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/record_fetch.h"
#include "core/crud/session_http.h"
#include "core/json/json.h"

namespace orvella::cash_bank {

namespace {

constexpr char kFetchFailed[] = "Failed to fetch bank list. Status: ";

// GET "/banks". Throws ApiError("Failed to fetch bank list. Status: <code>") on another status
// than 200, JsonError when the answer does not read.
QCoro::Task<BankListModel> fetchAllBanks(ClientSession& session)
{
    auto fetched
        = crud::http::fetchModel<BankListModel>(&session, QStringLiteral("/banks"), QString::fromLatin1(kFetchFailed));
    co_return co_await fetched;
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
