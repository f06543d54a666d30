#pragma once

#include <QString>

#include <optional>

namespace orvella::cash_bank {

// The one table of cash and bank transaction kinds: how both lists label and colour a row.
// Amounts are shown without a sign; the colour alone tells money in from money out.
namespace kinds {
inline constexpr char kAdjustCash[] = "adjust_cash";
inline constexpr char kAdjustBank[] = "adjust_bank";
inline constexpr char kCashToBank[] = "cash_to_bank";
inline constexpr char kBankToCash[] = "bank_to_cash";
inline constexpr char kBankToBank[] = "bank_to_bank";
inline constexpr char kCredit[] = "credit";
inline constexpr char kDebit[] = "debit";
} // namespace kinds

// The colours of money out and money in.
inline constexpr char kOutColour[] = "#D32F2F";
inline constexpr char kInColour[] = "#388E3C";

// "cash_to_bank" shows as "CASH TO BANK"; a missing kind as "N/A".
QString kindLabel(const std::optional<QString>& kind);

// Cash list: money left the cash in hand ("adjust_cash" with "debit", and "cash_to_bank").
bool cashRowIsOut(const std::optional<QString>& kind, const std::optional<QString>& type);
// Bank history of account `accountId`: money left it ("adjust_bank" with "debit", and the
// two transfers out of it, told by "from_bank").
bool historyRowIsOut(const std::optional<QString>& kind, const std::optional<QString>& type,
    std::optional<double> fromBank, double accountId);

// The colour of a row: kOutColour or kInColour.
QString amountColour(bool out);

// The cash list edits only the two cash kinds.
bool isEditableCashKind(const std::optional<QString>& kind);

} // namespace orvella::cash_bank
