/*
 * Turns optional record values into the short strings and yes/no answers that the invoices print.
 * Absent input ends in a fallback such as false, an empty string, an empty list or "n/a". The date
 * functions take month names and field order from messageLocale(), while payment labels are fixed
 * English words or the record's own name.
 */
#include "invoices/logic/invoice_texts.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace orvella::invoices {

bool isOn(const std::optional<qint64>& flag)
{
    return flag && *flag == 1;
}

bool isOn(const std::optional<JsonNumber>& flag)
{
    return flag && flag->isInteger() && flag->toInteger() == 1;
}

// A switch that comes back on proves that business and its meta were present, so a caller may
// dereference business after testing one.
DocumentSwitches DocumentSwitches::of(const BusinessInfoData* business)
{
    DocumentSwitches on;
    if (!business || !business->meta)
        return on;
    const BusinessMeta& meta = *business->meta;
    on.companyName = isOn(meta.showCompanyName);
    on.address = isOn(meta.showAddress);
    on.phoneNumber = isOn(meta.showPhoneNumber);
    on.email = isOn(meta.showEmail);
    on.vat = isOn(meta.showVat);
    return on;
}

bool isBlankText(const std::optional<QString>& text)
{
    return !text || text->isEmpty() || *text == QLatin1String("null");
}

QString plainNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // The bound keeps the cast within qint64. 5.0 prints as "5", while 2.5 and whole values from
    // 1e15 up go to realQString().
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return realQString(value);
}

QString madeBy(const std::optional<QString>& role, const std::optional<QString>& name, const QString& adminText)
{
    if (role && *role == QLatin1String("shop-owner"))
        return adminText;
    return name.value_or(QString());
}

QString localePattern(const QDateTime& when, const QString& pattern)
{
    return messageLocale().toString(when, pattern);
}

QString abbreviatedDate(const QDate& date)
{
    const QLocale locale = messageLocale();
    if (locale.language() == QLocale::English)
        return locale.toString(date, QStringLiteral("MMM d, yyyy"));
    // Elsewhere the locale's own order, with the month abbreviated and a four-digit year.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Each pattern matches a whole run of letters, so "dd/MM/yy" becomes "d/MMM/yyyy"; replacing
    // single letters would multiply them.
    format.replace(QRegularExpression(QStringLiteral("M+")), QStringLiteral("MMM"));
    format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    format.replace(QRegularExpression(QStringLiteral("d+")), QStringLiteral("d"));
    return locale.toString(date, format);
}

QString abbreviatedServerDate(const std::optional<QString>& serverDate)
{
    const std::optional<QDateTime> when = parseServerDate(serverDate);
    return when ? abbreviatedDate(when->date()) : QString();
}

QString hourAndMinute(const QTime& time)
{
    return messageLocale().toString(time, QLocale::ShortFormat);
}

QString documentPaymentLabel(const sales::PaymentsTransaction& payment)
{
    const QString type = payment.transactionType.value_or(QString());
    if (type == QLatin1String("cash_payment"))
        return QStringLiteral("Cash");
    if (type == QLatin1String("cheque_payment"))
        return QStringLiteral("Cheque");
    if (type == QLatin1String("wallet_payment"))
        return QStringLiteral("Wallet");
    // A "bank_payment" has no fixed word above, so it is named here by its payment type.
    if (payment.paymentType && payment.paymentType->name)
        return *payment.paymentType->name;
    return QStringLiteral("n/a");
}

QStringList documentPaymentLabels(const std::optional<QList<sales::PaymentsTransaction>>& payments)
{
    QStringList labels;
    if (!payments)
        return labels;
    // The comma is part of the label: three payments give "Cash,", "Cheque," and "Wallet" as
    // separate entries.
    for (qsizetype i = 0; i < payments->size(); ++i)
        labels << documentPaymentLabel(payments->at(i)) + (i + 1 < payments->size() ? QStringLiteral(",") : QString());
    return labels;
}

std::optional<sales::PaymentsTransaction>
lastBankPayment(const std::optional<QList<sales::PaymentsTransaction>>& payments)
{
    if (!payments)
        return std::nullopt;
    // Walking from the end makes the first match the last bank payment; it is returned as a copy,
    // independent of the list.
    for (auto it = payments->crbegin(); it != payments->crend(); ++it)
        if (it->transactionType && *it->transactionType == QLatin1String("bank_payment"))
            return *it;
    return std::nullopt;
}

} // namespace orvella::invoices
