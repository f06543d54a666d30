#include "invoices/logic/due_invoice_pdf.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/flexible.h"
#include "core/documents/pdf/padding.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf_common_functions.h"
#include "invoices/logic/invoice_texts.h"

#include <memory>

namespace orvella::invoices {

using namespace orvella::pdf;

namespace {

class DueInvoiceLayout final
{
public:
    DueInvoiceLayout(dues::DueCollection due, BusinessInformationModel business, InvoicePdfKit kit, ImageValue logo)
        : m_due(std::move(due))
        , m_business(std::move(business))
        , m_kit(std::move(kit))
        , m_logo(std::move(logo))
        , m_lastBank(lastBankPayment(m_due.transactions))
    {
    }
    DueInvoiceLayout(const DueInvoiceLayout&) = delete;
    DueInvoiceLayout& operator=(const DueInvoiceLayout&) = delete;

    WidgetPtr header() const;
    WidgetPtr footer() const;
    WidgetPtr body() const;

private:
    const BusinessInfoData* business() const { return m_business.data ? &*m_business.data : nullptr; }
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
    BusinessInformationModel m_business;
    InvoicePdfKit m_kit;
    ImageValue m_logo;
    std::optional<sales::PaymentsTransaction> m_lastBank;
    S m_s;
};

std::vector<InvoicePdfKit::HeaderValue> DueInvoiceLayout::partyValues() const
{
    using Value = InvoicePdfKit::HeaderValue;
    const DocumentSwitches on = DocumentSwitches::of(business());
    const parties::Party party = m_due.party.value_or(parties::Party {});
    std::vector<Value> values;
    if (on.companyName)
        values.push_back(Value { m_s.customer(), textOf(party.name), 100, InvoicePdfKit::kHeaderLines, true });
    if (on.address)
        values.push_back(Value { m_s.address(), party.address.value_or(QStringLiteral("N/a")), 150,
                                 InvoicePdfKit::kHeaderLongLines, true });
    if (on.phoneNumber)
        values.push_back(Value { m_s.mobile(), party.phone.value_or(m_s.guest()), 100, InvoicePdfKit::kHeaderLines, false });
    if (business() && isOn(business()->showNote))
        values.push_back(Value { m_s.remark(), business()->note.value_or(QStringLiteral("N/A")), 100,
                                 InvoicePdfKit::kHeaderLongLines, false });
    return values;
}

InvoicePdfKit::HeaderValue DueInvoiceLayout::collectorValue() const
{
    const QString collector = m_due.user ? madeBy(m_due.user->role, m_due.user->name, m_s.admin()) : QString();
    return InvoicePdfKit::madeByValue(m_s.collectedBy(), collector);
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
    Table::Options options;
    options.border = InvoicePdfKit::gridBorder();
    options.cellPadding = EdgeInsets::all(InvoicePdfKit::kCellPadding);
    options.columnWidths = { TableColumnWidth::flex(1), TableColumnWidth::flex(3), TableColumnWidth::flex(3),
                             TableColumnWidth::flex(3) };
    options.headerAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::center(),
                                 Alignment::centerRight() };
    options.cellAlignments = { Alignment::centerLeft(), Alignment::center(), Alignment::center(), Alignment::centerRight() };
    const TextStyle bold = m_kit.labelStyle(true);
    const TextStyle cell = m_kit.labelStyle();
    std::vector<TableRow> rows;
    TableRow head;
    head.repeat = true;
    head.cells.push_back(m_kit.text(m_s.sl(), bold, TextAlign::Center));
    head.cells.push_back(m_kit.text(m_s.totalDue(), bold));
    head.cells.push_back(m_kit.text(m_s.paymentsAmount(), bold, TextAlign::Center));
    head.cells.push_back(m_kit.text(m_s.remainingDue(), bold, TextAlign::Right));
    rows.push_back(std::move(head));
    TableRow values;
    values.cells.push_back(m_kit.text(QStringLiteral("1"), cell));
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
    WidgetList parts;
    parts.push_back(gap(22));
    parts.push_back(m_kit.amountInWords(common.numberToWords(m_due.totalDue ? m_due.totalDue->toDouble() : 0.0), false, 3));
    parts.push_back(gap(18));
    parts.push_back(m_kit.paymentsLine(m_s.paidVia(), documentPaymentLabels(m_due.transactions),
                                       m_kit.style(m_kit.getFont(true), std::nullopt, true, false)));
    parts.push_back(gap(12));
    if (WidgetPtr note = m_kit.noteParagraph(business()))
        parts.push_back(std::move(note));
    parts.push_back(gap(12));
    if (m_lastBank) {
        const std::optional<sales::PaymentType>& type = m_lastBank->paymentType;
        const sales::PaymentTypeMeta meta = type ? type->meta.value_or(sales::PaymentTypeMeta {}) : sales::PaymentTypeMeta {};
        parts.push_back(m_kit.bankDetailsBox(m_s.bankDetails(), false,
                                             { { m_s.name(), type ? textOf(type->name) : QString() },
                                               { m_s.accountNumber(), textOf(meta.accountNumber) },
                                               { m_s.ifscCode(), textOf(meta.routingNumber) },
                                               { m_s.holderName(), textOf(meta.accountHolder) } },
                                             4, m_kit.style(m_kit.getFont(), 12)));
    }
    return column(std::move(parts), CrossAxisAlignment::Start);
}

WidgetPtr DueInvoiceLayout::totalsColumn() const
{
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
    blocks.push_back(make<Row>(childList(make<Flexible>(leftBlock(), 1, true), totalsColumn()),
                               MainAxisAlignment::SpaceBetween, CrossAxisAlignment::Start));
    // What the header had to cut, whole (the note is there already when the summary prints it).
    std::vector<InvoicePdfKit::HeaderValue> whole = partyValues();
    if (business() && isOn(business()->showNote))
        whole.pop_back();
    whole.push_back(collectorValue());
    if (WidgetPtr texts = m_kit.wholeHeaderTexts(whole))
        blocks.push_back(std::move(texts));
    blocks.push_back(gap(20));
    if (business() && isOn(business()->showGratitudeMsg) && !isBlankText(business()->gratitudeMessage))
        blocks.push_back(InvoicePdfKit::centredMessage(*business()->gratitudeMessage));
    blocks.push_back(gap(20));
    return make<Padding>(EdgeInsets::only(20, 0, 20, 20), column(std::move(blocks), CrossAxisAlignment::Stretch));
}

} // namespace

Document DueInvoicePdf::buildDocument(const dues::DueCollection& dueCollection, const BusinessInformationModel& business,
                                      const InvoicePdfKit& kit, const ImageValue& logo, const S&)
{
    return kit.layoutDocument(std::make_shared<const DueInvoiceLayout>(dueCollection, business, kit, logo), QStringLiteral("Money Receipt ") + textOf(dueCollection.invoiceNumber));
}

QCoro::Task<PdfSaveResult> DueInvoicePdf::generateDueDocument(InvoicePdfServices services,
                                                              dues::DueCollection dueCollection,
                                                              BusinessInformationModel businessInfo, PdfAction action)
{
    InvoicePdfRunOptions options;
    options.documentNumber = textOf(dueCollection.invoiceNumber);
    options.companyName = businessInfo.data ? textOf(businessInfo.data->companyName) : QString();
    options.statusFirst = true;
    options.successText = S::current().pdfGenerateSuccessfully();
    const BusinessInfoData* business = businessInfo.data ? &*businessInfo.data : nullptr;
    InvoiceDocumentBuilder build = [&](const InvoicePdfKit& kit, const ImageValue& logo) {
        return buildDocument(dueCollection, businessInfo, kit, logo, S::current());
    };
    PdfSaveResult result = co_await runInvoicePdf(services, business, action, std::move(options), std::move(build));
    co_return result;
}

} // namespace orvella::invoices
