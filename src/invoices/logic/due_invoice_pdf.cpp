/*
 * Lays out the money receipt of one collected due and runs it through the shared invoice PDF
 * steps. generateDueDocument gives runInvoicePdf a builder that calls buildDocument, which wraps
 * the collection in a layout object for the kit to turn into a document. The layout takes its
 * figures from two amounts, the total due and what remains after the payment, so the table and the
 * totals column agree. The party lines are chosen in one place by the business's document switches
 * and serve both header and body.
 */
#include "invoices/logic/due_invoice_pdf.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf_common_functions.h"
#include "invoices/logic/invoice_layout_base.h"
#include "invoices/logic/invoice_texts.h"

#include <memory>

namespace orvella::invoices {

using namespace orvella::pdf;

namespace {

class DueInvoiceLayout final : private InvoiceLayoutBase
{
public:
    // Bases are built before members, so lastBankPayment reads due.transactions while due is still
    // whole; only afterwards is due moved into m_due.
    DueInvoiceLayout(dues::DueCollection due, BusinessInformationModel business, InvoicePdfKit kit, ImageValue logo)
        : InvoiceLayoutBase(std::move(business), std::move(kit), std::move(logo), lastBankPayment(due.transactions))
        , m_due(std::move(due))
    {
    }

    WidgetPtr header() const;
    WidgetPtr footer() const;
    WidgetPtr body() const;

private:
    // The payment is derived, not read from a field: a total due of 500 with 200 left after paying
    // gives 300. A missing amount counts as 0, so without the remaining figure the whole 500
    // counts as paid.
    double paid() const
    {
        return (m_due.totalDue ? m_due.totalDue->toDouble() : 0.0)
            - (m_due.dueAmountAfterPay ? m_due.dueAmountAfterPay->toDouble() : 0.0);
    }
    // The header's free values: the party column's and the collector.
    std::vector<InvoicePdfKit::HeaderValue> partyValues() const;
    InvoicePdfKit::HeaderValue collectorValue() const;
    WidgetPtr amountsTable() const;
    WidgetPtr leftBlock() const;
    WidgetPtr totalsColumn() const;

    dues::DueCollection m_due;
};

// The order of the pushes is the order of the values. A collection without a party uses a
// default-made one, so a switched-on line is still added. header and body both call this, which
// keeps their lists the same.
std::vector<InvoicePdfKit::HeaderValue> DueInvoiceLayout::partyValues() const
{
    const DocumentSwitches on = DocumentSwitches::of(business());
    const parties::Party party = m_due.party.value_or(parties::Party {});
    std::vector<InvoicePdfKit::HeaderValue> values;
    if (on.companyName)
        values.push_back(nameValue(party.name));
    if (on.address)
        values.push_back(addressValue(party.address));
    if (on.phoneNumber)
        values.push_back(phoneValue(party.phone));
    if (showsNote())
        values.push_back(remarkValue(m_s.remark()));
    return values;
}

InvoicePdfKit::HeaderValue DueInvoiceLayout::collectorValue() const
{
    return madeByValue(m_s.collectedBy(), m_due.user);
}

WidgetPtr DueInvoiceLayout::header() const
{
    return m_kit.standardHeader(m_logo, business(), m_s,
                                { partyValues(),
                                  { m_s.invoiceNumber(), m_s.date(), m_s.time(), m_s.collectedBy() },
                                  textOf(m_due.invoiceNumber),
                                  parseServerDate(m_due.paymentDate),
                                  collectorValue().value });
}

WidgetPtr DueInvoiceLayout::footer() const
{
    return m_kit.standardFooter(business(), m_s, { .noticeInBlockAfter = 8.5, .noticeInset = 0, .beforeCredit = 8.5 });
}

WidgetPtr DueInvoiceLayout::amountsTable() const
{
    // Widths are shares of 1, 3, 3 and 3, so the serial column takes a tenth of the table. The
    // widths, both alignment lists, the heading row and the value row have four entries apiece; a
    // new column needs one more in all five.
    Table::Options options = gridOptions({ TableColumnWidth::flex(1), TableColumnWidth::flex(3), TableColumnWidth::flex(3),
                                           TableColumnWidth::flex(3) });
    options.headerAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::center(),
                                 Alignment::centerRight() };
    options.cellAlignments = { Alignment::centerLeft(), Alignment::center(), Alignment::center(), Alignment::centerRight() };
    const TextStyle cell = m_kit.labelStyle();
    std::vector<TableRow> rows;
    rows.push_back(headingRow({ { m_s.sl(), TextAlign::Center },
                                { m_s.totalDue() },
                                { m_s.paymentsAmount(), TextAlign::Center },
                                { m_s.remainingDue(), TextAlign::Right } }));
    TableRow values;
    values.cells.push_back(m_kit.text(QStringLiteral("1"), cell));
    // The total due appears in its own text form, or as "0" when absent, while the payment and the
    // remainder go through toFixed2.
    values.cells.push_back(m_kit.text(m_due.totalDue ? m_due.totalDue->toString() : QStringLiteral("0"), cell,
                                      TextAlign::Center));
    values.cells.push_back(m_kit.text(toFixed2(paid()), cell, TextAlign::Center));
    values.cells.push_back(m_kit.text(toFixed2(m_due.dueAmountAfterPay ? m_due.dueAmountAfterPay->toDouble() : 0.0),
                                      cell, TextAlign::Right));
    rows.push_back(std::move(values));
    return make<Table>(std::move(rows), std::move(options));
}

WidgetPtr DueInvoiceLayout::leftBlock() const
{
    const PDFCommonFunctions common;
    // The words spell the total due, the same amount the first totals line prints, and 0 when it
    // is absent.
    WidgetPtr words
        = m_kit.amountInWords(common.numberToWords(m_due.totalDue ? m_due.totalDue->toDouble() : 0.0), false, 3);
    WidgetPtr bankBox = m_lastBank ? m_kit.bankDetailsBox(m_s.bankDetails(), false, lastBankRows(bankLabels(), false), 4,
                                                          m_kit.style(m_kit.getFont(), 12))
                                   : nullptr;
    return column(leftParts(std::move(words), m_due.transactions, paymentLabelStyle(), std::move(bankBox)),
                  CrossAxisAlignment::Start);
}

WidgetPtr DueInvoiceLayout::totalsColumn() const
{
    // The lines read as a subtraction from top to bottom: 500 payable, 300 received, 200 still
    // due. An absent total or remainder prints a plain "0", whereas the received amount passes
    // through toFixed2 in either case.
    WidgetList lines;
    lines.push_back(gap(10));
    lines.push_back(m_kit.totalsLine(m_s.payableAmount(),
                                     m_due.totalDue ? toFixed2(m_due.totalDue->toDouble()) : QStringLiteral("0")));
    lines.push_back(gap(5));
    lines.push_back(m_kit.totalsLine(m_s.receivedAmount(), toFixed2(paid()), QStringLiteral(" : ")));
    lines.push_back(gap(5));
    lines.push_back(m_kit.totalsLine(m_s.dueAmount(),
                                     m_due.dueAmountAfterPay ? toFixed2(m_due.dueAmountAfterPay->toDouble())
                                                             : QStringLiteral("0"),
                                     QStringLiteral(" : ")));
    lines.push_back(gap(5));
    return column(std::move(lines), CrossAxisAlignment::End);
}

WidgetPtr DueInvoiceLayout::body() const
{
    WidgetList blocks;
    blocks.push_back(amountsTable());
    blocks.push_back(besideTotals(leftBlock(), totalsColumn()));
    // The note is there already when the summary prints it.
    if (WidgetPtr texts = wholeHeaderTexts(partyValues(), showsNote(), collectorValue()))
        blocks.push_back(std::move(texts));
    // appendClosing gets the same list, so it has to run before the list is moved into paddedBody,
    // and after the other blocks are in place.
    appendClosing(blocks);
    return paddedBody(std::move(blocks));
}

} // namespace

Document DueInvoicePdf::buildDocument(const dues::DueCollection& dueCollection, const BusinessInformationModel& business,
                                      const InvoicePdfKit& kit, const ImageValue& logo, const S&)
{
    // The layout is shared and holds its own copies of the collection, business, kit and logo, so
    // it does not depend on the caller's references staying alive.
    return kit.layoutDocument(std::make_shared<const DueInvoiceLayout>(dueCollection, business, kit, logo), QStringLiteral("Money Receipt ") + textOf(dueCollection.invoiceNumber));
}

QCoro::Task<PdfSaveResult> DueInvoicePdf::generateDueDocument(InvoicePdfServices services,
                                                              dues::DueCollection dueCollection,
                                                              BusinessInformationModel businessInfo, PdfAction action)
{
    InvoicePdfRunOptions options;
    options.documentNumber = textOf(dueCollection.invoiceNumber);
    options.statusFirst = true;
    options.successText = S::current().pdfGenerateSuccessfully();
    // The lambda captures this coroutine's parameters by reference. They live in its frame, which
    // outlasts the build because runInvoicePdf is awaited below; starting that task without
    // awaiting it could leave the references dangling.
    InvoiceDocumentBuilder build = [&](const InvoicePdfKit& kit, const ImageValue& logo) {
        return buildDocument(dueCollection, businessInfo, kit, logo, S::current());
    };
    PdfSaveResult result = co_await runInvoicePdf(services, businessInfo, action, std::move(options), std::move(build));
    co_return result;
}

} // namespace orvella::invoices
