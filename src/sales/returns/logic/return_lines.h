#pragma once

#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"

#include <QList>
#include <QString>

#include <optional>

// What a return of sold or bought items is worth: each line's refund per piece (its price less
// its share of the invoice discount), how many pieces go back, and the limits.
namespace orvella::sales {

// The refund per piece of a line of q pieces at p: p less the line's share of the invoice
// discount D, spread over its pieces. The share is D × (p × q) ÷ B, B being the invoice's
// amount before discount, VAT and shipping. With B = 0 the line keeps p; a line of 0 pieces
// spreads its share over 1.
double calculateDiscountForEachProduct(double p, double q, double D, double B);

// One line of the invoice being returned against.
struct ReturnLine {
    std::optional<QString> productName;
    // "[<batch>]" (a purchase line: its variant's name when it has one, else its batch), as the
    // edit-sale list marks a line: for a variant product, and for a product the invoice holds on
    // several lines, so that two lines of one product from two batches tell apart. None for any
    // other line, or without a batch.
    std::optional<QString> batchTag;
    double unitPrice = 0; // the refund per piece
    double quantity = 0; // pieces chosen to go back
    double stock = 0; // the most that may go back: the line's quantity as the invoice holds it
};

// The invoice a return is made against, as the return screen shows it.
struct ReturnInvoice {
    bool isSale = true;
    QString invoiceId; // the invoice's id as decimal text
    QString invoiceNumber;
    std::optional<QString> date; // as the server wrote it
    QString partyName;
    double nonRefundable = 0; // the invoice's VAT plus its shipping charge
    QList<ReturnLine> lines; // one per invoice line, in the invoice's order
};

// For a sale: D = discount less rounding, B = (total + discount) − (VAT + shipping), each line
// priced at its price less its own discount. Absent numbers count 0.
ReturnInvoice returnInvoiceFromSale(const SalesTransactionModel& sale);
// For a purchase: D = discount, B as for a sale, each line priced at its purchase price.
ReturnInvoice returnInvoiceFromPurchase(const purchases::PurchaseTransaction& purchase);

// The sum of quantity × refund per piece over the chosen lines.
double totalReturnAmount(const QList<ReturnLine>& lines);

// What a change of a line's quantity did.
enum class ReturnQuantityChange {
    Changed,
    Unchanged, // "−" at 0
    OutOfStock, // above the line's limit: "Out Of Stock"
};

// "+": one more while below the limit, at most up to the limit. "−": one less while above 0.
ReturnQuantityChange increaseReturnQuantity(ReturnLine& line);
ReturnQuantityChange decreaseReturnQuantity(ReturnLine& line);
// Typed text (empty or unreadable counts 0): taken when within the limit; above it the line goes
// back to 0 (the field is to show "0").
ReturnQuantityChange typeReturnQuantity(ReturnLine& line, const QString& text);

// A quantity in its plain decimal form: 2 is "2", 1.5 is "1.5".
QString plainQuantityText(double quantity);

} // namespace orvella::sales
