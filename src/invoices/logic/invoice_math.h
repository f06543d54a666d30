#pragma once

#include "core/json/json_number.h"
#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"

#include <QString>

#include <optional>

namespace orvella::invoices {

// The figures every invoice of a sale or a purchase shows: the invoice as it was first issued,
// even after some of its items went back. A line's quantity is the one the server keeps now
// plus every quantity returned against it; the totals are rebuilt from those quantities, and
// the money given back and the discount that went back with the returned units are kept apart.
//
// Each member reads its one record and nothing else: no state, no rounding (documents round
// when they format). Absent numbers count as 0. Results keep the kinds of the numbers they come
// from (3 and 1 give the integer 4, 10.5 × 4 gives the real 42.0), which the purchase invoice
// screen shows as they are; divisions give reals.

// The value, or the integer 0 when it is absent.
inline JsonNumber orZero(const std::optional<JsonNumber>& value)
{
    return value.value_or(JsonNumber());
}

// What the invoice of a sale and of a purchase work out alike from the record's lines and its
// returns, a return line being against the line its ReturnedLineId names. Derived gives a line's
// unit price (productPrice) and its total (lineTotal).
template <class Derived, class Line, class Return, auto ReturnedLineId>
class InvoiceLineMath
{
public:
    // The first line whose id equals id numerically (an absent id counts as 0); none when the
    // record has no lines or no line matches.
    const Line* line(const std::optional<JsonNumber>& id) const;

    // The product's name, with " [<batch>]" for a variant; empty without a matching line.
    QString productName(const std::optional<JsonNumber>& detailsId) const;
    // The quantity first sold or bought: the line's quantities plus every return_qty against it.
    JsonNumber getProductQuantity(const std::optional<JsonNumber>& detailsId) const;

    // The money given back over all return lines.
    JsonNumber getTotalReturndAmount() const;
    // Over all return lines: unit price × return_qty − return_amount (a term may be negative).
    JsonNumber getReturndDiscountAmount() const;
    // Over the lines: the sum of their lineTotal.
    JsonNumber getTotalForOldInvoice() const;

protected:
    InvoiceLineMath(const std::optional<QList<Line>>& lines, const std::optional<QList<Return>>& returns)
        : m_lines(lines)
        , m_returns(returns)
    {
    }

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }

    const std::optional<QList<Line>>& m_lines;
    const std::optional<QList<Return>>& m_returns;
};

class SaleInvoiceMath final : public InvoiceLineMath<SaleInvoiceMath, sales::SalesDetails, sales::SalesReturn,
                                                     &sales::SalesReturnDetails::saleDetailId>
{
public:
    explicit SaleInvoiceMath(const sales::SalesTransactionModel& sale)
        : InvoiceLineMath(sale.salesDetails, sale.salesReturns)
        , m_sale(sale)
    {
    }

    // The product's name alone (the spreadsheet's returned items).
    QString productNameOnly(const std::optional<JsonNumber>& detailsId) const;
    // The unit price of the line; 0 without one.
    JsonNumber productPrice(const std::optional<JsonNumber>& detailsId) const;
    // Q of a line: getProductQuantity of its own id.
    JsonNumber soldQuantity(const sales::SalesDetails& line) const { return getProductQuantity(line.id); }

    // price × Q − discount × Q of one line (the two products formed first); the invoice as first
    // issued (getTotalForOldInvoice) is their sum.
    JsonNumber lineTotal(const sales::SalesDetails& line) const;
    // Over the lines: price × Q, and discount × Q.
    JsonNumber getGrossSubtotal() const;
    JsonNumber getTotalItemDiscount() const;

    // Whether the line's VAT type (else its product's), in any letter case, is "inclusive".
    static bool isItemInclusive(const sales::SalesDetails& line);
    // The line's rate: its vat_rate, else its VAT's rate, else its product VAT's rate, else 0;
    // a 0 with CGST or SGST rates above 0 is their sum.
    static JsonNumber itemVatRate(const sales::SalesDetails& line);
    // The line's VAT: its stored vat_amount when above 0, else CGST + SGST amounts when either
    // is above 0, else worked out from the rate on price × Q − discount × Q (inclusive lines:
    // the part of the price that is tax).
    JsonNumber itemVatAmount(const sales::SalesDetails& line) const;
    // The stored CGST (SGST) amount when above 0, else half the line's VAT.
    JsonNumber itemCgstAmount(const sales::SalesDetails& line) const;
    JsonNumber itemSgstAmount(const sales::SalesDetails& line) const;
    // The VAT of the exclusive lines (inclusive VAT is in the prices already).
    JsonNumber getTotalExclusiveVat() const;

    // The sums of what the server stored on the lines (never worked out from rates).
    JsonNumber getTotalItemVat() const;
    JsonNumber getTotalCgst() const;
    JsonNumber getTotalSgst() const;

private:
    const sales::SalesTransactionModel& m_sale;
};

// A purchase's product name gives "N/A" for a variant's batch when the server sent none, and
// no batch when the line has no stock. Its lines carry no discount: the invoice as first issued
// (getTotalForOldInvoice) sums productPurchasePrice × Q.
class PurchaseInvoiceMath final
    : public InvoiceLineMath<PurchaseInvoiceMath, purchases::PurchaseDetails, purchases::PurchaseReturn,
                             &purchases::PurchaseReturnDetails::purchaseDetailId>
{
public:
    explicit PurchaseInvoiceMath(const purchases::PurchaseTransaction& purchase)
        : InvoiceLineMath(purchase.details, purchase.purchaseReturns)
    {
    }

    // productPurchasePrice of the line; 0 without one.
    JsonNumber productPrice(const std::optional<JsonNumber>& detailsId) const;
    JsonNumber boughtQuantity(const purchases::PurchaseDetails& line) const { return getProductQuantity(line.id); }
    // productPurchasePrice × Q of one line.
    JsonNumber lineTotal(const purchases::PurchaseDetails& line) const;
};

} // namespace orvella::invoices
