/*
 * Turns the business record, the last bank payment and figures worked out elsewhere into header
 * values, table parts and widget blocks that the derived layouts put together. Methods either
 * return a new block or append to the caller's list, so the order of the calls is the order on the
 * page. Amounts stay JsonNumber until a line is built, and formatPointNumber then makes the text,
 * so the tests for due and change see the unformatted values.
 */
#include "invoices/logic/invoice_layout_base.h"

#include "core/documents/format/number_format.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/flexible.h"
#include "core/documents/pdf/padding.h"
#include "core/json/number_math.h"

namespace orvella::invoices {

using namespace orvella::pdf;

InvoiceLayoutBase::InvoiceLayoutBase(BusinessInformationModel business, InvoicePdfKit kit, ImageValue logo,
    std::optional<sales::PaymentsTransaction> lastBank)
    : m_business(std::move(business))
    , m_kit(std::move(kit))
    , m_logo(std::move(logo))
    , m_lastBank(std::move(lastBank))
{
}

InvoicePdfKit::HeaderValue InvoiceLayoutBase::nameValue(const std::optional<QString>& name) const
{
    return { m_s.customer(), textOf(name), 100, InvoicePdfKit::kHeaderLines, true };
}

// The fallback stands in for an absent address only; an empty string is kept as it is. The same
// holds for the phone in phoneValue.
InvoicePdfKit::HeaderValue InvoiceLayoutBase::addressValue(const std::optional<QString>& address) const
{
    return { m_s.address(), address.value_or(QStringLiteral("N/a")), 150, InvoicePdfKit::kHeaderLongLines,
        true };
}

InvoicePdfKit::HeaderValue InvoiceLayoutBase::phoneValue(const std::optional<QString>& phone) const
{
    return { m_s.mobile(), phone.value_or(m_s.guest()), 100, InvoicePdfKit::kHeaderLines, false };
}

InvoicePdfKit::HeaderValue InvoiceLayoutBase::remarkValue(const QString& label) const
{
    // A missing business record and a record without a note both end in "N/A"; the null test has
    // to come before the note is read.
    const QString note
        = business() ? business()->note.value_or(QStringLiteral("N/A")) : QStringLiteral("N/A");
    return { label, note, 100, InvoicePdfKit::kHeaderLongLines, false };
}

WidgetPtr InvoiceLayoutBase::wholeHeaderTexts(std::vector<InvoicePdfKit::HeaderValue> partyValues,
    bool noteInSummary, InvoicePdfKit::HeaderValue madeBy) const
{
    // Removes the note by position, so the caller must pass at least one value and keep the note
    // last. This has to happen before madeBy is added, or madeBy would be dropped instead.
    if (noteInSummary)
        partyValues.pop_back();
    partyValues.push_back(std::move(madeBy));
    return m_kit.wholeHeaderTexts(partyValues);
}

TableRow InvoiceLayoutBase::headingRow(const std::vector<Heading>& headings) const
{
    const TextStyle bold = m_kit.labelStyle(true);
    TableRow head;
    head.repeat = true;
    // Cells follow the order of the headings, so a table's column widths have to be listed in that
    // same order.
    for (const Heading& heading : headings)
        head.cells.push_back(m_kit.text(heading.text, bold, heading.align));
    return head;
}

Table::Options InvoiceLayoutBase::gridOptions(std::vector<TableColumnWidth> columnWidths)
{
    Table::Options options;
    options.border = InvoicePdfKit::gridBorder();
    options.cellPadding = EdgeInsets::all(InvoicePdfKit::kCellPadding);
    options.columnWidths = std::move(columnWidths);
    return options;
}

Table::Options InvoiceLayoutBase::returnsOptions()
{
    // The widths share the table as 1:3:4:2:3, thirteen parts in all, with the returned item
    // widest. They pair by position with the five cells of returnsHeading, so a column added or
    // moved in one must change in the other.
    return gridOptions({ TableColumnWidth::flex(1), TableColumnWidth::flex(3), TableColumnWidth::flex(4),
        TableColumnWidth::flex(2), TableColumnWidth::flex(3) });
}

TableRow InvoiceLayoutBase::returnsHeading() const
{
    return headingRow({ { m_s.sl(), TextAlign::Center }, { m_s.date() }, { m_s.returnedItem() },
        { m_s.quantity(), TextAlign::Center }, { m_s.totalReturned(), TextAlign::Right } });
}

// Due is tested first and wins when both are above 0: due 5 with change 20 prints the due, due 0
// with change 20 prints the change. Zero or negative figures in both give an empty string.
QString InvoiceLayoutBase::dueOrChangeLine(const JsonNumber& due, const JsonNumber& change) const
{
    if (due > JsonNumber())
        return m_s.due() + QStringLiteral(": ") + formatPointNumber(due.toDouble());
    if (change > JsonNumber())
        return m_s.changeAmount() + QStringLiteral(": ") + formatPointNumber(change.toDouble());
    return QString();
}

void InvoiceLayoutBase::appendSettlement(WidgetList& lines, const QString& paidLabel,
    const JsonNumber& payable, const JsonNumber& paid, const QString& dueLine) const
{
    lines.push_back(gap(5));
    lines.push_back(m_kit.totalsLine(m_s.payableAmount(), formatPointNumber(payable.toDouble())));
    lines.push_back(gap(5));
    lines.push_back(m_kit.totalsLine(paidLabel, formatPointNumber(paid.toDouble())));
    lines.push_back(gap(5));
    // The text is added even when dueLine is empty, as dueOrChangeLine may return, so the block
    // has the same number of widgets either way.
    lines.push_back(m_kit.text(dueLine, m_kit.labelStyle(true), TextAlign::Right));
    lines.push_back(gap(10));
}

WidgetPtr InvoiceLayoutBase::returnTotals(const JsonNumber& returned, const JsonNumber& payable,
    const JsonNumber& paid, const QString& dueLine) const
{
    WidgetList lines;
    lines.push_back(gap(10));
    lines.push_back(m_kit.totalsLine(m_s.totalReturnAmount(), formatPointNumber(returned.toDouble())));
    // appendSettlement begins with its own 5 pt gap, so none is added after the returned amount.
    appendSettlement(lines, m_s.receivedAmount(), payable, paid, dueLine);
    return column(std::move(lines), CrossAxisAlignment::End);
}

TextStyle InvoiceLayoutBase::paymentLabelStyle() const
{
    return m_kit.style(m_kit.getFont(true), std::nullopt, true, false);
}

WidgetList InvoiceLayoutBase::leftParts(WidgetPtr words,
    const std::optional<QList<sales::PaymentsTransaction>>& payments, const TextStyle& paymentStyle,
    WidgetPtr bankBox) const
{
    WidgetList parts;
    parts.push_back(gap(22));
    parts.push_back(std::move(words));
    parts.push_back(gap(18));
    parts.push_back(m_kit.paymentsLine(m_s.paidVia(), documentPaymentLabels(payments), paymentStyle));
    parts.push_back(gap(12));
    // The note paragraph may be null and is then left out, but the 12 pt gaps on both sides stay,
    // which puts 24 pt between the payments and the bank box.
    if (WidgetPtr note = m_kit.noteParagraph(business()))
        parts.push_back(std::move(note));
    parts.push_back(gap(12));
    if (bankBox)
        parts.push_back(std::move(bankBox));
    return parts;
}

std::vector<InvoicePdfKit::BankRow> InvoiceLayoutBase::lastBankRows(
    const BankLabels& labels, bool bankName) const
{
    const std::optional<sales::PaymentType> type = m_lastBank ? m_lastBank->paymentType : std::nullopt;
    // An empty meta stands in for a missing payment, payment type or meta, so the rows below need
    // no further tests and all four labels are still listed.
    const sales::PaymentTypeMeta meta
        = type ? type->meta.value_or(sales::PaymentTypeMeta {}) : sales::PaymentTypeMeta {};
    // With bankName set the payment type's own name is not used, even when the bank's name is
    // absent.
    const QString name = bankName ? textOf(meta.bankName) : type ? textOf(type->name) : QString();
    return { { labels.name, name }, { labels.accountNumber, textOf(meta.accountNumber) },
        { labels.ifscCode, textOf(meta.routingNumber) }, { labels.holderName, textOf(meta.accountHolder) } };
}

void InvoiceLayoutBase::appendClosing(WidgetList& blocks) const
{
    blocks.push_back(gap(20));
    // The order of the tests matters: the record must exist before its switch and message are
    // read, and the message is dereferenced only after the blank test. Without a message the two
    // gaps still leave 20 + 20 = 40 pt.
    if (business() && isOn(business()->showGratitudeMsg) && !isBlankText(business()->gratitudeMessage))
        blocks.push_back(InvoicePdfKit::centredMessage(*business()->gratitudeMessage));
    blocks.push_back(gap(20));
}

WidgetPtr InvoiceLayoutBase::paddedBody(WidgetList blocks)
{
    return make<Padding>(
        EdgeInsets::only(20, 0, 20, 20), column(std::move(blocks), CrossAxisAlignment::Stretch));
}

WidgetPtr InvoiceLayoutBase::besideTotals(WidgetPtr left, WidgetPtr totals)
{
    // Only the left block is flexible, so the totals keep their own width and long words or notes
    // wrap in what remains; both blocks start at the same top edge.
    return make<Row>(childList(make<Flexible>(std::move(left), 1, true), std::move(totals)),
        MainAxisAlignment::SpaceBetween, CrossAxisAlignment::Start);
}

} // namespace orvella::invoices
