#pragma once

#include "core/records/sales_transaction_model.h"

#include <QList>
#include <QString>

#include <optional>

// The invoice number the checkout column shows for the next sale, "#" and the number.
namespace orvella::pos {

// After a sale numbered invoice: the same prefix and the trailing run of digits plus one,
// zero-padded to the run's length ("INV-0099" gives "#INV-0100", "S-999" "#S-1000", "2024/15"
// "#2024/16"). None when the number does not end in a digit.
std::optional<QString> nextInvoiceAfter(const QString& invoice);

// From the sales list, in the server's order: the highest trailing number among the invoice
// numbers (a sale without digits counts by its id), plus one, with the prefix and the width of
// the invoice that held it; ties keep the first. When nothing is above 0 the first sale's own
// number is shown as it is. None for an empty list.
std::optional<QString> nextInvoiceFromSales(const QList<sales::SalesTransactionModel>& sales);

} // namespace orvella::pos
