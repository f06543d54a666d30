#pragma once

#include "core/report/report_document.h"
#include "core/records/party.h"
#include "core/records/sales_transaction_model.h"

#include <QList>
#include <QString>

#include <vector>

// The party-wise profit report, computed on the client from the party list: the customers
// with their sale amount, profit and loss as the server keeps them on each party, the sold
// lines of one customer and the PDF of the listed customers.
namespace orvella::reports {

// Whether the report lists a party: its type, lower-cased as stored (blanks are not removed),
// is "customer", "dealer", "wholesaler" or "retailer". Suppliers and parties without a type
// never are.
bool isPartyWiseCustomer(const parties::Party& party);

// The customers whose lower-cased name contains the lower-cased search text, or whose phone
// as stored contains it, in list order. The text is taken as typed (not trimmed); an empty
// text lists every customer.
QList<parties::Party> filterPartyWise(const QList<parties::Party>& parties, const QString& search);

// A sale line matches when its product's lower-cased name contains the lower-cased search
// text (a line without a product name only matches the empty text).
bool saleLineMatches(const sales::SalesDetails& line, const QString& search);

// The sales of the details screen: every sale for an empty text, else those with at least one
// matching line, each with only its matching lines, in order.
QList<sales::SalesTransactionModel> filterPartySales(const QList<sales::SalesTransactionModel>& sales,
                                                     const QString& search);

// The sums of the PDF's totals band: sale amount and profit as received, the loss as the
// cards show it (its absolute value); absent values count as 0.
struct PartyWiseTotals
{
    double saleAmount = 0;
    double profit = 0;
    double loss = 0;
};
PartyWiseTotals partyWiseTotals(const QList<parties::Party>& parties);

// "Party Wise Loss & Profit": one row per given party in order (serial, name or "n/a", sale
// amount, profit, the loss's absolute value, ungrouped) and the totals band; no period line.
ReportPdfSpec partyWisePdfSpec(const QList<parties::Party>& parties);

} // namespace orvella::reports
