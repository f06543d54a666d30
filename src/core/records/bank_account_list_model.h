#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/table_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::cash_bank {

// The details of a bank account; every member is optional text.
struct BankMeta : records::TableReader<BankMeta> {
    std::optional<QString> accountNumber;
    std::optional<QString> ifscCode; // the bank branch code
    std::optional<QString> upiId; // the payment address of a QR code
    std::optional<QString> bankName;
    std::optional<QString> accountHolder;

    static constexpr std::string_view kRecord = "BankMeta";
    static constexpr auto kFields = std::tuple { records::field("account_number", &BankMeta::accountNumber),
        records::field("ifsc_code", &BankMeta::ifscCode), records::field("upi_id", &BankMeta::upiId),
        records::field("bank_name", &BankMeta::bankName),
        records::field("account_holder", &BankMeta::accountHolder) };

    // The table's members in its order, nulls where empty: the top-level keys of the account's
    // create and update bodies.
    Json toApiMetaJson() const;

    friend bool operator==(const BankMeta&, const BankMeta&) = default;
};

// One bank account of the business.
struct BankData : records::TableReader<BankData> {
    std::optional<JsonNumber> id; // accounts without one are shown but offer no actions
    std::optional<QString> name; // the display name
    std::optional<BankMeta> meta;
    std::optional<JsonNumber> showInInvoice; // 1: print the details on invoices
    std::optional<QString> openingDate; // "yyyy-MM-dd"
    std::optional<JsonNumber> openingBalance;
    std::optional<JsonNumber> balance; // as the server reports it
    std::optional<JsonNumber> status;

    // Whether "show_in_invoice" is exactly 1.
    bool showsInInvoice() const;

    static constexpr std::string_view kRecord = "BankData";
    static constexpr auto kFields = std::tuple { records::field("id", &BankData::id),
        records::field("name", &BankData::name), records::field("meta", &BankData::meta),
        records::field("show_in_invoice", &BankData::showInInvoice),
        records::field("opening_date", &BankData::openingDate),
        records::field("opening_balance", &BankData::openingBalance),
        records::field("balance", &BankData::balance), records::field("status", &BankData::status) };

    friend bool operator==(const BankData&, const BankData&) = default;
};

// The answer of the bank list. Numbers must be JSON numbers and texts strings; a member of
// another kind fails the whole list with JsonError (WrongKind). "message" is read for its kind
// and not kept.
struct BankListModel {
    std::optional<QList<BankData>> data; // absent or null: no list (readers take it as empty)

    // The accounts, an empty list when there are none.
    QList<BankData> accounts() const { return data.value_or(QList<BankData>()); }

    static BankListModel fromJson(JsonView json);

    friend bool operator==(const BankListModel&, const BankListModel&) = default;
};

} // namespace orvella::cash_bank
