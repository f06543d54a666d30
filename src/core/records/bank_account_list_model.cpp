/*
 * Reads the bank list and writes account details through the header's field tables.
 */
#include "core/records/bank_account_list_model.h"

#include "core/json/record_fields.h"

namespace orvella::cash_bank {

namespace {
constexpr std::string_view kList = "BankListModel";
} // namespace

Json BankMeta::toApiMetaJson() const
{
    return records::writeRecord(*this, kFields);
}

bool BankData::showsInInvoice() const
{
    // A missing value counts as no; 1 and 1.0 count as yes, 2 does not.
    return showInInvoice && showInInvoice->toDouble() == 1.0;
}

BankListModel BankListModel::fromJson(JsonView json)
{
    BankListModel list;
    list.data = records::answerRows<BankData>(json, kList);
    return list;
}

} // namespace orvella::cash_bank
