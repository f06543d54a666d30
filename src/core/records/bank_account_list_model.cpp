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
    strict::requireObject(json, kData);
    BankData bank;
    bank.id = strict::jsonNumber(json, "id", kData);
    bank.name = strict::text(json, "name", kData);
    bank.meta = records::nested<BankMeta>(json, "meta", kData);
    bank.showInInvoice = strict::jsonNumber(json, "show_in_invoice", kData);
    bank.openingDate = strict::text(json, "opening_date", kData);
    bank.openingBalance = strict::jsonNumber(json, "opening_balance", kData);
    bank.balance = strict::jsonNumber(json, "balance", kData);
    bank.status = strict::jsonNumber(json, "status", kData);
    return bank;
}

BankListModel BankListModel::fromJson(JsonView json)
{
    strict::requireObject(json, kList);
    BankListModel list;
    records::checkTexts(json, { "message" }, kList);
    list.data = records::list<BankData>(json, "data", kList);
    return list;
}

} // namespace orvella::cash_bank
