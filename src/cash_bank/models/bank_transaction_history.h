#pragma once

#include "cash_bank/models/money_rules.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/state/future_provider.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvella {
class ClientSession;
} // namespace orvella

namespace orvella::cash_bank {

// Who booked a bank transaction.
struct TransactionUser {
    std::optional<JsonNumber> id;
    std::optional<QString> name;

    static TransactionUser fromJson(JsonView json);
    friend bool operator==(const TransactionUser&, const TransactionUser&) = default;
};

// One row of a bank account's history. Numbers must be JSON numbers and texts strings.
struct TransactionData {
    std::optional<JsonNumber> id;
    std::optional<QString> platform;
    std::optional<QString> transactionType;
    std::optional<QString> type;
    std::optional<JsonNumber> amount;
    std::optional<QString> date;
    std::optional<JsonNumber> fromBank;
    std::optional<JsonNumber> toBank;
    std::optional<QString> invoiceNo;
    std::optional<QString> image;
    std::optional<QString> note;
    std::optional<TransactionUser> user;

    // Whether the money left account `accountId` (the row shows red).
    bool isOutOf(double accountId) const;

    static TransactionData fromJson(JsonView json);
    friend bool operator==(const TransactionData&, const TransactionData&) = default;
};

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
