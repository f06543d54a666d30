/*
 * Turns a product list into a thermal stock receipt and sends it to the printer. printStockTicket
 * drives the job: it settles the paper and the direction, keeps the template in its own coroutine
 * frame and awaits templateBytes(), which renders what layout() returns. layout() waits for the
 * logo, then appends the widgets from top to bottom, with the table rows from buildProductRows().
 * The template must outlive the tasks it hands out, because they read its members after they
 * resume.
 */
#include "printing/logic/templates/stock_thermal_invoice_template.h"

#include "core/l10n/s.h"
#include "printing/logic/engine/thermer_divider.h"
#include "printing/logic/templates/receipt_parts.h"

namespace orvella::printing {

using namespace receipt;

StockThermalInvoiceTemplate::StockThermalInvoiceTemplate(BusinessInformationModel businessInformationModel,
    QList<products::Product> productList, products::ProductListResponse productListResponse, bool is58mm,
    bool isRtl, ReceiptContext context)
    : ReceiptTemplate(is58mm, isRtl, std::move(context))
    , m_business(std::move(businessInformationModel))
    , m_products(std::move(productList))
    , m_response(std::move(productListResponse))
{
}

QCoro::Task<ThermerLayout> StockThermalInvoiceTemplate::layout() const
{
    const S& s = S::current();
    const BusinessInfoData business = m_business.data.value_or(BusinessInfoData {});
    const BusinessMeta meta = business.meta.value_or(BusinessMeta {});
    const ReceiptLogos logos = co_await loadLogos(m_context.downloader, business, pick(120, 184), 0);

    const auto centred = [](const QString& line) { return text(line, 24, false, TextAlign::center); };
    ThermerWidgetList widgets;
    appendLogo(widgets, logos.receipt, 16);
    if (isOn(meta.showCompanyName))
        widgets.append(text(business.companyName.value_or(QString()), pick(52, 64), true, TextAlign::center));
    widgets.append(centred(s.salesBy() + u' ' + madeBy(business.user)));
    if (business.address)
        widgets.append(centred(*business.address));
    if (isOn(meta.showPhoneNumber) && business.phoneNumber)
        widgets.append(centred(s.mobile() + u' ' + *business.phoneNumber));
    if (isOn(meta.showVat) && business.vatNo)
        widgets.append(centred(
            business.vatName.value_or(QStringLiteral("GST No")) + QStringLiteral(": ") + *business.vatNo));
    appendTitle(widgets, QStringLiteral("STOCK LIST"), m_is58mm);
    // Read once, so that the date and the time printed below belong to the same moment even around
    // midnight. A valid time in the context wins over the clock.
    const QDateTime now = m_context.now.isValid() ? m_context.now : QDateTime::currentDateTime();
    widgets.append(text(s.date() + QStringLiteral(" : ") + localePattern(now, QStringLiteral("dd/MM/yyyy"))));
    widgets.append(text(s.time() + QStringLiteral(" : ") + localePattern(now, QStringLiteral("hh:mm AP"))));
    widgets.append(sizedBox(16));

    const ThermerTableRow header { { text(s.sl(), 24, true, TextAlign::left),
        text(s.item(), 24, true, TextAlign::left), text(s.qty(), 24, true, TextAlign::center),
        text(s.price(), 24, true, TextAlign::end) } };
    // Shares of the width by column index. Column 1, the item name, has no entry: the others take
    // 0.1 + 0.15 + 0.25 = 0.5 or 0.08 + 0.15 + 0.22 = 0.45, depending on pick.
    const QMap<int, double> widths { { 0, pick(0.1, 0.08) }, { 2, 0.15 }, { 3, pick(0.25, 0.22) } };
    widgets.append(std::make_shared<const ThermerTable>(buildProductRows(), header, widths, 4, false));
    widgets.append(ThermerDivider::horizontal());
    // The total is the one in the response, not a sum of the rows: a row shows the price of the
    // last batch only, so quantity times price need not add up to it.
    widgets.append(spacedRow({ text(QStringLiteral("Total Stock Value :"), 24, true, TextAlign::left),
        text(grouped(m_response.totalStockValue), 24, true, TextAlign::end) }));
    widgets.append(sizedBox(16));
    appendGratitude(widgets, business);
    appendNoteAndFooter(widgets, business, s, nullptr, QString::fromLatin1(kHouseCredit));

    ThermerLayout result = receiptLayout(widgets, m_is58mm, m_isRtl);
    co_return result;
}

QCoro::Task<QByteArray> StockThermalInvoiceTemplate::templateBytes() const
{
    return layoutBytes(layout(), QStringLiteral("Failed to generate stock list."));
}

QList<ThermerTableRow> StockThermalInvoiceTemplate::buildProductRows() const
{
    QList<ThermerTableRow> rows;
    int n = 0;
    for (const products::Product& product : m_products) {
        ++n;
        // Stays 0 for a product without batches, so that its row is still printed and the
        // numbering has no gaps.
        double price = 0;
        if (product.stocks && !product.stocks->isEmpty())
            price = orZero(product.stocks->last().productPurchasePrice);
        const QString name = product.productName.value_or(QString());
        rows.append({ { cell(QString::number(n), 22, TextAlign::left),
            cell(name, nameSize(name, 22, 20, 18, 16), TextAlign::left),
            cell(plain(product.stocksSumProductStock.value_or(JsonNumber())), 22, TextAlign::center),
            cell(grouped(price), 22, TextAlign::end) } });
    }
    return rows;
}

QCoro::Task<void> StockThermalPrinterInvoice::printStockTicket(
    BusinessInformationModel businessInformationModel, ReceiptContext context, PrintWriter write,
    QList<products::Product> productList, products::ProductListResponse productListResponse)
{
    // The qualified name is needed: the new variable already hides the function of the same name
    // here. This value and hasProducts are read before the moves below empty their sources.
    const bool is58mm = receipt::is58mm(businessInformationModel);
    const bool hasProducts = !productList.isEmpty();
    PrintFeedback* feedback = context.feedback;
    // The context is copied, not moved, because isRtl() is called on it in the same argument list
    // and the order of evaluation there is not fixed.
    const StockThermalInvoiceTemplate receiptTemplate(std::move(businessInformationModel),
        std::move(productList), std::move(productListResponse), is58mm, context.isRtl(), context);
    // The bytes are built even for an empty list; hasProducts only counts in sendReceipt, so a
    // layout error surfaces before the empty list is reported.
    const QByteArray bytes = co_await receiptTemplate.templateBytes();
    co_await sendReceipt(feedback, std::move(write), bytes, hasProducts, true);
}

} // namespace orvella::printing
