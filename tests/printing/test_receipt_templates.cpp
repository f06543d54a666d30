/*
 * Builds thermal receipts for sales, purchases, due payments and stock lists from JSON records and
 * compares them with expected text lines. Helpers parse a record, pair it with a business record
 * for 58 or 80 mm paper and construct the template; awaitTask then waits for its layout, and
 * outline writes that layout down line by line. Some tests go further and decode the printer bytes
 * back to a bitmap, or watch what reaches the writer and the feedback object. initTestCase sets
 * the language and server address that the expected lines depend on, so it has to run before the
 * rest.
 */
#include "printer_bytes.h"
#include "receipt_fixture.h"
#include "receipt_outline.h"
#include "receipt_records.h"
#include "recording_print_feedback.h"

#include "core/json/json.h"
#include "core/net/api_config.h"
#include "core/l10n/s.h"
#include "printing/logic/engine/image_downloader.h"
#include "printing/logic/escpos/mono_bitmap.h"
#include "printing/logic/templates/due_thermal_invoice_template.h"
#include "printing/logic/templates/print_feedback.h"
#include "printing/logic/templates/purchase_thermal_invoice_template.h"
#include "printing/logic/templates/sale_thermal_invoice_template.h"
#include "printing/logic/templates/stock_thermal_invoice_template.h"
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
    // Notes the address before deciding on the answer, so requests that end in 404 are recorded
    // too. Nothing is awaited in the body, so a test needs neither a network nor a delay.
    QCoro::Task<ImageDownload> get(QUrl url) override
    {
        urls.append(url.toString());
        ImageDownload answer;
        // Looks at the path alone, so the host name has no say: "uploads/scanner-logo.png" gets a
        // picture and "uploads/missing.png" gets 404.
        if (url.path().contains(QLatin1String("logo"))) {
            // The picture is 40 by 40, unlike any size the receipts print (200, 140 or 120), so
            // the sizes checked in saleLogos cannot come from the picture itself.
            QImage image(40, 40, QImage::Format_RGB32);
            image.fill(Qt::black);
            // The buffer writes straight into answer.body and has to be open before save is
            // called; the body then holds a real PNG that the receipt code can decode.
            QBuffer buffer(&answer.body);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            answer.statusCode = 200;
        } else {
            answer.statusCode = 404;
        }
        co_return answer;
    }
    // Addresses in the order they were asked for. The list is not cleared between receipts, so a
    // test that compares it has to do so before it lays out another one with the same downloader.
    QStringList urls;
};

// Parses a sale, by default the shared sample record. The parsed document is kept in a named local
// so that it is still alive while fromJson reads it through the view; the other record helpers do
// the same.
sales::SalesTransactionModel sale(const QByteArray& body = receipt_test::kSale)
{
    const Json json = parseJson(body);
    return sales::SalesTransactionModel::fromJson(JsonView(json));
}

// Gives the paper name stored in the business record. The helpers derive it from the same is58mm
// flag they hand to the template, so the record and the flag cannot disagree.
QString paper(bool is58mm)
{
    return is58mm ? QStringLiteral("2_inch_58mm") : QStringLiteral("3_inch_80mm");
}

// The extra business text is a JSON fragment that starts with a comma, such as ,"vat_no":null, and
// not an object of its own. Tests use it to override a value the sample business already has, so
// that one setting changes while the rest of the receipt stays as it was.
SaleThermalInvoiceTemplate saleTemplate(bool is58mm, const QByteArray& body = receipt_test::kSale,
    const QByteArray& businessExtra = {}, ReceiptContext context = {})
{
    return SaleThermalInvoiceTemplate(
        sale(body), receipt_test::business(paper(is58mm), businessExtra), is58mm, false, std::move(context));
}

// The lines of the receipt from the first line that starts with from, count lines long.
QStringList section(const QStringList& lines, const QString& from, int count)
{
    // indexOf compares whole entries, so from must be the complete outline line, with size,
    // alignment and text. Where the line occurs more than once, as "Divider" does, the first one
    // counts.
    const qsizetype start = lines.indexOf(from);
    // A line that is not found comes back as a one-entry list naming it, so the comparison that
    // fails shows what was looked for rather than an empty list.
    if (start < 0)
        return { QStringLiteral("missing: ") + from };
    // mid stops at the end of the list, so a receipt that ends early gives fewer than count lines,
    // and the comparison then fails on the size.
    return lines.mid(start, count);
}

purchases::PurchaseTransaction purchase(const QByteArray& body = receipt_test::kPurchase)
{
    const Json json = parseJson(body);
    return purchases::PurchaseTransaction::fromJson(JsonView(json));
}

PurchaseThermalInvoiceTemplate purchaseTemplate(bool is58mm, const QByteArray& body = receipt_test::kPurchase)
{
    purchases::PurchaseTransaction record = purchase(body);
    // The lines are copied out before the record is moved from. Reading record.details inside the
    // constructor call would be wrong, since the order in which arguments are evaluated is not
    // fixed and the move could come first.
    auto lines = record.details;
    return PurchaseThermalInvoiceTemplate({ receipt_test::business(paper(is58mm)), std::move(record) }, lines,
        is58mm, false, ReceiptContext {});
}

// The writing direction is passed as a flag because the context given to the template is an empty
// one: a document language set by a test has no other way into this receipt.
DueThermalInvoiceTemplate dueTemplate(
    bool is58mm, const QByteArray& body = receipt_test::kDue, bool isRtl = false)
{
    const Json json = parseJson(body);
    return DueThermalInvoiceTemplate(
        { dues::DueCollection::fromJson(JsonView(json)), receipt_test::business(paper(is58mm)) }, is58mm,
        isRtl, ReceiptContext {});
}

products::ProductListResponse stockList(const QByteArray& body = receipt_test::kStockList)
{
    const Json json = parseJson(body);
    return products::ProductListResponse::fromJson(JsonView(json));
}

// Fixes the clock at 15 January 2024, 15:04, because the stock list prints the time of printing.
// The expected lines "15/01/2024" and "03:04 PM" come from here and would change with each run if
// the real time were used.
StockThermalInvoiceTemplate stockTemplate(
    bool is58mm, const QByteArray& businessExtra = {}, const QByteArray& body = receipt_test::kStockList)
{
    ReceiptContext context;
    context.now = QDateTime(QDate(2024, 1, 15), QTime(15, 4));
    const products::ProductListResponse response = stockList(body);
    // The products go in twice, as the list to print and within the whole response. The two are
    // separate arguments, which stockListWithoutProductsSendsNothing uses to pass an empty list
    // beside a full response.
    return StockThermalInvoiceTemplate(receipt_test::business(paper(is58mm), businessExtra), response.data,
        response, is58mm, false, context);
}

// Writes the rendered receipt as a PNG for a person to look at. No test reads it back and the
// result of save is not checked, so a picture that cannot be written does not fail a test.
void saveArtifact(const ThermerLayout& layout, const QString& name)
{
    layout.renderImage().save(artifactPath(name));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase ahead of them.
// A slot whose name ends in _data is not a test: it fills the table for the slot of the same name,
// which then runs once for each row.
class TestReceiptTemplates final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The expected lines hold English labels, so the language has to be loaded before a
        // template is laid out. This is state shared by the whole program.
        S::load(QStringLiteral("en"));
        APIConfig::overrideDomain(QStringLiteral("http://shop.test/"));
    }

    // Compares the whole narrow sale receipt line by line, so a row that is added, dropped or
    // moved anywhere fails here. The 80 mm test can then limit itself to the places where the wide
    // paper differs.
    void saleReceiptOn58mm()
    {
        const ThermerLayout layout = awaitTask(saleTemplate(true).layout());
        QCOMPARE(layout.paperSize(), PaperSize::mm58());
        QCOMPARE(layout.textDirection(), Qt::LeftToRight);
        const QString blank = QStringLiteral("Text 14 plain left \"\"");
        // A detail row under a product, such as "HSN: 8516", fills all five cells of the table:
        // the text stands in the item column and the other four are empty texts. The %1 is
        // replaced once for each detail.
        const QString info = blank + QStringLiteral(" | Text 15 left \"%1\" | ") + blank
            + QStringLiteral(" | ") + blank + QStringLiteral(" | ") + blank;
        // Printed again for each of the three returns, even where the date heading above it is
        // left out.
        const QString returnHeader = QStringLiteral(
            "| header: Text 22b left \"Item\" | Text 22b center \"Qty\" | Text 22b end \"Total\"");
        const QString taxHeader
            = QStringLiteral("| header: Text 15b left \"Tax Slab\" | Text 15b end \"CGST\" | "
                             "Text 15b end \"SGST\" | Text 15b end \"Total\"");
        // The figures hang together. The total of 1,234.1 plus the rounding of 0.40 gives the
        // 1,234.5 payable, and 1,134.5 paid plus 100 due gives the same. The return amount is the
        // sum of the three returned lines: 480 + 2.5 + 1.5 = 484. When the sample sale changes,
        // these have to be worked out again together.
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
        // Comparing line by line stops at the first line that differs and shows both texts. The
        // loop runs over the shorter of the two lists to stay within range, so lines missing or
        // left over at the end are caught by the size check after it.
        for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines.at(i), expected.at(i));
        QCOMPARE(lines.size(), expected.size());
        saveArtifact(layout, QStringLiteral("sale-receipt-58mm.png"));
    }

    // Checks where the wide receipt departs from the narrow one: larger text, two facts to a row,
    // a time of day, and the payment set beside the totals instead of below them.
    void saleReceiptOn80mm()
    {
        const ThermerLayout layout = awaitTask(saleTemplate(false).layout());
        QCOMPARE(layout.paperSize(), PaperSize::mm80());
        const QStringList lines = outline(layout);
        QCOMPARE(lines.first(), QStringLiteral("Text 64b center \"Orvella Mart\""));
        // On this paper the facts about the sale come in pairs, and the time, which 58 mm leaves
        // out, takes the place beside the customer's name.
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
        // Entry 0 is the table line, entry 1 its header and entry 2 the first product, the kettle.
        // Its amount is 3 x 500 less the 30 discount on the line, 1470.00, as on the narrow paper.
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
        // The first divider is the one that closes the product table, so the lines right after it
        // are the totals block and the gap below that.
        QCOMPARE(section(lines, QStringLiteral("Divider"), 3),
            QStringList({ QStringLiteral("Divider"), totals, QStringLiteral("Box 4") }));
        // Title, gap, table line and header come first, so entry 4 is the first tax row: 18% of
        // 1470 is 264.60, shown as two halves of 132.30.
        QCOMPARE(section(lines, QStringLiteral("Text 22b center \"EXCLUSIVE GST SUMMARY\""), 5).at(4),
            QStringLiteral("| Text 18 left \"GST 18%\" | Text 18 end \"132.30\" | Text 18 end \"132.30\" | "
                           "Text 18 end \"264.60\""));
        // The return section keeps its sizes on both papers.
        QVERIFY(lines.contains(QStringLiteral("Text 24b left \"Return-2025-03-02\"")));
        saveArtifact(layout, QStringLiteral("sale-receipt-80mm.png"));
    }

    // Follows both logos, the one at the head and the scanner logo at the foot, from their paths
    // in the business record through the downloader to their place and size on the receipt.
    void saleLogos()
    {
        FakeDownloader downloader;
        ReceiptContext context;
        // The context carries a pointer, so the downloader must outlive the layouts made with it.
        // Each call copies the context, and the three receipts below therefore share one
        // downloader.
        context.downloader = &downloader;
        // Each logo needs two entries, a path and a flag that switches it on. The broken variant
        // further down spoils one of the two for each logo.
        const QByteArray logos
            = R"(,"thermal_invoice_logo":"uploads/logo.png","show_thermal_invoice_logo":1,)"
              R"("invoice_scanner_logo":"uploads/scanner-logo.png","show_invoice_scanner_logo":1)";
        const QStringList lines
            = outline(awaitTask(saleTemplate(false, receipt_test::kSale, logos, context).layout()));
        // The head logo is asked for before the scanner logo. The check stands ahead of the later
        // receipts because these add their own requests to the same list.
        QCOMPARE(downloader.urls,
            QStringList({ QStringLiteral("http://shop.test/uploads/logo.png"),
                QStringLiteral("http://shop.test/uploads/scanner-logo.png") }));
        // The logo comes above the company name, which is the first line of a receipt without one.
        QCOMPARE(lines.mid(0, 3),
            QStringList({ QStringLiteral("Align center (Image 200x200)"), QStringLiteral("Box 16"),
                QStringLiteral("Text 64b center \"Orvella Mart\"") }));
        QCOMPARE(lines.mid(lines.size() - 4),
            QStringList({ QStringLiteral("Align center (Image 140x140)"), QStringLiteral("Box 1"),
                QStringLiteral("Text 22b center \"Powered by Halvarin\""), QStringLiteral("Box 200") }));
        // On 58 mm both are 120 px; a logo that cannot be fetched, or is switched off, is left out.
        const QByteArray broken
            = R"(,"thermal_invoice_logo":"uploads/missing.png","show_thermal_invoice_logo":1,)"
              R"("invoice_scanner_logo":"uploads/scanner-logo.png","show_invoice_scanner_logo":0)";
        // The two logos are absent for different reasons here: the head logo gets a 404, and the
        // scanner logo has a path that would answer but its flag is 0. The receipt is still
        // produced in full.
        const QStringList narrow
            = outline(awaitTask(saleTemplate(true, receipt_test::kSale, broken, context).layout()));
        QCOMPARE(narrow.first(), QStringLiteral("Text 52b center \"Orvella Mart\""));
        // The first line alone would say nothing about the foot of the receipt, so the whole
        // outline is searched for a picture.
        QVERIFY(narrow.filter(QStringLiteral("Image")).isEmpty());
        const QStringList small
            = outline(awaitTask(saleTemplate(true, receipt_test::kSale, logos, context).layout()));
        QCOMPARE(small.first(), QStringLiteral("Align center (Image 120x120)"));
    }

    // Each row gives a fragment for the business record, a piece of text, and whether some line of
    // the receipt should contain it.
    void saleHeaderAndFooterVariants_data()
    {
        QTest::addColumn<QByteArray>("business");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("present");
        // A tax name alone prints nothing: without a number the whole line goes, not just the part
        // after the label.
        QTest::newRow("VAT name without a number") << QByteArray(R"(,"vat_no":null)") << "GST:" << false;
        QTest::newRow("VAT not shown")
            << QByteArray(R"(,"meta":{"show_vat":0,"show_company_name":1})") << "GST: GST-77" << false;
        // The note behaves the other way round from the tax number. With a null text its label is
        // still printed, followed by nothing.
        QTest::newRow("note without label or text")
            << QByteArray(R"(,"note":null)") << "Text 24 center \"Note: \"" << true;
        QTest::newRow("credit of the business")
            << QByteArray(R"(,"develop_by":"Acme POS")") << "Text 22b center \"Powered by Acme POS\"" << true;
        // The name and the words before it are set separately. With develop_by alone, as in the
        // row above, the words stay "Powered by"; develop_by_level replaces these as well.
        QTest::newRow("credit with its own words")
            << QByteArray(R"(,"develop_by":"Acme POS","develop_by_level":"Made by")")
            << "Text 22b center \"Made by Acme POS\"" << true;
        QTest::newRow("no company name")
            << QByteArray(R"(,"companyName":null)") << "Text 52b center \"N/A\"" << true;
        QTest::newRow("thanks switched off")
            << QByteArray(R"(,"show_gratitude_msg":0)") << "Thank you for shopping" << false;
    }
    void saleHeaderAndFooterVariants()
    {
        QFETCH(QByteArray, business);
        QFETCH(QString, line);
        QFETCH(bool, present);
        const QStringList lines
            = outline(awaitTask(saleTemplate(true, receipt_test::kSale, business).layout()));
        // Comparing the two truth values lets one check serve both kinds of row, those where the
        // text must appear and those where it must not.
        QCOMPARE(!lines.filter(line).isEmpty(), present);
    }

    // Each row gives the amounts of a sale as JSON members without the outer braces, and the
    // pieces of text the totals should contain. Rounding, due and change rows are expected only
    // when their amount is not zero.
    void saleTotalsRows_data()
    {
        QTest::addColumn<QByteArray>("amounts");
        QTest::addColumn<QStringList>("rows");
        // The pieces start inside a row's description and leave out its beginning. They are looked
        // for as parts of the text, so they fix the label, the size and the amount but not the
        // layout around them.
        const QString payable = QStringLiteral("Total Payable: \" | Text 22b end \"100\"");
        // Rounding arrives here as the text "0" and still counts as none. The shipping charge is
        // printed as 1500 without a thousands separator, unlike the sub total of 1,625.5 on the
        // full receipt.
        QTest::newRow("no rounding, nothing due, no change") << QByteArray(
            R"("totalAmount":100,"dueAmount":0,"change_amount":0,"rounding_amount":"0","shipping_charge":1500)")
                                                             << QStringList { QStringLiteral(
                                                                                  "Shipping Charge:\" | Text "
                                                                                  "20 end \"1500\""),
                                                                    payable,
                                                                    QStringLiteral("Paid Amount: \" | Text "
                                                                                   "20 end \"100\"") };
        // The total before rounding is 100.25, and with -0.25 it comes to the 100 payable. The
        // paid amount is what was handed over, so the change is added to it: 100 + 20 = 120.
        QTest::newRow("rounded down, with change")
            << QByteArray(R"("totalAmount":100,"dueAmount":0,"change_amount":20,"rounding_amount":-0.25,)"
                          R"("actual_total_amount":100.25)")
            << QStringList { QStringLiteral("Total:\" | Text 20 end \"100.25\""),
                   QStringLiteral("Rounding:\" | Text 24 end \"-0.25\""), payable,
                   QStringLiteral("Paid Amount: \" | Text 20 end \"120\""),
                   QStringLiteral("Change Amount: \" | Text 20 end \"20\"") };
    }
    void saleTotalsRows()
    {
        QFETCH(QByteArray, amounts);
        QFETCH(QStringList, rows);
        const QByteArray body = "{" + amounts + R"(,"details":[{"id":1,"price":100,"quantities":1}]})";
        // Builds the totals column by itself. That needs no waiting and keeps the rest of the
        // receipt, which has amounts of its own, out of the search.
        const auto column = saleTemplate(true, body).buildCalculationColumn(S::current());
        QStringList shown;
        for (const ThermerWidgetPtr& row : column->children())
            shown.append(describe(row));
        // Joined into one text so that a failed check can print all the rows that were produced.
        const QString all = shown.join(u'\n');
        for (const QString& row : rows)
            QVERIFY2(all.contains(row), qPrintable(all));
        // Works in both directions: a rounding row that appears without being expected fails just
        // as a missing one does.
        QCOMPARE(all.contains(QStringLiteral("Rounding")),
            rows.join(QString()).contains(QStringLiteral("Rounding")));
        // Both data rows have a dueAmount of 0, so the due row must be absent in each. A new data
        // row with an amount due would need this check changed.
        QVERIFY(!all.contains(QStringLiteral("Due Amount")));
        QCOMPARE(all.contains(QStringLiteral("Change Amount")),
            rows.join(QString()).contains(QStringLiteral("Change")));
    }

    // Longer product names are printed smaller, in steps that depend on the paper. On 58 mm a name
    // of 40 characters still gets size 15 and one of 41 drops to 13, so these two rows hold the
    // edge of a step.
    void saleNameSizes_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("is58mm");
        QTest::addColumn<double>("size");
        QTest::newRow("40 on 58 mm") << 40 << true << 15.0;
        QTest::newRow("40 on 80 mm") << 40 << false << 18.0;
        QTest::newRow("16 on 58 mm") << 16 << true << 18.0;
        QTest::newRow("16 on 80 mm") << 16 << false << 22.0;
        QTest::newRow("25 on 80 mm") << 25 << false << 20.0;
        QTest::newRow("41 on 58 mm") << 41 << true << 13.0;
    }
    void saleNameSizes()
    {
        QFETCH(int, length);
        QFETCH(bool, is58mm);
        // (Built without raw strings that end in a quote, which the meta-object compiler misreads.)
        const QByteArray body = QByteArray(R"({"details":[{"id":1,"price":1,"quantities":1,)")
            + "\"product\":{\"productName\":\"" + QByteArray(length, 'n') + "\"}}]}";
        // The rows come without the header, so row 0 is the one product in the body. Its cell 0 is
        // the running number, which makes the name cell 1.
        const QList<ThermerTableRow> rows = saleTemplate(is58mm, body).buildProductRows();
        // QTEST takes the expected value from the "size" column of the current data row. The cast
        // is needed because a cell is held as a general widget, and the font size belongs to the
        // text type.
        QTEST(dynamic_cast<const ThermerText*>(rows.at(0).cells.at(1).get())->style().fontSize, "size");
    }

    // Checks the last stretch of the path, from layout to printer bytes. The bytes are decoded
    // back to a bitmap and compared dot by dot with the same receipt rendered afresh and reduced
    // to black and white.
    void saleReceiptBytesCarryTheBitmap()
    {
        const SaleThermalInvoiceTemplate receipt = saleTemplate(false);
        const QByteArray bytes = awaitTask(receipt.templateBytes());
        const DecodedReceipt decoded = decodeReceiptBytes(bytes);
        // Has to come before the bitmap is used: when decoding fails there is no bitmap to read,
        // and QVERIFY2 leaves the test here with the decoder's own message.
        QVERIFY2(decoded.bitmap, qPrintable(decoded.problem));
        const QImage rendered = awaitTask(receipt.layout()).renderImage();
        QCOMPARE(decoded.bitmap->width(), 559);
        QVERIFY(sameDots(*decoded.bitmap, escpos::MonoBitmap::fromImage(rendered)));
    }

    // Compares the whole narrow purchase receipt. It differs from the sale in more than its
    // record: the address has a label, the date line keeps the time, and the return amount stands
    // among the totals.
    void purchaseReceiptOn58mm()
    {
        const ThermerLayout layout = awaitTask(purchaseTemplate(true).layout());
        // The heading of a day of returns also serves as the column titles, which is why the
        // tables below it have no header of their own. The %1 takes the date, and returns of the
        // same day share one heading.
        const QString header = QStringLiteral("Row spaceBetween [Text 24b left \"SL\" | Text 24b left "
                                              "\"Return-%1\" | Text 24b center \"Qty\" | "
                                              "Text 24b end \"Total\"]");
        const QString returns = QStringLiteral("Table {0:0.1,2:0.15,3:0.22} spacing 3");
        // The figures can be followed by hand. The sub total is 5 x 100 + 2 x 20.25 = 540.5, the
        // return amount is 180 + 5 + 20.25 = 205.25, and 400 paid plus 100 due makes the 500
        // payable. The two kettles returned were worth 200 and 180 was given back, hence the 20
        // counted in the discount.
        const QStringList expected {
            QStringLiteral("Text 52b center \"Orvella Mart\""),
            QStringLiteral("Text 24 center \"Branch: Main\""),
            QStringLiteral("Text 24 center \"Address: High St\""),
            QStringLiteral("Text 24 center \"Mobile: 0171000\""), // the branch has no phone
            QStringLiteral("Text 24 center \"GST: GST-77\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 36b center \"INVOICE\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 24 left \"Invoice: P-00081\""),
            QStringLiteral("Text 24 left \"Date: 1/15/2024 3:04 PM\""),
            QStringLiteral("Text 24 left \"Name: Supplies Ltd\""),
            QStringLiteral("Text 24 left \"Mobile: 0181\""),
            QStringLiteral("Text 24 left \"Purchase By: Admin\""),
            QStringLiteral("Box 8"),
            QStringLiteral("Table {0:0.1,2:0.15,3:0.18,4:0.22} spacing 4"),
            QStringLiteral(
                "| header: Text 24b left \"SL\" | Text 24b left \"Item\" | Text 24b center \"Qty\" | "
                "Text 24b center \"Price\" | Text 24b end \"Total\""),
            // Three bought, two of them returned: the invoice as it was before the return.
            QStringLiteral("| Text 18 left \"1\" | Text 18 left \"Kettle\" | Text 18 center \"5\" | "
                           "Text 18 center \"100\" | Text 18 end \"500\""),
            QStringLiteral("| Text 18 left \"2\" | Text 18 left \"Shirt [B-7]\" | Text 18 center \"2\" | "
                           "Text 18 center \"20.25\" | Text 18 end \"40.5\""),
            QStringLiteral("Divider"),
            QStringLiteral("Column"),
            QStringLiteral("  Row spaceBetween [Text 24 left \"Sub Total:\" | Text 24 end \"540.5\"]"),
            // 10 on the purchase, 20 of the kettles not refunded, -5 of the unknown line.
            QStringLiteral("  Row spaceBetween [Text 24 left \"Discount:\" | Text 24 end \"25\"]"),
            QStringLiteral("  Table"), // the IGST table, below
            QStringLiteral("  Box 12"),
            QStringLiteral("  Row spaceBetween [Text 24 left \"Return Amount:\" | Text 24 end \"205.25\"]"),
            QStringLiteral("  Row spaceBetween [Text 24b left \"Total Payable:\" | Text 24b end \"500\"]"),
            QStringLiteral("  Row spaceBetween [Text 24 left \"Paid Amount:\" | Text 24 end \"400\"]"),
            QStringLiteral("  Row spaceBetween [Text 24 left \"Due Amount: \" | Text 24 end \"100\"]"),
            QStringLiteral("Divider"),
            QStringLiteral("Text 24 left \"Paid via: Cash, City Bank\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Divider"),
            header.arg(QStringLiteral("1/15/2024")),
            returns,
            QStringLiteral("| Text 24 left \"*\" | Text 24 left \"Kettle\" | Text 24 center \"2\" | Text 24 "
                           "end \"180\""),
            returns,
            QStringLiteral(
                "| Text 24 left \"*\" | Text 24 left \"Item\" | Text 24 center \"1\" | Text 24 end \"5\""),
            QStringLiteral("Divider"),
            header.arg(QStringLiteral("1/16/2024")),
            returns,
            QStringLiteral("| Text 24 left \"*\" | Text 24 left \"Shirt [B-7]\" | Text 24 center \"1\" | "
                           "Text 24 end \"20.25\""),
            QStringLiteral("Divider"),
            QStringLiteral("Text 24b center \"Thank you for shopping\""),
            QStringLiteral("Text 24 center \"1/15/2024 3:04 PM\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 24 left \"Note: No refunds\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 22b center \"Powered by Quenmark CRM\""),
            QStringLiteral("Box 200"),
        };
        const QStringList lines = outline(layout);
        for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines.at(i), expected.at(i));
        QCOMPARE(lines.size(), expected.size());

        // The IGST table: the rate and the amount halved into CGST and SGST.
        const ThermerColumn* column = nullptr;
        // Keeps the first column among the top-level widgets, which on 58 mm is the block of
        // totals. The pointer belongs to the layout and is good only while that lives.
        for (const ThermerWidgetPtr& widget : layout.widgets())
            if (!column)
                column = dynamic_cast<const ThermerColumn*>(widget.get());
        QVERIFY(column);
        // Within a column the outline shows a table as the bare word "Table", so its contents need
        // a call of their own. Entry 2 follows the sub total and the discount. The two rows of
        // 18.00 at 9.0% each add up to a tax of 36 at 18%.
        QCOMPARE(outline({ column->children().at(2) }),
            QStringList({ QStringLiteral("Table {1:0.25,2:0.3} spacing 3 grid"),
                QStringLiteral("| header: Text 20b left \"Tax Type\" | Text 20b center \"Rate\" | "
                               "Text 20b end \"Amount\""),
                QStringLiteral("| Text 20 left \"CGST\" | Text 20 center \"9.0%\" | Text 20 end \"18.00\""),
                QStringLiteral(
                    "| Text 20 left \"SGST\" | Text 20 center \"9.0%\" | Text 20 end \"18.00\"") }));
        saveArtifact(layout, QStringLiteral("purchase-receipt-58mm.png"));
    }

    // Checks the places where the wide purchase receipt differs, then a purchase with nearly
    // everything left out, to see which rows fall back to a default, which stay with an empty
    // value and which go.
    void purchaseReceiptOn80mm()
    {
        const ThermerLayout layout = awaitTask(purchaseTemplate(false).layout());
        const QStringList lines = outline(layout);
        // The first two entries, the title and the gap below it, are dropped. The date and time
        // that share a line on 58 mm are split here over two rows.
        QCOMPARE(section(lines, QStringLiteral("Text 48b center \"INVOICE\""), 5).mid(2),
            QStringList({ QStringLiteral("Row spaceBetween [Text 24 left \"Invoice: P-00081\" | "
                                         "Text 24 left \"Date: 1/15/2024\"]"),
                QStringLiteral("Row spaceBetween [Text 24 left \"Name: Supplies Ltd\" | "
                               "Text 24 left \"Time: 3:04 PM\"]"),
                QStringLiteral("Row spaceBetween [Text 24 left \"Mobile: 0181\" | "
                               "Text 24 left \"Purchase By: Admin\"]") }));
        // The product table and the return tables have their own column widths, and both sets
        // change with the paper: the last return column is 0.22 on 58 mm and 0.2 here.
        QVERIFY(lines.contains(QStringLiteral("Table {0:0.08,2:0.15,3:0.18,4:0.22} spacing 4")));
        QVERIFY(lines.contains(QStringLiteral("Table {0:0.1,2:0.15,3:0.2} spacing 3")));
        // Only the start of the line is given, since the totals that follow would make it very
        // long. The count of one also makes sure that the payment is not printed a second time.
        QVERIFY(lines
                    .filter(QStringLiteral(
                        "Row start [Expanded 4 (Align center (Text 24 left \"Paid via: Cash, City Bank\")) | "
                        "Expanded 6 (Column ["))
                    .size()
            == 1);
        saveArtifact(layout, QStringLiteral("purchase-receipt-80mm.png"));

        // Without a date: "Time: " and nothing after it, no date beside the invoice, no date
        // line at the foot; a plain tax name prints one row.
        const QStringList bare = outline(awaitTask(purchaseTemplate(false,
            R"({"vat":{"name":"GST"},"vat_amount":36,"details":[{"id":1,"productPurchasePrice":100,)"
            R"("quantities":3,"product":{"productName":"Kettle"}}]})")
                                                       .layout()));
        // A missing invoice number prints as "Not Provided". The date, in contrast, is taken out
        // of the row altogether, leaving it with one text.
        QVERIFY(bare.contains(QStringLiteral("Row spaceBetween [Text 24 left \"Invoice: Not Provided\"]")));
        QVERIFY(bare.contains(
            QStringLiteral("Row spaceBetween [Text 24 left \"Name: Guest\" | Text 24 left \"Time: \"]")));
        QVERIFY(bare.contains(
            QStringLiteral("Row spaceBetween [Text 24 left \"Mobile: \" | Text 24 left \"Purchase By: \"]")));
        // value(0) gives an empty string when no such line exists, so the checks below fail in the
        // normal way instead of reading past the end of the list.
        const QString totals = bare.filter(QStringLiteral("Row start [Expanded 4")).value(0);
        QVERIFY(totals.contains(QStringLiteral("[Text 24 left \"Sub Total:\" | Text 24 end \"300\"]")));
        // The discount row stays even at 0, while the return amount is left out when nothing was
        // returned. The sub total above it is 3 x 100 = 300.
        QVERIFY(totals.contains(QStringLiteral("[Text 24 left \"Discount:\" | Text 24 end \"0\"]")));
        // The tax name decides the form: plain "GST" gives one row with the whole 36, where the
        // IGST of the sample purchase is split into two rows within a table.
        QVERIFY(totals.contains(QStringLiteral("[Text 24 left \"GST:\" | Text 24 end \"36\"]")));
        QVERIFY(!totals.contains(QStringLiteral("Return Amount")));
        QVERIFY(bare.filter(QStringLiteral("Return-")).isEmpty());
    }

    // The rows sit on both sides of two steps on 58 mm: 16 characters give size 18 and 17 give 16,
    // then 40 give 15 and 41 give 13. The wide paper has sizes of its own, 22 for 16 characters
    // and 16 for 41.
    void purchaseNameSizes_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("is58mm");
        QTest::addColumn<double>("size");
        QTest::newRow("16 on 58 mm") << 16 << true << 18.0;
        QTest::newRow("17 on 58 mm") << 17 << true << 16.0;
        QTest::newRow("40 on 58 mm") << 40 << true << 15.0;
        QTest::newRow("41 on 58 mm") << 41 << true << 13.0;
        QTest::newRow("41 on 80 mm") << 41 << false << 16.0;
        QTest::newRow("16 on 80 mm") << 16 << false << 22.0;
    }
    void purchaseNameSizes()
    {
        QFETCH(int, length);
        QFETCH(bool, is58mm);
        // (Built without raw strings that end in a quote, which the meta-object compiler misreads.)
        const QByteArray body = QByteArray(R"({"details":[{"id":1,"productPurchasePrice":1,"quantities":1,)")
            + "\"product\":{\"productName\":\"" + QByteArray(length, 'n') + "\"}}]}";
        const QList<ThermerTableRow> rows = purchaseTemplate(is58mm, body).buildProductRows();
        const auto* name = dynamic_cast<const ThermerText*>(rows.at(0).cells.at(1).get());
        QTEST(name->style().fontSize, "size");
    }

    // Runs the print function itself rather than the template, with a writer that collects what
    // would be sent and a feedback object that records notices.
    void purchasePrintsOnlyWithLines()
    {
        RecordingFeedback feedback;
        ReceiptContext context;
        context.feedback = &feedback;
        QList<QByteArray> written;
        // Stands in for the printer and reports success each time. The lambda is a coroutine that
        // reaches the list through a captured reference, so both it and the list must live until
        // awaitTask returns.
        const PrintWriter writer = [&written](QByteArray bytes) -> QCoro::Task<bool> {
            written.append(bytes);
            co_return true;
        };
        awaitTask(PurchaseThermalPrinterInvoice::printPurchaseThermalInvoice(context, writer,
            { receipt_test::business(QStringLiteral("3_inch_80mm")), purchase() }, purchase().details));
        QCOMPARE(written.size(), 1);
        QVERIFY(feedback.calls.isEmpty()); // no success notice for purchases
        const DecodedReceipt decoded = decodeReceiptBytes(written.at(0));
        QVERIFY2(decoded.bitmap, qPrintable(decoded.problem));
        QCOMPARE(decoded.bitmap->width(), 559);

        // An empty purchase with no lines handed over. The count stays at the one job written
        // before, which shows that nothing was sent, and the user is told so by a toast.
        awaitTask(PurchaseThermalPrinterInvoice::printPurchaseThermalInvoice(context, writer,
            { receipt_test::business(QStringLiteral("3_inch_80mm")), purchase(R"({"details":[]})") },
            std::nullopt));
        QCOMPARE(written.size(), 1);
        QCOMPARE(feedback.calls, QStringList { QStringLiteral("toast: No Product Found") });
    }

    // Compares the whole narrow receipt for a due payment: 1,500 was owed, 500 is paid now and
    // 1,000 remains. The wide one is compared in its totals alone.
    void dueReceiptOn58mm()
    {
        const ThermerLayout layout = awaitTask(dueTemplate(true).layout());
        const QStringList expected {
            QStringLiteral("Text 52b center \"Orvella Mart\""),
            QStringLiteral("Text 24 center \"Branch: Main\""),
            QStringLiteral("Text 24 center \"Address: 12 Market Rd\""), // the branch has no address
            QStringLiteral("Text 24 center \"Mobile: 0181\""),
            QStringLiteral("Text 24 center \"GST: GST-77\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 36b center \"RECEIPT\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 24 left \"Receipt: S-00041\""),
            QStringLiteral("Text 24 left \"Date: 1/15/2024 3:04 PM\""),
            QStringLiteral("Text 24 left \"Received From: Rahim\""),
            QStringLiteral("Text 24 left \"Mobile: 01710000000\""),
            QStringLiteral("Text 24 left \"Received By: Admin\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Table {0:0.1,2:0.35} spacing 3"),
            QStringLiteral(
                "| header: Text 24b left \"SL\" | Text 24b left \"Invoice\" | Text 24b end \"Due Amount: \""),
            QStringLiteral("| Text 22 left \"1\" | Text 22 left \"S-00041\" | Text 22 end \"1,500\""),
            QStringLiteral("Divider"),
            QStringLiteral("Column"),
            QStringLiteral("  Row spaceBetween [Text 24 left \"Total Due:\" | Text 24 end \"1,500\"]"),
            QStringLiteral("  Row spaceBetween [Text 24b left \"Payment Amounts:\" | Text 24b end \"500\"]"),
            QStringLiteral("  Row spaceBetween [Text 24b left \"Remaining Due:\" | Text 24b end \"1,000\"]"),
            QStringLiteral("Divider"),
            QStringLiteral("Box 8"),
            QStringLiteral("Text 24 left \"Paid via : Cash, Cheques\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 24b center \"Thank you for shopping\""),
            QStringLiteral("Text 24 center \"1/15/2024 3:04 PM\""),
            QStringLiteral("Text 24 left \"Note: No refunds\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 22b center \"Powered by Quenmark CRM\""),
            QStringLiteral("Box 200"),
        };
        QCOMPARE(outline(layout), expected);
        saveArtifact(layout, QStringLiteral("due-receipt-58mm.png"));
        // The totals are the same on 80 mm.
        const QStringList wide = outline(awaitTask(dueTemplate(false).layout()));
        // Entry 18 of the expected list is the "Column" line, and the three after it are its rows.
        // A line added or removed above it in that list moves this number.
        QCOMPARE(section(wide, QStringLiteral("Column"), 4), expected.mid(18, 4));
        saveArtifact(awaitTask(dueTemplate(false).layout()), QStringLiteral("due-receipt-80mm.png"));
    }

    void dueReceiptFallbacks()
    {
        // No date, number, party name or payments; a collector who is not the owner.
        const QByteArray body
            = R"({"totalDue":10,"payDueAmount":10,"dueAmountAfterPay":0,"party":{"phone":"1"},)"
              R"("user":{"name":"Bina","role":"staff"}})";
        const QStringList narrow = outline(awaitTask(dueTemplate(true, body).layout()));
        // The four lines are taken as a run, so they also show that no date line stands between
        // the number and the name. The collector's own name is printed because the role is
        // "staff".
        QCOMPARE(section(narrow, QStringLiteral("Text 24 left \"Receipt: Not Provided\""), 4),
            QStringList({ QStringLiteral("Text 24 left \"Receipt: Not Provided\""),
                QStringLiteral("Text 24 left \"Received From: \""),
                QStringLiteral("Text 24 left \"Mobile: 1\""),
                QStringLiteral("Text 24 left \"Received By: Bina\"") }));
        QVERIFY(
            narrow.contains(QStringLiteral("| Text 22 left \"1\" | Text 22 left \"\" | Text 22 end \"10\"")));
        // With no payments the label is printed with nothing after it; the line is not dropped.
        QVERIFY(narrow.contains(QStringLiteral("Text 24 left \"Paid via : \"")));
        QVERIFY(narrow.filter(QStringLiteral("/20")).isEmpty()); // no date anywhere
        const QStringList wide = outline(awaitTask(dueTemplate(false, body).layout()));
        QVERIFY(wide.contains(QStringLiteral("Row spaceBetween [Text 24 left \"Receipt: Not Provided\"]")));
        // On the wide paper the time keeps its label without a value, although the date beside the
        // receipt number is left out.
        QVERIFY(wide.contains(
            QStringLiteral("Row spaceBetween [Text 24 left \"Received From: \" | Text 24 left \"Time: \"]")));
        // A date that does not read is left out rather than failing the receipt.
        const QStringList odd
            = outline(awaitTask(dueTemplate(true, R"({"paymentDate":"yesterday"})").layout()));
        QVERIFY(odd.filter(QStringLiteral("Date:")).isEmpty());
    }

    // Pairs language codes with the direction expected. Codes are compared as written, so "AR" in
    // capitals does not count as Arabic, while a regional code such as "ar-bh" does.
    void rightToLeftLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("ar") << "ar" << true;
        QTest::newRow("ar-bh") << "ar-bh" << true;
        QTest::newRow("fa") << "fa" << true;
        QTest::newRow("ur") << "ur" << true;
        QTest::newRow("en") << "en" << false;
        QTest::newRow("AR (case counts)") << "AR" << false;
    }
    void rightToLeftLanguages()
    {
        QFETCH(QString, language);
        QFETCH(bool, rtl);
        ReceiptContext context;
        context.documentLanguage = language;
        QCOMPARE(context.isRtl(), rtl);
        // The other rows end with the check of the code itself. One right-to-left receipt is
        // enough to show that the flag reaches the layout, and the rows would otherwise write the
        // same picture several times.
        if (language != QLatin1String("ar"))
            return;
        // The result of isRtl is handed over as the flag, since dueTemplate gives the receipt a
        // context without this language.
        const ThermerLayout layout
            = awaitTask(dueTemplate(false, receipt_test::kDue, context.isRtl()).layout());
        QCOMPARE(layout.textDirection(), Qt::RightToLeft);
        saveArtifact(layout, QStringLiteral("due-receipt-80mm-rtl.png"));
    }

    void stockListOn58mm()
    {
        // The owner's role prints as "Admin" and not by name: Ada appears nowhere in the lines
        // below. A user with another role, such as Bina further on, is printed by name.
        const ThermerLayout layout
            = awaitTask(stockTemplate(true, R"(,"user":{"name":"Ada","role":"shop-owner"})").layout());
        // The date and time come from the fixed clock in stockTemplate. "Stainless steel kettle"
        // has 22 characters and drops to size 20, while its other cells keep 22. The total stock
        // value is not quantity times price of the rows shown, as 12 x 95 is just 1,140, so do not
        // try to derive it from them.
        const QStringList expected {
            QStringLiteral("Text 52b center \"Orvella Mart\""),
            QStringLiteral("Text 24 center \"Sales By: Admin\""),
            QStringLiteral("Text 24 center \"12 Market Rd\""),
            QStringLiteral("Text 24 center \"Mobile: 0171000\""),
            QStringLiteral("Text 24 center \"GST: GST-77\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 36b center \"STOCK LIST\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 24 left \"Date : 15/01/2024\""),
            QStringLiteral("Text 24 left \"Time : 03:04 PM\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Table {0:0.1,2:0.15,3:0.25} spacing 4"),
            QStringLiteral(
                "| header: Text 24b left \"SL\" | Text 24b left \"Item\" | Text 24b center \"Qty\" | "
                "Text 24b end \"Price\""),
            // The last batch's price.
            QStringLiteral("| Text 22 left \"1\" | Text 22 left \"Kettle\" | Text 22 center \"12\" | Text 22 "
                           "end \"95\""),
            QStringLiteral(
                "| Text 22 left \"2\" | Text 22 left \"Pen\" | Text 22 center \"2.5\" | Text 22 end \"0\""),
            QStringLiteral(
                "| Text 22 left \"3\" | Text 20 left \"Stainless steel kettle\" | Text 22 center \"0\" | "
                "Text 22 end \"1,250.5\""),
            QStringLiteral("Divider"),
            QStringLiteral(
                "Row spaceBetween [Text 24b left \"Total Stock Value :\" | Text 24b end \"1,234,567.89\"]"),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 24b center \"Thank you for shopping\""),
            QStringLiteral("Text 24 left \"Note: No refunds\""),
            QStringLiteral("Box 16"),
            QStringLiteral("Text 22b center \"Powered by Quenmark CRM\""),
            QStringLiteral("Box 200"),
        };
        QCOMPARE(outline(layout), expected);
        saveArtifact(layout, QStringLiteral("stock-list-58mm.png"));

        const QStringList wide
            = outline(awaitTask(stockTemplate(false, R"(,"user":{"name":"Bina","role":"staff"})").layout()));
        QCOMPARE(wide.at(1), QStringLiteral("Text 24 center \"Sales By: Bina\""));
        // The columns for the number and the price are narrower than on 58 mm, 0.08 and 0.22 in
        // place of 0.1 and 0.25; the quantity keeps 0.15.
        QVERIFY(wide.contains(QStringLiteral("Table {0:0.08,2:0.15,3:0.22} spacing 4")));
        // The name sizes are the same on both papers.
        QVERIFY(
            wide.contains(QStringLiteral("| Text 22 left \"3\" | Text 20 left \"Stainless steel kettle\" | "
                                         "Text 22 center \"0\" | Text 22 end \"1,250.5\"")));
        saveArtifact(awaitTask(stockTemplate(false).layout()), QStringLiteral("stock-list-80mm.png"));

        // Without a VAT name the number is labelled "GST No"; without a user the seller is empty.
        const QStringList plain
            = outline(awaitTask(stockTemplate(true, R"(,"vat_name":null,"vat_no":"123")").layout()));
        // The line is kept even without a name, so the address below it stays at the same place in
        // the receipt.
        QCOMPARE(plain.at(1), QStringLiteral("Text 24 center \"Sales By: \""));
        QVERIFY(plain.contains(QStringLiteral("Text 24 center \"GST No: 123\"")));
    }

    // Prints once with an empty product list and once with a full one, using the same writer and
    // feedback, so the second call shows that the first was held back by the list and not by the
    // setup.
    void stockListWithoutProductsSendsNothing()
    {
        RecordingFeedback feedback;
        ReceiptContext context;
        context.feedback = &feedback;
        int writes = 0;
        const PrintWriter writer = [&writes](QByteArray) -> QCoro::Task<bool> {
            ++writes;
            co_return true;
        };
        const products::ProductListResponse response = stockList();
        // The response passed along still holds products. What decides is the separate list, which
        // is empty here, so a toast appears and the writer is not called.
        awaitTask(StockThermalPrinterInvoice::printStockTicket(
            receipt_test::business(QStringLiteral("2_inch_58mm")), context, writer, {}, response));
        QCOMPARE(writes, 0);
        QCOMPARE(feedback.calls, QStringList { QStringLiteral("toast: No Product Found") });
        awaitTask(StockThermalPrinterInvoice::printStockTicket(
            receipt_test::business(QStringLiteral("2_inch_58mm")), context, writer, response.data, response));
        QCOMPARE(writes, 1);
        // A stock list that is sent ends with a success notice, which a purchase does not give.
        // The toast of the first call is still in the record, so only the last entry is looked at.
        QCOMPARE(feedback.calls.last(), QStringLiteral("success: Successfully Printed"));
    }
};

// The macro creates the application object before the first test, which Qt needs for drawing text
// into images. The include after it brings in the generated meta-object code, required here
// because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestReceiptTemplates)
#include "test_receipt_templates.moc"
