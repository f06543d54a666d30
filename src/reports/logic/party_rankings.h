#pragma once

#include "core/report/report_document.h"
#include "core/records/party.h"

#include <QList>

// The party rankings of the top-five reports, computed on the client from the party list.
namespace orvella::reports {

// Whether a party is a customer: its type, blanks removed and lower-cased, is "customer",
// "dealer", "wholesaler" or "retailer". A party without type never is.
bool isRankedCustomer(const parties::Party& party);

// The five best customers, best first: keyed by "total_sale_amount" when at least one
// candidate has one above 0, else by "sales_count"; only keys above 0 count. Equal keys keep
// the list's order. The input list is not changed.
QList<parties::Party> getTopFiveCustomers(const QList<parties::Party>& parties);

// The same for suppliers (type "supplier", blanks removed, lower-cased), keyed by
// "total_purchase_amount", else "purchases_count". The supplier cards and the supplier PDF
// both use this ranking, so the document lists what the screen shows.
QList<parties::Party> getTopFiveSuppliers(const QList<parties::Party>& parties);

// The documents: "Top 5 Customers" (name, phone, email, sales count) and "Top 5 Supplier"
// (name, phone, email, purchase count, purchase amount), without a period line or totals.
ReportPdfSpec topFiveCustomerPdfSpec(const QList<parties::Party>& ranked);
ReportPdfSpec topFiveSupplierPdfSpec(const QList<parties::Party>& ranked);

} // namespace orvella::reports
