#include "core/records/bank_account_list_model.h"

#include "core/json/record_fields.h"

namespace orvella::cash_bank {

namespace {
constexpr std::string_view kMeta = "BankMeta";
constexpr std::string_view kData = "BankData";
constexpr std::string_view kList = "BankListModel";

constexpr auto kMetaFields = std::tuple { records::field("account_number", &BankMeta::accountNumber),
    records::field("ifsc_code", &BankMeta::ifscCode), records::field("upi_id", &BankMeta::upiId),
    records::field("bank_name", &BankMeta::bankName),
    records::field("account_holder", &BankMeta::accountHolder) };
constexpr auto kDataFields = std::tuple { records::field("id", &BankData::id), records::field("name", &BankData::name),
    records::field("meta", &BankData::meta), records::field("show_in_invoice", &BankData::showInInvoice),
    records::field("opening_date", &BankData::openingDate),
    records::field("opening_balance", &BankData::openingBalance), records::field("balance", &BankData::balance),
    records::field("status", &BankData::status) };
} // namespace

BankMeta BankMeta::fromJson(JsonView json)
{
    return records::readRecord<BankMeta>(json, kMeta, kMetaFields);
}

Json BankMeta::toApiMetaJson() const
{
    return records::writeRecord(*this, kMetaFields);
}

bool BankData::showsInInvoice() const
{
    return showInInvoice && showInInvoice->toDouble() == 1.0;
}

BankData BankData::fromJson(JsonView json)
{
    return records::readRecord<BankData>(json, kData, kDataFields);
}

BankListModel BankListModel::fromJson(JsonView json)
{
    BankListModel list;
    list.data = records::answerRows<BankData>(json, kList);
    return list;
}

} // namespace orvella::cash_bank
