/*
 * Builds the sale invoice PDF as widget trees. One layout object keeps the sale and the business
 * record, fills the shared kit's standard header and footer from them, and stacks the body out of
 * the item table, the summary, the returns and the closing message. The document builder hands
 * such a layout to the kit, and the asynchronous entry point passes that builder on to the common
 * run routine. Headings, widths and cells of the item table all depend on the same two column
 * flags and must be changed together.
 */
#include "invoices/logic/sale_invoice_pdf.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/padding.h"
#include "core/documents/pdf/table.h"
#include "invoices/logic/invoice_texts.h"
#include "invoices/logic/sale_invoice_layout.h"

#include <memory>

namespace orvella::invoices {

using namespace orvella::pdf;

// The base is initialised first, so the last bank payment is read from the parameter while it
// still holds its data; only then is the sale moved into the member. The math helper is built from
// m_sale, not from the emptied parameter, which needs m_sale to stay declared before m_math.
SaleInvoiceLayout::SaleInvoiceLayout(sales::SalesTransactionModel sale, BusinessInformationModel business,
                                     InvoicePdfKit kit, ImageValue logo)
    : InvoiceLayoutBase(std::move(business), std::move(kit), std::move(logo), lastBankPayment(sale.transactions))
    , m_sale(std::move(sale))
    , m_math(m_sale)
{
}

WidgetPtr SaleInvoiceLayout::header() const
{
    // The labels run number, date, time, seller, and the values follow in that order, with one
    // parsed date serving both the date and the time.
    return m_kit.standardHeader(m_logo, business(), m_s,
                                { customerValues(),
                                  { m_s.invoiceNumber(), m_s.date(), m_s.time(), m_s.sellsBy() },
                                  textOf(m_sale.invoiceNumber),
                                  parseServerDate(m_sale.saleDate),
                                  sellerValue().value,
                                  CrossAxisAlignment::Start });
}

// Shared by the header and the body, so that both work from the same texts in the same order.
std::vector<InvoicePdfKit::HeaderValue> SaleInvoiceLayout::customerValues() const
{
    const sales::SalesParty& party = m_sale.party;
    std::vector<InvoicePdfKit::HeaderValue> values { nameValue(party.name), addressValue(party.address),
                                                     phoneValue(party.phone) };
    // The note goes last, and only under the condition that the body also passes along with this
    // list; the two places have to agree.
    if (showsNote())
        values.push_back(remarkValue(m_s.remark()));
    return values;
}

InvoicePdfKit::HeaderValue SaleInvoiceLayout::sellerValue() const
{
    return madeByValue(m_s.sellsBy(), m_sale.user);
}

WidgetPtr SaleInvoiceLayout::footer() const
{
    return m_kit.standardFooter(business(), m_s, { .noticeInBlockAfter = std::nullopt, .noticeInset = 10, .beforeCredit = 10 });
}

WidgetPtr SaleInvoiceLayout::body() const
{
    WidgetList blocks;
    blocks.push_back(itemTable());
    blocks.push_back(summaryRow());
    // The note is there already when the summary prints it.
    if (WidgetPtr texts = wholeHeaderTexts(customerValues(), showsNote(), sellerValue()))
        blocks.push_back(std::move(texts));
    // This test is a precondition of the returns section, which reads the list of returns without
    // checking it. With returns, that section also carries the payments and settlement that the
    // summary row then leaves out.
    if (hasReturns())
        blocks.push_back(returnsSection());
    blocks.push_back(closing());
    return paddedBody(std::move(blocks));
}

// Goes over the lines twice: first to find which optional columns are needed, then to fill the
// rows. A sale without lines gives six columns and the heading row alone.
WidgetPtr SaleInvoiceLayout::itemTable() const
{
    // The optional columns show when any line carries their data.
    bool warranty = false;
    bool guarantee = false;
    if (m_sale.salesDetails) {
        for (const sales::SalesDetails& line : *m_sale.salesDetails) {
            if (line.warrantyGuaranteeInfo) {
                // One line with a duration is enough to switch a column on, and no later line
                // switches it off again.
                warranty = warranty || line.warrantyGuaranteeInfo->warrantyDuration.has_value();
                guarantee = guarantee || line.warrantyGuaranteeInfo->guaranteeDuration.has_value();
            }
        }
    }
    // With 0 optional columns the flexible shares add up to 12 and the item name gets 3 of them.
    // With 1, the total price leaves the sharing and 10 remain; with 2, the discount leaves as
    // well and 8 remain.
    const int optional = int(warranty) + int(guarantee);

    // Widths by column: the warranty and guarantee columns take the width of their content,
    // and with them the discount and total price columns do (both with both), so that every
    // column keeps a width whichever of the two a sale has.
    struct Column
    {
        QString header;
        Alignment headerAlign;
        Alignment cellAlign;
        TableColumnWidth width;
    };
    // The order of this list is the order in which each row must add its cells further down.
    std::vector<Column> columns;
    columns.push_back({ m_s.sl(), Alignment::center(), Alignment::center(), TableColumnWidth::flex(1) });
    columns.push_back({ m_s.item(), Alignment::centerLeft(), Alignment::centerLeft(), TableColumnWidth::flex(3) });
    columns.push_back({ m_s.quantity(), Alignment::center(), Alignment::center(), TableColumnWidth::flex(2) });
    if (warranty)
        columns.push_back({ m_s.warranty(), Alignment::center(), Alignment::center(), TableColumnWidth::intrinsic() });
    if (guarantee)
        columns.push_back({ m_s.guarantee(), Alignment::center(), Alignment::center(), TableColumnWidth::intrinsic() });
    columns.push_back({ m_s.unitPrice(), Alignment::centerRight(), Alignment::center(), TableColumnWidth::flex(2) });
    columns.push_back({ m_s.discount(), Alignment::centerRight(), Alignment::center(),
                        optional == 2 ? TableColumnWidth::intrinsic() : TableColumnWidth::flex(2) });
    columns.push_back({ m_s.totalPrice(), Alignment::centerRight(), Alignment::centerRight(),
                        optional >= 1 ? TableColumnWidth::intrinsic() : TableColumnWidth::flex(2) });

    // Widths and alignments are copied from the one column list, so their positions match even
    // when an optional column is left out.
    Table::Options options = gridOptions({});
    for (const Column& c : columns) {
        options.columnWidths.push_back(c.width);
        options.headerAlignments.push_back(c.headerAlign);
        options.cellAlignments.push_back(c.cellAlign);
    }

    std::vector<Heading> headings;
    // The sign of the horizontal alignment picks the text side: above zero right, below zero left,
    // zero centre.
    for (const Column& c : columns)
        headings.push_back({ c.header, c.headerAlign.x > 0 ? TextAlign::Right
                                   : c.headerAlign.x < 0   ? TextAlign::Left
                                                           : TextAlign::Center });
    std::vector<TableRow> rows;
    rows.push_back(headingRow(headings));

    const TextStyle cell = m_kit.labelStyle();
    auto duration = [](const std::optional<QString>& amount, const std::optional<QString>& unit) {
        return textOf(amount) + u' ' + textOf(unit);
    };
    if (m_sale.salesDetails) {
        int serial = 0;
        for (const sales::SalesDetails& line : *m_sale.salesDetails) {
            TableRow row;
            row.cells.push_back(InvoicePdfKit::plain(QString::number(++serial), TextAlign::Center));
            row.cells.push_back(m_kit.scriptText(m_math.productName(line.id)));
            // Quantity and line total come from the math helper, while unit price and discount are
            // read from the line itself and count as 0 when absent.
            row.cells.push_back(m_kit.text(formatPointNumber(m_math.soldQuantity(line).toDouble()), cell, TextAlign::Center));
            // A line without this record gets an empty one, so it still fills its warranty and
            // guarantee cells; leaving a cell out would shift the later ones under the wrong
            // headings.
            const sales::WarrantyGuaranteeInfo info = line.warrantyGuaranteeInfo.value_or(sales::WarrantyGuaranteeInfo {});
            if (warranty)
                row.cells.push_back(m_kit.text(duration(info.warrantyDuration, info.warrantyUnit), cell, TextAlign::Center));
            if (guarantee)
                row.cells.push_back(m_kit.text(duration(info.guaranteeDuration, info.guaranteeUnit), cell, TextAlign::Center));
            row.cells.push_back(m_kit.text(formatPointNumber(orZero(line.price).toDouble()), cell, TextAlign::Center));
            row.cells.push_back(m_kit.text(formatPointNumber(orZero(line.discount).toDouble()), cell, TextAlign::Center));
            row.cells.push_back(m_kit.text(formatPointNumber(m_math.lineTotal(line).toDouble()), cell, TextAlign::Right));
            rows.push_back(std::move(row));
        }
    }
    return make<Table>(std::move(rows), std::move(options));
}

Document SalesInvoicePdf::buildDocument(const sales::SalesTransactionModel& sale, const BusinessInformationModel& business,
                                        const InvoicePdfKit& kit, const ImageValue& logo, const S&)
{
    // The layout takes its own copies of the arguments and is held by a shared pointer, so page
    // building does not depend on the caller's references.
    return kit.layoutDocument(std::make_shared<const SaleInvoiceLayout>(sale, business, kit, logo), QStringLiteral("Invoice ") + textOf(sale.invoiceNumber));
}

QCoro::Task<PdfSaveResult> SalesInvoicePdf::generateSaleDocument(InvoicePdfServices services,
                                                                 sales::SalesTransactionModel transaction,
                                                                 BusinessInformationModel businessInformation,
                                                                 PdfAction action)
{
    if (action == PdfAction::Preview)
        action = PdfAction::Open;
    InvoicePdfRunOptions options;
    options.documentNumber = textOf(transaction.invoiceNumber);
    // The captured references point to this coroutine's own parameters, which live in its frame.
    // Awaiting the run below keeps that frame alive while the builder may be called. The language
    // is read when the builder runs, not when the request is made.
    InvoiceDocumentBuilder build = [&](const InvoicePdfKit& kit, const ImageValue& logo) {
        return buildDocument(transaction, businessInformation, kit, logo, S::current());
    };
    PdfSaveResult result = co_await runInvoicePdf(services, businessInformation, action, std::move(options), std::move(build));
    co_return result;
}

} // namespace orvella::invoices
