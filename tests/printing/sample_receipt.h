/*
 * Builds the element list of one made-up invoice from top to bottom, for either paper width.
 * saleReceipt draws nothing of the receipt itself; it only creates the widgets, taking its sizes
 * from pick and its texts from styled. Amounts are kept as whole cents and turned into text by
 * cents at the last moment, so the totals agree with the lines above them. Contents depend on the
 * arguments alone, which makes runs comparable.
 */
#pragma once

// A sale-like receipt for looking at the engine's output and for the benchmark: logo, shop
// header, invoice details, a five-column item table, totals with the payment, a footer.

#include "printing/logic/engine/receipt_font.h"
#include "printing/logic/engine/thermer_align.h"
#include "printing/logic/engine/thermer_column.h"
#include "printing/logic/engine/thermer_divider.h"
#include "printing/logic/engine/thermer_expanded.h"
#include "printing/logic/engine/thermer_image.h"
#include "printing/logic/engine/thermer_layout.h"
#include "printing/logic/engine/thermer_row.h"
#include "printing/logic/engine/thermer_sized_box.h"
#include "printing/logic/engine/thermer_table.h"
#include "printing/logic/engine/thermer_text.h"

#include <QPainter>

namespace orvella::sample {

using namespace orvella::printing;

// Runs anew for each saleReceipt call that passes no logo, so a caller building many receipts can
// make one logo and hand it in.
inline QImage sampleLogo()
{
    QImage logo(240, 240, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before painting.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 18-wide pen falls outside the shape: the ring drawn at 20 to 220 covers 11 to
    // 229 and still fits the 240-pixel picture. The bar is outlined with the same pen and grows by
    // 9 on each side too.
    painter.setPen(QPen(Qt::black, 18));
    painter.drawEllipse(QRectF(20, 20, 200, 200));
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(95, 60, 50, 120));
    // The painter works on the local image, so painting ends before the image is returned.
    painter.end();
    return logo;
}

// Expects zero or more cents. The remainder is padded to two digits: 1205 gives 12 and 5, written
// "12.05".
inline QString cents(qint64 value)
{
    return QStringLiteral("%1.%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0'));
}

inline ThermerWidgetPtr styled(const QString& content, double size, bool bold = false,
                               TextAlign align = TextAlign::left)
{
    return std::make_shared<const ThermerText>(content, ReceiptFont::commonStyle(size, bold), align);
}

// lines: the number of sold lines in the table.
inline ThermerWidgetList saleReceipt(bool is58mm, int lines, const QImage& logo = sampleLogo())
{
    // First value for 58 mm paper, second for the wider one.
    const auto pick = [is58mm](double narrow, double wide) { return is58mm ? narrow : wide; };
    ThermerWidgetList widgets;
    const double logoSize = pick(120, 200);
    widgets << std::make_shared<const ThermerAlign>(std::make_shared<const ThermerImage>(logo, logoSize, logoSize),
                                                    ThermerAlignment::center)
            << std::make_shared<const ThermerSizedBox>(16)
            << styled(QStringLiteral("Corner Hardware"), pick(52, 64), true, TextAlign::center)
            << styled(QStringLiteral("Branch: Harbour Road"), 24, false, TextAlign::center)
            << styled(QStringLiteral("14 Harbour Road, Port Town"), 24, false, TextAlign::center)
            << styled(QStringLiteral("Mobile: +880 1700 000000"), 24, false, TextAlign::center)
            << styled(QStringLiteral("VAT: 301-555-0199"), 24, false, TextAlign::center)
            << std::make_shared<const ThermerSizedBox>(16)
            << styled(QStringLiteral("INVOICE"), pick(36, 48), true, TextAlign::center)
            << std::make_shared<const ThermerSizedBox>(16);

    const double info = pick(20, 24);
    const auto infoText = [&](const QString& content) { return styled(content, info); };
    // Narrow paper gets one detail per line. Wide paper sets them in pairs pushed to both edges,
    // and has room for the time as well.
    if (is58mm) {
        widgets << infoText(QStringLiteral("Invoice: S-001042")) << infoText(QStringLiteral("Date: 14 March 2025"))
                << infoText(QStringLiteral("Name: Guest")) << infoText(QStringLiteral("Mobile: N/A"))
                << infoText(QStringLiteral("Sales By: Admin"));
    } else {
        const auto pair = [&](const QString& a, const QString& b) {
            return std::make_shared<const ThermerRow>(ThermerWidgetList { infoText(a), infoText(b) },
                                                      ThermerMainAxisAlignment::spaceBetween);
        };
        widgets << pair(QStringLiteral("Invoice: S-001042"), QStringLiteral("Date: 14 March 2025"))
                << pair(QStringLiteral("Name: Guest"), QStringLiteral("Time: 03:45 pm"))
                << pair(QStringLiteral("Mobile: N/A"), QStringLiteral("Sales By: Admin"));
    }
    widgets << std::make_shared<const ThermerSizedBox>(8);

    const double cell = pick(18, 22);
    // The five cells set the column order that the data rows and the width map below have to
    // follow.
    const ThermerTableRow header { { styled(QStringLiteral("SL"), cell, true),
                                     styled(QStringLiteral("Item"), cell, true),
                                     styled(QStringLiteral("Qty"), cell, true, TextAlign::center),
                                     styled(QStringLiteral("Price"), cell, true, TextAlign::center),
                                     styled(QStringLiteral("Amount"), cell, true, TextAlign::end) } };
    static const QStringList names { QStringLiteral("Hex bolt M8 x 40"), QStringLiteral("Wood screws, box of 100"),
                                     QStringLiteral("Claw hammer"), QStringLiteral("PVC pipe 20 mm, 3 m length"),
                                     QStringLiteral("Paint roller") };
    QList<ThermerTableRow> rows;
    qint64 total = 0;
    for (int i = 0; i < lines; ++i) {
        // Names repeat every 5 lines, quantities every 4 and prices every 7, so whole lines repeat
        // only after 140. Line index 1 is "Wood screws, box of 100", 2 at 4.25, amount 8.50.
        const QString& name = names.at(i % names.size());
        const int quantity = 1 + i % 4;
        // In cents, from 1.50 up to 18.00 in steps of 2.75.
        const qint64 price = 150 + 275 * (i % 7);
        total += price * quantity;
        // Names over 16 characters are set two sizes smaller. "Hex bolt M8 x 40" has exactly 16
        // and keeps the normal size, while the wood screws and the PVC pipe shrink.
        const double nameSize = name.size() > 16 ? pick(16, 20) : pick(18, 22);
        rows.append({ { styled(QString::number(i + 1), cell), styled(name, nameSize),
                        styled(QStringLiteral("%1.00").arg(quantity), cell, false, TextAlign::center),
                        styled(cents(price), cell, false, TextAlign::center),
                        styled(cents(price * quantity), cell, false, TextAlign::end) } });
    }
    // Column 1, the item name, has no entry. The other four add up to 0.62 on narrow paper and
    // 0.63 on wide.
    const QMap<int, double> columns { { 0, 0.08 }, { 2, pick(0.14, 0.15) }, { 3, 0.18 }, { 4, 0.22 } };
    widgets << std::make_shared<const ThermerTable>(rows, header, columns, pick(2, 4), false)
            << ThermerDivider::horizontal();

    const auto line = [&](const QString& label, const QString& value, bool bold = false) {
        return std::make_shared<const ThermerRow>(
            ThermerWidgetList { styled(label, pick(20, 22), bold), styled(value, pick(20, 22), bold) },
            ThermerMainAxisAlignment::spaceBetween);
    };
    // Whole-number division drops any part of a cent: one sold line totals 150, its VAT is 750 /
    // 100 = 7, and the total amount reads 1.57. With no lines the sums are all 0.00.
    const qint64 vat = total * 5 / 100;
    // The paid amount repeats the total including VAT, which is why the due amount can be a fixed
    // 0.00.
    const auto totals = std::make_shared<const ThermerColumn>(ThermerWidgetList {
        line(QStringLiteral("Subtotal"), cents(total)), line(QStringLiteral("VAT 5%"), cents(vat)),
        line(QStringLiteral("Discount"), QStringLiteral("0.00")),
        line(QStringLiteral("Total Amount"), cents(total + vat), true),
        line(QStringLiteral("Paid Amount"), cents(total + vat)), line(QStringLiteral("Due Amount"), QStringLiteral("0.00")) });
    const auto payment = styled(QStringLiteral("Paid via: Cash"), pick(20, 22), false, TextAlign::center);
    // Narrow paper stacks the totals, a divider and the payment. Wide paper puts the payment to
    // the left of the totals in one row, with flex 4 against 6.
    if (is58mm) {
        widgets << totals << ThermerDivider::horizontal() << payment;
    } else {
        widgets << std::make_shared<const ThermerRow>(
            ThermerWidgetList {
                std::make_shared<const ThermerExpanded>(
                    std::make_shared<const ThermerAlign>(payment, ThermerAlignment::center), 4),
                std::make_shared<const ThermerExpanded>(totals, 6) },
            ThermerMainAxisAlignment::start);
    }
    // The footer ends in a tall empty box, so the last printed line is followed by blank space.
    widgets << std::make_shared<const ThermerSizedBox>(12)
            << styled(QStringLiteral("Thank you for shopping with us!"), 24, true, TextAlign::center)
            << styled(QStringLiteral("Note: Goods once sold are exchanged within 7 days."), 24, false,
                      TextAlign::center)
            << std::make_shared<const ThermerSizedBox>(16)
            << styled(QStringLiteral("Powered by Orvella"), 22, true, TextAlign::center)
            << std::make_shared<const ThermerSizedBox>(200);
    return widgets;
}

} // namespace orvella::sample
