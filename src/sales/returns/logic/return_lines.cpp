/*
 * Turns a sale or purchase record into a ReturnInvoice and does the arithmetic of choosing
 * quantities on its lines. The two builders share the discount formula and the batch marking, and
 * differ in the record fields they feed into them. The quantity functions change one line in place
 * and report what happened, leaving messages and repainting to the caller. The total is summed
 * afresh from the lines on each call, so there is no running sum to keep in step.
 */
#include "sales/returns/logic/return_lines.h"

#include "core/json/json_number.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace orvella::sales {

namespace {

// Overloaded for optional and plain numbers, so the builders read both kinds of field alike.
double value(const std::optional<JsonNumber>& number)
{
    return number ? number->toDouble() : 0.0;
}

double value(const JsonNumber& number)
{
    return number.toDouble();
}

// The mark of a line (ReturnLine::batchTag) from what it was sold or bought from.
std::optional<QString> batchTag(const QString& batch, bool variantProduct, bool sharesProduct)
{
    if (batch.isEmpty() || !(variantProduct || sharesProduct))
        return std::nullopt;
    return u'[' + batch + u']';
}

// How many lines of the list sell each product.
template <class Details> QHash<QString, int> linesPerProduct(const QList<Details>& details)
{
    QHash<QString, int> count;
    for (const Details& detail : details) {
        // A line without a product id is not counted, so such lines are not taken for one shared
        // product.
        if (detail.productId)
            ++count[detail.productId->toString()];
    }
    return count;
}

template <class Details> bool sharesProduct(const QHash<QString, int>& count, const Details& detail)
{
    return detail.productId && count.value(detail.productId->toString()) > 1;
}

} // namespace

double calculateDiscountForEachProduct(double p, double q, double D, double B)
{
    if (B == 0)
        return p;
    // With p = 100, q = 2, D = 30 and B = 300 the line's share is 30 × 200 ÷ 300 = 20, which is 10
    // a piece, so each piece refunds 90.
    const double share = D * p * q / B;
    return p - share / (q == 0 ? 1.0 : q);
}

ReturnInvoice returnInvoiceFromSale(const SalesTransactionModel& sale)
{
    ReturnInvoice invoice;
    invoice.isSale = true;
    invoice.invoiceId = sale.id ? sale.id->toString() : QString();
    invoice.invoiceNumber = sale.invoiceNumber.value_or(QString());
    invoice.date = sale.saleDate;
    invoice.partyName = sale.party.name.value_or(QString());
    const double discount = value(sale.discountAmount);
    const double D = discount - value(sale.roundingAmount);
    // The total already has the discount taken off and the charges added, so both are undone:
    // total 330, discount 30, VAT 40 and shipping 20 give 360 − 60 = 300. Rounding enters D but
    // not B.
    const double B = (value(sale.totalAmount) + discount) - (value(sale.vatAmount) + value(sale.shippingCharge));
    invoice.nonRefundable = value(sale.vatAmount) + value(sale.shippingCharge);
    if (sale.salesDetails) {
        const QHash<QString, int> perProduct = linesPerProduct(*sale.salesDetails);
        // No detail is skipped, even one without a product: a line's place in this list later
        // becomes its place in the quantities sent.
        for (const SalesDetails& detail : *sale.salesDetails) {
            ReturnLine line;
            if (detail.product)
                line.productName = detail.product->productName;
            line.batchTag = batchTag(detail.stock ? detail.stock->batchNo : QString(),
                detail.product && detail.product->productType == QLatin1String("variant"),
                sharesProduct(perProduct, detail));
            // The line's own discount comes off each piece before the invoice discount is shared
            // out: a price of 110 less 10 enters the formula as 100.
            const double p = value(detail.price) - value(detail.discount);
            const double q = value(detail.quantities);
            line.unitPrice = calculateDiscountForEachProduct(p, q, D, B);
            line.stock = q;
            invoice.lines.append(line);
        }
    }
    return invoice;
}

ReturnInvoice returnInvoiceFromPurchase(const purchases::PurchaseTransaction& purchase)
{
    ReturnInvoice invoice;
    invoice.isSale = false;
    invoice.invoiceId = purchase.id ? purchase.id->toString() : QString();
    invoice.invoiceNumber = purchase.invoiceNumber.value_or(QString());
    invoice.date = purchase.purchaseDate;
    invoice.partyName = purchase.party && purchase.party->name ? *purchase.party->name : QString();
    const double D = value(purchase.discountAmount);
    const double B = (value(purchase.totalAmount) + D) - (value(purchase.vatAmount) + value(purchase.shippingCharge));
    invoice.nonRefundable = value(purchase.vatAmount) + value(purchase.shippingCharge);
    if (purchase.details) {
        const QHash<QString, int> perProduct = linesPerProduct(*purchase.details);
        for (const purchases::PurchaseDetails& detail : *purchase.details) {
            ReturnLine line;
            if (detail.product)
                line.productName = detail.product->productName;
            QString batch;
            // Without a stock record the batch stays empty, and batchTag then gives no mark.
            if (detail.stock)
                batch = detail.stock->variantName && !detail.stock->variantName->isEmpty() ? *detail.stock->variantName
                                                                                          : detail.stock->batchNo;
            line.batchTag = batchTag(batch, detail.product && detail.product->productType == QLatin1String("variant"),
                sharesProduct(perProduct, detail));
            // Unlike a sale line, no discount of the line's own is taken off here.
            const double p = value(detail.productPurchasePrice);
            const double q = value(detail.quantities);
            line.unitPrice = calculateDiscountForEachProduct(p, q, D, B);
            line.stock = q;
            invoice.lines.append(line);
        }
    }
    return invoice;
}

double totalReturnAmount(const QList<ReturnLine>& lines)
{
    double total = 0;
    for (const ReturnLine& line : lines) {
        // Two pieces at 90 and one at 45 make 225; a line at 0 or below adds nothing.
        if (line.quantity > 0)
            total += line.quantity * line.unitPrice;
    }
    return total;
}

ReturnQuantityChange increaseReturnQuantity(ReturnLine& line)
{
    // Written as a negation so that a NaN on either side is refused as well; a line with a limit
    // of 0 is refused at once.
    if (!(line.quantity < line.stock))
        return ReturnQuantityChange::OutOfStock;
    // Never past the limit: 1.5 of 2 goes to 2, not 2.5.
    line.quantity = std::min(line.quantity + 1, line.stock);
    return ReturnQuantityChange::Changed;
}

ReturnQuantityChange decreaseReturnQuantity(ReturnLine& line)
{
    if (!(line.quantity > 0))
        return ReturnQuantityChange::Unchanged;
    line.quantity = std::max(line.quantity - 1, 0.0); // 0.5 goes to 0, never below
    return ReturnQuantityChange::Changed;
}

ReturnQuantityChange typeReturnQuantity(ReturnLine& line, const QString& text)
{
    const auto typed = JsonNumber::parse(text);
    const double wanted = typed ? typed->toDouble() : 0.0;
    // Above the limit the line drops to 0 and not to the limit: with 5 in stock, 6 gives 0 while 5
    // is kept.
    if (wanted > line.stock) {
        line.quantity = 0;
        return ReturnQuantityChange::OutOfStock;
    }
    line.quantity = wanted;
    return ReturnQuantityChange::Changed;
}

QString plainQuantityText(double quantity)
{
    // Whole numbers below 1e15 are exact in a double and fit qint64, so the cast loses nothing.
    // Fractions, larger values, infinities and NaN go to realQString, since casting a value out of
    // range is undefined.
    if (std::isfinite(quantity) && std::trunc(quantity) == quantity && std::fabs(quantity) < 1e15)
        return QString::number(static_cast<qint64>(quantity));
    return realQString(quantity);
}

} // namespace orvella::sales
