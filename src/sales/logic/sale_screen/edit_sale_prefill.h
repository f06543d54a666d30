#pragma once

#include "core/records/party.h"
#include "core/records/sales_details.h"
#include "core/records/sales_transaction_model.h"
#include "sales/logic/sale_cart_model.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace orvella::sales {

class CartNotifier;

// What the edit-sale screen starts with, taken from the stored sale.
struct EditSaleStart {
    QString dateText; // the first 10 characters of the sale date ("yyyy-MM-dd"), or empty
    QDateTime selectedDate; // the sale's date and time; `now` when it has none or it does not read
    QString receivedText; // the paid amount as text
    parties::Party customer; // the sale's party: its id, name and phone only
    QString discountType; // "Flat" for a "flat" sale, else "Percent"
    QString customerName;
    QString customerPhone;
};

EditSaleStart editSaleStart(const SalesTransactionModel& sale, const QDateTime& now);

// A stored sale date ("2025-03-01 10:15:00", "2025-03-01T10:15:00.000000Z", "2025-03-01") as a
// local date and time; invalid when it does not read.
QDateTime readSaleDate(const QString& text);

// The cart line of one stored sale line. It keeps the line's VAT, rate and type, so that an
// edited taxed sale stays taxed, and the stock it may use is the batch's current stock plus what
// this sale took from it (the sale's own units are not gone from the shop until it is changed).
SaleCartModel cartLineFromSaleLine(const SalesDetails& line);

// The cart lines of a stored sale, in its order. No line is dropped: a batch that is now empty
// still holds this sale's units. Two lines are one only when they sell the same product from the
// same batch; their quantities are added up.
QList<SaleCartModel> cartLinesFromSale(const SalesTransactionModel& sale);

// Fills a new cart from the sale: its lines, rounding option, discount (amount, percentage and
// the discount field), shipping charge and the VAT text, then the totals with the paid amount as
// received, without notifying the cart's watchers.
void prefillCartFromSale(CartNotifier& cart, const SalesTransactionModel& sale);

} // namespace orvella::sales
