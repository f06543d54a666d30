/*
 * Reads the cash flow answer, filters and sums its entries for a list, and builds the cash flow
 * PDF. CashflowModel::fromJson() reads the period's figures and then the entries, whose party name
 * is taken from whichever linked record has one. The type of an entry, compared with kCashIn and
 * kCashOut, decides the direction of its amount in the running balance and its column in the PDF.
 * The running balance isn't read per entry: cashflowRunningCash() works it out from the opening
 * figure, so the order of the entries matters.
 */
#include "reports/logic/cashflow_report.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_list_export.h"
#include "core/json/record_fields.h"
#include "core/json/strict.h"
#include "reports/logic/report_json.h"

#include <QLocale>

namespace orvella::reports {

namespace {

constexpr std::string_view kDataRecord = "CashflowData";

std::optional<QString> partyNameOf(JsonView json)
{
    // The order sets the priority: sale, then purchase, then due_collect. A record without a party
    // is passed over, but the first party found ends the search even if it has no name. With a
    // sale lacking a party and a purchase that has one, the purchase's party is used.
    for (std::string_view owner : {std::string_view("sale"), std::string_view("purchase"), std::string_view("due_collect")}) {
        const JsonView record = strict::object(json, owner, kDataRecord);
        if (record.isAbsent())
            continue;
        const JsonView party = strict::object(record, "party", kDataRecord);
        if (party.isAbsent())
            continue;
        return strict::text(party, "name", kDataRecord);
    }
    return std::nullopt;
}

// Lower-cases only the field, so the search text has to be in lower case already. A missing field
// never matches, not even an empty search.
bool contains(const std::optional<QString>& field, const QString& search)
{
    return field && field->toLower().contains(search);
}

QString orNa(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("N/A");
}

} // namespace

CashflowData CashflowData::fromJson(JsonView json)
{
    // Members that map directly to a field are listed in this table; the date, the invoice number
    // and the two nested names are read separately below because they go through other readers.
    static constexpr auto kFields = std::tuple {
        records::field("id", &CashflowData::id),
        records::field("platform", &CashflowData::platform),
        records::field("transaction_type", &CashflowData::transactionType),
        records::field("type", &CashflowData::type),
        records::field("amount", &CashflowData::amount),
    };
    CashflowData row = records::readRecord<CashflowData>(json, kDataRecord, kFields);
    row.date = serverDateMember(json, "date", kDataRecord);
    row.invoiceNo = strict::text(json, "invoice_no", kDataRecord);
    row.paymentName = nestedText(json, "payment_type", "name", kDataRecord);
    row.partyName = partyNameOf(json);
    return row;
}

CashflowModel CashflowModel::fromJson(JsonView json)
{
    constexpr std::string_view record = "CashflowModel";
    static constexpr auto kFigures = std::tuple {
        records::field("cash_in", &CashflowModel::cashIn),
        records::field("cash_out", &CashflowModel::cashOut),
        records::field("running_cash", &CashflowModel::runningCash),
        records::field("initial_running_cash", &CashflowModel::initialRunningCash),
    };
    CashflowModel model = records::readRecord<CashflowModel>(json, record, kFigures);
    model.data = recordList<CashflowData>(json, "data", record);
    return model;
}

qsizetype cashflowTypeCount(const CashflowModel& model, const QString& type)
{
    // The comparison is exact, including case. An entry without a type isn't counted under any
    // type.
    return std::count_if(model.data.begin(), model.data.end(), [&](const CashflowData& row) { return row.type == type; });
}

QList<CashflowData> cashflowListed(const CashflowModel& model, const QString& type, const QString& search)
{
    QList<CashflowData> listed;
    for (const CashflowData& row : model.data) {
        // The type is checked before the search, so a matching name can't bring in an entry of
        // another type.
        if (row.type != type)
            continue;
        // The empty search needs its own test: an entry whose four searched fields are all missing
        // would otherwise be left out of the unfiltered list.
        if (search.isEmpty() || contains(row.partyName, search) || contains(row.invoiceNo, search)
            || contains(row.platform, search) || contains(row.paymentName, search))
            listed.append(row);
    }
    return listed;
}

double cashflowSum(const QList<CashflowData>& rows)
{
    double sum = 0;
    for (const CashflowData& row : rows)
        sum += numberOrZero(row.amount);
    return sum;
}

// Gives the balance after each entry. From an opening 100, an entry of 50 in and one of 30 out
// give 150 and 120. An entry of any other type repeats the balance before it, so the result has
// exactly one figure per entry and can be read by the same index.
QList<double> cashflowRunningCash(const CashflowModel& model)
{
    QList<double> running;
    running.reserve(model.data.size());
    double cash = numberOrZero(model.initialRunningCash);
    for (const CashflowData& row : model.data) {
        if (row.type == QLatin1String(kCashIn))
            cash += numberOrZero(row.amount);
        else if (row.type == QLatin1String(kCashOut))
            cash -= numberOrZero(row.amount);
        running.append(cash);
    }
    return running;
}

ReportPdfSpec cashflowPdfSpec(const CashflowModel& model)
{
    ReportPdfSpec spec = undatedReportPdf(QStringLiteral("Cash Flow"));
    const QStringList titles{QStringLiteral("SL."),     QStringLiteral("Date"),     QStringLiteral("Invoice"),
                             QStringLiteral("Name"),    QStringLiteral("Type"),     QStringLiteral("Cash In"),
                             QStringLiteral("Cash Out"), QStringLiteral("Running Cash"), QStringLiteral("Payment")};
    // The titles, these widths and the cells of each row below have to keep the same number and
    // order.
    const QList<double> flex{2, 5, 3, 4, 3, 3, 3, 3, 4};
    for (qsizetype i = 0; i < titles.size(); ++i)
        spec.columns.push_back({titles.at(i), flex.at(i), ReportAlign::Centre});

    // Calculated once for the whole model, since each balance depends on all the entries before
    // it.
    const QList<double> running = cashflowRunningCash(model);
    const QLocale locale;
    spec.rows.reserve(std::size_t(model.data.size()));
    for (qsizetype i = 0; i < model.data.size(); ++i) {
        const CashflowData& row = model.data.at(i);
        const QString amount = formatPointNumber(numberOrZero(row.amount));
        // The payment type's name comes first, then the part of the transaction type before its
        // first underscore: "bank_transfer" is cut to "bank" before title-casing. "N/A" remains
        // when both are missing.
        QString payment;
        if (row.paymentName)
            payment = *row.paymentName;
        else if (row.transactionType)
            payment = toTitleCase(row.transactionType->section(QLatin1Char('_'), 0, 0));
        else
            payment = QStringLiteral("N/A");
        // The amount goes into the column of its direction and the other shows "0". An entry of
        // neither type shows "0" in both, which fits its unchanged balance.
        spec.rows.push_back({QString::number(i + 1),
                             row.date ? locale.toString(row.date->date(), QStringLiteral("dd MMM, yyyy")) : QStringLiteral("N/A"),
                             orNa(row.invoiceNo), orNa(row.partyName),
                             row.type ? toTitleCase(*row.type) : QStringLiteral("N/A"),
                             row.type == QLatin1String(kCashIn) ? amount : QStringLiteral("0"),
                             row.type == QLatin1String(kCashOut) ? amount : QStringLiteral("0"),
                             formatPointNumber(running.at(i)), payment});
    }
    // last() needs a non-empty list, so without entries the closing balance is the opening one.
    const double finalCash = running.isEmpty() ? numberOrZero(model.initialRunningCash) : running.last();
    // Cash in and cash out are the server's figures, while the closing balance is the one worked
    // out here from the entries.
    spec.totals = {{QStringLiteral("Total"), 4}, {QString()}, {QString()}, {QString()}, {QString()},
                   {formatPointNumber(numberOrZero(model.cashIn))}, {formatPointNumber(numberOrZero(model.cashOut))},
                   {formatPointNumber(finalCash)}, {QString()}};
    return spec;
}

} // namespace orvella::reports
