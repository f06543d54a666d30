/*
 * Reads a payment, and the bank details of its account, through field tables and then handles the
 * members the tables leave out. Some of those are only checked, and a wrong kind there still fails
 * the record, whereas an amount that does not read just stays empty.
 */
#include "core/records/payments_transaction.h"

#include "core/json/lenient.h"
#include "core/json/record_fields.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kPaymentTypeMeta = "PaymentTypeMeta";
constexpr std::string_view kTransaction = "PaymentsTransaction";

constexpr auto kPaymentTypeMetaFields
    = std::tuple { records::field("account_number", &PaymentTypeMeta::accountNumber),
          records::field("routing_number", &PaymentTypeMeta::routingNumber),
          records::field("account_holder", &PaymentTypeMeta::accountHolder),
          records::field("bank_name", &PaymentTypeMeta::bankName) };
// "amount" is absent from this table because table fields are read strictly: listed here, an
// unreadable amount would fail the whole payment.
constexpr auto kTransactionFields = std::tuple { records::field("id", &PaymentsTransaction::id),
    records::field("transaction_type", &PaymentsTransaction::transactionType),
    records::field("payment_type_id", &PaymentsTransaction::paymentTypeId),
    records::field("meta", &PaymentsTransaction::meta),
    records::field("payment_type", &PaymentsTransaction::paymentType) };
} // namespace

PaymentTypeMeta PaymentTypeMeta::fromJson(JsonView json)
{
    PaymentTypeMeta meta
        = records::readRecord<PaymentTypeMeta>(json, kPaymentTypeMeta, kPaymentTypeMetaFields);
    records::checkTexts(json, { "upi_id" }, kPaymentTypeMeta);
    return meta;
}

PaymentsTransaction PaymentsTransaction::fromJson(JsonView json)
{
    PaymentsTransaction payment
        = records::readRecord<PaymentsTransaction>(json, kTransaction, kTransactionFields);
    payment.amount = lenient::optJsonNumber(json, "amount"); // lenient: it never fails the record
    records::checkTexts(json, { "platform", "date", "invoice_no" }, kTransaction);
    records::checkNumbers(json, { "reference_id" }, kTransaction);
    return payment;
}

bool PaymentsTransaction::isCheque() const
{
    // A substring test, so "cheque_payment" and "Cheque" both count, and a payment without a type
    // does not. PaymentEntry::fromTransaction asks this before it looks at the wallet or the bank
    // account.
    return transactionType && transactionType->toLower().contains(QLatin1String("cheque"));
}

} // namespace orvella::sales
