/*
 * Decodes the cash list's answer from the top down: the model reads its rows through
 * records::list, and a row its user through records::nested. Each level first requires a JSON
 * object, then passes its own record name to the readers along with the member's key.
 */
#include "cash_bank/models/cash_transaction_list_model.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::cash_bank {

namespace {
constexpr std::string_view kUser = "CashUser";
constexpr std::string_view kData = "CashTransactionData";
constexpr std::string_view kModel = "CashTransactionModel";
} // namespace

CashUser CashUser::fromJson(JsonView json)
{
    strict::requireObject(json, kUser);
    CashUser user;
    user.id = strict::integer(json, "id", kUser);
    user.name = strict::text(json, "name", kUser);
    return user;
}

CashTransactionData CashTransactionData::fromJson(JsonView json)
{
    strict::requireObject(json, kData);
    CashTransactionData row;
    // The id must be an integer, while the amount and the two banks below may be any JSON number.
    row.id = strict::integer(json, "id", kData);
    row.platform = strict::text(json, "platform", kData);
    row.transactionType = strict::text(json, "transaction_type", kData);
    row.type = strict::text(json, "type", kData);
    row.amount = strict::jsonNumber(json, "amount", kData);
    row.date = strict::text(json, "date", kData);
    row.fromBank = strict::jsonNumber(json, "from_bank", kData);
    row.toBank = strict::jsonNumber(json, "to_bank", kData);
    row.invoiceNo = strict::text(json, "invoice_no", kData);
    row.image = strict::text(json, "image", kData);
    row.note = strict::text(json, "note", kData);
    row.user = records::nested<CashUser>(json, "user", kData);
    return row;
}

CashTransactionModel CashTransactionModel::fromJson(JsonView json)
{
    strict::requireObject(json, kModel);
    CashTransactionModel model;
    // The message is checked to be a text but not stored in the model here.
    records::checkTexts(json, { "message" }, kModel);
    model.data = records::list<CashTransactionData>(json, "data", kModel);
    model.totalBalance = strict::jsonNumber(json, "total_balance", kModel);
    return model;
}

} // namespace orvella::cash_bank
