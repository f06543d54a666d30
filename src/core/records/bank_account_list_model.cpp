#include "core/records/bank_account_list_model.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::cash_bank {

namespace {
constexpr std::string_view kMeta = "BankMeta";
constexpr std::string_view kData = "BankData";
constexpr std::string_view kList = "BankListModel";
} // namespace

BankMeta BankMeta::fromJson(JsonView json)
{
    strict::requireObject(json, kMeta);
    BankMeta meta;
    meta.accountNumber = strict::text(json, "account_number", kMeta);
    meta.ifscCode = strict::text(json, "ifsc_code", kMeta);
    meta.upiId = strict::text(json, "upi_id", kMeta);
    meta.bankName = strict::text(json, "bank_name", kMeta);
    meta.accountHolder = strict::text(json, "account_holder", kMeta);
    return meta;
}

Json BankMeta::toApiMetaJson() const
{
    Json json = Json::object();
    json["account_number"] = records::write(accountNumber);
    json["ifsc_code"] = records::write(ifscCode);
    json["upi_id"] = records::write(upiId);
    json["bank_name"] = records::write(bankName);
    json["account_holder"] = records::write(accountHolder);
    return json;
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
