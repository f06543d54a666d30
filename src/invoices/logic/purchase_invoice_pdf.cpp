/*
 * Lays out a purchase as a PDF and runs its generation. generatePurchaseDocument() hands
 * runInvoicePdf() a callback, which calls buildDocument() with the kit and logo; that wraps a
 * PurchaseInvoiceLayout for the kit to lay out. The layout keeps its own copy of the purchase, and
 * its const methods read the figures from it and from PurchaseInvoiceMath. Whether the purchase
 * has returns decides the arrangement: the settlement lines and the left block stand beside the
 * main totals without returns, and move to the returns section with them.
 */
#include "invoices/logic/purchase_invoice_pdf.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf_common_functions.h"
#include "core/json/number_math.h"
#include "invoices/logic/invoice_layout_base.h"
#include "invoices/logic/invoice_math.h"
#include "invoices/logic/invoice_texts.h"

#include <memory>

namespace orvella::invoices {

using namespace orvella::pdf;

namespace {

QString twoDecimals(const JsonNumber& value)
{
    return toFixed2(value.toDouble());
}

QString point(const JsonNumber& value)
{
    return formatPointNumber(value.toDouble());
}

// The parts of one purchase invoice PDF.
class PurchaseInvoiceLayout final : private InvoiceLayoutBase
{
public:
    // The order matters here. The base class is initialised first, so lastBankPayment() still
    // reads the full parameter before it is moved into m_purchase. m_math is then built from the
    // member, because the parameter has been moved from by that time.
    PurchaseInvoiceLayout(purchases::PurchaseTransaction purchase, BusinessInformationModel business, InvoicePdfKit kit,
                          ImageValue logo)
        : InvoiceLayoutBase(std::move(business), std::move(kit), std::move(logo), lastBankPayment(purchase.transactions))
        , m_purchase(std::move(purchase))
        , m_math(m_purchase)
    {
    }

    WidgetPtr header() const;
    WidgetPtr footer() const;
    WidgetPtr body() const;

private:
    // An empty list counts as no returns. returnsSection() dereferences the list without a test of
    // its own, so it may be called only when this is true.
    bool hasReturns() const { return m_purchase.purchaseReturns && !m_purchase.purchaseReturns->isEmpty(); }
    JsonNumber total() const { return orZero(m_purchase.totalAmount); }
    // What was handed over, derived from the stored total: a total of 100 with 30 due gives 70,
    // and a total of 100 with 5 in change gives 105.
    JsonNumber paid() const { return total() - orZero(m_purchase.dueAmount) + orZero(m_purchase.changeAmount); }
    // The header's free values: the supplier column's and the buyer.
    std::vector<InvoicePdfKit::HeaderValue> supplierValues() const;
    InvoicePdfKit::HeaderValue buyerValue() const;
    WidgetPtr itemTable() const;
    WidgetPtr totalsColumn() const;
    WidgetPtr taxLines() const;
    WidgetPtr leftBlock(bool afterReturns) const;
    WidgetPtr returnsSection() const;
    QString dueLine() const;

    purchases::PurchaseTransaction m_purchase;
    // Must stay declared after m_purchase, since members are initialised in declaration order and
    // this one is built from it.
    PurchaseInvoiceMath m_math;
};

// A purchase without a party gets a default-built one, so the same four entries are returned in
// the same order. body() passes this list to wholeHeaderTexts() again, so both places work from
// the same values.
std::vector<InvoicePdfKit::HeaderValue> PurchaseInvoiceLayout::supplierValues() const
{
    const purchases::Party supplier = m_purchase.party.value_or(purchases::Party {});
    return { nameValue(supplier.name), addressValue(supplier.address), phoneValue(supplier.phone),
             remarkValue(QStringLiteral("Remark")) };
}

InvoicePdfKit::HeaderValue PurchaseInvoiceLayout::buyerValue() const
{
    return madeByValue(m_s.purchasedBy(), m_purchase.user);
}

WidgetPtr PurchaseInvoiceLayout::header() const
{
    return m_kit.standardHeader(m_logo, business(), m_s,
                                { supplierValues(),
                                  { m_s.invoiceNumber(), m_s.date(), QStringLiteral("Time"), m_s.purchasedBy() },
                                  textOf(m_purchase.invoiceNumber),
                                  parseServerDate(m_purchase.purchaseDate),
                                  buyerValue().value });
}

WidgetPtr PurchaseInvoiceLayout::footer() const
{
    return m_kit.standardFooter(business(), m_s, { .noticeInBlockAfter = 5, .noticeInset = 10, .beforeCredit = 10 });
}

WidgetPtr PurchaseInvoiceLayout::itemTable() const
{
    // The widths share the line as 1:6:2:2:2, so the item column takes 6 of 13 parts. Widths,
    // alignments, heading cells and the cells of each row are matched by position; a new column
    // has to be added to all four.
    Table::Options options = gridOptions({ TableColumnWidth::flex(1), TableColumnWidth::flex(6), TableColumnWidth::flex(2),
                                           TableColumnWidth::flex(2), TableColumnWidth::flex(2) });
    options.cellAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::center(), Alignment::centerRight(),
                               Alignment::centerRight() };
    const TextStyle cell = m_kit.labelStyle();
    std::vector<TableRow> rows;
    rows.push_back(headingRow({ { m_s.sl(), TextAlign::Center },
                                { m_s.item() },
                                { m_s.quantity(), TextAlign::Center },
                                { m_s.unitPrice(), TextAlign::Right },
                                { m_s.totalPrice(), TextAlign::Right } }));
    // Without details the table still appears, with its heading row alone.
    if (m_purchase.details) {
        int serial = 0;
        for (const purchases::PurchaseDetails& line : *m_purchase.details) {
            TableRow row;
            row.cells.push_back(InvoicePdfKit::plain(QString::number(++serial), TextAlign::Center));
            // The name is looked up by the detail's id, the same key that a return line carries as
            // purchaseDetailId.
            row.cells.push_back(m_kit.scriptText(m_math.productName(line.id)));
            // The quantity comes from the math object rather than straight from the line. It
            // prints without forced decimals, so 3 reads "3", whereas the line total two cells on
            // is fixed to two decimals.
            row.cells.push_back(m_kit.text(plainNumber(m_math.boughtQuantity(line).toDouble()), cell, TextAlign::Center));
            row.cells.push_back(m_kit.text(point(orZero(line.productPurchasePrice)), cell, TextAlign::Right));
            row.cells.push_back(m_kit.text(twoDecimals(m_math.lineTotal(line)), cell, TextAlign::Right));
            rows.push_back(std::move(row));
        }
    }
    return make<Table>(std::move(rows), std::move(options));
}

QString PurchaseInvoiceLayout::dueLine() const
{
    return dueOrChangeLine(orZero(m_purchase.dueAmount), orZero(m_purchase.changeAmount));
}

// A VAT whose name contains "IGST" in any letter case is shown as a small table that splits rate
// and amount evenly between CGST and SGST. A rate of 5 with a VAT amount of 50 gives two rows,
// each "2.5%" and "25.00". Any other VAT, or none, gives one totals line. Both forms end with a
// gap of 5, so the caller adds none after them.
WidgetPtr PurchaseInvoiceLayout::taxLines() const
{
    const std::optional<purchases::PurchaseVat>& vat = m_purchase.vat;
    WidgetList lines;
    if (vat && vat->name && vat->name->toUpper().contains(QLatin1String("IGST"))) {
        const TextStyle bold = m_kit.style(m_kit.getFont(true), 8, true);
        const TextStyle regular = m_kit.style(m_kit.getFont(), 8);
        const QString halfRate = realQString(orZero(vat->rate).toDouble() / 2) + u'%';
        // Halved before it is formatted, so the rounding to two decimals applies to the half.
        const QString halfAmount = toFixed2(orZero(m_purchase.vatAmount).toDouble() / 2);
        std::vector<TableRow> rows;
        // Appends to rows by reference, so all calls must come before rows is moved into the
        // table.
        auto row = [&](const QString& a, const QString& b, const QString& c, const TextStyle& style) {
            TableRow r;
            r.cells.push_back(make<Text>(a, style));
            r.cells.push_back(make<Text>(b, style, TextAlign::Center));
            r.cells.push_back(make<Text>(c, style, TextAlign::Right));
            rows.push_back(std::move(r));
        };
        row(QStringLiteral("Tax Type"), QStringLiteral("Rate"), QStringLiteral("Amount"), bold);
        row(QStringLiteral("CGST"), halfRate, halfAmount, regular);
        row(QStringLiteral("SGST"), halfRate, halfAmount, regular);
        Table::Options options;
        options.border = TableBorder::all(Qt::black, 1);
        options.cellPadding = EdgeInsets::all(2);
        options.columnWidths = { TableColumnWidth::intrinsic(), TableColumnWidth::intrinsic(),
                                 TableColumnWidth::intrinsic() };
        options.cellAlignments = { Alignment::centerLeft(), Alignment::center(), Alignment::centerRight() };
        lines.push_back(gap(5));
        lines.push_back(make<Table>(std::move(rows), std::move(options)));
        lines.push_back(gap(5));
    } else {
        // The translated word stands in only when the name is absent; a name that is present but
        // empty is printed as it is.
        const QString name = vat && vat->name ? *vat->name : m_s.vat();
        lines.push_back(m_kit.totalsLine(name, twoDecimals(orZero(m_purchase.vatAmount))));
        lines.push_back(gap(5));
    }
    return column(std::move(lines), CrossAxisAlignment::End);
}

// Shows the purchase with its returned amounts added back on: the discount and the total are the
// stored figures plus what the returns account for. With a stored total of 80 and 20 returned, the
// total line reads 100.00. The returns section then receives the returned amount and the stored
// 80.
WidgetPtr PurchaseInvoiceLayout::totalsColumn() const
{
    WidgetList lines;
    lines.push_back(gap(10));
    lines.push_back(m_kit.totalsLine(m_s.subTotal(), twoDecimals(m_math.getTotalForOldInvoice())));
    lines.push_back(gap(5));
    lines.push_back(m_kit.totalsLine(m_s.discount(),
                                     twoDecimals(orZero(m_purchase.discountAmount) + m_math.getReturndDiscountAmount())));
    // No gap follows, because taxLines() brings its own.
    lines.push_back(taxLines());
    lines.push_back(m_kit.totalsLine(m_s.shippingCharge(), twoDecimals(orZero(m_purchase.shippingCharge))));
    lines.push_back(gap(5));
    lines.push_back(m_kit.totalsLine(m_s.totalAmount(), twoDecimals(total() + m_math.getTotalReturndAmount())));
    // With returns, returnsSection() passes the same total, paid amount and due line to
    // returnTotals(), so adding them here as well would print the settlement twice.
    if (!hasReturns())
        appendSettlement(lines, m_s.paidAmount(), total(), paid(), dueLine());
    return column(std::move(lines), CrossAxisAlignment::End);
}

// Used once per document, either beside the main totals or, with afterReturns set, below the
// returns table, where the bank rows and the box's spacing differ. The amount in words spells the
// stored total, without returned amounts added back.
WidgetPtr PurchaseInvoiceLayout::leftBlock(bool afterReturns) const
{
    const PDFCommonFunctions common;
    // The purchase's bank box keeps its English labels in every language.
    const BankLabels labels { QStringLiteral("Name"), QStringLiteral("Account No"), QStringLiteral("IFSC Code"),
                              QStringLiteral("Holder's Name") };
    // Stays null when the purchase has no bank payment; leftParts() is then handed the null
    // pointer.
    WidgetPtr bankBox = m_lastBank ? m_kit.bankDetailsBox(QStringLiteral("Bank Details"), false,
                                                          lastBankRows(labels, afterReturns), afterReturns ? 0 : 4,
                                                          std::nullopt)
                                   : nullptr;
    return column(leftParts(m_kit.amountInWords(common.numberToWords(total().toDouble()), false, 3),
                            m_purchase.transactions, paymentLabelStyle(), std::move(bankBox)),
                  CrossAxisAlignment::Start);
}

// Requires hasReturns(). Builds one table for all returns, then puts the left block and the
// closing totals under it.
WidgetPtr PurchaseInvoiceLayout::returnsSection() const
{
    Table::Options options = returnsOptions();
    // The headings are aligned separately from the cells: the quantity heading is centred, while
    // its cells are set to the right.
    options.headerAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::centerLeft(),
                                 Alignment::center(), Alignment::centerRight() };
    options.cellAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::center(), Alignment::centerRight(),
                               Alignment::centerRight() };
    const TextStyle cell = m_kit.labelStyle();
    std::vector<TableRow> rows;
    rows.push_back(returnsHeading());
    // Counts lines across all returns and does not restart with each one. If the first return has
    // two lines, the second begins at 3, and the striping, which follows this number, runs on
    // without a break.
    int serial = 0;
    for (const purchases::PurchaseReturn& purchaseReturn : *m_purchase.purchaseReturns) {
        const QString date = abbreviatedServerDate(purchaseReturn.returnDate);
        // A return without details adds no row and uses up no serial number.
        if (!purchaseReturn.details)
            continue;
        for (const purchases::PurchaseReturnDetails& line : *purchaseReturn.details) {
            TableRow row;
            ++serial;
            // Striped by row: even rows on a pale red ground.
            row.fill = serial % 2 == 0 ? InvoicePdfKit::paleRed() : QColor(Qt::white);
            row.cells.push_back(m_kit.text(QString::number(serial), cell, TextAlign::Center));
            row.cells.push_back(m_kit.text(date, cell));
            const QString name = m_math.productName(line.purchaseDetailId);
            // The font is chosen from the name itself, so that its script can be matched.
            row.cells.push_back(m_kit.textWithLanguage(name, m_kit.style(m_kit.getFontWithLangMatching(name)),
                                                       TextAlign::Center));
            // An absent quantity prints "0", and so does an absent amount below, while an amount
            // that is present has two decimals, as in "12.00".
            row.cells.push_back(m_kit.text(line.returnQty ? plainNumber(line.returnQty->toDouble()) : QStringLiteral("0"),
                                           cell, TextAlign::Right));
            row.cells.push_back(m_kit.text(line.returnAmount ? twoDecimals(*line.returnAmount) : QStringLiteral("0"), cell,
                                           TextAlign::Right));
            rows.push_back(std::move(row));
        }
    }

    WidgetList parts;
    parts.push_back(gap(10));
    parts.push_back(make<Table>(std::move(rows), std::move(options)));
    parts.push_back(besideTotals(leftBlock(true), returnTotals(m_math.getTotalReturndAmount(), total(), paid(), dueLine())));
    return column(std::move(parts), CrossAxisAlignment::Stretch);
}

// The order of the blocks is the order on the page. With returns, the totals stand alone at the
// right and the left block waits for returnsSection(); without them the two share a row. Either
// way the amount in words, payments and bank box are placed once.
WidgetPtr PurchaseInvoiceLayout::body() const
{
    WidgetList blocks;
    blocks.push_back(itemTable());
    if (hasReturns())
        blocks.push_back(make<Row>(childList(totalsColumn()), MainAxisAlignment::End, CrossAxisAlignment::Start));
    else
        blocks.push_back(besideTotals(leftBlock(false), totalsColumn()));
    // The note is there already when the summary prints it.
    if (WidgetPtr texts = wholeHeaderTexts(supplierValues(), m_kit.noteParagraph(business()) != nullptr, buyerValue()))
        blocks.push_back(std::move(texts));
    if (hasReturns())
        blocks.push_back(returnsSection());
    appendClosing(blocks);
    blocks.push_back(gap(20));
    return paddedBody(std::move(blocks));
}

} // namespace

Document PurchaseInvoicePdf::buildDocument(const purchases::PurchaseTransaction& purchase,
                                           const BusinessInformationModel& business, const InvoicePdfKit& kit,
                                           const ImageValue& logo, const S&)
{
    // The layout is built from copies of the purchase, business record, kit and logo. Shared
    // ownership lets it live on after this call, independent of the caller's references.
    return kit.layoutDocument(std::make_shared<const PurchaseInvoiceLayout>(purchase, business, kit, logo), QStringLiteral("Invoice ") + textOf(purchase.invoiceNumber));
}

// The transaction and the business record are taken by value so that they live in the coroutine's
// own frame for as long as it is suspended.
QCoro::Task<PdfSaveResult> PurchaseInvoicePdf::generatePurchaseDocument(InvoicePdfServices services,
                                                                        purchases::PurchaseTransaction transaction,
                                                                        BusinessInformationModel businessInformation,
                                                                        PdfAction action)
{
    InvoicePdfRunOptions options;
    options.documentNumber = textOf(transaction.invoiceNumber);
    options.statusFirst = true;
    // Captures by reference, which holds because this coroutine awaits the run to its end before
    // its parameters go. Starting the run without awaiting it would leave the references dangling.
    // For the same reason the invoice number above is copied and the transaction is not moved
    // from.
    InvoiceDocumentBuilder build = [&](const InvoicePdfKit& kit, const ImageValue& logo) {
        return buildDocument(transaction, businessInformation, kit, logo, S::current());
    };
    PdfSaveResult result = co_await runInvoicePdf(services, businessInformation, action, std::move(options), std::move(build));
    co_return result;
}

} // namespace orvella::invoices
