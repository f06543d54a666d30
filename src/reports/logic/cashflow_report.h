#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/report/report_document.h"
#include "reports/logic/transaction_model.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace orvella::reports {

// One money movement of the cashflow. "credit" is cash in, "debit" cash out (compared
// exactly). The party is the "party" of "sale", else of "purchase", else of "due_collect".
struct CashflowData
{
    std::optional<qint64> id;
    std::optional<QString> platform;
    std::optional<QString> transactionType; // "transaction_type"
    std::optional<QString> type;
    std::optional<JsonNumber> amount;
    std::optional<QDateTime> date;
    std::optional<QString> invoiceNo;   // "invoice_no"
    std::optional<QString> paymentName; // "payment_type"."name"
    std::optional<QString> partyName;

    static CashflowData fromJson(JsonView json);
    bool operator==(const CashflowData&) const = default;
};

// The cashflow of one period: the server's figures at the top level beside the rows under
// "data". Strict kinds: a member of another JSON kind, or a date that does not read, fails the
// whole answer.
struct CashflowModel
{
    std::optional<JsonNumber> cashIn;             // "cash_in"
    std::optional<JsonNumber> cashOut;            // "cash_out"
    std::optional<JsonNumber> runningCash;        // "running_cash"
    std::optional<JsonNumber> initialRunningCash; // "initial_running_cash", the document's start
    QList<CashflowData> data;

    static CashflowModel fromJson(JsonView json);
    bool operator==(const CashflowModel&) const = default;
};

inline constexpr char kCashIn[] = "credit";
inline constexpr char kCashOut[] = "debit";

// The rows whose type is exactly type (the tab badges count these over the whole answer).
qsizetype cashflowTypeCount(const CashflowModel& model, const QString& type);

// The rows of one type that the search (already trimmed and lower-cased) finds in the party
// name, the invoice, the platform or the payment name; all of the type for an empty search.
QList<CashflowData> cashflowListed(const CashflowModel& model, const QString& type, const QString& search);

// The amounts of rows added in order (none counts as 0).
double cashflowSum(const QList<CashflowData>& rows);

// The running cash after each row, from the initial running cash: a "credit" row adds its
// amount, a "debit" row subtracts it, any other type leaves it unchanged.
QList<double> cashflowRunningCash(const CashflowModel& model);

// The "Cash Flow" document: every row of both types with the running cash column, then the
// server's cash in and cash out and the final running cash. No period line.
ReportPdfSpec cashflowPdfSpec(const CashflowModel& model);

} // namespace orvella::reports
