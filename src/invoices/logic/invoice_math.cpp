/*
 * Rebuilds the amounts of a sale or purchase invoice from its lines and its return lines. The
 * helpers at the top walk the two lists; InvoiceLineMath combines them and calls the derived class
 * for unit prices and line totals, which come back to getProductQuantity for the quantity. Sale
 * VAT goes through itemVatAmount, which prefers stored amounts to rates. Nothing is cached, so
 * each quantity walks the returns again, and the objects hold references into the record, which
 * must outlive them.
 */
#include "invoices/logic/invoice_math.h"

#include "core/json/number_math.h"
#include "core/records/return_lines.h"

namespace orvella::invoices {

namespace {

// An integer zero, so a sum that starts from it stays an integer as long as its terms are
// integers.
const JsonNumber kZero;

// Absent, zero and negative values all give false, which lets callers treat a stored 0 as not
// filled in.
bool positive(const std::optional<JsonNumber>& value)
{
    return value && *value > kZero;
}

// Compares by value and not by number kind, so 7 matches 7.0.
bool sameId(const std::optional<JsonNumber>& a, const std::optional<JsonNumber>& b)
{
    return orZero(a).toDouble() == orZero(b).toDouble();
}

// Returns a pointer into the record's own list, valid only while that list is unchanged. With
// duplicate ids the earliest line wins.
template <class Line>
const Line* firstLine(const std::optional<QList<Line>>& lines, const std::optional<JsonNumber>& id)
{
    if (!lines)
        return nullptr;
    for (const Line& line : *lines)
        if (sameId(line.id, id))
            return &line;
    return nullptr;
}

using records::forEachReturnLine;

// The detailId argument reads the line id from a return line, so sales and purchases share this
// sum although their fields differ. Repeated returns add up: 2 and then 1 against the same line
// give 3.
template <class Return, class DetailId>
JsonNumber returnedQuantity(const std::optional<QList<Return>>& returns, const std::optional<JsonNumber>& id,
                            DetailId detailId)
{
    JsonNumber sum;
    forEachReturnLine(returns, [&](const auto& line) {
        if (sameId(detailId(line), id))
            sum += orZero(line.returnQty);
    });
    return sum;
}

template <class Return>
JsonNumber returnedAmount(const std::optional<QList<Return>>& returns)
{
    JsonNumber sum;
    forEachReturnLine(returns, [&](const auto& line) { sum += orZero(line.returnAmount); });
    return sum;
}

// The discount is what the returned units would cost at full unit price less what was given back:
// 2 units at 100 with 180 returned give 200 − 180 = 20. The price is looked up for each return
// line.
template <class Return, class Price>
JsonNumber returnedDiscount(const std::optional<QList<Return>>& returns, Price price)
{
    JsonNumber sum;
    forEachReturnLine(returns, [&](const auto& line) {
        sum += price(line) * orZero(line.returnQty) - orZero(line.returnAmount);
    });
    return sum;
}

// An absent list and an empty one both give the integer 0.
template <class Line, class F>
JsonNumber sumOver(const std::optional<QList<Line>>& lines, F&& f)
{
    JsonNumber sum;
    if (lines)
        for (const Line& line : *lines)
            sum += f(line);
    return sum;
}

// The product name of a line, a variant's with its batch after it in brackets; empty for no
// line or a line without its product.
template <class Line>
QString nameWithBatch(const Line* line)
{
    if (!line || !line->product)
        return {};
    QString text = line->product->productName.value_or(QString());
    const std::optional<QString>& type = line->product->productType;
    // The type must be exactly "variant" in lower case. A variant without stock keeps the brackets
    // with nothing between them, as in "Shirt []".
    if (type && *type == QLatin1String("variant"))
        text += QStringLiteral(" [") + (line->stock ? line->stock->batchNo : QString()) + u']';
    return text;
}

} // namespace

// Both -------------------------------------------------------------------------------------

template <class Derived, class Line, class Return, auto ReturnedLineId>
const Line* InvoiceLineMath<Derived, Line, Return, ReturnedLineId>::line(
    const std::optional<JsonNumber>& id) const
{
    return firstLine(m_lines, id);
}

template <class Derived, class Line, class Return, auto ReturnedLineId>
QString InvoiceLineMath<Derived, Line, Return, ReturnedLineId>::productName(
    const std::optional<JsonNumber>& detailsId) const
{
    return nameWithBatch(line(detailsId));
}

template <class Derived, class Line, class Return, auto ReturnedLineId>
JsonNumber InvoiceLineMath<Derived, Line, Return, ReturnedLineId>::getProductQuantity(
    const std::optional<JsonNumber>& detailsId) const
{
    const Line* found = line(detailsId);
    // A missing line counts as 0 kept, yet returns against its id are still added. For a line that
    // keeps 5 after returns of 2 and 1 the result is 8.
    const JsonNumber kept = found ? orZero(found->quantities) : kZero;
    return kept + returnedQuantity(m_returns, detailsId, [](const auto& r) { return r.*ReturnedLineId; });
}

template <class Derived, class Line, class Return, auto ReturnedLineId>
JsonNumber InvoiceLineMath<Derived, Line, Return, ReturnedLineId>::getTotalReturndAmount() const
{
    return returnedAmount(m_returns);
}

template <class Derived, class Line, class Return, auto ReturnedLineId>
JsonNumber InvoiceLineMath<Derived, Line, Return, ReturnedLineId>::getReturndDiscountAmount() const
{
    // self() casts to the derived class, so its productPrice is chosen at compile time without a
    // virtual call. A return line whose invoice line is not found has price 0 and adds its return
    // amount as a negative term.
    return returnedDiscount(m_returns, [this](const auto& r) { return self().productPrice(r.*ReturnedLineId); });
}

template <class Derived, class Line, class Return, auto ReturnedLineId>
JsonNumber InvoiceLineMath<Derived, Line, Return, ReturnedLineId>::getTotalForOldInvoice() const
{
    return sumOver(m_lines, [this](const Line& l) { return self().lineTotal(l); });
}

// The template's member bodies are in this source file, so other files can link only to the
// instantiations made here. Another kind of record would need its own.
template class InvoiceLineMath<SaleInvoiceMath, sales::SalesDetails, sales::SalesReturn,
                               &sales::SalesReturnDetails::saleDetailId>;
template class InvoiceLineMath<PurchaseInvoiceMath, purchases::PurchaseDetails, purchases::PurchaseReturn,
                               &purchases::PurchaseReturnDetails::purchaseDetailId>;

// Sale ------------------------------------------------------------------------------------

QString SaleInvoiceMath::productNameOnly(const std::optional<JsonNumber>& detailsId) const
{
    const sales::SalesDetails* found = line(detailsId);
    return found && found->product ? found->product->productName.value_or(QString()) : QString();
}

JsonNumber SaleInvoiceMath::productPrice(const std::optional<JsonNumber>& detailsId) const
{
    const sales::SalesDetails* found = line(detailsId);
    return found ? orZero(found->price) : kZero;
}

JsonNumber SaleInvoiceMath::lineTotal(const sales::SalesDetails& line) const
{
    // Worked out once because it walks all the returns. The discount is per unit: price 50,
    // discount 5 and quantity 4 give 200 − 20 = 180.
    const JsonNumber q = soldQuantity(line);
    return orZero(line.price) * q - orZero(line.discount) * q;
}

JsonNumber SaleInvoiceMath::getGrossSubtotal() const
{
    // Subtracting getTotalItemDiscount from this gives getTotalForOldInvoice, apart from rounding
    // of reals, so the three must keep using the same quantity.
    return sumOver(m_sale.salesDetails, [this](const sales::SalesDetails& l) { return orZero(l.price) * soldQuantity(l); });
}

JsonNumber SaleInvoiceMath::getTotalItemDiscount() const
{
    return sumOver(m_sale.salesDetails,
                   [this](const sales::SalesDetails& l) { return orZero(l.discount) * soldQuantity(l); });
}

bool SaleInvoiceMath::isItemInclusive(const sales::SalesDetails& line)
{
    std::optional<QString> type = line.vatType;
    // The product is asked only when the line has no type at all. If neither has one, the line
    // counts as exclusive.
    if (!type && line.product)
        type = line.product->vatType;
    return type && type->toLower() == QLatin1String("inclusive");
}

JsonNumber SaleInvoiceMath::itemVatRate(const sales::SalesDetails& line)
{
    JsonNumber rate;
    // The first rate present wins even when it is 0; a line rate of 0 does not fall through to the
    // product's rate.
    if (line.vatRate)
        rate = *line.vatRate;
    else if (line.vat && line.vat->rate)
        rate = *line.vat->rate;
    else if (line.product && line.product->vat && line.product->vat->rate)
        rate = *line.product->vat->rate;
    // Only a rate of exactly 0 gives way to the split rates: 0 with CGST 9 and SGST 9 becomes 18.
    if (rate.toDouble() == 0 && (positive(line.cgstRate) || positive(line.sgstRate)))
        return orZero(line.cgstRate) + orZero(line.sgstRate);
    return rate;
}

JsonNumber SaleInvoiceMath::itemVatAmount(const sales::SalesDetails& line) const
{
    // Stored amounts are returned as they are, not scaled by the returned quantity. A stored 0
    // falls through to the split amounts and then to the rate.
    if (positive(line.vatAmount))
        return *line.vatAmount;
    if (positive(line.cgstAmount) || positive(line.sgstAmount))
        return orZero(line.cgstAmount) + orZero(line.sgstAmount);
    const JsonNumber rate = itemVatRate(line);
    if (!(rate > kZero))
        return kZero;
    const JsonNumber taxable = lineTotal(line);
    const JsonNumber share = rate / num(100);
    // Inclusive tax is taken out of the total: at 18 percent, 118 − 118 / 1.18 = 18, while an
    // exclusive 100 gives 100 × 0.18 = 18. The rate is above 0 here, so the divisor is above 1.
    if (isItemInclusive(line))
        return taxable - taxable / (share + num(1));
    return taxable * share;
}

JsonNumber SaleInvoiceMath::itemCgstAmount(const sales::SalesDetails& line) const
{
    // When neither half is stored, this and itemSgstAmount split the line's VAT evenly, so 18
    // becomes 9 and 9.
    return positive(line.cgstAmount) ? *line.cgstAmount : itemVatAmount(line) / num(2);
}

JsonNumber SaleInvoiceMath::itemSgstAmount(const sales::SalesDetails& line) const
{
    return positive(line.sgstAmount) ? *line.sgstAmount : itemVatAmount(line) / num(2);
}

JsonNumber SaleInvoiceMath::getTotalExclusiveVat() const
{
    return sumOver(m_sale.salesDetails, [this](const sales::SalesDetails& l) {
        // Inclusive lines add 0, so the result can be added to the line totals without counting
        // their tax twice.
        return isItemInclusive(l) ? kZero : itemVatAmount(l);
    });
}

// A line with a rate but no stored amount adds 0 here although itemVatAmount gives it a figure, so
// this total can differ from one built on that method.
JsonNumber SaleInvoiceMath::getTotalItemVat() const
{
    return sumOver(m_sale.salesDetails, [](const sales::SalesDetails& l) { return orZero(l.vatAmount); });
}

JsonNumber SaleInvoiceMath::getTotalCgst() const
{
    return sumOver(m_sale.salesDetails, [](const sales::SalesDetails& l) { return orZero(l.cgstAmount); });
}

JsonNumber SaleInvoiceMath::getTotalSgst() const
{
    return sumOver(m_sale.salesDetails, [](const sales::SalesDetails& l) { return orZero(l.sgstAmount); });
}

// Purchase --------------------------------------------------------------------------------

JsonNumber PurchaseInvoiceMath::productPrice(const std::optional<JsonNumber>& detailsId) const
{
    const purchases::PurchaseDetails* found = line(detailsId);
    // The 0 for an unknown line also reaches getReturndDiscountAmount, which uses this price for
    // each purchase return line.
    return found ? orZero(found->productPurchasePrice) : kZero;
}

JsonNumber PurchaseInvoiceMath::lineTotal(const purchases::PurchaseDetails& line) const
{
    // Uses the quantity before returns: price 40 with 5 kept and 2 returned gives 40 × 7 = 280.
    return orZero(line.productPurchasePrice) * boughtQuantity(line);
}

} // namespace orvella::invoices
