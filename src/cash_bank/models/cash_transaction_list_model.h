#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::cash_bank {

// Who recorded a cash transaction: "id" (an integer) and "name".
struct CashUser {
    std::optional<qint64> id;
    std::optional<QString> name;

    static CashUser fromJson(JsonView json);
    friend bool operator==(const CashUser&, const CashUser&) = default;
};

// One cash transaction. Strict: "id" an integer, "amount", "from_bank" and "to_bank" numbers,
// the rest texts; another kind fails the whole list.
struct CashTransactionData {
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
    std::optional<CashUser> user;

    static CashTransactionData fromJson(JsonView json);
    friend bool operator==(const CashTransactionData&, const CashTransactionData&) = default;
};

// The cash list: its rows and the balance the server computes.
struct CashTransactionModel {
    std::optional<QList<CashTransactionData>> data;
    std::optional<JsonNumber> totalBalance;

    QList<CashTransactionData> rows() const { return data.value_or(QList<CashTransactionData>()); }
    double balance() const { return totalBalance ? totalBalance->toDouble() : 0.0; }

    static CashTransactionModel fromJson(JsonView json);
    friend bool operator==(const CashTransactionModel&, const CashTransactionModel&) = default;
};

} // namespace orvella::cash_bank
