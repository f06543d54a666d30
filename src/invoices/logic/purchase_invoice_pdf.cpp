#include "invoices/logic/purchase_invoice_pdf.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/flexible.h"
#include "core/documents/pdf/padding.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf_common_functions.h"
#include "core/json/number_math.h"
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
class PurchaseInvoiceLayout final
{
public:
    PurchaseInvoiceLayout(purchases::PurchaseTransaction purchase, BusinessInformationModel business, InvoicePdfKit kit,
                          ImageValue logo)
        : m_purchase(std::move(purchase))
        , m_business(std::move(business))
        , m_kit(std::move(kit))
        , m_logo(std::move(logo))
        , m_math(m_purchase)
        , m_lastBank(lastBankPayment(m_purchase.transactions))
    {
    }
    PurchaseInvoiceLayout(const PurchaseInvoiceLayout&) = delete;
    PurchaseInvoiceLayout& operator=(const PurchaseInvoiceLayout&) = delete;

    WidgetPtr header() const;
    WidgetPtr footer() const;
    WidgetPtr body() const;

private:
    const BusinessInfoData* business() const { return m_business.data ? &*m_business.data : nullptr; }
    bool hasReturns() const { return m_purchase.purchaseReturns && !m_purchase.purchaseReturns->isEmpty(); }
    JsonNumber total() const { return orZero(m_purchase.totalAmount); }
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
    BusinessInformationModel m_business;
    InvoicePdfKit m_kit;
    ImageValue m_logo;
    PurchaseInvoiceMath m_math;
    std::optional<sales::PaymentsTransaction> m_lastBank;
    S m_s;
};

std::vector<InvoicePdfKit::HeaderValue> PurchaseInvoiceLayout::supplierValues() const
{
    using Value = InvoicePdfKit::HeaderValue;
    const purchases::Party supplier = m_purchase.party.value_or(purchases::Party {});
    std::vector<Value> values;
    values.push_back(Value { m_s.customer(), textOf(supplier.name), 100, InvoicePdfKit::kHeaderLines, true });
    values.push_back(Value { m_s.address(), supplier.address.value_or(QStringLiteral("N/a")), 150,
                             InvoicePdfKit::kHeaderLongLines, true });
    values.push_back(Value { m_s.mobile(), supplier.phone.value_or(m_s.guest()), 100, InvoicePdfKit::kHeaderLines, false });
    values.push_back(Value { QStringLiteral("Remark"),
                             business() ? business()->note.value_or(QStringLiteral("N/A")) : QStringLiteral("N/A"), 100,
                             InvoicePdfKit::kHeaderLongLines, false });
    return values;
}

InvoicePdfKit::HeaderValue PurchaseInvoiceLayout::buyerValue() const
{
    const QString buyer = m_purchase.user ? madeBy(m_purchase.user->role, m_purchase.user->name, m_s.admin()) : QString();
    return InvoicePdfKit::madeByValue(m_s.purchasedBy(), buyer);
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
    Table::Options options;
    options.border = InvoicePdfKit::gridBorder();
    options.cellPadding = EdgeInsets::all(InvoicePdfKit::kCellPadding);
    options.columnWidths = { TableColumnWidth::flex(1), TableColumnWidth::flex(6), TableColumnWidth::flex(2),
                             TableColumnWidth::flex(2), TableColumnWidth::flex(2) };
    options.cellAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::center(), Alignment::centerRight(),
                               Alignment::centerRight() };
    const TextStyle bold = m_kit.labelStyle(true);
    const TextStyle cell = m_kit.labelStyle();
    std::vector<TableRow> rows;
    TableRow head;
    head.repeat = true;
    head.cells.push_back(m_kit.text(m_s.sl(), bold, TextAlign::Center));
    head.cells.push_back(m_kit.text(m_s.item(), bold));
    head.cells.push_back(m_kit.text(m_s.quantity(), bold, TextAlign::Center));
    head.cells.push_back(m_kit.text(m_s.unitPrice(), bold, TextAlign::Right));
    head.cells.push_back(m_kit.text(m_s.totalPrice(), bold, TextAlign::Right));
    rows.push_back(std::move(head));
    if (m_purchase.details) {
        int serial = 0;
        for (const purchases::PurchaseDetails& line : *m_purchase.details) {
            TableRow row;
            row.cells.push_back(InvoicePdfKit::plain(QString::number(++serial), TextAlign::Center));
            const QString name = m_math.productName(line.id);
            row.cells.push_back(m_kit.textWithLanguage(name, m_kit.style(m_kit.getFontWithLangMatching(name))));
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
    if (orZero(m_purchase.dueAmount) > JsonNumber())
        return m_s.due() + QStringLiteral(": ") + point(orZero(m_purchase.dueAmount));
    if (orZero(m_purchase.changeAmount) > JsonNumber())
        return m_s.changeAmount() + QStringLiteral(": ") + point(orZero(m_purchase.changeAmount));
    return QString();
}

WidgetPtr PurchaseInvoiceLayout::taxLines() const
{
    const std::optional<purchases::PurchaseVat>& vat = m_purchase.vat;
    WidgetList lines;
    if (vat && vat->name && vat->name->toUpper().contains(QLatin1String("IGST"))) {
        const TextStyle bold = m_kit.style(m_kit.getFont(true), 8, true);
        const TextStyle regular = m_kit.style(m_kit.getFont(), 8);
        const QString halfRate = realQString(orZero(vat->rate).toDouble() / 2) + u'%';
        const QString halfAmount = toFixed2(orZero(m_purchase.vatAmount).toDouble() / 2);
        std::vector<TableRow> rows;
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
        const QString name = vat && vat->name ? *vat->name : m_s.vat();
        lines.push_back(m_kit.totalsLine(name, twoDecimals(orZero(m_purchase.vatAmount))));
        lines.push_back(gap(5));
    }
    return column(std::move(lines), CrossAxisAlignment::End);
}

WidgetPtr PurchaseInvoiceLayout::totalsColumn() const
{
    WidgetList lines;
    lines.push_back(gap(10));
    lines.push_back(m_kit.totalsLine(m_s.subTotal(), twoDecimals(m_math.getTotalForOldInvoice())));
    lines.push_back(gap(5));
    lines.push_back(m_kit.totalsLine(m_s.discount(),
                                     twoDecimals(orZero(m_purchase.discountAmount) + m_math.getReturndDiscountAmount())));
    lines.push_back(taxLines());
    lines.push_back(m_kit.totalsLine(m_s.shippingCharge(), twoDecimals(orZero(m_purchase.shippingCharge))));
    lines.push_back(gap(5));
    lines.push_back(m_kit.totalsLine(m_s.totalAmount(), twoDecimals(total() + m_math.getTotalReturndAmount())));
    if (!hasReturns()) {
        lines.push_back(gap(5));
        lines.push_back(m_kit.totalsLine(m_s.payableAmount(), point(total())));
        lines.push_back(gap(5));
        lines.push_back(m_kit.totalsLine(m_s.paidAmount(), point(paid())));
        lines.push_back(gap(5));
        lines.push_back(m_kit.text(dueLine(), m_kit.labelStyle(true), TextAlign::Right));
        lines.push_back(gap(10));
    }
    return column(std::move(lines), CrossAxisAlignment::End);
}

WidgetPtr PurchaseInvoiceLayout::leftBlock(bool afterReturns) const
{
    const PDFCommonFunctions common;
    WidgetList parts;
    parts.push_back(gap(22));
    parts.push_back(m_kit.amountInWords(common.numberToWords(total().toDouble()), false, 3));
    parts.push_back(gap(18));
    parts.push_back(m_kit.paymentsLine(m_s.paidVia(), documentPaymentLabels(m_purchase.transactions),
                                       m_kit.style(m_kit.getFont(true), std::nullopt, true, false)));
    parts.push_back(gap(12));
    if (WidgetPtr note = m_kit.noteParagraph(business()))
        parts.push_back(std::move(note));
    parts.push_back(gap(12));
    if (m_lastBank) {
        const std::optional<sales::PaymentType>& type = m_lastBank->paymentType;
        const sales::PaymentTypeMeta meta = type ? type->meta.value_or(sales::PaymentTypeMeta {}) : sales::PaymentTypeMeta {};
        const QString name = afterReturns ? textOf(meta.bankName) : type ? textOf(type->name) : QString();
        parts.push_back(m_kit.bankDetailsBox(QStringLiteral("Bank Details"), false,
                                             { { QStringLiteral("Name"), name },
                                               { QStringLiteral("Account No"), textOf(meta.accountNumber) },
                                               { QStringLiteral("IFSC Code"), textOf(meta.routingNumber) },
                                               { QStringLiteral("Holder's Name"), textOf(meta.accountHolder) } },
                                             afterReturns ? 0 : 4, std::nullopt));
    }
    return column(std::move(parts), CrossAxisAlignment::Start);
}

WidgetPtr PurchaseInvoiceLayout::returnsSection() const
{
    Table::Options options;
    options.border = InvoicePdfKit::gridBorder();
    options.cellPadding = EdgeInsets::all(InvoicePdfKit::kCellPadding);
    options.columnWidths = { TableColumnWidth::flex(1), TableColumnWidth::flex(3), TableColumnWidth::flex(4),
                             TableColumnWidth::flex(2), TableColumnWidth::flex(3) };
    options.headerAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::centerLeft(),
                                 Alignment::center(), Alignment::centerRight() };
    options.cellAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::center(), Alignment::centerRight(),
                               Alignment::centerRight() };
    const TextStyle bold = m_kit.labelStyle(true);
    const TextStyle cell = m_kit.labelStyle();
    std::vector<TableRow> rows;
    TableRow head;
    head.repeat = true;
    head.cells.push_back(m_kit.text(m_s.sl(), bold, TextAlign::Center));
    head.cells.push_back(m_kit.text(m_s.date(), bold));
    head.cells.push_back(m_kit.text(m_s.returnedItem(), bold));
    head.cells.push_back(m_kit.text(m_s.quantity(), bold, TextAlign::Center));
    head.cells.push_back(m_kit.text(m_s.totalReturned(), bold, TextAlign::Right));
    rows.push_back(std::move(head));
    int serial = 0;
    for (const purchases::PurchaseReturn& purchaseReturn : *m_purchase.purchaseReturns) {
        const std::optional<QDateTime> when = parseServerDate(purchaseReturn.returnDate);
        const QString date = when ? abbreviatedDate(when->date()) : QString();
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
            row.cells.push_back(m_kit.textWithLanguage(name, m_kit.style(m_kit.getFontWithLangMatching(name)),
                                                       TextAlign::Center));
            row.cells.push_back(m_kit.text(line.returnQty ? plainNumber(line.returnQty->toDouble()) : QStringLiteral("0"),
                                           cell, TextAlign::Right));
            row.cells.push_back(m_kit.text(line.returnAmount ? twoDecimals(*line.returnAmount) : QStringLiteral("0"), cell,
                                           TextAlign::Right));
            rows.push_back(std::move(row));
        }
    }

    WidgetList totals;
    totals.push_back(gap(10));
    totals.push_back(m_kit.totalsLine(m_s.totalReturnAmount(), point(m_math.getTotalReturndAmount())));
    totals.push_back(gap(5));
    totals.push_back(m_kit.totalsLine(m_s.payableAmount(), point(total())));
    totals.push_back(gap(5));
    totals.push_back(m_kit.totalsLine(m_s.receivedAmount(), point(paid())));
    totals.push_back(gap(5));
    totals.push_back(m_kit.text(dueLine(), m_kit.labelStyle(true), TextAlign::Right));
    totals.push_back(gap(10));

    WidgetList parts;
    parts.push_back(gap(10));
    parts.push_back(make<Table>(std::move(rows), std::move(options)));
    parts.push_back(make<Row>(childList(make<Flexible>(leftBlock(true), 1, true),
                                        column(std::move(totals), CrossAxisAlignment::End)),
                              MainAxisAlignment::SpaceBetween, CrossAxisAlignment::Start));
    return column(std::move(parts), CrossAxisAlignment::Stretch);
}

WidgetPtr PurchaseInvoiceLayout::body() const
{
    WidgetList blocks;
    blocks.push_back(itemTable());
    if (hasReturns())
        blocks.push_back(make<Row>(childList(totalsColumn()), MainAxisAlignment::End, CrossAxisAlignment::Start));
    else
        blocks.push_back(make<Row>(childList(make<Flexible>(leftBlock(false), 1, true), totalsColumn()),
                                   MainAxisAlignment::SpaceBetween, CrossAxisAlignment::Start));
    // What the header had to cut, whole (the note is there already when the summary prints it).
    std::vector<InvoicePdfKit::HeaderValue> whole = supplierValues();
    if (m_kit.noteParagraph(business()))
        whole.pop_back();
    whole.push_back(buyerValue());
    if (WidgetPtr texts = m_kit.wholeHeaderTexts(whole))
        blocks.push_back(std::move(texts));
    if (hasReturns())
        blocks.push_back(returnsSection());
    blocks.push_back(gap(20));
    if (business() && isOn(business()->showGratitudeMsg) && !isBlankText(business()->gratitudeMessage))
        blocks.push_back(InvoicePdfKit::centredMessage(*business()->gratitudeMessage));
    blocks.push_back(gap(20));
    blocks.push_back(gap(20));
    return make<Padding>(EdgeInsets::only(20, 0, 20, 20), column(std::move(blocks), CrossAxisAlignment::Stretch));
}

} // namespace

Document PurchaseInvoicePdf::buildDocument(const purchases::PurchaseTransaction& purchase,
                                           const BusinessInformationModel& business, const InvoicePdfKit& kit,
                                           const ImageValue& logo, const S&)
{
    return kit.layoutDocument(std::make_shared<const PurchaseInvoiceLayout>(purchase, business, kit, logo), QStringLiteral("Invoice ") + textOf(purchase.invoiceNumber));
}

QCoro::Task<PdfSaveResult> PurchaseInvoicePdf::generatePurchaseDocument(InvoicePdfServices services,
                                                                        purchases::PurchaseTransaction transaction,
                                                                        BusinessInformationModel businessInformation,
                                                                        PdfAction action)
{
    InvoicePdfRunOptions options;
    options.documentNumber = textOf(transaction.invoiceNumber);
    options.companyName = businessInformation.data ? textOf(businessInformation.data->companyName) : QString();
    options.statusFirst = true;
    const BusinessInfoData* business = businessInformation.data ? &*businessInformation.data : nullptr;
    InvoiceDocumentBuilder build = [&](const InvoicePdfKit& kit, const ImageValue& logo) {
        return buildDocument(transaction, businessInformation, kit, logo, S::current());
    };
    PdfSaveResult result = co_await runInvoicePdf(services, business, action, std::move(options), std::move(build));
    co_return result;
}

} // namespace orvella::invoices
