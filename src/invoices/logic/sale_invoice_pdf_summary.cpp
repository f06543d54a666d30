// The sale invoice's body below the item table: the totals, the left block (amount in words,
// payments, note, bank box), the returns section and the closing message.
#include "core/documents/format/number_format.h"
#include "core/documents/pdf/box.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/flexible.h"
#include "core/documents/pdf/padding.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf_common_functions.h"
#include "core/json/number_math.h"
#include "invoices/logic/invoice_texts.h"
#include "invoices/logic/sale_invoice_layout.h"

namespace orvella::invoices {

using namespace orvella::pdf;

namespace {

QString amount(const JsonNumber& value)
{
    return formatPointNumber(value.toDouble());
}

// An absent amount prints as zero, so its line never has a gap.
QString amount(const std::optional<JsonNumber>& value)
{
    return amount(orZero(value));
}

// Lines up its children at the right edge and takes no more height than they need.
WidgetPtr rightColumn(WidgetList lines)
{
    return make<Column>(std::move(lines), MainAxisAlignment::Start, CrossAxisAlignment::End, MainAxisSize::Min);
}

} // namespace

// Used both by the totals and by the section after the returns, so the two forms of the invoice
// word the due or the change alike.
QString SaleInvoiceLayout::dueLine() const
{
    return dueOrChangeLine(orZero(m_sale.dueAmount), orZero(m_sale.changeAmount));
}

// A total of 100 with 30 due gives 70 paid; a total of 100 with nothing due and 20 change gives
// 120, the sum handed over before the change.
JsonNumber SaleInvoiceLayout::paid() const
{
    return orZero(m_sale.totalAmount) - orZero(m_sale.dueAmount) + orZero(m_sale.changeAmount);
}

// Chooses one form of tax: the CGST and SGST table goes before the VAT line, and the two are not
// shown together. Gives null when no tax is above zero, which the totals column tests before
// adding it.
WidgetPtr SaleInvoiceLayout::taxLines() const
{
    const JsonNumber cgst = m_math.getTotalCgst();
    const JsonNumber sgst = m_math.getTotalSgst();
    WidgetList lines;
    // Either tax above zero brings both rows, so 9 CGST with no SGST still prints an SGST row of
    // zero.
    if (cgst > JsonNumber() || sgst > JsonNumber()) {
        const TextStyle bold = m_kit.style(m_kit.getFont(true), 8, true);
        const TextStyle regular = m_kit.style(m_kit.getFont(), 8);
        std::vector<TableRow> rows;
        // Appends to the row list in call order; all calls must come before the list is moved into
        // the table.
        auto row = [&](const QString& type, const QString& value, const TextStyle& style) {
            TableRow r;
            r.cells.push_back(make<Text>(type, style));
            r.cells.push_back(make<Text>(value, style, TextAlign::Right));
            rows.push_back(std::move(r));
        };
        row(QStringLiteral("Tax Type"), QStringLiteral("Amount"), bold);
        row(QStringLiteral("CGST"), amount(cgst), regular);
        row(QStringLiteral("SGST"), amount(sgst), regular);
        Table::Options options;
        options.border = TableBorder::all(Qt::black, 1);
        options.cellPadding = EdgeInsets::all(2);
        options.columnWidths = { TableColumnWidth::intrinsic(), TableColumnWidth::intrinsic() };
        options.cellAlignments = { Alignment::centerLeft(), Alignment::centerRight() };
        lines.push_back(gap(5));
        lines.push_back(make<Table>(std::move(rows), std::move(options)));
        lines.push_back(gap(5));
    } else if (orZero(m_sale.vatAmount) > JsonNumber() || m_math.getTotalItemVat() > JsonNumber()) {
        const QString name = m_sale.vat && m_sale.vat->name ? *m_sale.vat->name : m_s.vat();
        // The sale's own VAT wins and the items' VAT only stands in for it; they are not added up.
        // A sale VAT of 15 with item VAT of 5 prints 15, and 0 with 5 prints 5.
        const JsonNumber vat = orZero(m_sale.vatAmount) > JsonNumber() ? orZero(m_sale.vatAmount) : m_math.getTotalItemVat();
        lines.push_back(m_kit.totalsLine(name, amount(vat)));
        lines.push_back(gap(5));
    }
    if (lines.empty())
        return nullptr;
    return rightColumn(std::move(lines));
}

// Shows the sale as it stood before returns, by adding the returned amounts back to the discount
// and the total. A stored total of 80 with 20 returned prints as 100.
WidgetPtr SaleInvoiceLayout::totalsColumn() const
{
    WidgetList lines;
    lines.push_back(gap(10));
    lines.push_back(m_kit.totalsLine(m_s.subTotal(), amount(m_math.getTotalForOldInvoice())));
    lines.push_back(gap(5));
    // The bottom border of this box draws the line under the discount, which closes the first
    // group of figures.
    BoxStyle rule;
    rule.width = 100;
    rule.padding = EdgeInsets::only(0, 0, 0, 5);
    rule.border.bottom = BorderSide { Qt::black, 1 };
    lines.push_back(make<Box>(rule, m_kit.totalsLine(m_s.discount(),
                                                     amount(orZero(m_sale.discountAmount) + m_math.getReturndDiscountAmount()))));
    if (WidgetPtr tax = taxLines())
        lines.push_back(std::move(tax));
    lines.push_back(m_kit.totalsLine(m_s.shippingCharge(), amount(m_sale.shippingCharge)));
    lines.push_back(gap(5));
    // Without rounding both lines are left out, since the amount before rounding would only repeat
    // the total.
    if (m_sale.roundingAmount.toDouble() != 0) {
        const double rounding = m_sale.roundingAmount.toDouble();
        lines.push_back(m_kit.totalsLine(m_s.amount(), amount(m_sale.actualTotalAmount)));
        lines.push_back(gap(5));
        // A positive rounding gets its plus sign here; for a negative one the sign is left to the
        // number formatting.
        lines.push_back(m_kit.totalsLine(m_s.rounding(),
                                         (rounding > 0 ? QStringLiteral("+") : QString()) + formatPointNumber(rounding)));
        lines.push_back(gap(5));
    }
    const JsonNumber total = orZero(m_sale.totalAmount);
    lines.push_back(m_kit.totalsLine(m_s.totalAmount(), amount(total + m_math.getTotalReturndAmount())));
    // With returns, the received and due lines stand below the returns table instead, so they are
    // not printed twice.
    if (!hasReturns())
        appendSettlement(lines, m_s.receivedAmount(), total, paid(), dueLine());
    return rightColumn(std::move(lines));
}

WidgetPtr SaleInvoiceLayout::bankBox(bool afterReturns) const
{
    return m_kit.bankDetailsBox(m_s.bankDetails(), afterReturns, lastBankRows(bankLabels(), afterReturns), 4,
                                m_kit.labelStyle());
}

// Builds the same block for two places: beside the totals when there are no returns, or below the
// returns table with its own styles for words and payment labels.
WidgetPtr SaleInvoiceLayout::leftBlock(bool afterReturns) const
{
    const PDFCommonFunctions common;
    // The words spell the stored total, without the returned amounts added back. After returns
    // they therefore match the total printed next to them there, not the one in the upper totals
    // column.
    const QString words = common.numberToWords(orZero(m_sale.totalAmount).toDouble());
    WidgetList parts = leftParts(afterReturns ? m_kit.amountInWords(words, false, 3)
                                              : fixedWidth(350, m_kit.text(words, m_kit.labelStyle(true))),
                                 m_sale.transactions, afterReturns ? paymentLabelStyle() : m_kit.labelStyle(),
                                 m_lastBank ? bankBox(afterReturns) : nullptr);
    // The thank-you message belongs only to the form without returns, and only when a bank payment
    // exists. The business is tested before its message is read, and the blank test comes before
    // the message is dereferenced.
    if (!afterReturns) {
        parts.push_back(gap(12));
        if (m_lastBank && business() && !isBlankText(business()->gratitudeMessage))
            parts.push_back(InvoicePdfKit::centredMessage(*business()->gratitudeMessage));
    }
    return make<Column>(std::move(parts), MainAxisAlignment::Start, CrossAxisAlignment::Start, MainAxisSize::Min);
}

WidgetPtr SaleInvoiceLayout::summaryRow() const
{
    // With returns the totals stand alone at the right, because the left block is printed after
    // the returns table.
    if (hasReturns())
        return make<Row>(childList(totalsColumn()), MainAxisAlignment::End, CrossAxisAlignment::Start);
    return besideTotals(leftBlock(false), totalsColumn());
}

// Must only be called when the sale has returns: the list is dereferenced without a test here.
WidgetPtr SaleInvoiceLayout::returnsSection() const
{
    Table::Options options = returnsOptions();
    // Five alignments for the five cells below: serial, date, product, quantity and amount.
    options.cellAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::centerLeft(), Alignment::center(),
                               Alignment::centerRight() };
    std::vector<TableRow> rows;
    rows.push_back(returnsHeading());

    const TextStyle cell = m_kit.labelStyle();
    // The serial counts lines through all returns, while the index counts the returns and sets the
    // ground. Two returns with 2 and 1 lines give serials 1 and 2 on white and 3 on pale red.
    int serial = 0;
    int returnIndex = 0;
    for (const sales::SalesReturn& saleReturn : *m_sale.salesReturns) {
        ++returnIndex;
        const QString date = abbreviatedServerDate(saleReturn.returnDate);
        // The index has already been raised, so a return without lines still uses up its turn of
        // colour: if the second of three is skipped, the first and third are both white.
        if (!saleReturn.salesReturnDetails)
            continue;
        for (const sales::SalesReturnDetails& line : *saleReturn.salesReturnDetails) {
            TableRow row;
            // Every second return on a pale red ground.
            row.fill = returnIndex % 2 == 0 ? InvoicePdfKit::paleRed() : QColor(Qt::white);
            row.cells.push_back(m_kit.text(QString::number(++serial), cell, TextAlign::Center));
            row.cells.push_back(m_kit.text(date, cell));
            // A return line refers to the sold line by its id, so the name is looked up just as in
            // the item table.
            row.cells.push_back(m_kit.scriptText(m_math.productName(line.saleDetailId)));
            row.cells.push_back(m_kit.text(amount(line.returnQty), cell, TextAlign::Center));
            row.cells.push_back(m_kit.text(amount(line.returnAmount), cell, TextAlign::Right));
            rows.push_back(std::move(row));
        }
    }

    WidgetList parts;
    parts.push_back(gap(20));
    parts.push_back(make<Table>(std::move(rows), std::move(options)));
    parts.push_back(besideTotals(leftBlock(true), returnTotals(m_math.getTotalReturndAmount(), orZero(m_sale.totalAmount),
                                                              paid(), dueLine())));
    return make<Column>(std::move(parts), MainAxisAlignment::Start, CrossAxisAlignment::Stretch, MainAxisSize::Min);
}

// The children are stretched so that the closing texts have the whole width to align in.
WidgetPtr SaleInvoiceLayout::closing() const
{
    WidgetList parts;
    appendClosing(parts);
    return make<Column>(std::move(parts), MainAxisAlignment::Start, CrossAxisAlignment::Stretch, MainAxisSize::Min);
}

} // namespace orvella::invoices
