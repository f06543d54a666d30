/*
 * Picks the five strongest customers or suppliers from the party list and lays out each ranking as
 * a table. Both rankings run through topFive, told apart by a type test and two member pointers,
 * an amount and a count. The document functions neither sort nor cut: they print the list they are
 * given, in its order, so they expect a finished ranking.
 */
#include "reports/logic/party_rankings.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_list_export.h"

#include <algorithm>

namespace orvella::reports {

namespace {

using parties::Party;

// The type with blanks around it removed (the ranking compares it without case).
QStringView trimmedType(const Party& party)
{
    // The view points into the party's own string, so it must not outlive the party or a change of
    // its type.
    return party.type ? QStringView(*party.type).trimmed() : QStringView();
}

bool isCustomerType(QStringView type)
{
    for (QLatin1StringView name : {QLatin1StringView("customer"), QLatin1StringView("dealer"),
                                   QLatin1StringView("wholesaler"), QLatin1StringView("retailer")}) {
        // The whole word has to match: "DEALER" passes, "dealers" does not.
        if (type.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The first pass collects the candidates and learns whether any has an amount above 0; that
// settles one key for all of them, so amounts are never ranked against counts. For example, with A
// at amount 0, count 9 and B at amount 50, count 1, the amount is the key and only B is kept. If
// no amount were above 0, A would lead by 9 to 1.
template<typename IsCandidate>
QList<Party> topFive(const QList<Party>& parties, IsCandidate isCandidate, std::optional<JsonNumber> Party::*amount,
                     std::optional<JsonNumber> Party::*count)
{
    // Pointers into the caller's list, which stays unchanged meanwhile; parties are copied only
    // once they have made the result.
    QList<const Party*> candidates;
    bool anyAmount = false;
    for (const Party& party : parties) {
        if (!party.type || !isCandidate(trimmedType(party)))
            continue;
        candidates.append(&party);
        anyAmount = anyAmount || numberOrZero(party.*amount) > 0;
    }
    // Reads anyAmount by reference, so it may be used only after the loop above has seen every
    // party.
    const auto key = [&](const Party* party) { return numberOrZero(anyAmount ? party->*amount : party->*count); };
    QList<const Party*> kept;
    for (const Party* party : candidates) {
        if (key(party) > 0)
            kept.append(party);
    }
    // Stable, because std::sort would promise no order among equal keys.
    std::stable_sort(kept.begin(), kept.end(), [&](const Party* a, const Party* b) { return key(a) > key(b); });
    QList<Party> result;
    // Fewer than five kept parties simply give a shorter list.
    for (qsizetype i = 0; i < kept.size() && i < 5; ++i)
        result.append(*kept.at(i));
    return result;
}

QString plain(const std::optional<JsonNumber>& value)
{
    return formatPointNumber(numberOrZero(value));
}

} // namespace

bool isRankedCustomer(const Party& party)
{
    return party.type && isCustomerType(trimmedType(party));
}

QList<Party> getTopFiveCustomers(const QList<Party>& parties)
{
    return topFive(
        parties,
        isCustomerType,
        &Party::totalSaleAmount, &Party::salesCount);
}

QList<Party> getTopFiveSuppliers(const QList<Party>& parties)
{
    return topFive(
        parties, [](QStringView type) { return type.compare(QLatin1StringView("supplier"), Qt::CaseInsensitive) == 0; }, &Party::totalPurchaseAmount,
        &Party::purchasesCount);
}

ReportPdfSpec topFiveCustomerPdfSpec(const QList<Party>& ranked)
{
    ReportPdfSpec spec = undatedReportPdf(QStringLiteral("Top 5 Customers"));
    spec.columns = {{QStringLiteral("Customer Name"), 4, ReportAlign::Left},
                    {QStringLiteral("Phone"), 4, ReportAlign::Left},
                    {QStringLiteral("Email"), 4, ReportAlign::Left},
                    {QStringLiteral("Total Sales"), 3, ReportAlign::Centre}};
    // The last column is the count even when the ranking went by amount, so its numbers need not
    // fall from row to row.
    for (const Party& party : ranked)
        spec.rows.push_back(
            {textOrNa(party.name), textOrNa(party.phone), textOrNa(party.email), plain(party.salesCount)});
    return spec;
}

ReportPdfSpec topFiveSupplierPdfSpec(const QList<Party>& ranked)
{
    ReportPdfSpec spec = undatedReportPdf(QStringLiteral("Top 5 Supplier"));
    spec.columns = {{QStringLiteral("Supplier Name"), 4, ReportAlign::Left},
                    {QStringLiteral("Phone"), 4, ReportAlign::Left},
                    {QStringLiteral("Email"), 4, ReportAlign::Left},
                    {QStringLiteral("Total Purchase"), 2.5, ReportAlign::Centre},
                    {QStringLiteral("Total Amount"), 2.5, ReportAlign::Centre}};
    for (const Party& party : ranked)
        spec.rows.push_back({textOrNa(party.name), textOrNa(party.phone), textOrNa(party.email),
                             plain(party.purchasesCount), plain(party.totalPurchaseAmount)});
    return spec;
}

} // namespace orvella::reports
