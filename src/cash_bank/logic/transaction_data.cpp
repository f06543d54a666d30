#include "cash_bank/logic/transaction_data.h"

#include "cash_bank/logic/transaction_kinds.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::cash_bank {

namespace {

std::optional<qint64> readId(JsonView json, const TransactionReading& reading, std::string_view record)
{
    if (reading.integerIds)
        return strict::integer(json, "id", record);
    const std::optional<JsonNumber> id = strict::jsonNumber(json, "id", record);
    return id ? std::optional<qint64>(id->toInteger()) : std::nullopt;
}

} // namespace

TransactionUser TransactionUser::fromJson(JsonView json, const TransactionReading& reading)
{
    strict::requireObject(json, reading.user);
    TransactionUser user;
    user.id = readId(json, reading, reading.user);
    user.name = strict::text(json, "name", reading.user);
    return user;
}

bool TransactionData::isOutOf(double accountId) const
{
    return historyRowIsOut(transactionType, type,
        fromBank ? std::optional<double>(fromBank->toDouble()) : std::nullopt, accountId);
}

TransactionData TransactionData::fromJson(JsonView json, const TransactionReading& reading)
{
    const std::string_view record = reading.row;
    strict::requireObject(json, record);
    TransactionData row;
    row.id = readId(json, reading, record);
    row.platform = strict::text(json, "platform", record);
    row.transactionType = strict::text(json, "transaction_type", record);
    row.type = strict::text(json, "type", record);
    row.amount = strict::jsonNumber(json, "amount", record);
    row.date = strict::text(json, "date", record);
    row.fromBank = strict::jsonNumber(json, "from_bank", record);
    row.toBank = strict::jsonNumber(json, "to_bank", record);
    row.invoiceNo = strict::text(json, "invoice_no", record);
    row.image = strict::text(json, "image", record);
    row.note = strict::text(json, "note", record);
    row.user = records::nested<TransactionUser>(json, "user", record,
        [&reading](JsonView user) { return TransactionUser::fromJson(user, reading); });
    return row;
}

} // namespace orvella::cash_bank
