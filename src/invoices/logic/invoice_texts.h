#pragma once

#include "core/json/json_number.h"
#include "core/records/payments_transaction.h"
#include "core/session/business_information_model.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace orvella::invoices {

// The small texts and rules the invoice screens and documents share.

// A show switch of the business record counts as on only when it is exactly the integer 1.
bool isOn(const std::optional<qint64>& flag);
bool isOn(const std::optional<JsonNumber>& flag);
// The document switches of the business record's meta (all off without a business record).
struct DocumentSwitches
{
    bool companyName = false;
    bool address = false;
    bool phoneNumber = false;
    bool email = false;
    bool vat = false;

    static DocumentSwitches of(const BusinessInfoData* business);
};

// A business text counts as empty when it is absent, has no characters, or is "null".
bool isBlankText(const std::optional<QString>& text);
// The text, or the empty text when it is absent.
inline QString textOf(const std::optional<QString>& text)
{
    return text.value_or(QString());
}
// Whether the text is present and not empty.
inline bool hasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// A number as a plain decimal: whole values without a point ("5"), others in their shortest
// form ("2.5"); not rounded.
QString plainNumber(double value);

// Who made a document: the admin text for the owner (role "shop-owner"), else the name.
QString madeBy(const std::optional<QString>& role, const std::optional<QString>& name, const QString& adminText);

// A date-time in a fixed pattern, month names and day-period marker in the message locale
// ("d MMM, yyyy", "hh:mm AP").
QString localePattern(const QDateTime& when, const QString& pattern);
// The abbreviated month, day and year of the message locale ("Jan 5, 2024" in English).
QString abbreviatedDate(const QDate& date);
// The abbreviated date of a date the server sent; empty when it sent none or it does not read.
QString abbreviatedServerDate(const std::optional<QString>& serverDate);
// The locale's hour and minute ("2:30 PM" in English).
QString hourAndMinute(const QTime& time);

// The documents' names of one payment: "Cash", "Cheque", "Wallet" by its transaction type, else
// its payment type's name, else "n/a".
QString documentPaymentLabel(const sales::PaymentsTransaction& payment);
// The labels of all payments, each but the last followed by ",".
QStringList documentPaymentLabels(const std::optional<QList<sales::PaymentsTransaction>>& payments);
// The last payment of the kind "bank_payment", or none.
std::optional<sales::PaymentsTransaction>
lastBankPayment(const std::optional<QList<sales::PaymentsTransaction>>& payments);

} // namespace orvella::invoices
