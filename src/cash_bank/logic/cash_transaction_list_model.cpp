#include "cash_bank/logic/cash_transaction_list_model.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::cash_bank {

namespace {
constexpr std::string_view kModel = "CashTransactionModel";
} // namespace

CashTransactionModel CashTransactionModel::fromJson(JsonView json)
{
    strict::requireObject(json, kModel);
    CashTransactionModel model;
    records::checkTexts(json, { "message" }, kModel);
    model.data = records::list<TransactionData>(json, "data", kModel,
        [](JsonView row) { return TransactionData::fromJson(row, kCashRows); });
    model.totalBalance = strict::jsonNumber(json, "total_balance", kModel);
    return model;
}

} // namespace orvella::cash_bank
