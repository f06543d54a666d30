#include "printer_bytes.h"
#include "receipt_fixture.h"
#include "receipt_outline.h"
#include "receipt_records.h"

#include "core/json/json.h"
#include "core/net/api_config.h"
#include "l10n/s.h"
#include "printing/engine/image_downloader.h"
#include "printing/escpos/mono_bitmap.h"
#include "printing/templates/print_feedback.h"
#include "printing/templates/sale_thermal_invoice_template.h"
#include "support/await_task.h"

#include <QBuffer>
#include <QPainter>
#include <QtTest>

using namespace orvella;
using namespace orvella::printing;
using namespace orvella::test;

namespace {

// Logos by their path: a picture for any path holding "logo", 404 for the rest.
class FakeDownloader final : public ImageDownloader {
public:
    QCoro::Task<ImageDownload> get(QUrl url) override
    {
        urls.append(url.toString());
        ImageDownload answer;
        if (url.path().contains(QLatin1String("logo"))) {
            QImage image(40, 40, QImage::Format_RGB32);
            image.fill(Qt::black);
            QBuffer buffer(&answer.body);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            answer.statusCode = 200;
        } else {
            answer.statusCode = 404;
        }
        co_return answer;
    }
    QStringList urls;
};

class RecordingFeedback final : public PrintFeedback {
public:
    void showBusy(const QString& status) override { calls.append(QStringLiteral("busy: ") + status); }
    void dismiss() override { calls.append(QStringLiteral("dismiss")); }
    void showInfo(const QString& text) override { calls.append(QStringLiteral("info: ") + text); }
    void showSuccess(const QString& text) override { calls.append(QStringLiteral("success: ") + text); }
    void showError(const QString& text) override { calls.append(QStringLiteral("error: ") + text); }
    void showToast(const QString& text) override { calls.append(QStringLiteral("toast: ") + text); }
    QStringList calls;
};

sales::SalesTransactionModel sale(const QByteArray& body = receipt_test::kSale)
{
    const Json json = parseJson(body);
    return sales::SalesTransactionModel::fromJson(JsonView(json));
}

QString paper(bool is58mm)
{
    return is58mm ? QStringLiteral("2_inch_58mm") : QStringLiteral("3_inch_80mm");
}

SaleThermalInvoiceTemplate saleTemplate(bool is58mm, const QByteArray& body = receipt_test::kSale,
    const QByteArray& businessExtra = {}, ReceiptContext context = {})
{
    return SaleThermalInvoiceTemplate(
        sale(body), receipt_test::business(paper(is58mm), businessExtra), is58mm, false, std::move(context));
}

// The lines of the receipt from the first line that starts with from, count lines long.
QStringList section(const QStringList& lines, const QString& from, int count)
{
    const qsizetype start = lines.indexOf(from);
    if (start < 0)
        return { QStringLiteral("missing: ") + from };
    return lines.mid(start, count);
}

void saveArtifact(const ThermerLayout& layout, const QString& name)
{
    layout.renderImage().save(artifactPath(name));
}

} // namespace

class TestReceiptTemplates final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        S::load(QStringLiteral("en"));
        APIConfig::overrideDomain(QStringLiteral("http://shop.test/"));
    }

    void saleReceiptOn58mm()
    {
        const ThermerLayout layout = awaitTask(saleTemplate(true).layout());
        QCOMPARE(layout.paperSize(), PaperSize::mm58());
        QCOMPARE(layout.textDirection(), Qt::LeftToRight);
        const QString blank = QStringLiteral("Text 14 plain left \"\"");
        const QString info = blank + QStringLiteral(" | Text 15 left \"%1\" | ") + blank
            + QStringLiteral(" | ") + blank + QStringLiteral(" | ") + blank;
        const QString returnHeader = QStringLiteral(
            "| header: Text 22b left \"Item\" | Text 22b center \"Qty\" | Text 22b end \"Total\"");
        const QString taxHeader
            = QStringLiteral("| header: Text 15b left \"Tax Slab\" | Text 15b end \"CGST\" | "
                             "Text 15b end \"SGST\" | Text 15b end \"Total\"");
        const QStringList expected {
            QStringLiteral("Text 52b center \"Orvella Mart\""),
            QStringLiteral("Text 24 center \"Branch: Main\""),
            QStringLiteral("Text 24 center \"High St\""), // the branch's address wins
            QStringLiteral("Text 24 center \"Mobile: 0181\""),
            QStringLiteral("Text 24 center \"GST: GST-77\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 36b center \"INVOICE\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 20 left \"Invoice: S-00041\""),
            QStringLiteral("Text 20 left \"Date: 01 March 2025\""), // no time line on 58 mm
            QStringLiteral("Text 20 left \"Name: Rahim\""),
            QStringLiteral("Text 20 left \"Mobile: 01710000000\""),
            QStringLiteral("Text 20 left \"Sales By: Admin\""),
            QStringLiteral("Box 8"),
            QStringLiteral("Table {0:0.08,2:0.14,3:0.18,4:0.22} spacing 2"),
            QStringLiteral(
                "| header: Text 18b left \"SL\" | Text 18b left \"Item\" | Text 18b center \"Qty\" | "
                "Text 18b center \"Price\" | Text 18b end \"Amount\""),
            // One kettle returned: printed with the quantity sold before the return.
            QStringLiteral("| Text 18 left \"1\" | Text 18 left \"Kettle\" | Text 18 center \"3.00\" | "
                           "Text 18 center \"500\" | Text 18 end \"1470.00\""),
            QStringLiteral("| ") + info.arg(QStringLiteral("HSN: 8516")),
            QStringLiteral("| ") + info.arg(QStringLiteral("Warranty : 12 months")),
            QStringLiteral("| ") + info.arg(QStringLiteral("Guarantee : 6 months")),
            QStringLiteral("| Text 18 left \"2\" | Text 18 left \"Shirt [B12]\" | Text 18 center \"1.00\" | "
                           "Text 18 center \"118\" | Text 18 end \"118.00\""),
            QStringLiteral("| Text 18 left \"3\" | Text 18 left \"Pen\" | Text 18 center \"5.00\" | "
                           "Text 18 center \"1.5\" | Text 18 end \"7.50\""),
            QStringLiteral("Divider"),
            QStringLiteral("Column"),
            // Gross sub total: 1500 + 118 + 7.5.
            QStringLiteral("  Row spaceBetween [Text 20 left \"Sub Total: \" | Text 20 end \"1,625.5\"]"),
            // 10 on the sale, 30 on the kettle's line, 20 of the kettle's return and -2.5 of
            // the unknown line's return.
            QStringLiteral("  Row spaceBetween [Text 20 left \"Discount: \" | Text 20 end \"57.5\"]"),
            QStringLiteral("  Row spaceBetween [Text 20 left \"Shipping Charge:\" | Text 20 end \"10.5\"]"),
            QStringLiteral("  Row spaceBetween [Text 20 left \"Total:\" | Text 20 end \"1,234.1\"]"),
            QStringLiteral("  Row spaceBetween [Text 24 left \"Rounding:\" | Text 24 end \"+0.40\"]"),
            QStringLiteral(
                "  Row spaceBetween [Text 22b left \"Total Payable: \" | Text 22b end \"1,234.5\"]"),
            QStringLiteral("  Row spaceBetween [Text 20 left \"Paid Amount: \" | Text 20 end \"1,134.5\"]"),
            QStringLiteral("  Row spaceBetween [Text 20 left \"Due Amount: : \" | Text 20 end \"100\"]"),
            QStringLiteral("Divider"),
            QStringLiteral("Text 24 center \"Paid via : Cash, City Bank\""),
            QStringLiteral("Box 4"),
            QStringLiteral("Divider"),
            QStringLiteral("Box 4"),
            QStringLiteral("Text 18b center \"EXCLUSIVE GST SUMMARY\""),
            QStringLiteral("Box 6"),
            QStringLiteral("Table {0:0.34,1:0.22,2:0.22,3:0.22} spacing 2"),
            taxHeader,
            // 18% of the kettle's net 1470 from its CGST and SGST rates, split in halves.
            QStringLiteral("| Text 15 left \"GST 18%\" | Text 15 end \"132.30\" | Text 15 end \"132.30\" | "
                           "Text 15 end \"264.60\""),
            QStringLiteral("Box 8"),
            QStringLiteral("Box 4"),
            QStringLiteral("Text 18b center \"INCLUSIVE GST SUMMARY\""),
            QStringLiteral("Box 6"),
            QStringLiteral("Table {0:0.34,1:0.22,2:0.22,3:0.22} spacing 2"),
            taxHeader,
            // The rate worked back from the amount 18 within the shirt's 118.
            QStringLiteral("| Text 15 left \"GST 18%\" | Text 15 end \"9.00\" | Text 15 end \"9.00\" | "
                           "Text 15 end \"18.00\""),
            QStringLiteral("Divider"),
            QStringLiteral("Box 12"),
            QStringLiteral("Divider"),
            QStringLiteral("Text 24b left \"Return-2025-03-02\""),
            QStringLiteral("Table {1:0.2,2:0.25} spacing 3"),
            returnHeader,
            QStringLiteral("| Text 22 left \"Kettle\" | Text 22 center \"1\" | Text 22 end \"480\""),
            // The same day: no second heading; a line the sale lacks is "Item".
            QStringLiteral("Table {1:0.2,2:0.25} spacing 3"),
            returnHeader,
            QStringLiteral("| Text 22 left \"Item\" | Text 22 center \"1\" | Text 22 end \"2.5\""),
            // A date cut short: no heading, the return is listed all the same.
            QStringLiteral("Table {1:0.2,2:0.25} spacing 3"),
            returnHeader,
            QStringLiteral("| Text 22 left \"Pen\" | Text 22 center \"1\" | Text 22 end \"1.5\""),
            QStringLiteral("Divider"),
            QStringLiteral("Row spaceBetween [Text 24 left \"Return Amount\" | Text 24 end \"484.00\"]"),
            QStringLiteral("Box 10"),
            QStringLiteral("Text 24b center \"Thank you for shopping\""),
            QStringLiteral("Text 24 center \"Note: No refunds\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 22b center \"Powered by Halvarin\""),
            QStringLiteral("Box 200"),
        };
        const QStringList lines = outline(layout);
        for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines.at(i), expected.at(i));
        QCOMPARE(lines.size(), expected.size());
        saveArtifact(layout, QStringLiteral("sale-receipt-58mm.png"));
    }

    void saleReceiptOn80mm()
    {
        const ThermerLayout layout = awaitTask(saleTemplate(false).layout());
        QCOMPARE(layout.paperSize(), PaperSize::mm80());
        const QStringList lines = outline(layout);
        QCOMPARE(lines.first(), QStringLiteral("Text 64b center \"Orvella Mart\""));
        QCOMPARE(section(lines, QStringLiteral("Text 48b center \"INVOICE\""), 6),
            QStringList({
                QStringLiteral("Text 48b center \"INVOICE\""),
                QStringLiteral("Box 16"),
                QStringLiteral("Row spaceBetween [Text 24 left \"Invoice: S-00041\" | "
                               "Text 24 left \"Date: 01 March 2025\"]"),
                QStringLiteral(
                    "Row spaceBetween [Text 24 left \"Name: Rahim\" | Text 24 left \"Time: 03:45 pm\"]"),
                QStringLiteral("Row spaceBetween [Text 24 left \"Mobile: 01710000000\" | "
                               "Text 24 left \"Sales By: Admin\"]"),
                QStringLiteral("Box 8"),
            }));
        QCOMPARE(section(lines, QStringLiteral("Table {0:0.08,2:0.15,3:0.18,4:0.22} spacing 4"), 3).at(2),
            QStringLiteral("| Text 22 left \"1\" | Text 22 left \"Kettle\" | Text 22 center \"3.00\" | "
                           "Text 22 center \"500\" | Text 22 end \"1470.00\""));
        // The payment beside the totals, two fifths of the width.
        const QString totals = QStringLiteral(
            "Row start [Expanded 4 (Align center (Text 24 start \"Paid via : Cash, City Bank\")) | Expanded "
            "6 (Column ["
            "Row spaceBetween [Text 24 left \"Sub Total: \" | Text 24 end \"1,625.5\"] | "
            "Row spaceBetween [Text 24 left \"Discount: \" | Text 24 end \"57.5\"] | "
            "Row spaceBetween [Text 24 left \"Shipping Charge:\" | Text 24 end \"10.5\"] | "
            "Row spaceBetween [Text 24 left \"Total:\" | Text 24 end \"1,234.1\"] | "
            "Row spaceBetween [Text 24 left \"Rounding:\" | Text 24 end \"+0.40\"] | "
            "Row spaceBetween [Text 26b left \"Total Payable: \" | Text 26b end \"1,234.5\"] | "
            "Row spaceBetween [Text 24 left \"Paid Amount: \" | Text 24 end \"1,134.5\"] | "
            "Row spaceBetween [Text 24 left \"Due Amount: : \" | Text 24 end \"100\"]])]");
        QCOMPARE(section(lines, QStringLiteral("Divider"), 3),
            QStringList({ QStringLiteral("Divider"), totals, QStringLiteral("Box 4") }));
        QCOMPARE(section(lines, QStringLiteral("Text 22b center \"EXCLUSIVE GST SUMMARY\""), 5).at(4),
            QStringLiteral("| Text 18 left \"GST 18%\" | Text 18 end \"132.30\" | Text 18 end \"132.30\" | "
                           "Text 18 end \"264.60\""));
        // The return section keeps its sizes on both papers.
        QVERIFY(lines.contains(QStringLiteral("Text 24b left \"Return-2025-03-02\"")));
        saveArtifact(layout, QStringLiteral("sale-receipt-80mm.png"));
    }

    void saleReceiptBytesCarryTheBitmap()
    {
        const SaleThermalInvoiceTemplate receipt = saleTemplate(false);
        const QByteArray bytes = awaitTask(receipt.templateBytes());
        const DecodedReceipt decoded = decodeReceiptBytes(bytes);
        QVERIFY2(decoded.bitmap, qPrintable(decoded.problem));
        const QImage rendered = awaitTask(receipt.layout()).renderImage();
        QCOMPARE(decoded.bitmap->width(), 559);
        QVERIFY(sameDots(*decoded.bitmap, escpos::MonoBitmap::fromImage(rendered)));
    }
};

QTEST_MAIN(TestReceiptTemplates)
#include "test_receipt_templates.moc"
