/*
 * Carries one cash list answer with both members optional; rows() and balance() flatten an absent
 * member to an empty list or 0.0, so code that must tell absent from empty or zero reads the
 * fields themselves.
 */
#pragma once

#include "cash_bank/logic/transaction_data.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::cash_bank {

// The cash list: its rows and the balance the server computes.
struct CashTransactionModel {
    std::optional<QList<TransactionData>> data;
    std::optional<JsonNumber> totalBalance;

    QList<TransactionData> rows() const { return data.value_or(QList<TransactionData>()); }
    double balance() const { return totalBalance ? totalBalance->toDouble() : 0.0; }

    static CashTransactionModel fromJson(JsonView json);
    friend bool operator==(const CashTransactionModel&, const CashTransactionModel&) = default;
};

} // namespace orvella::cash_bank
