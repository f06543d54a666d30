/*
 * Selects the customer parties, narrows them or their sales by a search text, and totals and
 * prints their sale, profit and loss figures. filterPartyWise decides which parties are shown;
 * partyWiseTotals and partyWisePdfSpec take their list as it is and do not filter again, so they
 * need the filtered list to agree with it. filterPartySales is a separate search, by product name,
 * that works inside each sale.
 */
#include "reports/logic/party_wise_profit.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_list_export.h"

#include <cmath>

namespace orvella::reports {

namespace {

using parties::Party;

} // namespace

bool isPartyWiseCustomer(const Party& party)
{
    if (!party.type)
        return false;
    // Case is ignored but blanks around the type are not removed, unlike in isRankedCustomer: "
    // Customer" is no customer here.
    const QString type = party.type->toLower();
    return type == QLatin1String("customer") || type == QLatin1String("dealer") || type == QLatin1String("wholesaler")
           || type == QLatin1String("retailer");
}

QList<Party> filterPartyWise(const QList<Party>& parties, const QString& search)
{
    const QString needle = search.toLower();
    QList<Party> shown;
    for (const Party& party : parties) {
        if (!isPartyWiseCustomer(party))
            continue;
        // Without a search even a party lacking both name and phone is kept; with one it drops
        // out, as there is nothing to match.
        if (!needle.isEmpty()) {
            const bool byName = party.name && party.name->toLower().contains(needle);
            const bool byPhone = party.phone && party.phone->contains(needle);
            if (!byName && !byPhone)
                continue;
        }
        shown.append(party);
    }
    return shown;
}

bool saleLineMatches(const sales::SalesDetails& line, const QString& search)
{
    if (search.isEmpty())
        return true;
    // The conditional yields a temporary copy, and binding it to a const reference keeps it alive
    // to the end of the function. A missing product and a missing name both end up as no name.
    const std::optional<QString>& name = line.product ? line.product->productName : std::nullopt;
    return name && name->toLower().contains(search.toLower());
}

QList<sales::SalesTransactionModel> filterPartySales(const QList<sales::SalesTransactionModel>& sales,
                                                     const QString& search)
{
    // Returned whole, including sales without details, which the loop below would drop.
    if (search.isEmpty())
        return sales;
    QList<sales::SalesTransactionModel> kept;
    for (const sales::SalesTransactionModel& sale : sales) {
        if (!sale.salesDetails)
            continue;
        QList<sales::SalesDetails> lines;
        for (const sales::SalesDetails& line : *sale.salesDetails) {
            if (saleLineMatches(line, search))
                lines.append(line);
        }
        if (lines.isEmpty())
            continue;
        // The change is made on a copy, so the caller's sale keeps all its lines. Searching "pen"
        // in a sale of Pen, Ink and Paper leaves the copy with the Pen line alone, while its other
        // fields still describe the full sale.
        sales::SalesTransactionModel copy = sale;
        copy.salesDetails = lines;
        kept.append(copy);
    }
    return kept;
}

PartyWiseTotals partyWiseTotals(const QList<Party>& parties)
{
    PartyWiseTotals totals;
    for (const Party& party : parties) {
        totals.saleAmount += numberOrZero(party.totalSaleAmount);
        totals.profit += numberOrZero(party.totalSaleProfit);
        // The sign is dropped per party, before adding, so losses sent as -30 and 20 make 50
        // instead of cancelling to -10.
        totals.loss += std::abs(numberOrZero(party.totalSaleLoss));
    }
    return totals;
}

ReportPdfSpec partyWisePdfSpec(const QList<Party>& parties)
{
    ReportPdfSpec spec = undatedReportPdf(QStringLiteral("Party Wise Loss & Profit"));
    spec.columns = {{QStringLiteral("SL."), 2, ReportAlign::Centre},
                    {QStringLiteral("Party Name"), 5, ReportAlign::Centre},
                    {QStringLiteral("Sale Amount"), 4, ReportAlign::Centre},
                    {QStringLiteral("Profit"), 3, ReportAlign::Centre},
                    {QStringLiteral("Loss"), 4, ReportAlign::Centre}};
    int sl = 1;
    for (const Party& party : parties) {
        // The loss loses its sign here just as in partyWiseTotals, so the column agrees with the
        // total beneath it.
        spec.rows.push_back({QString::number(sl++), party.name.value_or(QStringLiteral("n/a")),
                             formatPointNumber(numberOrZero(party.totalSaleAmount)),
                             formatPointNumber(numberOrZero(party.totalSaleProfit)),
                             formatPointNumber(std::abs(numberOrZero(party.totalSaleLoss)))});
    }
    const PartyWiseTotals totals = partyWiseTotals(parties);
    // One cell per column; the empty second one keeps the sums under their own columns.
    spec.totals = {{QStringLiteral("Total")}, {QString()}, {formatPointNumber(totals.saleAmount)},
                   {formatPointNumber(totals.profit)}, {formatPointNumber(totals.loss)}};
    return spec;
}

} // namespace orvella::reports
