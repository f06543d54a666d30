/*
 * Decodes transaction rows for the cash list and for a bank account's history with the same code.
 * The TransactionReading passed in carries what differs, and goes down from the row to its nested
 * user. Plain members are read through the kRowFields table, and isOutOf hands the decoded kind,
 * type and source bank to historyRowIsOut.
 */
#include "cash_bank/logic/transaction_data.h"

#include "cash_bank/logic/transaction_kinds.h"
#include "core/json/record_fields.h"

namespace orvella::cash_bank {

namespace {

std::optional<qint64> readId(JsonView json, const TransactionReading& reading, std::string_view record)
{
    // With kCashRows the member must already be an integer; with kBankHistoryRows any JSON number
    // passes and toInteger makes it a qint64.
    if (reading.integerIds)
        return strict::integer(json, "id", record);
    const std::optional<JsonNumber> id = strict::jsonNumber(json, "id", record);
    return id ? std::optional<qint64>(id->toInteger()) : std::nullopt;
}

// The row's members after its id, before its user.
constexpr auto kRowFields = std::tuple { records::field("platform", &TransactionData::platform),
    records::field("transaction_type", &TransactionData::transactionType),
    records::field("type", &TransactionData::type), records::field("amount", &TransactionData::amount),
    records::field("date", &TransactionData::date), records::field("from_bank", &TransactionData::fromBank),
    records::field("to_bank", &TransactionData::toBank), records::field("invoice_no", &TransactionData::invoiceNo),
    records::field("image", &TransactionData::image), records::field("note", &TransactionData::note) };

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
    records::readFields(json, record, row, kRowFields);
    // The reading is passed on by hand, since fromJson without it falls back to kBankHistoryRows
    // and the users of cash rows would lose the integer rule.
    row.user = records::nested<TransactionUser>(json, "user", record,
        [&reading](JsonView user) { return TransactionUser::fromJson(user, reading); });
    return row;
}

} // namespace orvella::cash_bank
