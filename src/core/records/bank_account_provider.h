#pragma once

#include "core/records/bank_account_list_model.h"
#include "core/state/future_provider.h"

namespace orvella::cash_bank {

// The business's bank accounts (GET "/banks"), fetched when the first page watches them,
// shared by every watcher and dropped when none is left. Every bank write invalidates it. The
// session comes from crud::clientSessionProvider.
extern const state::FutureProvider<BankListModel> bankListProvider;

} // namespace orvella::cash_bank
