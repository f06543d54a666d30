/*
 * Turns the kind and type of a transaction row into its label, direction and colour. An absent
 * optional equals none of the constants, so a row without a kind counts as money in and is not
 * editable.
 */
#include "cash_bank/logic/transaction_kinds.h"

namespace orvella::cash_bank {

QString kindLabel(const std::optional<QString>& kind)
{
    if (!kind)
        return QStringLiteral("N/A");
    QString label = *kind;
    label.replace(u'_', u' ');
    return label.toUpper();
}

bool cashRowIsOut(const std::optional<QString>& kind, const std::optional<QString>& type)
{
    if (kind == QLatin1String(kinds::kAdjustCash))
        return type == QLatin1String(kinds::kDebit);
    return kind == QLatin1String(kinds::kCashToBank);
}

bool historyRowIsOut(const std::optional<QString>& kind, const std::optional<QString>& type,
    std::optional<double> fromBank, double accountId)
{
    if (kind == QLatin1String(kinds::kAdjustBank))
        return type == QLatin1String(kinds::kDebit);
    // The same transfer reads differently from each side: with from_bank 3 it is out for account 3
    // and in for account 5. Without from_bank it counts as in.
    if (kind == QLatin1String(kinds::kBankToBank) || kind == QLatin1String(kinds::kBankToCash))
        return fromBank && *fromBank == accountId;
    return false;
}

QString amountColour(bool out)
{
    return QString::fromLatin1(out ? kOutColour : kInColour);
}

bool isEditableCashKind(const std::optional<QString>& kind)
{
    return kind == QLatin1String(kinds::kAdjustCash) || kind == QLatin1String(kinds::kCashToBank);
}

} // namespace orvella::cash_bank
