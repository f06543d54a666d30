#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/table_record.h"

#include <QString>

#include <optional>

namespace orvella::sales {

// The cheque details of a payment.
struct TransactionMeta : records::TableRecord<TransactionMeta> {
    std::optional<QString> chequeNumber;
    std::optional<QString> status;

    static constexpr std::string_view kRecord = "TransactionMeta";
    static constexpr auto kFields = std::tuple { records::field("cheque_number", &TransactionMeta::chequeNumber),
        records::field("status", &TransactionMeta::status) };

    friend bool operator==(const TransactionMeta&, const TransactionMeta&) = default;
};

// The bank details of the account a payment went to or came from. "upi_id" is read for its
// kind and not kept.
struct PaymentTypeMeta {
    std::optional<QString> accountNumber;
    std::optional<QString> routingNumber;
    std::optional<QString> accountHolder;
    std::optional<QString> bankName;

    static PaymentTypeMeta fromJson(JsonView json);

    friend bool operator==(const PaymentTypeMeta&, const PaymentTypeMeta&) = default;
};

// The account of a payment. A name holding "due" (any case) marks a sale left due.
struct PaymentType : records::TableReader<PaymentType> {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<PaymentTypeMeta> meta;

    static constexpr std::string_view kRecord = "PaymentType";
    static constexpr auto kFields = std::tuple { records::field("id", &PaymentType::id),
        records::field("name", &PaymentType::name), records::field("meta", &PaymentType::meta) };

    friend bool operator==(const PaymentType&, const PaymentType&) = default;
};

// One payment of a sale, purchase, due collection or payroll.
struct PaymentsTransaction {
    std::optional<JsonNumber> id;
    std::optional<QString> transactionType; // "cash_payment", "cheque_payment", "wallet_payment", ...
    std::optional<JsonNumber> amount; // a number or numeric text; empty when it does not read
    std::optional<JsonNumber> paymentTypeId; // the bank account; empty for cash
    std::optional<TransactionMeta> meta;
    std::optional<PaymentType> paymentType;

    // Strict kinds; "platform", "date", "invoice_no" (texts) and "reference_id" (a number)
    // are checked and not kept.
    static PaymentsTransaction fromJson(JsonView json);

    // Whether the transaction type, in lower case, holds "cheque".
    bool isCheque() const;

    friend bool operator==(const PaymentsTransaction&, const PaymentsTransaction&) = default;
};

} // namespace orvella::sales
