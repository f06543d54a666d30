#pragma once

#include "core/json/json.h"
#include "core/records/bank_account_list_model.h"
#include "core/records/payments_transaction.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::sales {

// One payment row of a form that splits an amount over several payment types: its type
// ("Cash", "wallet", "Cheque", or a bank account's id as text; none until chosen), the amount
// as typed and the cheque number (kept also when the type is not "Cheque").
struct PaymentEntry {
    std::optional<QString> type;
    QString amount;
    QString chequeNumber;

    // {"type": the type or null, "amount": the amount as a number (0 when empty or no
    // number), "cheque_number": the text}.
    Json toJson() const;

    // A recorded payment as a row: "Cheque" when its transaction type holds "cheque" (any
    // case), else "wallet" when it holds "wallet" and the form offers a wallet, else its bank
    // account's id, else "Cash"; the amount as the server sent it ("0" without one); the cheque
    // number only for a cheque.
    static PaymentEntry fromTransaction(const PaymentsTransaction& payment, bool walletOffered = true);

    friend bool operator==(const PaymentEntry&, const PaymentEntry&) = default;
};

// The rows a form starts with: one per recorded payment, or a single empty "Cash" row.
QList<PaymentEntry> initialPaymentEntries(const QList<PaymentsTransaction>& payments, bool walletOffered = true);

// The JSON text of the rows' maps, in order: what the forms send as their payments.
QString paymentsJsonText(const QList<PaymentEntry>& entries);

// The sum of the amount texts (each read as a number, 0 when it is none) with two decimals,
// rounded half away from zero; no value when the sum is not finite.
std::optional<QString> paymentsSumText(const QList<QString>& amounts);

// One choice of the payment type field.
struct PaymentTypeChoice {
    QString value;
    QString label;

    friend bool operator==(const PaymentTypeChoice&, const PaymentTypeChoice&) = default;
};

// The choices in their order: "Cash" (label cashLabel), "wallet" ("Wallet") when offered,
// "Cheque" when offered, then one per bank account of the list that has an id (its id as text,
// its name or "Unknown Bank").
QList<PaymentTypeChoice> paymentTypeChoices(const QList<cash_bank::BankData>& banks, bool showWalletOption,
    bool showChequeOption, const QString& cashLabel);

namespace payment_types {
inline constexpr char kCash[] = "Cash";
inline constexpr char kWallet[] = "wallet";
inline constexpr char kCheque[] = "Cheque";
} // namespace payment_types

} // namespace orvella::sales
