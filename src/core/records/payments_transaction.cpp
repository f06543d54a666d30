#include "core/records/payments_transaction.h"

#include "core/json/lenient.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kTransactionMeta = "TransactionMeta";
constexpr std::string_view kPaymentTypeMeta = "PaymentTypeMeta";
constexpr std::string_view kPaymentType = "PaymentType";
constexpr std::string_view kTransaction = "PaymentsTransaction";
} // namespace

TransactionMeta TransactionMeta::fromJson(JsonView json)
{
    strict::requireObject(json, kTransactionMeta);
    TransactionMeta meta;
    meta.chequeNumber = strict::text(json, "cheque_number", kTransactionMeta);
    meta.status = strict::text(json, "status", kTransactionMeta);
    return meta;
}

Json TransactionMeta::toJson() const
{
    Json json = Json::object();
    json["cheque_number"] = records::write(chequeNumber);
    json["status"] = records::write(status);
    return json;
}

PaymentTypeMeta PaymentTypeMeta::fromJson(JsonView json)
{
    strict::requireObject(json, kPaymentTypeMeta);
    PaymentTypeMeta meta;
    meta.accountNumber = strict::text(json, "account_number", kPaymentTypeMeta);
    meta.routingNumber = strict::text(json, "routing_number", kPaymentTypeMeta);
    meta.accountHolder = strict::text(json, "account_holder", kPaymentTypeMeta);
    meta.bankName = strict::text(json, "bank_name", kPaymentTypeMeta);
    records::checkTexts(json, { "upi_id" }, kPaymentTypeMeta);
    return meta;
}

PaymentType PaymentType::fromJson(JsonView json)
{
    strict::requireObject(json, kPaymentType);
    PaymentType type;
    type.id = strict::jsonNumber(json, "id", kPaymentType);
    type.name = strict::text(json, "name", kPaymentType);
    type.meta = records::nested<PaymentTypeMeta>(json, "meta", kPaymentType);
    return type;
}

PaymentsTransaction PaymentsTransaction::fromJson(JsonView json)
{
    strict::requireObject(json, kTransaction);
    PaymentsTransaction payment;
    payment.id = strict::jsonNumber(json, "id", kTransaction);
    payment.transactionType = strict::text(json, "transaction_type", kTransaction);
    payment.amount = lenient::optJsonNumber(json, "amount");
    payment.paymentTypeId = strict::jsonNumber(json, "payment_type_id", kTransaction);
    payment.meta = records::nested<TransactionMeta>(json, "meta", kTransaction);
    payment.paymentType = records::nested<PaymentType>(json, "payment_type", kTransaction);
    records::checkTexts(json, { "platform", "date", "invoice_no" }, kTransaction);
    records::checkNumbers(json, { "reference_id" }, kTransaction);
    return payment;
}

bool PaymentsTransaction::isCheque() const
{
    return transactionType && transactionType->toLower().contains(QLatin1String("cheque"));
}

} // namespace orvella::sales
