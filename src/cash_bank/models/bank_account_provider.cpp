/*
 * Defines the provider of the bank list: its loader awaits the fetch inside the coroutine, so the
 * local repo lives until the answer is in.
 */
#include "cash_bank/models/bank_account_provider.h"

#include "cash_bank/models/bank_account_repo.h"
#include "core/crud/client_session_provider.h"

namespace orvella::cash_bank {

const state::FutureProvider<BankListModel> bankListProvider {
    [](state::Ref& ref) -> QCoro::Task<BankListModel> {
        const BankRepo repo;
        auto fetch = repo.fetchAllBanks(crud::requireClientSession(ref));
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Branch
};

} // namespace orvella::cash_bank
