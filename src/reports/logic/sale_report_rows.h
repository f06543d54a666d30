#pragma once

#include "core/json/json_number.h"
#include "core/records/sales_transaction_model.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The figures and texts of the sales report and the item sale report, from the sales of a
// period. Nothing here holds a widget.
namespace orvella::reports {

using sales::SalesTransactionModel;

// An amount of a record: absent counts as 0.
double amountOf(const std::optional<JsonNumber>& value);

// How the two report screens search a period's sales.
enum class SaleSearch {
    SellerOrInvoice, // the sales report: the seller's name or the invoice number
    // The item sale report: the seller's name (the customer's only when the sale has no seller
    // name), the invoice number, or the product names of all lines joined by single blanks.
    SellerInvoiceOrProducts,
};

// The searchable texts and the amounts of a period's sales, made once per list so that a
// keystroke only compares texts and adds numbers.
class SaleSearchIndex final
{
public:
    SaleSearchIndex() = default;
    SaleSearchIndex(const QList<SalesTransactionModel>& sales, SaleSearch mode);

    // The positions of the sales whose texts contain search (already lower-cased and trimmed:
    // the frame does that); an empty search keeps every sale. Server order.
    std::vector<int> matching(const QString& search) const;

    // The sums over the sales at the given positions.
    struct Sums
    {
        double total = 0;
        double paid = 0;
        double due = 0;
        double quantity = 0; // every line's "quantities"
        int count = 0;
    };
    Sums sums(const std::vector<int>& shown) const;

    int size() const { return int(m_rows.size()); }

private:
    struct Row
    {
        QString first;  // the seller (or the customer)
        QString second; // the invoice number
        QString third;  // the product names
        double total;
        double paid;
        double due;
        double quantity;
    };
    std::vector<Row> m_rows;
};

// The on-screen status of a sale: Paid when nothing is due, Partial when something is due and
// something paid, else UnPaid.
enum class SaleStatus { Paid, Partial, Unpaid };
SaleStatus saleStatus(const SalesTransactionModel& sale);
QColor saleStatusColor(SaleStatus status);

// The sales report card's customer: the party's name, else the seller's, else guest.
QString saleCardCustomer(const SalesTransactionModel& sale, const QString& guest);
// The item sale card's person: the customer's name, else the seller's, else "Walk-in Customer".
QString itemSaleCardPerson(const SalesTransactionModel& sale);

// A sale date as a card shows it in pattern ("dd MMM, yyyy"; "dd MMM yyyy"): nothing for an
// absent (or, with emptyIsNa, empty: "N/A") date, today for a text that is no date.
QString saleCardDate(const std::optional<QString>& saleDate, const QString& pattern, QDate today);

// The lines of an item sale card.
struct ItemSaleCard
{
    QString invoice;   // "#" + the number, or "#---"
    QString date;      // "dd MMM yyyy", "N/A" when missing or empty, today when unreadable
    QString product;   // the first line's product name, or "Product"
    QString more;      // "+<n - 1>" for n >= 2 lines, else empty
    QString person;
    QString quantity;  // "Qty: " + the first line's quantity as sent (0 without)
    QString total;     // "Total: " + currency + formatPointNumber
};
ItemSaleCard itemSaleCard(const SalesTransactionModel& sale, const QString& currency, QDate today);

// A number as plain text: as sent for a whole value or a short real, with no grouping
// (8, 2.5).
QString plainQuantity(double value);

} // namespace orvella::reports
