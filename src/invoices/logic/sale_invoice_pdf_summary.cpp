// The sale invoice's body below the item table: the totals, the left block (amount in words,
// payments, note, bank box), the returns section and the closing message.
#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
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

QString amount(const std::optional<JsonNumber>& value)
{
    return amount(orZero(value));
}

WidgetPtr rightColumn(WidgetList lines)
{
    return make<Column>(std::move(lines), MainAxisAlignment::Start, CrossAxisAlignment::End, MainAxisSize::Min);
}

} // namespace

QString SaleInvoiceLayout::dueLine() const
{
    if (orZero(m_sale.dueAmount) > JsonNumber())
        return m_s.due() + QStringLiteral(": ") + amount(m_sale.dueAmount);
    if (orZero(m_sale.changeAmount) > JsonNumber())
        return m_s.changeAmount() + QStringLiteral(": ") + amount(m_sale.changeAmount);
    return QString();
}

WidgetPtr SaleInvoiceLayout::taxLines() const
{
    const JsonNumber cgst = m_math.getTotalCgst();
    const JsonNumber sgst = m_math.getTotalSgst();
    WidgetList lines;
    if (cgst > JsonNumber() || sgst > JsonNumber()) {
        const TextStyle bold = m_kit.style(m_kit.getFont(true), 8, true);
        const TextStyle regular = m_kit.style(m_kit.getFont(), 8);
        std::vector<TableRow> rows;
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
        const JsonNumber vat = orZero(m_sale.vatAmount) > JsonNumber() ? orZero(m_sale.vatAmount) : m_math.getTotalItemVat();
        lines.push_back(m_kit.totalsLine(name, amount(vat)));
        lines.push_back(gap(5));
    }
    if (lines.empty())
        return nullptr;
    return rightColumn(std::move(lines));
}

WidgetPtr SaleInvoiceLayout::totalsColumn() const
{
    WidgetList lines;
    lines.push_back(gap(10));
    lines.push_back(m_kit.totalsLine(m_s.subTotal(), amount(m_math.getTotalForOldInvoice())));
    lines.push_back(gap(5));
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
    if (m_sale.roundingAmount.toDouble() != 0) {
        const double rounding = m_sale.roundingAmount.toDouble();
        lines.push_back(m_kit.totalsLine(m_s.amount(), amount(m_sale.actualTotalAmount)));
        lines.push_back(gap(5));
        lines.push_back(m_kit.totalsLine(m_s.rounding(),
                                         (rounding > 0 ? QStringLiteral("+") : QString()) + formatPointNumber(rounding)));
        lines.push_back(gap(5));
    }
    const JsonNumber total = orZero(m_sale.totalAmount);
    lines.push_back(m_kit.totalsLine(m_s.totalAmount(), amount(total + m_math.getTotalReturndAmount())));
    if (!hasReturns()) {
        lines.push_back(gap(5));
        lines.push_back(m_kit.totalsLine(m_s.payableAmount(), amount(total)));
        lines.push_back(gap(5));
        lines.push_back(m_kit.totalsLine(m_s.receivedAmount(),
                                         amount(total - orZero(m_sale.dueAmount) + orZero(m_sale.changeAmount))));
        lines.push_back(gap(5));
        lines.push_back(m_kit.text(dueLine(), m_kit.labelStyle(true), TextAlign::Right));
        lines.push_back(gap(10));
    }
    return rightColumn(std::move(lines));
}

WidgetPtr SaleInvoiceLayout::bankBox(bool afterReturns) const
{
    const sales::PaymentTypeMeta meta = m_lastBank && m_lastBank->paymentType
        ? m_lastBank->paymentType->meta.value_or(sales::PaymentTypeMeta {})
        : sales::PaymentTypeMeta {};
    const QString name = afterReturns ? textOf(meta.bankName)
        : m_lastBank && m_lastBank->paymentType ? textOf(m_lastBank->paymentType->name)
                                                : QString();
    return m_kit.bankDetailsBox(m_s.bankDetails(), afterReturns,
                                { { m_s.name(), name },
                                  { m_s.accountNumber(), textOf(meta.accountNumber) },
                                  { m_s.ifscCode(), textOf(meta.routingNumber) },
                                  { m_s.holderName(), textOf(meta.accountHolder) } },
                                4, m_kit.labelStyle());
}

WidgetPtr SaleInvoiceLayout::leftBlock(bool afterReturns) const
{
    const PDFCommonFunctions common;
    const QString words = common.numberToWords(orZero(m_sale.totalAmount).toDouble());
    WidgetList parts;
    parts.push_back(gap(22));
    if (afterReturns)
        parts.push_back(m_kit.amountInWords(words, false, 3));
    else
        parts.push_back(fixedWidth(350, m_kit.text(words, m_kit.labelStyle(true))));
    parts.push_back(gap(18));
    const TextStyle labelStyle = afterReturns ? m_kit.style(m_kit.getFont(true), std::nullopt, true, false)
                                              : m_kit.labelStyle();
    parts.push_back(m_kit.paymentsLine(m_s.paidVia(), documentPaymentLabels(m_sale.transactions), labelStyle));
    parts.push_back(gap(12));
    if (WidgetPtr note = m_kit.noteParagraph(business()))
        parts.push_back(std::move(note));
    parts.push_back(gap(12));
    if (m_lastBank)
        parts.push_back(bankBox(afterReturns));
    if (!afterReturns) {
        parts.push_back(gap(12));
        if (m_lastBank && business() && !isBlankText(business()->gratitudeMessage))
            parts.push_back(InvoicePdfKit::centredMessage(*business()->gratitudeMessage));
    }
    return make<Column>(std::move(parts), MainAxisAlignment::Start, CrossAxisAlignment::Start, MainAxisSize::Min);
}

WidgetPtr SaleInvoiceLayout::summaryRow() const
{
    if (hasReturns())
        return make<Row>(childList(totalsColumn()), MainAxisAlignment::End, CrossAxisAlignment::Start);
    return make<Row>(childList(make<Flexible>(leftBlock(false), 1, true), totalsColumn()),
                     MainAxisAlignment::SpaceBetween, CrossAxisAlignment::Start);
}

WidgetPtr SaleInvoiceLayout::returnTotals() const
{
    const JsonNumber total = orZero(m_sale.totalAmount);
    WidgetList lines;
    lines.push_back(gap(10));
    lines.push_back(m_kit.totalsLine(m_s.totalReturnAmount(), amount(m_math.getTotalReturndAmount())));
    lines.push_back(gap(5));
    lines.push_back(m_kit.totalsLine(m_s.payableAmount(), amount(total)));
    lines.push_back(gap(5));
    lines.push_back(m_kit.totalsLine(m_s.receivedAmount(),
                                     amount(total - orZero(m_sale.dueAmount) + orZero(m_sale.changeAmount))));
    lines.push_back(gap(5));
    lines.push_back(m_kit.text(dueLine(), m_kit.labelStyle(true), TextAlign::Right));
    lines.push_back(gap(10));
    return rightColumn(std::move(lines));
}

WidgetPtr SaleInvoiceLayout::returnsSection() const
{
    Table::Options options;
    options.border = InvoicePdfKit::gridBorder();
    options.cellPadding = EdgeInsets::all(InvoicePdfKit::kCellPadding);
    options.columnWidths = { TableColumnWidth::flex(1), TableColumnWidth::flex(3), TableColumnWidth::flex(4),
                             TableColumnWidth::flex(2), TableColumnWidth::flex(3) };
    options.cellAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::centerLeft(), Alignment::center(),
                               Alignment::centerRight() };
    std::vector<TableRow> rows;
    TableRow head;
    head.repeat = true;
    const TextStyle bold = m_kit.labelStyle(true);
    head.cells.push_back(m_kit.text(m_s.sl(), bold, TextAlign::Center));
    head.cells.push_back(m_kit.text(m_s.date(), bold));
    head.cells.push_back(m_kit.text(m_s.returnedItem(), bold));
    head.cells.push_back(m_kit.text(m_s.quantity(), bold, TextAlign::Center));
    head.cells.push_back(m_kit.text(m_s.totalReturned(), bold, TextAlign::Right));
    rows.push_back(std::move(head));

    const TextStyle cell = m_kit.labelStyle();
    int serial = 0;
    int returnIndex = 0;
    for (const sales::SalesReturn& saleReturn : *m_sale.salesReturns) {
        ++returnIndex;
        const std::optional<QDateTime> when = parseServerDate(saleReturn.returnDate);
        const QString date = when ? abbreviatedDate(when->date()) : QString();
        if (!saleReturn.salesReturnDetails)
            continue;
        for (const sales::SalesReturnDetails& line : *saleReturn.salesReturnDetails) {
            TableRow row;
            // Every second return on a pale red ground.
            row.fill = returnIndex % 2 == 0 ? InvoicePdfKit::paleRed() : QColor(Qt::white);
            row.cells.push_back(m_kit.text(QString::number(++serial), cell, TextAlign::Center));
            row.cells.push_back(m_kit.text(date, cell));
            const QString name = m_math.productName(line.saleDetailId);
            row.cells.push_back(m_kit.textWithLanguage(name, m_kit.style(m_kit.getFontWithLangMatching(name))));
            row.cells.push_back(m_kit.text(amount(line.returnQty), cell, TextAlign::Center));
            row.cells.push_back(m_kit.text(amount(line.returnAmount), cell, TextAlign::Right));
            rows.push_back(std::move(row));
        }
    }

    WidgetList parts;
    parts.push_back(gap(20));
    parts.push_back(make<Table>(std::move(rows), std::move(options)));
    parts.push_back(make<Row>(childList(make<Flexible>(leftBlock(true), 1, true), returnTotals()),
                              MainAxisAlignment::SpaceBetween, CrossAxisAlignment::Start));
    return make<Column>(std::move(parts), MainAxisAlignment::Start, CrossAxisAlignment::Stretch, MainAxisSize::Min);
}

WidgetPtr SaleInvoiceLayout::closing() const
{
    WidgetList parts;
    parts.push_back(gap(20));
    if (business() && isOn(business()->showGratitudeMsg) && !isBlankText(business()->gratitudeMessage))
        parts.push_back(InvoicePdfKit::centredMessage(*business()->gratitudeMessage));
    parts.push_back(gap(20));
    return make<Column>(std::move(parts), MainAxisAlignment::Start, CrossAxisAlignment::Stretch, MainAxisSize::Min);
}

} // namespace orvella::invoices
