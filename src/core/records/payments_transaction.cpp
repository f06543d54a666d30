#include "core/records/payments_transaction.h"

#include "core/json/lenient.h"
#include "core/json/record_fields.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kTransactionMeta = "TransactionMeta";
constexpr std::string_view kPaymentTypeMeta = "PaymentTypeMeta";
constexpr std::string_view kPaymentType = "PaymentType";
constexpr std::string_view kTransaction = "PaymentsTransaction";

constexpr auto kTransactionMetaFields
    = std::tuple { records::field("cheque_number", &TransactionMeta::chequeNumber),
          records::field("status", &TransactionMeta::status) };
constexpr auto kPaymentTypeMetaFields
    = std::tuple { records::field("account_number", &PaymentTypeMeta::accountNumber),
          records::field("routing_number", &PaymentTypeMeta::routingNumber),
          records::field("account_holder", &PaymentTypeMeta::accountHolder),
          records::field("bank_name", &PaymentTypeMeta::bankName) };
constexpr auto kPaymentTypeFields
    = std::tuple { records::field("id", &PaymentType::id), records::field("name", &PaymentType::name),
          records::field("meta", &PaymentType::meta) };
constexpr auto kTransactionFields = std::tuple { records::field("id", &PaymentsTransaction::id),
    records::field("transaction_type", &PaymentsTransaction::transactionType),
    records::field("payment_type_id", &PaymentsTransaction::paymentTypeId),
    records::field("meta", &PaymentsTransaction::meta),
    records::field("payment_type", &PaymentsTransaction::paymentType) };
} // namespace

TransactionMeta TransactionMeta::fromJson(JsonView json)
{
    return records::readRecord<TransactionMeta>(json, kTransactionMeta, kTransactionMetaFields);
}

Json TransactionMeta::toJson() const
{
    return records::writeRecord(*this, kTransactionMetaFields);
}

PaymentTypeMeta PaymentTypeMeta::fromJson(JsonView json)
{
    PaymentTypeMeta meta
        = records::readRecord<PaymentTypeMeta>(json, kPaymentTypeMeta, kPaymentTypeMetaFields);
    records::checkTexts(json, { "upi_id" }, kPaymentTypeMeta);
    return meta;
}

PaymentType PaymentType::fromJson(JsonView json)
{
    return records::readRecord<PaymentType>(json, kPaymentType, kPaymentTypeFields);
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
    return transactionType && transactionType->toLower().contains(QLatin1String("cheque"));
}

} // namespace orvella::sales
