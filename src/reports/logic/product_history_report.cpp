/*
 * Formats product history records as screen texts and as PDF specs, for the sale and the purchase
 * view. The screen functions return ready strings for one line or one totals bar. The PDF
 * functions start from a common frame, add the columns of the chosen kind, then append rows and a
 * totals band in the same column order. The helpers at the top settle number, placeholder and
 * column formatting for both. Nothing is kept between calls, so the functions can be called in any
 * order.
 */
#include "reports/logic/product_history_report.h"

#include "core/documents/format/number_format.h"

#include <QLocale>

namespace orvella::reports {

namespace {

QString digits(qint64 value)
{
    return QString::number(value);
}

// Quantities are cast to double to pass through here; whole numbers stay exact up to 2 to the
// power 53.
QString number(double value, bool grouped = false)
{
    return formatPointNumber(value, grouped);
}

// Only a missing text is replaced; an empty string that was sent stays empty.
QString na(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("N/A"));
}

void addColumns(ReportPdfSpec& spec, const QStringList& titles, const QList<double>& flex)
{
    // The loop follows the titles, so flex needs at least as many entries. QList::at checks its
    // index only by a debug assertion.
    for (qsizetype i = 0; i < titles.size(); ++i)
        spec.columns.push_back({ titles.at(i), flex.at(i), ReportAlign::Centre });
}

ReportPdfSpec frame(
    const QString& title, const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    ReportPdfSpec spec;
    spec.title = title;
    spec.periodLine = PeriodLine::ScreenDates;
    spec.period = { QString(), start, end };
    return spec;
}

} // namespace

ProductHistoryListLine productHistoryListLine(const ProductHistoryItemModel& item, ProductHistoryKind kind,
    const QString& priceLabel, const QString& currency)
{
    const bool purchase = kind == ProductHistoryKind::Purchase;
    ProductHistoryListLine line;
    line.name = na(item.productName);
    // With the label "Cost" and the currency "$" the text begins "Cost: $". A missing price is
    // shown as 0, not left out.
    line.price = priceLabel + QStringLiteral(": ") + currency
        + number((purchase ? item.purchasePrice : item.salePrice).value_or(0.0));
    line.purchased = digits(item.purchaseQuantity);
    const qint64 remaining = item.remainingQuantity.value_or(0);
    // Sold and remaining change format with the kind, while purchased above uses plain digits for
    // both.
    line.sold = purchase ? number(double(item.saleQuantity), true) : digits(item.saleQuantity);
    line.remaining = purchase ? number(double(remaining), true) : digits(remaining);
    line.opens = item.productId.has_value();
    return line;
}

QStringList productHistoryListTotals(const ProductHistoryListModel& list)
{
    // The first two figures are the server's own and the third is added up from the rows, so only
    // the third is bound to agree with the lines shown.
    return { digits(list.totalPurchaseQuantity.value_or(0)), digits(list.totalSaleQuantity.value_or(0)),
        digits(list.totalRemainingQuantity()) };
}

ProductHistoryDetailsLine productHistoryDetailsLine(
    const ProductHistoryDetailsItem& item, const QString& currency)
{
    ProductHistoryDetailsLine line;
    line.invoice = na(item.invoiceNumber);
    // The month name follows the application's default locale, unlike the PDF date, which is all
    // digits. The day is taken in the stored value's own time zone, without conversion.
    line.date = item.date ? QLocale().toString(item.date->date(), QStringLiteral("dd MMM yyyy")) : QString();
    line.quantity = digits(item.quantity.value_or(0));
    line.cost = currency + number(item.costPrice.value_or(0.0));
    line.sale = currency + number(item.price.value_or(0.0));
    return line;
}

QStringList productHistoryDetailsTotals(
    const ProductHistoryDetailsModel& details, ProductHistoryKind kind, const QString& currency)
{
    // Entries are told apart by position: quantity, cost, and a third entry only for the sale
    // history, so a reader must not expect three for purchases.
    QStringList totals { digits(details.totalQuantity.value_or(0)),
        currency + number(details.totalPurchasePrice.value_or(0.0)) };
    if (kind == ProductHistoryKind::Sale)
        totals.append(currency + number(details.totalSalePrice.value_or(0.0)));
    return totals;
}

ReportPdfSpec productHistoryListPdfSpec(const ProductHistoryListModel& list, ProductHistoryKind kind,
    const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    const bool purchase = kind == ProductHistoryKind::Purchase;
    ReportPdfSpec spec = frame(
        purchase ? QStringLiteral("Product Purchase History") : QStringLiteral("Product Sale History"), start,
        end);
    // Both kinds have six columns in the same order, which lets one row loop and one totals band
    // serve both; only the third column's meaning, the headings and the shares differ.
    if (purchase)
        addColumns(spec,
            { QStringLiteral("SL"), QStringLiteral("Name"), QStringLiteral("Cost Price"),
                QStringLiteral("Purchase Qty"), QStringLiteral("Sold Qty"), QStringLiteral("Remaining Qty") },
            { 1.5, 5, 3, 4, 3, 4 });
    else
        addColumns(spec,
            { QStringLiteral("SL"), QStringLiteral("Name"), QStringLiteral("Sales Price"),
                QStringLiteral("Purchase  Qty"), QStringLiteral("Sold Qty"),
                QStringLiteral("Remaining Qty") },
            { 1.5, 5, 3, 3, 3, 4 });
    for (qsizetype i = 0; i < list.items.size(); ++i) {
        const ProductHistoryItemModel& item = list.items.at(i);
        // The serial number starts at 1, and the price is the one cell that depends on the kind.
        spec.rows.push_back({ digits(i + 1), na(item.productName),
            number((purchase ? item.purchasePrice : item.salePrice).value_or(0.0), true),
            number(double(item.purchaseQuantity)), number(double(item.saleQuantity)),
            number(double(item.remainingQuantity.value_or(0))) });
    }
    // The price cell is a value, not the sum of the column above it: sale prices 10 and 20 with 3
    // and 1 sold give 50, not 30.
    spec.totals = { { QString() }, { QStringLiteral("Total") },
        { number(purchase ? list.totalPurchasePrice() : list.totalSalePrice(), true) },
        { number(double(list.totalPurchaseQuantity.value_or(0))) },
        { number(double(list.totalSaleQuantity.value_or(0))) },
        { number(double(list.totalRemainingQuantity())) } };
    return spec;
}

ReportPdfSpec productHistoryDetailsPdfSpec(const ProductHistoryDetailsModel& details, ProductHistoryKind kind,
    const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    const bool purchase = kind == ProductHistoryKind::Purchase;
    ReportPdfSpec spec = frame(na(details.productName), start, end);
    // Here the kinds differ in order too. Purchases have the type fourth, which moves the quantity
    // to fifth; sales have the quantity fourth and end with the sale price. Rows and totals below
    // must branch the same way.
    if (purchase)
        addColumns(spec,
            { QStringLiteral("SL"), QStringLiteral("Invoice"), QStringLiteral("Date"), QStringLiteral("Type"),
                QStringLiteral("Qty"), QStringLiteral("Cost Price") },
            { 1.5, 3, 3, 4, 3, 4 });
    else
        addColumns(spec,
            { QStringLiteral("SL"), QStringLiteral("Invoice"), QStringLiteral("Date"), QStringLiteral("Qty"),
                QStringLiteral("Cost Price"), QStringLiteral("Sales Price") },
            { 1.5, 5, 3, 3, 3, 4 });
    for (qsizetype i = 0; i < details.items.size(); ++i) {
        const ProductHistoryDetailsItem& item = details.items.at(i);
        // A line without a date prints a placeholder here, whereas the screen line leaves it
        // blank.
        const QString date
            = item.date ? item.date->date().toString(QStringLiteral("dd-MM-yyyy")) : QStringLiteral("N/A");
        const QString quantity = number(double(item.quantity.value_or(0)));
        const QString cost = number(item.costPrice.value_or(0.0), true);
        if (purchase)
            spec.rows.push_back({ digits(i + 1), na(item.invoiceNumber), date,
                ProductHistoryDetailsItem::type(), quantity, cost });
        else
            spec.rows.push_back({ digits(i + 1), na(item.invoiceNumber), date, quantity, cost,
                number(item.price.value_or(0.0), true) });
    }
    // These totals are the server's figures; the rows are not added up, so a missing total prints
    // as 0 even when there are rows.
    const QString quantity = number(double(details.totalQuantity.value_or(0)));
    const QString cost = number(details.totalPurchasePrice.value_or(0.0), true);
    // The number of empty cells puts the quantity in column five for purchases and in column four
    // for sales, matching the rows.
    if (purchase)
        spec.totals = { { QString() }, { QStringLiteral("Total") }, { QString() }, { QString() },
            { quantity }, { cost } };
    else
        spec.totals = { { QString() }, { QStringLiteral("Total") }, { QString() }, { quantity }, { cost },
            { number(details.totalSalePrice.value_or(0.0), true) } };
    return spec;
}

} // namespace orvella::reports
