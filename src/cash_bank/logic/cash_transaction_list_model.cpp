/*
 * Builds the cash list's model from the server's answer: the rows first, each read by
 * TransactionData::fromJson with kCashRows, then the balance.
 */
#include "cash_bank/logic/cash_transaction_list_model.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::cash_bank {

namespace {
constexpr std::string_view kModel = "CashTransactionModel";
} // namespace

CashTransactionModel CashTransactionModel::fromJson(JsonView json)
{
    CashTransactionModel model;
    model.data = records::answerRows<TransactionData>(
        json, kModel, [](JsonView row) { return TransactionData::fromJson(row, kCashRows); });
    // Kept optional, so a missing balance stays distinct from a balance of 0.
    model.totalBalance = strict::jsonNumber(json, "total_balance", kModel);
    return model;
}

} // namespace orvella::cash_bank
