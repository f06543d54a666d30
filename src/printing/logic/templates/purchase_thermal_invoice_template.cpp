/*
 * Builds and prints the receipt of one purchase, including goods returned since. The template
 * works from two line lists: the product list drives the printed rows, quantities and prices,
 * while the purchase's own details supply the names, and the two are joined by line id. Returned
 * quantities are added back so that rows and subtotal show the purchase as first made, and the
 * returns are then listed in a section of their own. printPurchaseThermalInvoice runs the whole
 * path, from paper width to writer.
 */
#include "printing/logic/templates/purchase_thermal_invoice_template.h"

#include "core/l10n/s.h"
#include "core/records/return_lines.h"
#include "printing/logic/engine/thermer_divider.h"
#include "printing/logic/templates/receipt_parts.h"

namespace orvella::printing {

using namespace receipt;

namespace {

// Two absent ids count as equal and one absent id matches nothing else. Callers for which a
// missing id must match nothing have to test for it first, as getProductQuantity and
// getProductName do. Present ids are compared by numeric value.
bool sameId(const std::optional<JsonNumber>& a, const std::optional<JsonNumber>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->toDouble() == b->toDouble();
}

std::optional<ReceiptBranch> branchOf(const purchases::PurchaseTransaction& purchase)
{
    if (!purchase.branch)
        return std::nullopt;
    return ReceiptBranch { purchase.branch->name, purchase.branch->phone, purchase.branch->address };
}

// Half of a rate with at least one decimal: 18 -> "9.0", 5 -> "2.5".
QString halfRate(double rate)
{
    return realQString(rate / 2) + u'%';
}

} // namespace

// The business is moved out of the model and the purchase is copied from it; these are separate
// fields, so the move does not disturb the copy. A model without a purchase gets a default one,
// which lets the methods below read m_purchase without a check.
PurchaseThermalInvoiceTemplate::PurchaseThermalInvoiceTemplate(
    PrintPurchaseTransactionModel printTransactionModel,
    std::optional<QList<purchases::PurchaseDetails>> productList, bool is58mm, bool isRtl,
    ReceiptContext context)
    : ReceiptTemplate(is58mm, isRtl, std::move(context))
    , m_business(std::move(printTransactionModel.businessInformationModel))
    , m_purchase(printTransactionModel.transactionModel.value_or(purchases::PurchaseTransaction {}))
    , m_productList(std::move(productList))
{
}

QCoro::Task<ThermerLayout> PurchaseThermalInvoiceTemplate::layout() const
{
    const S& s = S::current();
    const BusinessInfoData business = m_business.data.value_or(BusinessInfoData {});

    const ReceiptLogos logos
        = co_await loadLogos(m_context.downloader, business, pick(120, 184), pick(120, 140));

    ThermerWidgetList widgets;
    appendLogo(widgets, logos.receipt, 16);
    widgets.append(
        shopHeader(business, branchOf(m_purchase), s.branch() + QStringLiteral(": "), m_is58mm, s));
    appendTitle(widgets, s.invoice(), m_is58mm);
    widgets.append(buildInfoSection(s));
    widgets.append(sizedBox(8));

    const ThermerTableRow header { { text(s.sl(), 24, true, TextAlign::left),
        text(s.item(), 24, true, TextAlign::left), text(s.qty(), 24, true, TextAlign::center),
        text(s.price(), 24, true, TextAlign::center), text(s.total(), 24, true, TextAlign::end) } };
    // Column 1, the item name, has no width entry of its own; the other four are given as
    // fractions.
    const QMap<int, double> widths { { 0, pick(0.1, 0.08) }, { 2, 0.15 }, { 3, 0.18 }, { 4, 0.22 } };
    widgets.append(std::make_shared<const ThermerTable>(buildProductRows(), header, widths, 4, false));
    widgets.append(ThermerDivider::horizontal());

    const auto calculation = buildCalculationColumn(s);
    const ThermerWidgetPtr payment = buildPaymentInfoText(s);
    // The helper decides by paper width whether the payment text stands beside the totals or below
    // them.
    widgets.append(totalsAndPayment(m_is58mm, calculation, payment));
    widgets.append(sizedBox(16));
    // This list is empty when nothing was returned, so the section disappears together with its
    // dividers.
    widgets.append(buildReturnSection(s));

    appendGratitude(widgets, business);
    appendRecordTime(widgets, m_purchase.purchaseDate);
    widgets.append(sizedBox(16));
    appendNoteAndFooter(widgets, business, s, logos.scanner, QString::fromLatin1(kHouseCredit));

    ThermerLayout result = receiptLayout(widgets, m_is58mm, m_isRtl);
    co_return result;
}

QCoro::Task<QByteArray> PurchaseThermalInvoiceTemplate::templateBytes() const
{
    // The layout task reads this template's members while it runs, so callers keep the template
    // alive until the bytes arrive.
    return layoutBytes(layout(), QStringLiteral("Failed to generate invoice."));
}

ThermerWidgetList PurchaseThermalInvoiceTemplate::buildInfoSection(const S& s) const
{
    const QString buyer = madeBy(m_purchase.user);
    const std::optional<purchases::Party>& party = m_purchase.party;
    // A party without a name prints as "Guest"; a missing phone leaves only the label.
    return detailsSection(m_is58mm,
        s.invoice() + QStringLiteral(": ")
            + m_purchase.invoiceNumber.value_or(QStringLiteral("Not Provided")),
        parseServerDateTime(m_purchase.purchaseDate),
        s.name() + QStringLiteral(": ") + (party && party->name ? *party->name : QStringLiteral("Guest")),
        s.mobile() + u' ' + (party && party->phone ? *party->phone : QString()),
        s.purchaseBy() + u' ' + buyer, s);
}

// Finds a line of the product list by id, or returns null when there is no list or no match. With
// duplicate ids the first line wins. The pointer refers into m_productList, so it is valid only as
// long as this template and is not to be stored.
const purchases::PurchaseDetails* PurchaseThermalInvoiceTemplate::listedLine(
    const std::optional<JsonNumber>& lineId) const
{
    if (!m_productList)
        return nullptr;
    for (const purchases::PurchaseDetails& line : *m_productList)
        if (sameId(line.id, lineId))
            return &line;
    return nullptr;
}

// Starts from the line's current quantity and adds each return made against it: a line at 7 with
// returns of 2 and 1 gives 10. A line missing from the product list starts at 0.
double PurchaseThermalInvoiceTemplate::getProductQuantity(const std::optional<JsonNumber>& lineId) const
{
    const purchases::PurchaseDetails* line = listedLine(lineId);
    double quantity = line ? orZero(line->quantities) : 0.0;
    // Without this exit, a null id would match every return line that has no id either, because
    // sameId treats two absent ids as equal.
    if (!lineId)
        return quantity;
    records::forEachReturnLine(m_purchase.purchaseReturns, [&](const purchases::PurchaseReturnDetails& returned) {
        if (sameId(returned.purchaseDetailId, lineId))
            quantity += orZero(returned.returnQty);
    });
    return quantity;
}

double PurchaseThermalInvoiceTemplate::getProductPrice(const std::optional<JsonNumber>& lineId) const
{
    const purchases::PurchaseDetails* line = listedLine(lineId);
    return line ? orZero(line->productPurchasePrice) : 0.0;
}

// Searches the purchase's details rather than the product list, so a line found in only one of
// them can have a price but no name. "Item" is the answer for a missing id, missing details or no
// match; a matching line without a product gives an empty name.
QString PurchaseThermalInvoiceTemplate::getProductName(const std::optional<JsonNumber>& lineId) const
{
    if (!m_purchase.details || !lineId)
        return QStringLiteral("Item");
    for (const purchases::PurchaseDetails& line : *m_purchase.details) {
        if (!sameId(line.id, lineId))
            continue;
        QString name = line.product ? line.product->productName.value_or(QString()) : QString();
        // Variants carry their batch in brackets, so a product "Shirt" with batch "B12" prints as
        // "Shirt [B12]". Without stock the brackets stay empty.
        if (line.product && line.product->productType == QStringLiteral("variant"))
            name += QStringLiteral(" [") + (line.stock ? line.stock->batchNo : QString()) + u']';
        return name;
    }
    return QStringLiteral("Item");
}

// The subtotal before returns. A line priced 50 with 7 left and 3 returned adds 50 * 10 = 500, not
// 350.
double PurchaseThermalInvoiceTemplate::getTotalForOldInvoice() const
{
    double total = 0;
    if (m_productList)
        for (const purchases::PurchaseDetails& line : *m_productList)
            total += orZero(line.productPurchasePrice) * getProductQuantity(line.id);
    return total;
}

double PurchaseThermalInvoiceTemplate::getTotalReturnedAmount() const
{
    double total = 0;
    records::forEachReturnLine(m_purchase.purchaseReturns,
        [&](const purchases::PurchaseReturnDetails& returned) { total += orZero(returned.returnAmount); });
    return total;
}

// The part of the discount that belonged to returned goods: their value at the listed price less
// the amount refunded. Three pieces at 50 refunded with 135 give 150 - 135 = 15.
double PurchaseThermalInvoiceTemplate::getReturnedDiscountAmount() const
{
    double total = 0;
    records::forEachReturnLine(m_purchase.purchaseReturns, [&](const purchases::PurchaseReturnDetails& returned) {
        total += getProductPrice(returned.purchaseDetailId) * orZero(returned.returnQty) - orZero(returned.returnAmount);
    });
    return total;
}

QList<ThermerTableRow> PurchaseThermalInvoiceTemplate::buildProductRows() const
{
    QList<ThermerTableRow> rows;
    // Without a product list the table keeps its header and has no rows.
    if (!m_productList)
        return rows;
    const double size = pick(18, 22);
    int i = 0;
    for (const purchases::PurchaseDetails& line : *m_productList) {
        ++i;
        // A line without an id has no returns to add: its own quantity.
        const double q = line.id ? getProductQuantity(line.id) : orZero(line.quantities);
        const double p = orZero(line.productPurchasePrice);
        const QString name = getProductName(line.id);
        // The name's font size shrinks with its length through nameSize; the other cells keep one
        // size.
        rows.append({ { cell(QString::number(i), size, TextAlign::left),
            cell(name, nameSize(name, pick(18, 22), pick(16, 20), pick(15, 18), pick(13, 16)),
                TextAlign::left),
            cell(grouped(q), size, TextAlign::center), cell(grouped(p), size, TextAlign::center),
            cell(grouped(p * q), size, TextAlign::end) } });
    }
    return rows;
}

std::shared_ptr<const ThermerColumn> PurchaseThermalInvoiceTemplate::buildCalculationColumn(const S& s) const
{
    const double total = orZero(m_purchase.totalAmount);
    const double due = orZero(m_purchase.dueAmount);
    const double change = orZero(m_purchase.changeAmount);
    const double vatAmount = orZero(m_purchase.vatAmount);
    // Needed twice below, to decide whether the return row appears and as its value.
    const double returned = getTotalReturnedAmount();

    ThermerWidgetList rows;
    rows.append(amountRow(s.subTotal() + u':', getTotalForOldInvoice()));
    // The subtotal counts returned goods, so their share of the discount has to be added back too.
    // With a subtotal of 500, a stored discount of 35, a returned share of 15, a return of 135 and
    // no tax, the column reads 500 - 50 - 135 = 315, the same as the 7 remaining pieces at 50 less
    // 35.
    rows.append(
        amountRow(s.discount() + u':', orZero(m_purchase.discountAmount) + getReturnedDiscountAmount()));
    const std::optional<QString> vatName = m_purchase.vat ? m_purchase.vat->name : std::nullopt;
    // The name is upper-cased first, so "igst 18" matches as well.
    if (vatName && vatName->toUpper().contains(QLatin1String("IGST"))) {
        const double rate = m_purchase.vat ? orZero(m_purchase.vat->rate) : 0.0;
        // Both halves use the same rate and amount: a rate of 18 with a tax of 90 gives two rows
        // of 9.0% and 45 each. The lambda holds references to locals and is used up within this
        // block.
        const auto half = [&](const QString& type) {
            return ThermerTableRow { { cell(type, 20, TextAlign::left),
                cell(halfRate(rate), 20, TextAlign::center),
                cell(fixed2(vatAmount / 2), 20, TextAlign::end) } };
        };
        const ThermerTableRow header { { text(QStringLiteral("Tax Type"), 20, true, TextAlign::left),
            text(QStringLiteral("Rate"), 20, true, TextAlign::center),
            text(QStringLiteral("Amount"), 20, true, TextAlign::end) } };
        rows.append(std::make_shared<const ThermerTable>(
            QList<ThermerTableRow> { half(QStringLiteral("CGST")), half(QStringLiteral("SGST")) }, header,
            QMap<int, double> { { 1, 0.25 }, { 2, 0.3 } }, 3, true));
        rows.append(sizedBox(12));
    } else {
        // Other taxes take one row under their own name, or the localized VAT label when there is
        // none.
        rows.append(amountRow(vatName.value_or(s.vat()) + u':', vatAmount));
    }
    // The return, due and change rows appear only for amounts above zero.
    if (returned > 0)
        rows.append(amountRow(s.returnAmount() + u':', returned));
    rows.append(amountRow(s.totalPayable() + u':', total, true));
    // The sum handed over, change included: a total of 315 with 115 due gives 200, and a total of
    // 315 with 5 change gives 320.
    rows.append(amountRow(s.paidAmount() + u':', total - due + change));
    if (due > 0)
        rows.append(amountRow(s.dueAmount(), due));
    if (change > 0)
        rows.append(amountRow(s.changeAmount() + u':', change));
    return std::make_shared<const ThermerColumn>(rows);
}

ThermerWidgetPtr PurchaseThermalInvoiceTemplate::buildPaymentInfoText(const S& s) const
{
    return text(s.paidVia() + QStringLiteral(": ") + paymentNames(m_purchase.transactions, s));
}

// Prints the returns in list order, without sorting them. A day's heading appears once, at its
// first return, and later returns of that day add only their lines.
ThermerWidgetList PurchaseThermalInvoiceTemplate::buildReturnSection(const S& s) const
{
    if (!m_purchase.purchaseReturns || m_purchase.purchaseReturns->isEmpty())
        return {};
    ThermerWidgetList widgets;
    QStringList seenDays;
    const QMap<int, double> widths { { 0, 0.1 }, { 2, 0.15 }, { 3, pick(0.22, 0.2) } };
    for (const purchases::PurchaseReturn& ret : *m_purchase.purchaseReturns) {
        // The day heading needs a date that reads; without one the return is listed all the same.
        const std::optional<QString> day = ret.returnDate && ret.returnDate->size() >= 10
            ? std::optional<QString>(ret.returnDate->left(10))
            : std::nullopt;
        const std::optional<QDateTime> when = parseServerDateTime(day);
        if (day && when && !seenDays.contains(*day)) {
            seenDays.append(*day);
            widgets.append(ThermerDivider::horizontal());
            // The heading is a plain row of its own, which is why the table below is built without
            // a header.
            widgets.append(spacedRow({ text(s.sl(), 24, true, TextAlign::left),
                text(s.retur() + u'-' + localeDate(when->date()), 24, true, TextAlign::left),
                text(s.qty(), 24, true, TextAlign::center), text(s.total(), 24, true, TextAlign::end) }));
        }
        QList<ThermerTableRow> rows;
        if (ret.details) {
            for (const purchases::PurchaseReturnDetails& returned : *ret.details) {
                // Return lines are marked with an asterisk where product rows have their number.
                // The quantity prints as stored, the amount with digit grouping.
                rows.append({ { text(QStringLiteral("*")), text(getProductName(returned.purchaseDetailId)),
                    text(plain(returned.returnQty.value_or(JsonNumber())), 24, false, TextAlign::center),
                    text(grouped(orZero(returned.returnAmount)), 24, false, TextAlign::end) } });
            }
        }
        // A return without lines adds no table, though its day heading may already be in place.
        if (!rows.isEmpty())
            widgets.append(std::make_shared<const ThermerTable>(rows, std::nullopt, widths, 3, false));
    }
    widgets.append(ThermerDivider::horizontal());
    return widgets;
}

QCoro::Task<void> PurchaseThermalPrinterInvoice::printPurchaseThermalInvoice(ReceiptContext context,
    PrintWriter writer, PrintPurchaseTransactionModel transaction,
    std::optional<QList<purchases::PurchaseDetails>> productList)
{
    // The width and the line check both read the transaction, so they must come before it is moved
    // into the template.
    const bool is58mm = receipt::is58mm(transaction.businessInformationModel);
    // This looks at the purchase's own details, not at the product list passed beside it.
    const bool hasLines = transaction.transactionModel && transaction.transactionModel->details
        && !transaction.transactionModel->details->isEmpty();
    PrintFeedback* feedback = context.feedback;
    const PurchaseThermalInvoiceTemplate receiptTemplate(
        std::move(transaction), std::move(productList), is58mm, context.isRtl(), context);
    // The receipt is rendered before sendReceipt looks at hasLines, so a rendering failure
    // surfaces even for a purchase without lines.
    const QByteArray bytes = co_await receiptTemplate.templateBytes();
    co_await sendReceipt(feedback, std::move(writer), bytes, hasLines, false);
}

} // namespace orvella::printing
