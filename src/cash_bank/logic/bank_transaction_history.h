#pragma once

#include "cash_bank/logic/money_rules.h"
#include "cash_bank/logic/transaction_data.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/runtime/core_fwd.h"
#include "core/state/future_provider.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvella::cash_bank {

struct TransactionHistoryListModel {
    std::optional<QList<TransactionData>> data;

    QList<TransactionData> rows() const { return data.value_or(QList<TransactionData>()); }

    static TransactionHistoryListModel fromJson(JsonView json);
    friend bool operator==(const TransactionHistoryListModel&, const TransactionHistoryListModel&) = default;
};

class BankTransactionHistoryRepo final {
public:
    // GET "/bank-transactions?bank_id=<id>". Throws ApiError("Failed to fetch transaction
    // history. Status: <code>") on another status than 200, JsonError when it does not read.
    QCoro::Task<TransactionHistoryListModel> fetchHistory(ClientSession& session, qint64 id) const;
};

// One cached history per account id, dropped when no page watches it; every bank transaction
// write invalidates the whole family. Branch data.
extern const state::FutureProviderFamily<TransactionHistoryListModel, qint64> bankTransactionHistoryProvider;

// The rows of the window (dated, readable, both ends included), in order: indexes into rows.
QList<qsizetype> historyRowsInWindow(const QList<TransactionData>& rows, const YearWindow& window);

} // namespace orvella::cash_bank
