#include "invoice_fixtures.h"

#include "core/documents/xlsx/xlsx_reader.h"
#include "core/platform/fakes/fake_print_dialog.h"
#include "documents/fakes.h"
#include "documents/pdf_reader.h"
#include "invoices/logic/due_invoice_pdf.h"
#include "invoices/logic/purchase_invoice_pdf.h"
#include "invoices/logic/sale_invoice_excel.h"
#include "invoices/logic/sale_invoice_pdf.h"
#include "core/l10n/s.h"
#include "support/await_task.h"
#include "support/fake_server.h"
#include "core/net/api_config.h"
#include "core/net/http_client.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvella;
using namespace orvella::invoices;
using namespace orvella::test;
namespace fx = orvella::test::invoices;

namespace {

// Saves a rendered page when ORVELLA_SHOTS names a folder.
void shot(PdfReader& pdf, int page, const QString& name)
{
    // Without the variable nothing is rendered, so normal runs pay nothing for it. The result of
    // save is not checked: a folder that does not exist costs the picture, not the test.
    const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
    if (!folder.isEmpty())
        pdf.render(page, 1.5).save(QDir(folder).filePath(name));
}

// The language chooses the face of the labels only. Their wording comes from the S object that is
// passed to buildDocument separately.
InvoicePdfKit kit(const QString& language = QStringLiteral("en"))
{
    return InvoicePdfKit(pdf::FontSet::load(), language);
}

// The line break after each page keeps the last word of one page from running into the first word
// of the next.
QString allText(PdfReader& pdf)
{
    QString text;
    for (int i = 0; i < pdf.pageCount(); ++i)
        text += pdf.text(i) + u'\n';
    return text;
}

// The sale of the long test: two lines (one a variant with a warranty and CGST/SGST), one
// return, a rounding, a cash and a bank payment.
Json fullSale()
{
    // The amounts are set by hand so that they agree: 376 with a rounding of -0.4 gives the total
    // of 375.6. The rice line holds the 3 units that were kept, while the fourth appears only in
    // the return, with a refund of 85.
    Json json = fx::saleJson();
    Json rice = fx::saleLine(1, "Basmati Rice", 100, 10, 3);
    rice["product"]["product_type"] = "variant";
    rice["stock"] = Json { { "batch_no", "B-7" } };
    rice["cgst_amount"] = 9;
    rice["sgst_amount"] = 9;
    rice["warranty_guarantee_info"] = Json { { "warranty_duration", "12" }, { "warranty_unit", "months" } };
    json["details"] = Json::array({ rice, fx::saleLine(2, "Tea", 50, 0, 2) });
    json["sale_returns"] = Json::array(
        { Json { { "id", 1 }, { "return_date", "2024-03-06T10:00:00Z" }, { "details", Json::array({ fx::returnLine(1, 1, 85) }) } } });
    json["discountAmount"] = 5;
    json["rounding_amount"] = -0.4;
    json["actual_total_amount"] = 376;
    json["totalAmount"] = 375.6;
    // Only the bank payment carries account data, so the bank details block has exactly one
    // source.
    json["transactions"] = Json::parse(R"([{"transaction_type": "cash_payment"},
        {"transaction_type": "bank_payment", "payment_type": {"name": "City Bank",
         "meta": {"account_number": "123-45", "routing_number": "IFSC9", "account_holder": "Kiosk", "bank_name": "City Bank Ltd"}}}])");
    return json;
}

// Fetches pictures with plain GETs that wait as long as the server takes (no bound of their
// own), as a fetcher over the network does.
class ServerFetcher final : public ImageFetcher
{
public:
    QCoro::Task<QByteArray> plainGet(QString url) override { return get(std::move(url)); }
    QCoro::Task<QByteArray> readClientGet(QString url) override { return get(std::move(url)); }

private:
    // A coroutine that outlives its first suspension: the address is taken by value and the client
    // lives in the coroutine's frame, so both last until the answer has come. A reference to the
    // caller's text could dangle by then.
    static QCoro::Task<QByteArray> get(QString url)
    {
        HttpClient client;
        auto sending = client.send(QByteArrayLiteral("GET"), QUrl(url), {});
        const HttpResponse response = co_await sending;
        co_return response.bodyBytes;
    }
};

// Everything one action touches, with a temporary folder of its own that is deleted at the end of
// the test. The services point back into this object, so it has to outlive the action it is used
// for.
struct DocumentRun
{
    QTemporaryDir folder;
    TestPaths paths;
    TestOpener opener;
    TestClock clock;
    TestFeedback feedback;
    TestShare share;
    fakes::FakePrintDialog printDialog;

    // Tests of failing writes replace documentsDir after this, before they call services().
    DocumentRun() { paths.documentsDir = folder.path(); }
    InvoicePdfServices services()
    {
        // The share and print dialog are passed by address, which is what lets a test look at the
        // recorded jobs afterwards. A test that needs pictures sets images on the returned value.
        DocumentServices documents { paths, opener, clock, feedback };
        documents.share = &share;
        return { documents, nullptr, &printDialog };
    }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }
};


// The kinds of invoice the page tests build.
enum class InvoiceKind { Sale, SaleWithReturn, Purchase, PurchaseWithReturn, Due };

// An invoice of lines lines ("Item 1", "Item 2", ...) for the business, its party (customer or
// supplier) with the given address.
QByteArray invoicePdf(InvoiceKind kind, int lines, const Json& businessData, const QString& address = QStringLiteral("12 Lake Rd"))
{
    // The kind chooses the record and the builder. A due receipt has no item lines, so lines has
    // no effect for it. For the others each line costs 10 and the total follows: 12 lines give
    // 120.
    const auto business = fx::business(businessData);
    if (kind == InvoiceKind::Due) {
        Json json = Json::parse(R"({"invoiceNumber": "R-1", "paymentDate": "2024-05-01", "totalDue": 500,
            "dueAmountAfterPay": 200, "user": {"name": "Bina", "role": "staff"}, "party": {"name": "Nadia", "phone": "0199"},
            "transactions": [{"transaction_type": "cash_payment"}]})");
        json["party"]["address"] = address.toStdString();
        return DueInvoicePdf::buildDocument(fx::due(json), business, kit(), {}, S::current()).save();
    }
    if (kind == InvoiceKind::Purchase || kind == InvoiceKind::PurchaseWithReturn) {
        Json json = Json::parse(R"({"invoiceNumber": "P-1", "purchaseDate": "2024-04-02T09:15:00Z", "dueAmount": 0,
            "user": {"name": "Owner", "role": "shop-owner"}, "party": {"name": "Bengal Supplies"},
            "transactions": [{"transaction_type": "cash_payment"}]})");
        json["party"]["address"] = address.toStdString();
        Json details = Json::array();
        // The ids run from 1, because the return below refers to the line with id 1 by that
        // number.
        for (int i = 1; i <= lines; ++i)
            details.push_back(Json { { "id", i }, { "productPurchasePrice", 10 }, { "quantities", 1 },
                                     { "product", Json { { "productName", QStringLiteral("Item %1").arg(i).toStdString() } } } });
        json["details"] = details;
        json["totalAmount"] = 10 * lines;
        // One unit of the first line goes back for 10, the same as its price, so the return adds
        // its own table without a difference to explain.
        if (kind == InvoiceKind::PurchaseWithReturn)
            json["purchase_returns"] = Json::parse(R"([{"id": 1, "return_date": "2024-04-03",
                "details": [{"purchase_detail_id": 1, "return_qty": 1, "return_amount": 10}]}])");
        return PurchaseInvoicePdf::buildDocument(fx::purchase(json), business, kit(), {}, S::current()).save();
    }
    Json json = fx::saleJson();
    json["party"]["address"] = address.toStdString();
    Json details = Json::array();
    // The name's bytes belong to a temporary that lives until the end of the statement, so the
    // pointer is good for this call only.
    for (int i = 1; i <= lines; ++i)
        details.push_back(fx::saleLine(i, QStringLiteral("Item %1").arg(i).toUtf8().constData(), 10, 0, 1));
    json["details"] = details;
    json["totalAmount"] = 10 * lines;
    if (kind == InvoiceKind::SaleWithReturn)
        json["sale_returns"] = Json::array({ Json { { "id", 1 }, { "return_date", "2024-03-06T10:00:00Z" },
                                                    { "details", Json::array({ fx::returnLine(1, 1, 10) }) } } });
    return SalesInvoicePdf::buildDocument(fx::sale(json), business, kit(), {}, S::current()).save();
}

// The text of the document's body, every run of blanks and line breaks as one space: over
// several pages, the lines every page repeats (its header and footer) are left out.
QString bodyText(PdfReader& pdf)
{
    // A line counts as repeated when it occurs on every page, which is found by intersecting the
    // pages' sets of lines. Pages with the lines H, A, F and H, B, F share H and F, and the result
    // is "A B". A body line that happens to stand on every page is dropped as well.
    QList<QStringList> pages;
    for (int i = 0; i < pdf.pageCount(); ++i)
        pages.append(pdf.text(i).split(u'\n'));
    QSet<QString> repeated;
    // On a single page every line would be common to "all pages" and the body would come out
    // empty, so there everything is kept, header included.
    if (pages.size() > 1) {
        repeated = QSet<QString>(pages.first().begin(), pages.first().end());
        for (const QStringList& page : pages)
            repeated &= QSet<QString>(page.begin(), page.end());
    }
    QStringList body;
    for (const QStringList& page : pages)
        for (const QString& line : page)
            if (!repeated.contains(line))
                body.append(line);
    // Joining with blanks undoes the line wrapping, so that a long text can be searched for as one
    // piece even when it is broken over lines or pages.
    return body.join(u' ').simplified();
}

// A text of about length characters, in words.
QString longText(int length)
{
    // The sentence with its blank is 72 characters long. For 320, five copies (360) are cut back
    // to 320, which ends after the word "seven". The trim matters for other lengths: a trailing
    // blank would never be found in text whose blanks have been collapsed.
    const QString words = QStringLiteral("Goods are exchanged within seven days with the receipt and the tags on. ");
    QString text;
    while (text.size() < length)
        text += words;
    return text.left(length).trimmed();
}

} // namespace

// Each slot builds its own records and, where files are involved, its own DocumentRun. What the
// slots do share is the loaded language and the server address in APIConfig, so a slot that
// changes either has to put it back.
class TestInvoiceDocuments final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the other slots. The expected texts below are the English
    // labels.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void saleInvoiceReadsBack()
    {
        const auto sale = fx::sale(fullSale());
        const auto business = fx::business(fx::businessData());
        PdfReader pdf(SalesInvoicePdf::buildDocument(sale, business, kit(), {}, S::current()).save());
        QVERIFY(pdf.ok());
        // 612 x 792 pt is 8.5 x 11 inches, the Letter size, and not A4.
        QCOMPARE(pdf.pageSize(0), QSizeF(612, 792));
        const QString text = allText(pdf);
        shot(pdf, 0, QStringLiteral("sale-invoice.png"));
        // How the amounts arise: 4 rice at 90 plus 2 tea at 50 is 460; the discount of 20 is the
        // sale's own 5 and the 15 between the price of 100 and the refund of 85; the total of
        // 460.60 is the payable 375.60 with the returned 85 added back.
        for (const char* expected :
             { "Address: 1 Pier St", "Mobile:: 0171", "Email: shop@kiosk.test", "GST: V-9", "INVOICE", "Nadia Rahman",
               "12 Lake Rd", "01711", "Goods once sold are not taken back", "#S-1001", "5 Mar, 2024", "02:30 PM", "Rafi",
               "Basmati Rice [B-7]", "Warranty", "12 months", "Sub Total: 460", "Discount: 20", "Tax Type", "CGST", "SGST",
               "Shipping Charge: 0", "Amount: 376", "Rounding: -0.40", "Total Amount: 460.60", "Mar 6, 2024",
               "Total Returned Amount: 85", "Payable Amount: 375.60", "Received Amount: 375.60", "Paid via :", "Cash,",
               "City Bank", "Bank Details", "City Bank Ltd", "IFSC9", "Three Hundred Seventy Five and Sixty Cents Only",
               "Thank you for shopping", "Customer Signature", "Authorized Signature", "Warranty void- if the seal is broken",
               "Powered by Orvella" })
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // Quantities as first sold: 3 kept + 1 returned.
        QVERIFY(text.contains(QStringLiteral("Basmati Rice [B-7]")));
        // (3 + 1) x (100 - 10) = 360. With only the three units kept, the line would read 270.
        QVERIFY(!pdf.boundsOf(0, QStringLiteral("360")).isNull());
        // With CGST and SGST on the lines there is no single VAT line; the company name is not in the header.
        QVERIFY(!text.contains(QStringLiteral("GST: 0")));
        QVERIFY(!text.contains(QStringLiteral("Kiosk Traders")));
    }

    void saleTotalsRows_data()
    {
        QTest::addColumn<double>("rounding");
        QTest::addColumn<double>("due");
        QTest::addColumn<double>("change");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Received is the payable amount plus change or minus what is due: 1250 + 20 = 1270 in the
        // first row, 1250 - 50 = 1200 in the second. Rows with a zero amount are left out, which
        // the absent column checks.
        QTest::newRow("paid with change")
            << 0.0 << 0.0 << 20.0 << QStringList { "Payable Amount: 1250", "Received Amount: 1270", "Change Amount: 20", "GST: 30" }
            << QStringList { "Rounding", "Due:", "Tax Type", "Total Returned" };
        QTest::newRow("due, rounding up")
            << 0.4 << 50.0 << 0.0 << QStringList { "Rounding: +0.40", "Due: 50", "Received Amount: 1200" }
            << QStringList { "Change Amount" };
        QTest::newRow("rounding down") << -0.4 << 0.0 << 0.0 << QStringList { "Rounding: -0.40", "Amount: 1250.4" }
                                       << QStringList { "Due:", "Change Amount" };
    }
    void saleTotalsRows()
    {
        QFETCH(double, rounding);
        QFETCH(double, due);
        QFETCH(double, change);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        Json json = fx::saleJson();
        json["details"] = Json::array({ fx::saleLine(1, "Tea", 1250, 0, 1) });
        json["totalAmount"] = 1250;
        json["vat_amount"] = 30;
        json["vat"] = Json { { "name", "GST" }, { "rate", 5 } };
        json["rounding_amount"] = rounding;
        // The amount before rounding, so that it and the rounding add up to 1250 in every row:
        // 1250.4 for -0.4 and 1249.6 for +0.4.
        json["actual_total_amount"] = 1250 - rounding;
        json["dueAmount"] = due;
        json["change_amount"] = change;
        PdfReader pdf(SalesInvoicePdf::buildDocument(fx::sale(json), fx::business(fx::businessData()), kit(), {},
                                                     S::current())
                          .save());
        const QString text = allText(pdf);
        // The text of the whole document goes into the message, because a missing row is usually
        // there in another form.
        for (const QString& p : present)
            QVERIFY2(text.contains(p), qPrintable(p + u'\n' + text));
        for (const QString& a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a));
        // The words follow the payable amount, so they are the same whatever was paid, owed or
        // given back.
        QVERIFY(text.contains(QStringLiteral("One Thousand Two Hundred Fifty Only")));
    }

    void longInvoiceContinuesWithItsHeader()
    {
        Json json = fx::saleJson();
        Json lines = Json::array();
        for (int i = 1; i <= 300; ++i)
            lines.push_back(fx::saleLine(i, QStringLiteral("Item %1").arg(i).toUtf8().constData(), 10, 0, 1));
        json["details"] = lines;
        json["totalAmount"] = 3000;
        PdfReader pdf(SalesInvoicePdf::buildDocument(fx::sale(json), fx::business(fx::businessData()), kit(), {},
                                                     S::current())
                          .save());
        QVERIFY(pdf.pageCount() > 2);
        shot(pdf, 1, QStringLiteral("sale-invoice-300-lines-page2.png"));
        // The number of the last line found with no gap before it. It carries over from page to
        // page, so the search on each page goes on where the one before ended.
        int seen = 0;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QString text = pdf.text(page);
            // Header, footer and (where the table runs) its header row on every page.
            QVERIFY2(text.contains(QStringLiteral("INVOICE")), qPrintable(QString::number(page)));
            QVERIFY(text.contains(QStringLiteral("Customer Signature")));
            // A row reads as one line: "<SL> Item <n> <quantity> ...".
            const auto item = [](int n) { return QStringLiteral("%1 Item %1 ").arg(n); };
            // Only pages after the first that go on with the table are checked for the column
            // heads. A last page with nothing but totals has none.
            if (page > 0 && text.contains(item(seen + 1))) {
                const QRectF header = pdf.boundsOf(page, QStringLiteral("Unit Price"));
                const QRectF firstRow = pdf.boundsOf(page, item(seen + 1));
                QVERIFY(!header.isNull());
                // Positions grow downwards, so a smaller top means that the heading stands above
                // the first row.
                QVERIFY(header.top() < firstRow.top());
            }
            for (int i = seen + 1; i <= 300 && text.contains(item(i)); ++i)
                seen = i;
        }
        QCOMPARE(seen, 300);
        QVERIFY(pdf.text(pdf.pageCount() - 1).contains(QStringLiteral("Total Amount: 3000")));
    }

    void theLogoIsOnEveryPageAndStoredOnce()
    {
        // A wide logo: the 200 x 54 pt box shows its middle (cover), on every page.
        QImage logo(600, 80, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QPainter painter(&logo);
        // Blue covers the columns 100 to 499. Scaled to 54 pt high (factor 0.675), the middle 200
        // pt show about 296 of the 600 columns, from 152 to 448, so the red ends must stay out of
        // sight.
        painter.fillRect(QRect(100, 0, 400, 80), QColor(0, 0, 255));
        // The painter has to be finished before the image is saved.
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        Json json = fx::saleJson();
        Json lines = Json::array();
        // Forty lines are enough for at least three pages, so there is a page that is neither
        // first nor last.
        for (int i = 1; i <= 40; ++i)
            lines.push_back(fx::saleLine(i, QStringLiteral("Item %1").arg(i).toUtf8().constData(), 10, 0, 1));
        json["details"] = lines;
        const QByteArray bytes = SalesInvoicePdf::buildDocument(fx::sale(json), fx::business(fx::businessData()), kit(),
                                                                pdf::ImageValue(png), S::current())
                                     .save();
        PdfReader pdf(bytes);
        QVERIFY(pdf.pageCount() >= 3);
        // Counted in the raw file: three or more pages show the logo, but its picture data may be
        // stored just once. The search depends on the exact spacing the PDF writer uses.
        QCOMPARE(bytes.count("/Subtype /Image"), 1);
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QImage shown = pdf.render(page, 1.0).convertToFormat(QImage::Format_RGB32);
            QRect blue;
            bool red = false;
            // At scale 1.0 one pixel is one point, so the sizes measured here compare directly
            // with the box. Only the top left 300 x 200 points are searched, where the logo sits.
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 300; ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    // The limits leave out the mixed colours at smoothed edges. The found pixels
                    // are united into one rectangle, whose size is that of the visible logo.
                    if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
                        blue |= QRect(x, y, 1, 1);
                    red = red || (c.red() > 200 && c.blue() < 60 && c.green() < 60);
                }
            QVERIFY2(!blue.isEmpty(), qPrintable(QString::number(page)));
            // 80 px high fills the 54 pt height; the 600 px width is cut to the middle 200 pt,
            // all of it blue.
            QVERIFY2(qAbs(blue.height() - 54) <= 2 && qAbs(blue.width() - 200) <= 2,
                     qPrintable(QStringLiteral("%1 x %2").arg(blue.width()).arg(blue.height())));
            QVERIFY(!red);
        }
    }

    void namesInTheirScripts()
    {
        Json json = fx::saleJson();
        json["party"]["name"] = "নাদিয়া রহমান";
        json["details"] = Json::array({ fx::saleLine(1, "زيت الزيتون", 10, 0, 1), fx::saleLine(2, "Olive oil", 10, 0, 1) });
        // Only the font kit changes with the language; the labels stay English. The customer and
        // item names have to come out readable in both.
        for (const QString& language : { QStringLiteral("en"), QStringLiteral("bn") }) {
            PdfReader pdf(SalesInvoicePdf::buildDocument(fx::sale(json), fx::business(fx::businessData()), kit(language),
                                                         {}, S::current())
                              .save());
            const QString text = pdf.text(0);
            // Either word of the name is accepted.
            QVERIFY2(text.contains(QStringLiteral("নাদিয়া")) || text.contains(QStringLiteral("রহমান")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("الزيتون")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Olive oil")));
            if (language == QLatin1String("bn"))
                shot(pdf, 0, QStringLiteral("sale-invoice-scripts-bn.png"));
        }
        // The face of a text follows its script; labels follow the document language.
        const InvoicePdfKit bn = kit(QStringLiteral("bn"));
        QCOMPARE(bn.getFont(), bn.fonts().face(pdf::FontRole::Bengali));
        QCOMPARE(bn.getFontWithLangMatching(QStringLiteral("Olive oil")), bn.fonts().face(pdf::FontRole::Latin));
        QCOMPARE(bn.getFontWithLangMatching(QStringLiteral("زيت الزيتون")), bn.fonts().face(pdf::FontRole::Arabic));
        // Digits and a hyphen belong to no script, so this text gets the regular face even in a
        // Bengali document.
        QCOMPARE(bn.getFontWithLangMatching(QStringLiteral("12-34")), bn.fonts().face(pdf::FontRole::Regular));
        const InvoicePdfKit de = kit(QStringLiteral("de"));
        QCOMPARE(de.getFont(true), de.fonts().face(pdf::FontRole::Medium));
    }

    // The optional columns depend on what the lines carry, so all four combinations are built.
    void itemColumnsByLineData_data()
    {
        QTest::addColumn<bool>("warranty");
        QTest::addColumn<bool>("guarantee");
        QTest::newRow("neither") << false << false;
        QTest::newRow("warranty") << true << false;
        QTest::newRow("guarantee only") << false << true;
        QTest::newRow("both") << true << true;
    }
    void itemColumnsByLineData()
    {
        QFETCH(bool, warranty);
        QFETCH(bool, guarantee);
        Json json = fx::saleJson();
        // The numbers are easy to find on the page: 41 x 73 = 2993 is the line's total.
        Json first = fx::saleLine(1, "Kettle", 41, 0, 73);
        Json info = Json::object();
        if (warranty)
            info["warranty_duration"] = "1";
        if (guarantee)
            info["guarantee_duration"] = "6";
        // The unit is set in every row, also without a duration: a unit alone must not open a
        // column.
        info["guarantee_unit"] = "months";
        first["warranty_guarantee_info"] = info;
        json["details"] = Json::array({ first, fx::saleLine(2, "Cup", 5, 0, 2) });
        Json data = fx::businessData();
        // The printed warranty note also begins with the word "Warranty" and would be taken for
        // the column heading, so it is switched off. The column itself appears regardless, because
        // it follows the line data.
        data["show_warranty"] = 0;
        PdfReader pdf(SalesInvoicePdf::buildDocument(fx::sale(json), fx::business(data), kit(), {}, S::current()).save());
        const QString text = pdf.text(0);
        shot(pdf, 0, QStringLiteral("sale-columns-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
        QCOMPARE(text.contains(QStringLiteral("Warranty\n")) || text.contains(QStringLiteral("Warranty ")), warranty);
        QCOMPARE(text.contains(QStringLiteral("Guarantee")), guarantee);
        // Every column keeps a width: the quantity sits between the item and the price.
        const QRectF item = pdf.boundsOf(0, QStringLiteral("Kettle"));
        const QRectF quantity = pdf.boundsOf(0, QStringLiteral("73"));
        const QRectF price = pdf.boundsOf(0, QStringLiteral("2993"));
        QVERIFY(!item.isNull() && !quantity.isNull() && !price.isNull());
        QVERIFY2(item.right() < quantity.left() && quantity.right() < price.left(),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(item.right()).arg(quantity.left()).arg(price.left())));
    }

    // The page header repeats on every page: a long note or address is held there to a few
    // lines (elided) and printed whole once, after the totals; the invoice keeps its one page.
    void headerHoldsLongTextsToAFewLines_data()
    {
        // For purchases, showNote decides where the business note goes: one row prints it as a
        // note and one only as the remark. The kind is stored as a number and cast back in the
        // test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("showNote");
        QTest::newRow("sale, note") << int(InvoiceKind::Sale) << "note" << 1;
        QTest::newRow("sale with a return, note") << int(InvoiceKind::SaleWithReturn) << "note" << 1;
        QTest::newRow("sale, address") << int(InvoiceKind::Sale) << "address" << 1;
        QTest::newRow("purchase, note shown") << int(InvoiceKind::Purchase) << "note" << 1;
        QTest::newRow("purchase, note as remark only") << int(InvoiceKind::Purchase) << "note" << 0;
        QTest::newRow("purchase, address") << int(InvoiceKind::Purchase) << "address" << 0;
        QTest::newRow("due receipt, note") << int(InvoiceKind::Due) << "note" << 1;
        QTest::newRow("due receipt, address") << int(InvoiceKind::Due) << "address" << 1;
    }
    void headerHoldsLongTextsToAFewLines()
    {
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(int, showNote);
        const bool note = field == QLatin1String("note");
        Json data = fx::businessData();
        data["show_note"] = showNote;
        // The same invoice with the short texts of the fixture is the yardstick for the page count
        // and for where the body starts.
        PdfReader plain(invoicePdf(InvoiceKind(kind), 3, data));

        const QString text = longText(320);
        if (note)
            data["note"] = text.toStdString();
        // Only one of the two fields is long in a row, so a failure points at that field.
        PdfReader pdf(invoicePdf(InvoiceKind(kind), 3, data, note ? QStringLiteral("12 Lake Rd") : text));
        QVERIFY(pdf.ok());
        shot(pdf, 0, QStringLiteral("long-%1-%2.png").arg(kind).arg(field));
        // The whole text once (after the totals), which may take the closing lines over a page.
        QVERIFY(pdf.pageCount() <= plain.pageCount() + 1);
        const QString all = bodyText(pdf);
        // Exactly one occurrence proves two things: the text is printed in full somewhere, and the
        // header does not also print it in full.
        QCOMPARE(all.count(text), 1);
        // The header cut it, and shows where.
        QVERIFY2(allText(pdf).contains(QChar(0x2026)), qPrintable(all));
        // It grew by no more than the few lines it holds: the body starts where it did, near enough.
        const QString tableHead = kind == int(InvoiceKind::Due) ? QStringLiteral("Payment Amounts") : QStringLiteral("Unit Price");
        const QRectF before = plain.boundsOf(0, tableHead);
        const QRectF after = pdf.boundsOf(0, tableHead);
        QVERIFY(!before.isNull() && !after.isNull());
        // Forty points leave room for the few extra lines the header may hold. A header that
        // printed all 320 characters would push the body further down.
        QVERIFY2(after.top() - before.top() < 40, qPrintable(QStringLiteral("%1 -> %2").arg(before.top()).arg(after.top())));
    }

    // Short invoices end on the page of their last content: space below it never starts a page.
    void everyPageCarriesBodyContent_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lines");
        const struct
        {
            const char* name;
            InvoiceKind kind;
        } kinds[] = { { "sale", InvoiceKind::Sale },
                      { "sale with a return", InvoiceKind::SaleWithReturn },
                      { "purchase", InvoiceKind::Purchase },
                      { "purchase with a return", InvoiceKind::PurchaseWithReturn } };
        // Four kinds with 1 to 12 lines make 48 invoices. Each added line moves the place where
        // the page ends, so the lengths at which the totals just fit or just miss are among them.
        for (const auto& k : kinds)
            for (int lines = 1; lines <= 12; ++lines)
                QTest::addRow("%s of %d lines", k.name, lines) << int(k.kind) << lines;
    }
    void everyPageCarriesBodyContent()
    {
        QFETCH(int, kind);
        QFETCH(int, lines);
        Json data = fx::businessData();
        // Without the thank-you message, the closing lines cannot be what fills a last page.
        data["show_gratitude_msg"] = 0;
        PdfReader pdf(invoicePdf(InvoiceKind(kind), lines, data));
        QVERIFY(pdf.ok());
        // The words looked for occur in item rows, totals, returns, payment or notes, and not in
        // the repeated header or footer, so a page with only those two fails. Being static, the
        // expression is compiled once for all rows.
        static const QRegularExpression body(
            QStringLiteral("Item \\d+\\b|Total Amount|Payable Amount|Paid via|Total Returned|Bank Details|Note: "));
        for (int page = 0; page < pdf.pageCount(); ++page)
            QVERIFY2(body.match(pdf.text(page)).hasMatch(),
                     qPrintable(QStringLiteral("page %1 of %2 has no body: %3").arg(page + 1).arg(pdf.pageCount()).arg(pdf.text(page))));
        // The word boundary keeps "Item 1" from being satisfied by "Item 12". It checks that the
        // last line was not lost to a page break.
        QVERIFY(allText(pdf).contains(QRegularExpression(QStringLiteral("Item %1\\b").arg(lines))));
    }

    // The party has no phone or address and the note is erased, which brings out the substitutes
    // "Guest", "N/a" and "N/A". The role "shop-owner" is printed as "Admin".
    void purchaseInvoiceReadsBack()
    {
        const auto purchase = fx::purchase(Json::parse(R"({
            "id": 9, "invoiceNumber": "P-77", "purchaseDate": "2024-04-02T09:15:00Z", "totalAmount": 429.5,
            "discountAmount": 0, "vat_amount": 36, "shipping_charge": 0, "dueAmount": 0, "change_amount": 0,
            "vat": {"name": "igst 18%", "rate": 18},
            "user": {"name": "Owner", "role": "shop-owner"}, "party": {"name": "Bengal Supplies"},
            "details": [
              {"id": 1, "productPurchasePrice": 49.5, "quantities": 3, "product": {"productName": "Lentils"}},
              {"id": 2, "productPurchasePrice": 100, "quantities": 2, "product": {"productName": "Ghee"}}],
            "purchase_returns": [
              {"id": 1, "return_date": "2024-04-03", "details": [{"purchase_detail_id": 1, "return_qty": 1, "return_amount": 45}]},
              {"id": 2, "return_date": "2024-04-04", "details": [{"purchase_detail_id": 1, "return_qty": 1, "return_amount": 45}]}],
            "transactions": [{"transaction_type": "cash_payment"}]
        })"));
        Json data = fx::businessData();
        data["show_note"] = 0;
        data.erase("note");
        PdfReader pdf(PurchaseInvoicePdf::buildDocument(purchase, fx::business(data), kit(), {}, S::current()).save());
        const QString text = allText(pdf);
        shot(pdf, 0, QStringLiteral("purchase-invoice.png"));
        // Lentils were bought as 3 kept + 2 returned = 5, and 5 x 49.50 = 247.50. With 200 for the
        // ghee the subtotal is 447.50. The discount of 9.00 is 2 x (49.50 - 45), and the total of
        // 519.50 is the payable 429.50 plus the 90 returned. The 18% tax is split into two halves:
        // 9.0% and 18.00 each, out of 36.
        for (const char* expected :
             { "INVOICE", "Bengal Supplies", "N/a", "Guest", "Remark", "N/A", "#P-77", "2 Apr, 2024", "09:15 AM", "Purchased By",
               "Admin", "Lentils", "5", "49.50", "247.50", "Ghee", "200.00", "Sub Total: 447.50", "Discount: 9.00", "Tax Type",
               "Rate", "9.0%", "18.00", "Shipping Charge: 0.00", "Total Amount: 519.50", "Total Returned Amount: 90",
               "Payable Amount: 429.50", "Received Amount: 429.50", "Paid via :", "Cash", "Apr 3, 2024" })
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The split replaces the single tax line, so the tax must not be printed a second time
        // under its own name.
        QVERIFY(!text.contains(QStringLiteral("igst 18%:")));
        // Return rows striped by row: the first white, the second pale red.
        const QImage page = pdf.render(0, 2);
        const QRectF firstReturn = pdf.boundsOf(0, QStringLiteral("Apr 3, 2024"));
        QVERIFY(!firstReturn.isNull());
        // The page was rendered at scale 2, so a point on the page is doubled to get the pixel.
        // Six points to the right of the date is the blank part of the cell, where the row's
        // background shows.
        const QColor first = page.pixelColor(QPointF(firstReturn.right() + 6, firstReturn.center().y()).toPoint() * 2);
        QCOMPARE(first, QColor(Qt::white));
        const QRectF secondReturn = pdf.boundsOf(0, QStringLiteral("Apr 4, 2024"));
        QVERIFY(!secondReturn.isNull());
        const QColor second = page.pixelColor(QPointF(secondReturn.right() + 6, secondReturn.center().y()).toPoint() * 2);
        QCOMPARE(second, InvoicePdfKit::paleRed());
    }

    // The counterpart of the split tax: a tax simply named "VAT" keeps one line with the full
    // 36.00, and there is no tax table. With 50 still due, the paid amount is 236 - 50 = 186.
    void purchaseVatLine()
    {
        const auto purchase = fx::purchase(Json::parse(R"({"invoiceNumber": "P-1", "purchaseDate": "2024-04-02",
            "totalAmount": 236, "vat_amount": 36, "vat": {"name": "VAT", "rate": 18}, "dueAmount": 50,
            "details": [{"id": 1, "productPurchasePrice": 100, "quantities": 2, "product": {"productName": "Ghee"}}]})"));
        PdfReader pdf(PurchaseInvoicePdf::buildDocument(purchase, fx::business(fx::businessData()), kit(), {}, S::current())
                          .save());
        const QString text = allText(pdf);
        for (const char* expected : { "VAT: 36.00", "Payable Amount: 236", "Paid Amount: 186", "Due: 50", "100", "200.00",
                                      "Goods once sold are not taken back" })
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QStringLiteral("Tax Type")));
        QVERIFY(!text.contains(QStringLiteral("Total Returned")));
    }

    // A logo server that takes the request and never answers: the invoice is made without the
    // logo once the wait is over, and says so.
    void aLogoThatNeverComesIsNotWaitedForever_data()
    {
        QTest::addColumn<QString>("logo");
        QTest::addColumn<int>("action");
        QTest::newRow("png, downloaded") << "uploads/logo.png" << int(PdfAction::Download);
        QTest::newRow("svg, opened") << "uploads/logo.svg" << int(PdfAction::Open);
    }
    void aLogoThatNeverComesIsNotWaitedForever()
    {
        QFETCH(QString, logo);
        QFETCH(int, action);
        FakeServer server;
        server.on("GET", u'/' + logo, FakeResponse::hanging());
        // The setting holds for the whole process. The logo path in the business record is
        // relative, so this is what sends its request to the fake server.
        APIConfig::overrideDomain(server.baseUrl().toString());
        Json data = fx::businessData();
        data["show_a4_invoice_logo"] = 1;
        data["a4_invoice_logo"] = logo.toStdString();
        ServerFetcher fetcher;
        DocumentRun run;
        InvoicePdfServices services = run.services();
        services.images = &fetcher;
        // The fetcher itself would wait without end, so this limit alone lets the document be
        // finished.
        services.imageWait = std::chrono::milliseconds(300);
        Json sale = fx::saleJson();
        sale["details"] = Json::array({ fx::saleLine(1, "Tea", 50, 0, 2) });
        const PdfSaveResult result = awaitTask(SalesInvoicePdf::generateSaleDocument(
            services, fx::sale(sale), fx::business(data), PdfAction(action)));
        // Undone before the first check, because a failing QVERIFY leaves the slot at once and
        // later tests would go on using this server's address.
        APIConfig::overrideDomain(QString());
        // Shows that the logo was really asked for, so the missing picture comes from the wait and
        // not from a skipped download.
        QVERIFY(server.requestCount() >= 1);
        QCOMPARE(result.outcome, PdfSaveResult::Outcome::Opened);
        QCOMPARE(run.files().size(), 1);
        QFile file(result.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        PdfReader pdf(file.readAll());
        QVERIFY(allText(pdf).contains(QStringLiteral("Tea")));
        // The file is made and opened, yet the last notice is an error, so that the user learns of
        // the missing logo. The 300 ms of this test read as 0.3 seconds, and the default wait as
        // 10.
        QCOMPARE(run.feedback.events.last(),
                 QStringLiteral("error:The logo did not arrive within 0.3 seconds: the document was made without it."));
        QCOMPARE(logoTooLateText(PDFCommonFunctions::kImageWait),
                 QStringLiteral("The logo did not arrive within 10 seconds: the document was made without it."));
    }

    void purchasePreviewWritesNoFile()
    {
        DocumentRun run;
        const auto purchase = fx::purchase(Json::parse(R"({"invoiceNumber": "P-1", "purchaseDate": "2024-04-02",
            "details": [{"id": 1, "productPurchasePrice": 100, "quantities": 2}]})"));
        // A preview hands the PDF to the print dialog from memory. The company name serves as the
        // job name, and the notices end with the dismissal: no download step and no success text.
        const PdfSaveResult result = awaitTask(PurchaseInvoicePdf::generatePurchaseDocument(
            run.services(), purchase, fx::business(fx::businessData()), PdfAction::Preview));
        QCOMPARE(result.outcome, PdfSaveResult::Outcome::Opened);
        QVERIFY(run.files().isEmpty());
        QCOMPARE(run.printDialog.jobs.size(), 1);
        QCOMPARE(run.printDialog.jobs.first().jobName, QStringLiteral("Kiosk Traders"));
        QVERIFY(PdfReader(run.printDialog.jobs.first().pdf).ok());
        QCOMPARE(run.feedback.events, QStringList({ "status:Generating PDF", "dismiss" }));
    }

    void dueReceiptReadsBack()
    {
        // The ":" in the number and the "/" in the company name cannot stay in a file name, and
        // both become "_" there. On the page the number keeps its colon.
        const auto due = fx::due(Json::parse(R"({"invoiceNumber": "INV:7", "paymentDate": "2024-05-01",
            "totalDue": 500, "dueAmountAfterPay": 200, "user": {"name": "Bina", "role": "staff"},
            "party": {"name": "Nadia", "phone": "0199"},
            "transactions": [{"transaction_type": "bank_payment", "payment_type": {"name": "First Bank"}},
                             {"transaction_type": "bank_payment", "payment_type": {"name": "Second Bank",
                              "meta": {"account_number": "77"}}}]})"));
        Json data = fx::businessData();
        data["companyName"] = "A/B Traders";
        data["meta"]["show_company_name"] = 0;
        DocumentRun run;
        const PdfSaveResult result = awaitTask(DueInvoicePdf::generateDueDocument(run.services(), due, fx::business(data),
                                                                                  PdfAction::Download));
        QCOMPARE(result.outcome, PdfSaveResult::Outcome::Opened);
        QCOMPARE(run.files(), QStringList({ "Orvella-A_B Traders-INV_7.pdf" }));
        // Success only once the file is there.
        QCOMPARE(run.feedback.events, QStringList({ "status:Generating PDF", "status:Downloading...", "dismiss",
                                                    "success:Pdf Generate Successfully" }));
        QFile file(result.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        PdfReader pdf(file.readAll());
        const QString text = allText(pdf);
        shot(pdf, 0, QStringLiteral("due-receipt.png"));
        // Received is 500 - 200 = 300, and the amount in words is the full 500 that was due. A
        // payment date without a time prints as midnight, 12:00 AM. Both banks are listed as
        // payment, but only the second has account details to show.
        for (const char* expected : { "#INV:7", "1 May, 2024", "12:00 AM", "Bina", "500", "300.00", "200.00",
                                      "Payable Amount: 500.00", "Received Amount : 300.00", "Due Amount:", ": 200.00",
                                      "Five Hundred Only", "Paid via : First Bank, Second Bank", "Name : Second Bank", "77", "Address: 1 Pier St" })
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // show_company_name 0: no Customer line.
        QVERIFY(!text.contains(QStringLiteral("Customer:")) && !text.contains(QStringLiteral("Nadia")));
        QVERIFY(!text.contains(QStringLiteral("$")));
    }

    void failuresDismissTheOverlayAndSayWhy()
    {
        DocumentRun run;
        // Nothing can be created below /proc, not even by root, so writing fails on any machine
        // that runs this test.
        run.paths.documentsDir = QStringLiteral("/proc/no-such-folder");
        const auto due = fx::due(Json::parse(R"({"invoiceNumber": "R-1", "paymentDate": "2024-05-01",
            "totalDue": 10, "dueAmountAfterPay": 0})"));
        const PdfSaveResult result = awaitTask(DueInvoicePdf::generateDueDocument(run.services(), due,
                                                                                  fx::business(fx::businessData()),
                                                                                  PdfAction::Open));
        QCOMPARE(result.outcome, PdfSaveResult::Outcome::Failed);
        // The fixed beginning is exactly 28 characters long; what follows is the reason given by
        // the system.
        QCOMPARE(run.feedback.events.last().left(28), QStringLiteral("error:Error generating PDF: "));
        QVERIFY(!run.feedback.events.join(u'|').contains(QStringLiteral("success:")));
        // The progress notice must be taken down on this path too, or it would stay over the
        // program after the failure.
        QVERIFY(run.feedback.events.contains(QStringLiteral("dismiss")));
    }

    void saleSpreadsheetRows()
    {
        // The same sale as in the PDF test, so the two outputs can be compared: 460, 20, 376,
        // -0.40 and 460.60 appear in both.
        Json json = fullSale();
        json["details"][0]["warranty_guarantee_info"] = Json { { "warranty_duration", "12" }, { "warranty_unit", "months" } };
        json["payment_type"] = Json { { "name", "Cash" } };
        json["meta"] = Json { { "note", "Handle with care" } };
        const QList<QStringList> rows = SalesInvoiceExcel::rows(fx::sale(json), fx::business(fx::businessData()), S::current());
        // The whole sheet is compared, blank rows included. Every amount is already formatted
        // text. A line without a warranty holds one blank in that column, and the note comes from
        // the sale's own meta rather than from the business.
        const QList<QStringList> expected {
            { "Company: Kiosk Traders" },
            { "Mobile: 0171" },
            { "Invoice: #S-1001" },
            { "Date: 5 Mar, 2024" },
            {},
            { "Bill To: Nadia Rahman" },
            { "Mobile: 01711" },
            {},
            { "SL", "Item", "Warranty", "Quantity", "Unit Price", "Discount", "Total Price" },
            { "1", "Basmati Rice", "12 months", "4", "100", "10", "360" },
            { "2", "Tea", " ", "2", "50", "0", "100" },
            {},
            { "Sub Total:", "460" },
            { "Discount:", "20" },
            { S::current().vat() + u':', "0" },
            { "Shipping Charge:", "0" },
            { "Amount:", "376" },
            { "Rounding:", "-0.40" },
            { "Total Amount:", "460.60" },
            {},
            { "SL", "Date", "Returned Item", "Quantity", "Total Returned" },
            { "1", "Mar 6, 2024", "Basmati Rice", "1", "85" },
            { "Total Returned Amount:", "85" },
            {},
            { "Paid via: Cash" },
            { "Payable Amount: 375.60" },
            { "Received Amount: 375.60" },
            { "Amounts in Words: Three Hundred Seventy Five and Sixty Cents Only" },
            {},
            { "Note: Handle with care" },
        };
        QCOMPARE(rows, expected);
    }

    void spreadsheetFallbacks()
    {
        // A sparse sale: no phone, no payment type, no rounding, and the company name switched
        // off.
        Json json = fx::saleJson();
        json["party"] = Json { { "name", "Walk In" } };
        json["dueAmount"] = 20;
        json["totalAmount"] = 100;
        Json data = fx::businessData();
        data["meta"]["show_company_name"] = 0;
        const QList<QStringList> rows = SalesInvoiceExcel::rows(fx::sale(json), fx::business(data), S::current());
        QCOMPARE(rows.first(), QStringList({ "Mobile: 0171" }));
        QVERIFY(rows.contains(QStringList({ "Mobile: Guest" })));
        QVERIFY(rows.contains(QStringList({ "Paid via: N/A" })));
        QVERIFY(rows.contains(QStringList({ "Due: 20" })));
        QVERIFY(!rows.contains(QStringList({ "Rounding:", "0" })));
        // Leaving out the company line moves everything up by one, so the column heads are at
        // index 7 instead of 8. No line has a warranty, so that column is gone as well.
        QCOMPARE(rows.at(7), QStringList({ "SL", "Item", "Quantity", "Unit Price", "Discount", "Total Price" }));
    }

    void spreadsheetFileNameStaysInTheFolder_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "S-1001" << "Sales_Invoice_S-1001.xlsx";
        // Only the separators are replaced, one "_" for each. The dots stay, but without a slash
        // they are part of a plain name and no longer lead out of the folder.
        QTest::newRow("climbing") << "../../etc/x" << "Sales_Invoice_.._.._etc_x.xlsx";
        // Two underscores in a row: the first belongs to the fixed beginning, the second replaces
        // the leading slash.
        QTest::newRow("absolute") << "/tmp/evil" << "Sales_Invoice__tmp_evil.xlsx";
        QTest::newRow("reserved") << "A:B*?|" << "Sales_Invoice_A_B___.xlsx";
    }
    void spreadsheetFileNameStaysInTheFolder()
    {
        QFETCH(QString, number);
        QFETCH(QString, file);
        QCOMPARE(SalesInvoiceExcel::fileName(number), file);
        DocumentRun run;
        Json json = fx::saleJson();
        json["invoiceNumber"] = number.toStdString();
        json["details"] = Json::array({ fx::saleLine(1, "Tea", 50, 0, 2) });
        const auto path = SalesInvoiceExcel::generateSaleDocument(run.services().documents, fx::sale(json),
                                                                  fx::business(fx::businessData()));
        QVERIFY(path);
        // Listing the folder shows where the file really went, which the name alone does not
        // prove.
        QCOMPARE(run.files(), QStringList({ file }));
        QCOMPARE(run.opener.opened, QStringList({ *path }));
        // A successful export gives no notice; the opened file is the sign of success.
        QVERIFY(run.feedback.events.isEmpty());
        const xlsx::SheetData sheet = xlsx::XlsxReader::readFirstSheetFile(*path);
        QCOMPARE(sheet.name, QStringLiteral("Sales Invoice"));
        // Rows and columns count from 0: the invoice number is in the third row, after company and
        // mobile. It is written there as entered, since only the file name is changed.
        QCOMPARE(std::get<QString>(sheet.cell(2, 0)), QStringLiteral("Invoice: #") + number);
        // Amounts are text cells.
        QCOMPARE(std::get<QString>(sheet.cell(9, 5)), QStringLiteral("100"));
        // A second export replaces the file.
        QVERIFY(SalesInvoiceExcel::generateSaleDocument(run.services().documents, fx::sale(json),
                                                        fx::business(fx::businessData())));
        QCOMPARE(run.files().size(), 1);
    }

    void spreadsheetFailureIsShown()
    {
        DocumentRun run;
        run.paths.documentsDir = QStringLiteral("/proc/no-such-folder");
        QVERIFY(!SalesInvoiceExcel::generateSaleDocument(run.services().documents, fx::sale(fx::saleJson()),
                                                         fx::business(fx::businessData())));
        // Just one notice: the export shows no progress overlay, so there is nothing to dismiss
        // first.
        QCOMPARE(run.feedback.events.size(), 1);
        QVERIFY(run.feedback.events.first().startsWith(QStringLiteral("error:Error: ")));
    }
};

// Fonts, painting and page pictures need a GUI application, so the variant without one would not
// do here.
QTEST_MAIN(TestInvoiceDocuments)
#include "test_invoice_documents.moc"
