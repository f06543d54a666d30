#pragma once

#include "core/records/party.h"
#include "core/records/sales_transaction_model.h"

#include <QString>

#include <optional>

namespace orvella::pos {

// What the success dialog shows of a recorded sale, computed once from the sale and the
// customer that was chosen for it.
struct SaleSuccessSummary
{
    bool isDue = false; // a due above 0, isPaid false, or a payment type named "...due..."
    bool isPartial = false; // due, with something paid and something still due
    double total = 0;
    double due = 0;
    double paid = 0;
    QString customerName; // the chosen customer, else the sale's party, else "Walk-in Customer"
    QString invoice; // the invoice number, else "#<id>", else "#—"
    int items = 0; // the sale's lines

    static SaleSuccessSummary of(const sales::SalesTransactionModel& sale, const std::optional<parties::Party>& customer);

    // "Partial Due Sale Recorded!", "Sale Saved as Due!" or "Payment Successful!".
    QString title() const;
    // "Total Amount Due" or "Total Amount Paid".
    QString amountLabel() const;
    // The large amount: the due when due, else the total.
    double shownAmount() const { return isDue ? due : total; }
    // "Partial Due", "Due" or "Paid".
    QString status() const;
};

} // namespace orvella::pos
