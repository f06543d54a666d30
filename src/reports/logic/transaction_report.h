#pragma once

#include "core/period/filter_model.h"
#include "core/period/period_filter.h"
#include "core/report/report_document.h"
#include "reports/logic/transaction_model.h"

#include <QString>

#include <optional>
#include <vector>

// What the all-transactions report and the day book make of the transactions list, without
// widgets.
namespace orvella::reports {

// The all-transactions key: the chosen period key as it stands, the range shown as ASCII
// "yyyy-MM-dd" for every period (only "custom_date" sends them), the kind unless it is
// "all_transaction", and the party as held.
TransactionFilteredModel allTransactionKey(const PeriodFilter& filter, const QString& kind,
                                           const std::optional<QString>& party);

// The kinds of the kind drop-down, in order, as (key, message key) pairs.
struct TransactionKind
{
    QString key;
    QString label;
};
QList<TransactionKind> transactionKinds();

// How a row's amount is coloured: by its "type" trimmed and lower-cased.
enum class MoneyDirection { In, Out, Neither };
MoneyDirection directionOf(const TransactionModelData& row);

// The lines of one all-transactions row: the party's name or "N/A", the date as
// "dd MMM yyyy" or "N/A", the kind (title case of the platform, or "N/A").
struct TransactionLine
{
    QString name;
    QString date;
    QString kind;
};
TransactionLine transactionLine(const TransactionModelData& row);

// "All Transaction Report": SL., Date, Reference, Type, Amount (grouped); its totals band is a
// row of seven cells of its own widths with the server's total, not grouped.
ReportPdfSpec allTransactionPdfSpec(const TransactionModel& model);

// The day book: the rows whose type is exactly type ("credit" or "debit"; case and blanks
// count), in the server's order.
std::vector<int> dayBookRows(const TransactionModel& model, const QString& type);
double getMoneyIn(const TransactionModelData& row);
double getMoneyOut(const TransactionModelData& row);
// "Day Book Report": every row of both types, amounts grouped; the totals the server's, not
// grouped.
ReportPdfSpec dayBookPdfSpec(const TransactionModel& model);

} // namespace orvella::reports
