/*
 * Turns recorded payments into form rows, and rows into the JSON text a form sends. A row keeps
 * its amount as text, which becomes a number only when it is written or summed, and text that does
 * not parse counts as 0 in both places. A row's type is one text holding either a fixed name or a
 * bank account's id, and the choices carry their values in the same form, so the two can be
 * compared directly.
 */
#include "core/records/payment_entry.h"

#include "core/documents/format/number_format.h"
#include "core/json/json_number.h"
#include "core/json/record_io.h"

#include <cmath>

namespace orvella::sales {

Json PaymentEntry::toJson() const
{
    Json json = Json::object();
    json["type"] = records::write(type);
    json["amount"] = JsonNumber::parse(amount).value_or(JsonNumber()).toJson();
    json["cheque_number"] = fromQString(chequeNumber);
    return json;
}

PaymentEntry PaymentEntry::fromTransaction(const PaymentsTransaction& payment, bool walletOffered)
{
    PaymentEntry entry;
    // The order decides: a cheque payment that also has a bank account id stays "Cheque", and a
    // wallet payment on a form without a wallet falls through to its account id, or to "Cash"
    // without one.
    if (payment.isCheque()) {
        entry.type = QString::fromLatin1(payment_types::kCheque);
        if (payment.meta && payment.meta->chequeNumber)
            entry.chequeNumber = *payment.meta->chequeNumber;
    } else if (walletOffered && payment.transactionType
        && payment.transactionType->toLower().contains(QLatin1String("wallet"))) {
        entry.type = QString::fromLatin1(payment_types::kWallet);
    } else if (payment.paymentTypeId) {
        entry.type = payment.paymentTypeId->toString();
    } else {
        entry.type = QString::fromLatin1(payment_types::kCash);
    }
    entry.amount = payment.amount ? payment.amount->toString() : QStringLiteral("0");
    return entry;
}

QList<PaymentEntry> initialPaymentEntries(const QList<PaymentsTransaction>& payments, bool walletOffered)
{
    QList<PaymentEntry> entries;
    for (const PaymentsTransaction& payment : payments)
        entries.append(PaymentEntry::fromTransaction(payment, walletOffered));
    // This row's amount is empty text, not the "0" of a recorded payment without an amount.
    if (entries.isEmpty())
        entries.append(PaymentEntry { QString::fromLatin1(payment_types::kCash), {}, {} });
    return entries;
}

QString paymentsJsonText(const QList<PaymentEntry>& entries)
{
    Json list = Json::array();
    for (const PaymentEntry& entry : entries)
        list.push_back(entry.toJson());
    return toQString(toJsonText(list));
}

std::optional<QString> paymentsSumText(const QList<QString>& amounts)
{
    double sum = 0.0;
    // One unreadable text does not spoil the sum: "10", "" and "2.5" add up to 12.5, shown as
    // "12.50".
    for (const QString& amount : amounts)
        sum += JsonNumber::parse(amount).value_or(JsonNumber()).toDouble();
    // Amounts that are finite one by one can still overflow to infinity when added.
    if (!std::isfinite(sum))
        return std::nullopt;
    return toFixed2(sum);
}

QList<PaymentTypeChoice> paymentTypeChoices(const QList<cash_bank::BankData>& banks, bool showWalletOption,
    bool showChequeOption, const QString& cashLabel)
{
    QList<PaymentTypeChoice> choices { { QString::fromLatin1(payment_types::kCash), cashLabel } };
    if (showWalletOption)
        choices.append({ QString::fromLatin1(payment_types::kWallet), QStringLiteral("Wallet") });
    if (showChequeOption)
        choices.append({ QString::fromLatin1(payment_types::kCheque), QStringLiteral("Cheque") });
    for (const cash_bank::BankData& bank : banks) {
        if (!bank.id) // an account without an id cannot take a payment
            continue;
        choices.append({ bank.id->toString(), bank.name.value_or(QStringLiteral("Unknown Bank")) });
    }
    return choices;
}

} // namespace orvella::sales
