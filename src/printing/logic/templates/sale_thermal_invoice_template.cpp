/*
 * Turns one sale and its business data into a receipt and sends it to the printer. Control starts
 * in printSalesTicket, which builds the template, awaits templateBytes and hands the bytes to
 * sendReceipt; templateBytes in turn runs layout, which loads the logos and then appends the
 * sections in print order. The build methods only read the stored sale and business, so they share
 * no changing state. They share getItemQty instead, which adds returned units back to a line, so
 * that the item rows, the totals and the tax summary work from the same quantities. Totals, due
 * and change come from the record, while subtotal, discount and missing tax figures are worked out
 * here.
 */
#include "printing/logic/templates/sale_thermal_invoice_template.h"

#include "core/l10n/s.h"
#include "core/records/return_lines.h"
#include "printing/logic/engine/thermer_divider.h"
#include "printing/logic/templates/receipt_parts.h"

#include <cmath>

namespace orvella::printing {

using namespace receipt;

namespace {

// Text made only of spaces counts as absent, so it neither prints an empty line nor stops a
// fallback to the next source.
bool blank(const std::optional<QString>& value)
{
    return !value || value->trimmed().isEmpty();
}

// Either source is enough, and case does not matter: "Inclusive" on the product counts whatever
// the line itself says. The answer decides which tax table a line goes to and which formula fills
// in its missing tax.
bool isInclusive(const sales::SalesDetails& line)
{
    const auto inclusive = [](const std::optional<QString>& type) {
        return type && type->toLower() == QLatin1String("inclusive");
    };
    return inclusive(line.vatType) || (line.product && inclusive(line.product->vatType));
}

// The rate of a line: its own, else its VAT's (the record has already fallen back to the
// product's VAT), else the CGST and SGST rates together.
double lineRate(const sales::SalesDetails& line)
{
    double rate = 0;
    // The first source that is present wins, even when its value is 0; a zero then goes on to the
    // CGST and SGST check below, not to the next VAT source.
    if (line.vatRate)
        rate = line.vatRate->toDouble();
    else if (line.vat && line.vat->rate)
        rate = line.vat->rate->toDouble();
    else if (line.product && line.product->vat && line.product->vat->rate)
        rate = line.product->vat->rate->toDouble();
    // With no VAT rate, CGST 9 and SGST 9 give a rate of 18.
    if (rate == 0) {
        const double cgst = orZero(line.cgstRate);
        const double sgst = orZero(line.sgstRate);
        if (cgst > 0 || sgst > 0)
            rate = cgst + sgst;
    }
    return rate;
}

// A positive VAT amount wins over the two halves, and absent amounts count as 0. The result only
// decides whether a line belongs in the tax summary; buildSingleGstTable works out the printed
// figures itself.
double lineTaxAmount(const sales::SalesDetails& line)
{
    const double amount = orZero(line.vatAmount);
    if (amount > 0)
        return amount;
    return orZero(line.cgstAmount) + orZero(line.sgstAmount);
}

// "18%" for a whole rate, "2.50%" otherwise; empty without a rate.
QString rateText(double rate)
{
    // The caller adds nothing to the tax name when this text is empty.
    if (rate <= 0)
        return {};
    if (rate == std::floor(rate))
        return QString::number(qint64(rate)) + u'%';
    return fixed2(rate) + u'%';
}

} // namespace

// The paper width is taken as given and not read from the business data here, so the caller must
// work it out before moving that data in.
SaleThermalInvoiceTemplate::SaleThermalInvoiceTemplate(sales::SalesTransactionModel transactionModel,
    BusinessInformationModel businessInformationModel, bool is58mm, bool isRtl, ReceiptContext context)
    : ReceiptTemplate(is58mm, isRtl, std::move(context))
    , m_sale(std::move(transactionModel))
    , m_business(std::move(businessInformationModel))
{
}

// Builds the whole receipt from top to bottom; the order of the appends is the order on paper.
// Sections that return an empty list, such as the tax summary or the returns, add nothing.
QCoro::Task<ThermerLayout> SaleThermalInvoiceTemplate::layout() const
{
    const S& s = S::current();
    // Missing business data or meta becomes an empty value, so the header code can read the
    // switches and fields without testing for it each time; an absent switch counts as off.
    const BusinessInfoData business = m_business.data.value_or(BusinessInfoData {});
    const BusinessMeta meta = business.meta.value_or(BusinessMeta {});

    // The logos are the only part that has to be waited for; everything after this runs straight
    // through without suspending.
    const ReceiptLogos logos
        = co_await loadLogos(m_context.downloader, business, pick(120, 200), pick(120, 140));

    ThermerWidgetList widgets;
    appendLogo(widgets, logos.receipt, 16);
    if (isOn(meta.showCompanyName))
        widgets.append(text(
            business.companyName.value_or(QStringLiteral("N/A")), pick(52, 64), true, TextAlign::center));
    const std::optional<sales::Branch>& branch = m_sale.branch;
    // The branch name has no switch of its own: it prints whenever the branch has one.
    if (branch && branch->name)
        widgets.append(text(s.branch() + QStringLiteral(": ") + *branch->name, 24, false, TextAlign::center));
    const std::optional<QString> branchAddress = branch ? branch->address : std::nullopt;
    // The branch's address goes before the business's. The test also guards the dereference below:
    // when the branch has no address, the business's is known to be set. The phone follows the
    // same pattern.
    if (isOn(meta.showAddress) && (business.address || branchAddress))
        widgets.append(
            text(branchAddress ? *branchAddress : *business.address, 24, false, TextAlign::center));
    const std::optional<QString> branchPhone = branch ? branch->phone : std::nullopt;
    if (isOn(meta.showPhoneNumber) && (business.phoneNumber || branchPhone))
        widgets.append(text(s.mobile() + u' ' + (branchPhone ? *branchPhone : *business.phoneNumber), 24,
            false, TextAlign::center));
    // Needs the switch and both the name and the number, so a label never prints without its
    // number.
    if (isOn(meta.showVat) && business.vatName && business.vatNo)
        widgets.append(
            text(*business.vatName + QStringLiteral(": ") + *business.vatNo, 24, false, TextAlign::center));
    appendTitle(widgets, s.invoice(), m_is58mm);
    widgets.append(buildInfoSection(s));
    widgets.append(sizedBox(8));

    const double headerSize = pick(18, 22);
    const ThermerTableRow header { { text(s.sl(), headerSize, true, TextAlign::left),
        text(s.item(), headerSize, true, TextAlign::left), text(s.qty(), headerSize, true, TextAlign::center),
        text(s.price(), headerSize, true, TextAlign::center),
        text(s.amount(), headerSize, true, TextAlign::end) } };
    // Column 1, the item name, has no entry; the others add up to 0.62 on 58 mm and 0.63 on 80 mm.
    // The keys are column positions, so they must change together with the cells of the header and
    // of buildProductRows.
    const QMap<int, double> widths { { 0, 0.08 }, { 2, pick(0.14, 0.15) }, { 3, 0.18 }, { 4, 0.22 } };
    widgets.append(
        std::make_shared<const ThermerTable>(buildProductRows(), header, widths, pick(2, 4), false));
    widgets.append(ThermerDivider::horizontal());

    const auto calculation = buildCalculationColumn(s);
    const ThermerWidgetPtr payment = buildPaymentInfoText(s);
    widgets.append(totalsAndPayment(m_is58mm, calculation, payment));
    widgets.append(buildGstSummarySection());
    widgets.append(sizedBox(12));
    widgets.append(buildReturnSection(s));

    appendGratitude(widgets, business);
    // The credit line names developBy when it is set and not empty, after its own lead-in or
    // "Powered by"; otherwise a fixed text is used.
    const QString credit = business.developBy && !business.developBy->isEmpty()
        ? business.developByLevel.value_or(QStringLiteral("Powered by")) + u' ' + *business.developBy
        : QStringLiteral("Powered by Halvarin");
    appendNoteAndFooter(widgets, business, s, logos.scanner, credit, TextAlign::center);

    ThermerLayout result = receiptLayout(widgets, m_is58mm, m_isRtl);
    co_return result;
}

// Not a coroutine itself: it passes the task of layout on to layoutBytes. As layout reads the
// members of this object, the template must stay alive until the returned task has finished.
QCoro::Task<QByteArray> SaleThermalInvoiceTemplate::templateBytes() const
{
    return layoutBytes(layout(), QStringLiteral("Failed to generate invoice."));
}

// Prepares the lines for both papers and leaves the arrangement to detailRows. The time shows only
// on 80 mm, since the 58 mm order has no place for it.
ThermerWidgetList SaleThermalInvoiceTemplate::buildInfoSection(const S& s) const
{
    const double size = pick(20, 24);
    const auto line = [size](const QString& content) { return text(content, size, false, TextAlign::left); };
    const std::optional<QDateTime> when = parseServerDateTime(m_sale.saleDate);
    // The date-time is shown as written by the server, with no zone conversion:
    // "2024-01-15T15:04:00.000000Z" gives "15 January 2024" and "03:04 pm" in English. Text that
    // cannot be read leaves both values empty.
    const QString dateText = when ? localePattern(*when, QStringLiteral("dd MMMM yyyy")) : QString();
    const QString timeText = when ? localePattern(*when, QStringLiteral("hh:mm AP")).toLower() : QString();

    const QString invoice = s.invoice() + QStringLiteral(": ") + m_sale.invoiceNumber.value_or(QString());
    const QString date = s.date() + QStringLiteral(": ") + dateText;
    const QString time = s.time() + QStringLiteral(": ") + timeText;
    const QString customer
        = s.name() + QStringLiteral(": ") + m_sale.party.name.value_or(QStringLiteral("Guest"));
    const QString mobile = s.mobile() + u' ' + m_sale.party.phone.value_or(QStringLiteral("N/A"));
    // Shows the user's role, not the name: the owner's role becomes the translated admin word,
    // other roles print as stored, and "N/A" stands when the user or the role is absent.
    QString seller = QStringLiteral("N/A");
    if (m_sale.user && m_sale.user->role)
        seller = *m_sale.user->role == QLatin1String("shop-owner") ? s.admin() : *m_sale.user->role;
    const QString sales = s.salesBy() + u' ' + seller;
    // The line is null only when the sale has no date at all; a date that is present but
    // unreadable still prints its label.
    const ThermerWidgetPtr dateLine = m_sale.saleDate.has_value() ? line(date) : nullptr;
    return detailRows(m_is58mm, line(invoice), dateLine, line(customer), line(time), line(mobile), line(sales));
}

// Each sale line gives one main row, followed by up to three smaller rows for HSN, warranty and
// guarantee. Every row must have five cells to match the header in layout.
QList<ThermerTableRow> SaleThermalInvoiceTemplate::buildProductRows() const
{
    QList<ThermerTableRow> rows;
    if (!m_sale.salesDetails)
        return rows;
    const double size = pick(18, 22);
    // Puts its text in column 1 and leaves the other four cells blank, so that it sits under the
    // item name.
    const auto infoRow = [this](const QString& info) {
        ThermerTextStyle empty;
        empty.fontWeight = 500;
        const auto blankCell = [&empty] { return std::make_shared<const ThermerText>(QString(), empty); };
        return ThermerTableRow { { blankCell(), cell(info, pick(15, 18), TextAlign::left), blankCell(),
            blankCell(), blankCell() } };
    };
    // Counts sale lines only, so the extra rows below an item do not use up a serial number.
    int n = 0;
    for (const sales::SalesDetails& line : *m_sale.salesDetails) {
        ++n;
        const QString name = getItemName(line);
        const double q = getItemQty(line);
        // Kept in both forms: the price column prints the number as the server sent it, while the
        // amount is calculated from the double.
        const JsonNumber price = line.price.value_or(JsonNumber());
        const double p = price.toDouble();
        const double d = orZero(line.discount);
        // The discount is per unit, so it is multiplied by the quantity as well: price 100,
        // discount 10 and quantity 3 give 270.00.
        rows.append({ { cell(QString::number(n), size, TextAlign::left),
            cell(name, nameSize(name, pick(18, 22), pick(16, 20), pick(15, 18), pick(13, 16)),
                TextAlign::left),
            cell(fixed2(q), size, TextAlign::center), cell(plain(price), size, TextAlign::center),
            cell(fixed2(p * q - d * q), size, TextAlign::end) } });
        if (line.product && !blank(line.product->productManufacturer))
            rows.append(infoRow(QStringLiteral("HSN: ") + line.product->productManufacturer->trimmed()));
        // Warranty and guarantee are tested separately, so an item can show either, both or
        // neither. A duration "12" with the unit "months" prints as "12 months" after the label.
        if (const auto& info = line.warrantyGuaranteeInfo) {
            if (!blank(info->warrantyDuration))
                rows.append(infoRow(S::current().warranty() + QStringLiteral(" : ") + *info->warrantyDuration
                    + u' ' + info->warrantyUnit.value_or(QString())));
            if (!blank(info->guaranteeDuration))
                rows.append(infoRow(S::current().guarantee() + QStringLiteral(" : ")
                    + *info->guaranteeDuration + u' ' + info->guaranteeUnit.value_or(QString())));
        }
    }
    return rows;
}

// A variant with a stock record gets its batch number in brackets, as in "Shirt [B12]", which
// tells apart variants of the same product. A name that is still empty at the end becomes "Item".
QString SaleThermalInvoiceTemplate::getItemName(const sales::SalesDetails& line)
{
    QString name;
    if (line.product && line.product->productName)
        name = *line.product->productName;
    if (line.product && line.product->productType == QStringLiteral("variant") && line.stock)
        name += QStringLiteral(" [") + line.stock->batchNo + u']';
    return name.isEmpty() ? QStringLiteral("Item") : name;
}

// The line's quantity plus everything returned against it: a line that holds 3 with returns of 2
// counts as 5. Callers rely on this for amounts, so changing it shifts the item rows, the
// subtotal, the discount and the tax summary together.
double SaleThermalInvoiceTemplate::getItemQty(const sales::SalesDetails& line) const
{
    double quantity = orZero(line.quantities);
    // Returns are matched by the id of the sale line, so a line without an id cannot have any and
    // keeps its own quantity.
    if (!line.id)
        return quantity;
    const double id = line.id->toDouble();
    records::forEachReturnLine(m_sale.salesReturns, [&](const sales::SalesReturnDetails& detail) {
        if (detail.saleDetailId && detail.saleDetailId->toDouble() == id)
            quantity += orZero(detail.returnQty);
    });
    return quantity;
}

// Finds the sale line a return refers to and gives its item name, or "Item" when no line matches.
// The caller passes 0 for a missing id.
QString SaleThermalInvoiceTemplate::getProductName(double saleDetailId) const
{
    if (m_sale.salesDetails) {
        for (const sales::SalesDetails& line : *m_sale.salesDetails) {
            if (line.id && line.id->toDouble() == saleDetailId)
                return line.product ? getItemName(line) : QStringLiteral("Item");
        }
    }
    return QStringLiteral("Item");
}

// Bold rows are also 2 px larger, which sets the payable total apart from the rows around it.
ThermerWidgetPtr SaleThermalInvoiceTemplate::calcRow(
    const QString& label, const QString& value, bool bold) const
{
    const double size = bold ? pick(22, 26) : pick(20, 24);
    return spacedRow({ text(label, size, bold, TextAlign::left), text(value, size, bold, TextAlign::end) });
}

// Subtotal and line discounts are summed from the sale lines; the payable, due, change and
// rounding amounts are taken from the record as they are.
std::shared_ptr<const ThermerColumn> SaleThermalInvoiceTemplate::buildCalculationColumn(const S& s) const
{
    double subTotal = 0;
    double lineDiscount = 0;
    if (m_sale.salesDetails) {
        for (const sales::SalesDetails& line : *m_sale.salesDetails) {
            const double q = getItemQty(line);
            const double p = orZero(line.price);
            const double d = orZero(line.discount);
            // The subtotal is before any discount. The line discounts are summed apart because
            // they print in the discount row.
            subTotal += p * q;
            lineDiscount += d * q;
        }
    }
    // For returned goods, the part of their full price that was not given back. Two units at 100
    // with 180 returned to the customer add 20, which goes into the discount row.
    double returnDifference = 0;
    records::forEachReturnLine(m_sale.salesReturns, [&](const sales::SalesReturnDetails& detail) {
        double price = 0;
        if (detail.saleDetailId && m_sale.salesDetails) {
            for (const sales::SalesDetails& line : *m_sale.salesDetails) {
                if (line.id && line.id->toDouble() == detail.saleDetailId->toDouble()) {
                    price = orZero(line.price);
                    break;
                }
            }
        }
        returnDifference += price * orZero(detail.returnQty) - orZero(detail.returnAmount);
    });

    const double total = orZero(m_sale.totalAmount);
    const double due = orZero(m_sale.dueAmount);
    const double change = orZero(m_sale.changeAmount);
    const double rounding = m_sale.roundingAmount.toDouble();

    ThermerWidgetList rows;
    rows.append(calcRow(s.subTotal() + QStringLiteral(": "), grouped(subTotal)));
    rows.append(calcRow(s.discount() + QStringLiteral(": "),
        grouped(orZero(m_sale.discountAmount) + returnDifference + lineDiscount)));
    rows.append(calcRow(s.shippingCharge() + u':', plain(m_sale.shippingCharge)));
    // Without rounding, the total before it would only repeat the payable amount's place, so both
    // rows are left out.
    if (rounding != 0) {
        rows.append(calcRow(s.total() + u':', grouped(m_sale.actualTotalAmount.toDouble())));
        // A positive rounding gets an explicit plus, as in "+0.40"; a negative one already carries
        // its sign.
        const QString amount = (rounding >= 0 ? QStringLiteral("+") : QString()) + fixed2(rounding);
        rows.append(spacedRow({ text(s.rounding() + u':', 24, false, TextAlign::left),
            text(amount, 24, false, TextAlign::end) }));
    }
    rows.append(calcRow(s.totalPayable() + QStringLiteral(": "), grouped(total), true));
    // What the customer handed over, derived from the record: a total of 950 with 50 change gives
    // 1,000, and a total of 950 with 200 due gives 750.
    rows.append(calcRow(s.paidAmount() + QStringLiteral(": "), grouped(total - due + change)));
    if (due > 0)
        rows.append(calcRow(s.dueAmount() + QStringLiteral(": "), grouped(due)));
    if (change > 0)
        rows.append(calcRow(s.changeAmount() + QStringLiteral(": "), grouped(change)));
    return std::make_shared<const ThermerColumn>(rows);
}

ThermerWidgetPtr SaleThermalInvoiceTemplate::buildPaymentInfoText(const S& s) const
{
    return text(s.paidVia() + QStringLiteral(" : ") + paymentNames(m_sale.transactions, s), 24, false,
        m_is58mm ? TextAlign::center : TextAlign::start);
}

// Sorts the taxed lines into exclusive and inclusive and prints a table for each group that has
// lines. Returns an empty list when no line carries tax, so no rules or headings are left standing
// alone.
ThermerWidgetList SaleThermalInvoiceTemplate::buildGstSummarySection() const
{
    if (!m_sale.salesDetails || m_sale.salesDetails->isEmpty())
        return {};
    // The lists point into m_sale.salesDetails and do not own the lines; they are valid only while
    // that list is unchanged, which holds for this const method.
    QList<const sales::SalesDetails*> exclusive;
    QList<const sales::SalesDetails*> inclusive;
    for (const sales::SalesDetails& line : *m_sale.salesDetails) {
        // A line needs only one of the two: buildSingleGstTable can derive the rate from the
        // amount or the amount from the rate.
        if (lineRate(line) <= 0 && lineTaxAmount(line) <= 0)
            continue;
        (isInclusive(line) ? inclusive : exclusive).append(&line);
    }
    if (exclusive.isEmpty() && inclusive.isEmpty())
        return {};
    const std::optional<QString> vatName = m_business.data ? m_business.data->vatName : std::nullopt;
    const QString label = blank(vatName) ? QStringLiteral("TAX") : vatName->trimmed();

    ThermerWidgetList widgets { sizedBox(4), ThermerDivider::horizontal() };
    if (!exclusive.isEmpty())
        widgets.append(buildSingleGstTable(
            QStringLiteral("EXCLUSIVE ") + label + QStringLiteral(" SUMMARY"), exclusive, false));
    if (!inclusive.isEmpty()) {
        // The gap separates the two tables, so it is added only when both are printed.
        if (!exclusive.isEmpty())
            widgets.append(sizedBox(8));
        widgets.append(buildSingleGstTable(
            QStringLiteral("INCLUSIVE ") + label + QStringLiteral(" SUMMARY"), inclusive, true));
    }
    widgets.append(ThermerDivider::horizontal());
    return widgets;
}

// Prints one row per sale line; lines with the same rate are not merged. For each line the missing
// figures are filled in a fixed order, first the tax, then the rate, then the CGST and SGST
// halves, because each step uses the result of the one before.
ThermerWidgetList SaleThermalInvoiceTemplate::buildSingleGstTable(
    const QString& title, const QList<const sales::SalesDetails*>& lines, bool inclusive) const
{
    const std::optional<QString> businessVatName = m_business.data ? m_business.data->vatName : std::nullopt;
    const double size = pick(15, 18);
    QList<ThermerTableRow> rows;
    for (const sales::SalesDetails* line : lines) {
        const double q = getItemQty(*line);
        // The line's value after its discount, which contains the tax when inclusive is true and
        // leaves it out otherwise.
        const double net = orZero(line->price) * q - orZero(line->discount) * q;

        // The tax name comes from the line's VAT, then the product's, then the business's, and
        // "TAX" is the last resort; blank names are passed over.
        QString name = QStringLiteral("TAX");
        if (line->vat && !blank(line->vat->name))
            name = line->vat->name->trimmed();
        else if (line->product && line->product->vat && !blank(line->product->vat->name))
            name = line->product->vat->name->trimmed();
        else if (!blank(businessVatName))
            name = businessVatName->trimmed();

        double rate = lineRate(*line);
        double tax = orZero(line->vatAmount);
        double cgst = orZero(line->cgstAmount);
        double sgst = orZero(line->sgstAmount);
        // Recorded halves take precedence over a calculation from the rate, so this must come
        // before the next step.
        if (tax == 0 && (cgst > 0 || sgst > 0))
            tax = cgst + sgst;
        // At 18%, an inclusive net of 118 contains 118 - 118 / 1.18 = 18 of tax, while an
        // exclusive net of 100 has 100 * 18 / 100 = 18 added to it.
        if (rate > 0 && tax == 0)
            tax = inclusive ? net - net / (1 + rate / 100) : net * rate / 100;
        // The reverse of the step above: tax 18 in an inclusive net of 118 gives 18 / 100, or 18%.
        // The tests on net and net - tax keep the divisor above zero.
        if (rate == 0 && tax > 0 && net > 0) {
            if (inclusive)
                rate = net - tax > 0 ? tax / (net - tax) * 100 : 0;
            else
                rate = tax / net * 100;
        }
        // With neither half known the tax is split evenly, so 18 becomes 9 and 9. With one known,
        // the other is the remainder: tax 18 and CGST 10 give SGST 8.
        if (cgst == 0 && sgst == 0 && tax > 0) {
            cgst = tax / 2;
            sgst = tax / 2;
        } else if (cgst > 0 && sgst == 0 && tax > cgst) {
            sgst = tax - cgst;
        } else if (sgst > 0 && cgst == 0 && tax > sgst) {
            cgst = tax - sgst;
        }
        const QString rateLabel = rateText(rate);
        // A name that already has a percent sign, such as "GST 18%", is left alone so that the
        // rate does not print twice.
        if (!name.contains(u'%') && !rateLabel.isEmpty())
            name += u' ' + rateLabel;
        const auto half = [](double value) { return value > 0 ? fixed2(value) : QStringLiteral("-"); };
        rows.append({ { cell(name, size, TextAlign::left), cell(half(cgst), size, TextAlign::end),
            cell(half(sgst), size, TextAlign::end), cell(fixed2(tax), size, TextAlign::end) } });
    }
    const ThermerTableRow header { { text(QStringLiteral("Tax Slab"), size, true, TextAlign::left),
        text(QStringLiteral("CGST"), size, true, TextAlign::end),
        text(QStringLiteral("SGST"), size, true, TextAlign::end),
        text(QStringLiteral("Total"), size, true, TextAlign::end) } };
    return { sizedBox(4), text(title, pick(18, 22), true, TextAlign::center), sizedBox(6),
        std::make_shared<const ThermerTable>(rows, header,
            QMap<int, double> { { 0, 0.34 }, { 1, 0.22 }, { 2, 0.22 }, { 3, 0.22 } }, pick(2, 3), false) };
}

// Lists each return in a table of its own and closes with the total returned over all of them;
// empty when the sale has no returns.
ThermerWidgetList SaleThermalInvoiceTemplate::buildReturnSection(const S& s) const
{
    if (!m_sale.salesReturns || m_sale.salesReturns->isEmpty())
        return {};
    ThermerWidgetList widgets;
    // Days that already have a heading. A later return on the same day adds its table without
    // repeating the rule and heading.
    QStringList seenDays;
    double returnTotal = 0;
    const ThermerTableRow header { { text(s.item(), 22, true, TextAlign::left),
        text(s.qty(), 22, true, TextAlign::center), text(s.total(), 22, true, TextAlign::end) } };
    for (const sales::SalesReturn& ret : *m_sale.salesReturns) {
        // A date shorter than its day part gives no heading; the return is listed all the same.
        if (ret.returnDate && ret.returnDate->size() >= 10) {
            // The first ten characters are the day part: "2024-01-15T15:04:00.000000Z" gives
            // "2024-01-15".
            const QString day = ret.returnDate->left(10);
            if (!seenDays.contains(day)) {
                seenDays.append(day);
                widgets.append(ThermerDivider::horizontal());
                widgets.append(text(s.retur() + u'-' + day, 24, true, TextAlign::left));
            }
        }
        // Started afresh for each return, so a return without details still adds a table, only
        // with no rows.
        QList<ThermerTableRow> rows;
        if (ret.salesReturnDetails) {
            for (const sales::SalesReturnDetails& detail : *ret.salesReturnDetails) {
                const JsonNumber quantity = detail.returnQty.value_or(JsonNumber());
                const JsonNumber amount = detail.returnAmount.value_or(JsonNumber());
                rows.append({ { text(getProductName(orZero(detail.saleDetailId)), 22, false, TextAlign::left),
                    text(plain(quantity), 22, false, TextAlign::center),
                    text(plain(amount), 22, false, TextAlign::end) } });
                // Summed across the returns and not reset per table, as it feeds the single
                // closing line.
                returnTotal += amount.toDouble();
            }
        }
        widgets.append(std::make_shared<const ThermerTable>(
            rows, header, QMap<int, double> { { 1, 0.2 }, { 2, 0.25 } }, 3, false));
    }
    widgets.append(ThermerDivider::horizontal());
    widgets.append(spacedRow({ text(s.returnAmount(), 24, false, TextAlign::left),
        text(fixed2(returnTotal), 24, false, TextAlign::end) }));
    widgets.append(sizedBox(10));
    return widgets;
}

// Prints one sale from start to finish. The parameters are taken by value, so they live in the
// coroutine and stay valid while it is suspended.
QCoro::Task<void> SalesThermalPrinterInvoice::printSalesTicket(
    ReceiptContext context, PrintWriter write, PrintSalesTransactionModel job)
{
    const bool is58mm = receipt::is58mm(job.businessInformationModel);
    // Paper width and line check must be read before the models are moved into the template below,
    // which leaves the job's copies unusable.
    const bool hasLines = job.transactionModel.salesDetails && !job.transactionModel.salesDetails->isEmpty();
    PrintFeedback* feedback = context.feedback;
    // A local of this coroutine, so it outlives the wait for its own bytes, as templateBytes
    // requires.
    const SaleThermalInvoiceTemplate receiptTemplate(std::move(job.transactionModel),
        std::move(job.businessInformationModel), is58mm, context.isRtl(), context);
    const QByteArray bytes = co_await receiptTemplate.templateBytes();

    // The receipt is built even for a sale without lines; hasLines is what makes sendReceipt show
    // its message instead of printing. The last argument asks for the success message.
    co_await sendReceipt(feedback, std::move(write), bytes, hasLines, true);
}

} // namespace orvella::printing
