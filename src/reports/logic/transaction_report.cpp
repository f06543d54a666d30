/*
 * Turns the server's transactions into what two reports show: the all-transactions report and the
 * day book. allTransactionKey builds the key by which the list is asked for and transactionKinds
 * lists the choices for its kind; the functions after them take a TransactionModel or one of its
 * rows and give back texts, a money direction, row indexes, amounts or a PDF description. Nothing
 * here keeps state or changes the model. The totals in both PDFs are read from the model, not
 * summed from the rows.
 */
#include "reports/logic/transaction_report.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_list_export.h"
#include "core/documents/format/server_date.h"
#include "core/json/number_math.h"
#include "reports/logic/sale_report_rows.h"
#include "core/period/request_date.h"

#include <QLocale>

namespace orvella::reports {

namespace {

QString grouped(double value)
{
    return formatPointNumber(value, true);
}

} // namespace

TransactionFilteredModel allTransactionKey(const PeriodFilter& filter, const QString& kind,
                                           const std::optional<QString>& party)
{
    TransactionFilteredModel key;
    key.duration = filter.selectedPeriod();
    key.fromDate = requestDateOf(filter.periodStart());
    key.toDate = requestDateOf(filter.periodEnd());
    // Platform stays unset for "all_transaction", which stands for no narrowing; transactionQuery
    // leaves the part out for either form.
    if (kind != QLatin1StringView("all_transaction"))
        key.platform = kind;
    key.party = party;
    return key;
}

QList<TransactionKind> transactionKinds()
{
    // The order matters beyond the drop-down itself: AllTransactionReport pairs its translated
    // labels with these entries by index, so a kind added or moved here needs the same change in
    // that label list.
    return {{QStringLiteral("all_transaction"), QStringLiteral("allTransaction")},
            {QStringLiteral("sale"), QStringLiteral("sales")},
            {QStringLiteral("purchase"), QStringLiteral("purchase")},
            {QStringLiteral("due_collect"), QStringLiteral("dueCollection")},
            {QStringLiteral("income"), QStringLiteral("income")},
            {QStringLiteral("expense"), QStringLiteral("expense")},
            {QStringLiteral("due_pay"), QStringLiteral("duePay")},
            {QStringLiteral("bank"), QStringLiteral("bank")},
            {QStringLiteral("cash"), QStringLiteral("cash")},
            {QStringLiteral("cheque"), QStringLiteral("cheque")}};
}

MoneyDirection directionOf(const TransactionModelData& row)
{
    // A missing type becomes an empty text and ends as Neither. " Credit " counts as In here,
    // whereas getMoneyIn compares the raw text exactly.
    const QString type = row.type.value_or(QString()).trimmed().toLower();
    if (type == QLatin1StringView("credit"))
        return MoneyDirection::In;
    if (type == QLatin1StringView("debit"))
        return MoneyDirection::Out;
    return MoneyDirection::Neither;
}

TransactionLine transactionLine(const TransactionModelData& row)
{
    TransactionLine line;
    // Only a missing party or a missing name gives "N/A"; a name that is present but empty stays
    // empty.
    line.name = row.party && row.party->name ? *row.party->name : QStringLiteral("N/A");
    if (!row.date) {
        line.date = QStringLiteral("N/A");
    } else {
        // A date that cannot be parsed is shown just as the server sent it. The C locale keeps the
        // month names English whatever the user's language: 5 March 2024 reads "05 Mar 2024".
        const std::optional<QDateTime> date = parseServerDate(*row.date);
        line.date = date ? QLocale::c().toString(date->date(), QStringLiteral("dd MMM yyyy")) : *row.date;
    }
    line.kind = row.platform ? toTitleCase(*row.platform) : QStringLiteral("N/A");
    return line;
}

ReportPdfSpec allTransactionPdfSpec(const TransactionModel& model)
{
    ReportPdfSpec spec = undatedReportPdf(QStringLiteral("All Transaction Report"));
    const auto c = ReportAlign::Centre;
    // The cells pushed for each row below follow this order, so a column added here needs a cell
    // at the same place there.
    spec.columns = {{QStringLiteral("SL."), 2, c},
                    {QStringLiteral("Date"), 5, c},
                    {QStringLiteral("Reference"), 4, c},
                    {QStringLiteral("Type"), 3, c},
                    {QStringLiteral("Amount"), 4, c}};
    const QList<TransactionModelData>& rows = model.rows();
    spec.rows.reserve(std::size_t(rows.size()));
    int number = 0;
    for (const TransactionModelData& row : rows) {
        QString date = QStringLiteral("N/A");
        if (row.date) {
            const std::optional<QDateTime> parsed = parseServerDate(*row.date);
            // Same fallback as in transactionLine, but the pattern has a comma: "05 Mar, 2024".
            date = parsed ? QLocale::c().toString(parsed->date(), QStringLiteral("dd MMM, yyyy")) : *row.date;
        }
        // The number is raised before use, so the first row is 1, and it follows the model's
        // order.
        spec.rows.push_back({QString::number(++number), date, row.invoiceNo.value_or(QStringLiteral("N/A")),
                             row.platform ? toTitleCase(*row.platform) : QStringLiteral("N/A"),
                             grouped(amountOf(row.amount))});
    }
    // Deliberately not the table's columns: seven cells of their own widths.
    spec.totals = {{QStringLiteral("Total"), 4}, {QString(), 5}, {QString(), 4}, {QString(), 3},
                   {QString(), 4},           {QString(), 4}, {formatPointNumber(amountOf(model.totalAmount)), 4}};
    return spec;
}

std::vector<int> dayBookRows(const TransactionModel& model, const QString& type)
{
    // Gives positions in model.rows() instead of copies, so the result fits only the model it was
    // made from. A row without a type is in neither the "credit" nor the "debit" list.
    std::vector<int> out;
    const QList<TransactionModelData>& rows = model.rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).type && *rows.at(i).type == type)
            out.push_back(int(i));
    }
    return out;
}

double getMoneyIn(const TransactionModelData& row)
{
    // Together with getMoneyOut this splits one amount over two columns: a "credit" row of 250
    // gives 250 here and 0 there, and a row of another type gives 0 in both.
    return row.type && *row.type == QLatin1StringView("credit") ? amountOf(row.amount) : 0.0;
}

double getMoneyOut(const TransactionModelData& row)
{
    return row.type && *row.type == QLatin1StringView("debit") ? amountOf(row.amount) : 0.0;
}

ReportPdfSpec dayBookPdfSpec(const TransactionModel& model)
{
    ReportPdfSpec spec = undatedReportPdf(QStringLiteral("Day Book Report"));
    const auto c = ReportAlign::Centre;
    spec.columns = {{QStringLiteral("Reference"), 4, c}, {QStringLiteral("Name"), 5, c},
                    {QStringLiteral("Date"), 4, c},      {QStringLiteral("Type"), 3, c},
                    {QStringLiteral("Total"), 4, c},     {QStringLiteral("Money In"), 4, c},
                    {QStringLiteral("Money Out"), 4, c}};
    const QList<TransactionModelData>& rows = model.rows();
    spec.rows.reserve(std::size_t(rows.size()));
    for (const TransactionModelData& row : rows) {
        // Missing texts are left blank here, not "N/A", and the date goes in unparsed, as the
        // server wrote it.
        spec.rows.push_back({row.referenceId ? row.referenceId->toString() : QString(),
                             row.party && row.party->name ? *row.party->name : QString(), row.date.value_or(QString()),
                             row.type.value_or(QString()), grouped(amountOf(row.totalAmount)), grouped(getMoneyIn(row)),
                             grouped(getMoneyOut(row))});
    }
    // One entry for each of the seven columns; the empty ones hold the places of Name, Date and
    // Type so that the three sums stand under Total, Money In and Money Out.
    spec.totals = {{QStringLiteral("Total")},
                   {},
                   {},
                   {},
                   {formatPointNumber(amountOf(model.totalAmount))},
                   {formatPointNumber(amountOf(model.moneyIn))},
                   {formatPointNumber(amountOf(model.moneyOut))}};
    return spec;
}

} // namespace orvella::reports
