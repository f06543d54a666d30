/*
 * Builds and prints the receipt for one collected due. printDueTicket picks the paper width, makes
 * a template that owns the job, awaits its bytes and passes them to the writer. Those bytes come
 * from layout, which loads the logos first and then appends the widgets in their printed order,
 * since the list order is the order on paper. The amounts are taken from the collection record as
 * they stand; nothing is recalculated here.
 */
#include "printing/logic/templates/due_thermal_invoice_template.h"

#include "core/l10n/s.h"
#include "printing/logic/engine/thermer_divider.h"
#include "printing/logic/engine/thermer_table.h"
#include "printing/logic/templates/receipt_parts.h"

namespace orvella::printing {

using namespace receipt;

DueThermalInvoiceTemplate::DueThermalInvoiceTemplate(
    PrintDueTransactionModel printTransactionModel, bool is58mm, bool isRtl, ReceiptContext context)
    : ReceiptTemplate(is58mm, isRtl, std::move(context))
    , m_job(std::move(printTransactionModel))
{
}

QCoro::Task<ThermerLayout> DueThermalInvoiceTemplate::layout() const
{
    const S& s = S::current();
    // A job without business data continues with a default record, so the sections below need no
    // check of their own.
    const BusinessInfoData business = m_job.businessInformationModel.data.value_or(BusinessInfoData {});
    const dues::DueCollection& due = m_job.transactionModel;

    const ReceiptLogos logos
        = co_await loadLogos(m_context.downloader, business, pick(120, 184), pick(120, 140));

    std::optional<ReceiptBranch> branch;
    // The branch stays empty when the collection has none, and shopHeader then falls back to the
    // address and phone of the business.
    if (due.branch)
        branch = ReceiptBranch { due.branch->name, due.branch->phone, due.branch->address };

    ThermerWidgetList widgets;
    appendLogo(widgets, logos.receipt, 16);
    // The branch line reads "Branch: " in every language.
    widgets.append(shopHeader(business, branch, QStringLiteral("Branch: "), m_is58mm, s));
    appendTitle(widgets, s.receipt(), m_is58mm);
    widgets.append(buildInfoSection(s));
    widgets.append(sizedBox(16));

    const ThermerTableRow header { { text(s.sl(), 24, true, TextAlign::left),
        text(s.invoice(), 24, true, TextAlign::left), text(s.dueAmount(), 24, true, TextAlign::end) } };
    // The table holds this one collection, so the serial number is a constant 1.
    const ThermerTableRow row { { cell(QStringLiteral("1"), 22, TextAlign::left),
        cell(due.invoiceNumber.value_or(QString()), 22, TextAlign::left),
        cell(grouped(orZero(due.totalDue)), 22, TextAlign::end) } };
    widgets.append(std::make_shared<const ThermerTable>(
        QList<ThermerTableRow> { row }, header, QMap<int, double> { { 0, 0.1 }, { 2, 0.35 } }, 3, false));
    widgets.append(ThermerDivider::horizontal());
    widgets.append(buildCalculationColumn(s));
    widgets.append(ThermerDivider::horizontal());
    widgets.append(sizedBox(8));
    widgets.append(text(s.paidVia() + QStringLiteral(" : ") + paymentNames(due.transactions, s)));
    widgets.append(sizedBox(16));
    appendGratitude(widgets, business);
    appendRecordTime(widgets, due.paymentDate);
    appendNoteAndFooter(widgets, business, s, logos.scanner, QString::fromLatin1(kHouseCredit));

    ThermerLayout result = receiptLayout(widgets, m_is58mm, m_isRtl);
    co_return result;
}

QCoro::Task<QByteArray> DueThermalInvoiceTemplate::templateBytes() const
{
    // layout() is a coroutine that reads members of this template, so the template must stay alive
    // until the returned task has finished.
    return layoutBytes(layout(), QStringLiteral("Failed to generate receipt."));
}

ThermerWidgetList DueThermalInvoiceTemplate::buildInfoSection(const S& s) const
{
    const dues::DueCollection& due = m_job.transactionModel;
    const QString collector = madeBy(due.user);
    const std::optional<parties::Party>& party = due.party;
    // A missing invoice number prints as "Not Provided", while a missing party name or phone
    // leaves just its label.
    return detailsSection(m_is58mm,
        s.receipt() + QStringLiteral(": ") + due.invoiceNumber.value_or(QStringLiteral("Not Provided")),
        parseServerDateTime(due.paymentDate),
        s.receivedFrom() + QStringLiteral(": ") + (party && party->name ? *party->name : QString()),
        s.mobile() + u' ' + (party && party->phone ? *party->phone : QString()),
        s.receivedBy() + QStringLiteral(": ") + collector, s);
}

std::shared_ptr<const ThermerColumn> DueThermalInvoiceTemplate::buildCalculationColumn(const S& s) const
{
    const dues::DueCollection& due = m_job.transactionModel;
    return std::make_shared<const ThermerColumn>(
        ThermerWidgetList { amountRow(s.totalDue() + u':', orZero(due.totalDue)),
            amountRow(s.paymentsAmount() + u':', orZero(due.payDueAmount), true),
            amountRow(s.remainingDue() + u':', orZero(due.dueAmountAfterPay), true) });
}

QCoro::Task<void> DueThermalPrinterInvoice::printDueTicket(
    ReceiptContext context, PrintWriter writer, PrintDueTransactionModel model)
{
    // The paper width has to be read before the model is moved into the template.
    const bool is58mm = receipt::is58mm(model.businessInformationModel);
    PrintFeedback* feedback = context.feedback;
    const DueThermalInvoiceTemplate receiptTemplate(std::move(model), is58mm, context.isRtl(), context);
    // If rendering throws, the exception leaves here and the writer is never called.
    const QByteArray bytes = co_await receiptTemplate.templateBytes();
    // The first flag is true because a due receipt has no product lines to require; the second
    // keeps a successful print silent.
    co_await sendReceipt(feedback, std::move(writer), bytes, true, false);
}

} // namespace orvella::printing
