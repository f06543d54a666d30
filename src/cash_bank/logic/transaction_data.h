#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>

#include <optional>
#include <string_view>

namespace orvella::cash_bank {

// How a list reads its transaction rows: the record names its decode errors give, and whether
// an id must be an integer (the cash list) or may be any number (a bank account's history).
struct TransactionReading {
    std::string_view row;
    std::string_view user;
    bool integerIds = false;
};
inline constexpr TransactionReading kBankHistoryRows { "TransactionData", "TransactionUser", false };
inline constexpr TransactionReading kCashRows { "TransactionData", "TransactionUser", true };

// Who recorded a cash or bank transaction: "id" and "name".
struct TransactionUser {
    std::optional<qint64> id;
    std::optional<QString> name;

    static TransactionUser fromJson(JsonView json, const TransactionReading& reading = kBankHistoryRows);
    friend bool operator==(const TransactionUser&, const TransactionUser&) = default;
};

// One cash transaction, or one row of a bank account's history. Strict: "amount", "from_bank"
// and "to_bank" numbers, the id as the reading says, the rest texts; another kind fails the
// whole list.
struct TransactionData {
    std::optional<qint64> id;
    std::optional<QString> platform;
    std::optional<QString> transactionType; // a kind of transaction_kinds.h
    std::optional<QString> type; // "credit" or "debit" for adjustments
    std::optional<JsonNumber> amount;
    std::optional<QString> date;
    std::optional<JsonNumber> fromBank;
    std::optional<JsonNumber> toBank;
    std::optional<QString> invoiceNo;
    std::optional<QString> image; // server path of the attachment
    std::optional<QString> note;
    std::optional<TransactionUser> user;

    // Whether the money left account `accountId` (the history row shows red).
    bool isOutOf(double accountId) const;

    static TransactionData fromJson(JsonView json, const TransactionReading& reading = kBankHistoryRows);
    friend bool operator==(const TransactionData&, const TransactionData&) = default;
};

} // namespace orvella::cash_bank
