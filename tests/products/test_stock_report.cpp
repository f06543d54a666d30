/*
 * Checks the stock report in three steps: the cells of one product row, the total line, and the
 * whole export as a workbook or a PDF. JSON snippets are turned into products, a business and a
 * server answer, and the exporters run against fake services. A fake opener records the paths it
 * was given, so a test reads the finished file back from disk and inspects its rows, text or
 * pixels. Every export test builds its own set of fakes, so no state passes between tests. The PDF
 * exporter returns a task that has to be awaited before its file is read.
 */
#include "stock_samples.h"

#include "documents/fakes.h"
#include "documents/pdf_reader.h"

#include "core/documents/xlsx/xlsx_reader.h"
#include "core/json/json.h"
#include "products/stock/logic/stock_report.h"
#include "support/await_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace orvella;
using namespace orvella::products;
using stock_samples::product;

namespace {

BusinessInformationModel business(const QByteArray& data)
{
    // The model is parsed from a document with the business under "data", so "{}" becomes
    // {"data":{}}: a business that is present but has no fields.
    return BusinessInformationModel::fromJson(parseJson(QByteArray(R"({"data":)") + data + "}"));
}

ProductListResponse answer(double total)
{
    ProductListResponse a;
    a.totalStockValue = total;
    return a;
}

// The fakes of one export: a documents folder, an opener, a fixed clock and the overlay.
struct Exports {
    QTemporaryDir dir;
    test::TestPaths paths;
    test::TestOpener opener;
    test::TestClock clock;
    test::TestFeedback feedback;
    // Members are initialised in declaration order, so the four fakes passed in here have to stay
    // declared above this one.
    DocumentServices services { paths, opener, clock, feedback };

    // The temporary folder is deleted together with this object, so exported files must be read
    // while it is still alive.
    Exports() { paths.documentsDir = dir.path(); }

    // Gives the bytes of the file opened last. The result is empty when nothing was opened or the
    // file can't be read, so a failed export shows up as a failed comparison in the caller.
    QByteArray openedFile() const
    {
        if (opener.opened.isEmpty())
            return {};
        QFile file(opener.opened.last());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString openedName() const
    {
        return opener.opened.isEmpty() ? QString() : QFileInfo(opener.opened.last()).fileName();
    }
};

// Flattens one sheet row for comparison. A cell that holds something other than text becomes "<not
// text>", so a quantity written as a number fails a test that expects the string "12". A row past
// the end gives an empty list, which differs from a row with one empty cell.
QStringList rowTexts(const xlsx::SheetData& sheet, std::size_t row)
{
    QStringList out;
    if (row >= sheet.rows.size())
        return out;
    for (const xlsx::CellValue& cell : sheet.rows[row]) {
        if (const QString* text = std::get_if<QString>(&cell))
            out << *text;
        else
            out << QStringLiteral("<not text>");
    }
    return out;
}

// Product i gets i as its quantity and i.5 as its cost: number 7 is "Product 7", quantity 7, cost
// 7.5. The row text can therefore be predicted from the index alone. The prefix is filled in
// first, so it must not contain a place marker such as %2.
QList<Product> numbered(int count, const QString& prefix = QStringLiteral("Product "))
{
    QList<Product> out;
    for (int i = 1; i <= count; ++i)
        out.append(product(QStringLiteral(R"({"productName":"%1%2","stocks_sum_product_stock":%2,
                                              "stocks":[{"productPurchasePrice":%2.5}]})")
                               .arg(prefix)
                               .arg(i)
                               .toUtf8()));
    return out;
}

// With ORVELLA_SHOTS naming a folder, a copy of the document is kept there to look at.
void keepCopy(const QByteArray& bytes, const QString& name)
{
    const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    // A copy that can't be written is skipped silently, since the test result must not depend on
    // it.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

class TestStockReport final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowCells_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("cells");

        QTest::newRow("several batches: the last one's cost")
            << QByteArray(R"({"productName":"Tea","stocks_sum_product_stock":12,
                             "stocks":[{"productPurchasePrice":7},{"productPurchasePrice":10.5}]})")
            << QStringList { "3", "Tea", "12", "10.5" };
        // The price on the product itself, 4, is not used as a fallback; only batches supply a
        // cost.
        QTest::newRow("no batches: cost 0")
            << QByteArray(R"({"productName":"Tea","stocks_sum_product_stock":1,"productPurchasePrice":4})")
            << QStringList { "3", "Tea", "1", "0" };
        // The earlier batch's price of 3 is not carried over when the last batch has none.
        QTest::newRow("last batch without price")
            << QByteArray(R"({"productName":"Tea","stocks":[{"productPurchasePrice":3},{}]})")
            << QStringList { "3", "Tea", "0", "0" };
        QTest::newRow("no name, no quantity") << QByteArray(R"({})") << QStringList { "3", "n/a", "0", "0" };
        // The quantity is the JSON number 5.0 and the price is the string "12.0"; both keep their
        // trailing zero in the cell.
        QTest::newRow("a real quantity stays a real") << QByteArray(
            R"({"productName":"Tea","stocks_sum_product_stock":5.0,"stocks":[{"productPurchasePrice":"12.0"}]})")
                                                      << QStringList { "3", "Tea", "5.0", "12.0" };
        QTest::newRow("an integer quantity stays whole")
            << QByteArray(R"({"productName":"Tea","stocks_sum_product_stock":5})")
            << QStringList { "3", "Tea", "5", "0" };
    }
    void rowCells()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, cells);
        // The second argument is the serial number, which is why every expected row starts with
        // "3".
        QCOMPARE(stockReportRow(product(json), 3), cells);
    }

    void totals_data()
    {
        QTest::addColumn<double>("serverTotal");
        QTest::addColumn<bool>("lowStock");
        QTest::addColumn<QString>("total");
        QTest::newRow("server total, two decimals") << 1234.5 << false << "1234.50";
        QTest::newRow("zero") << 0.0 << false << "0.00";
        // 0.125 is exact in binary, so this is a true tie: rounding half to even would give 0.12.
        QTest::newRow("half away from zero") << 0.125 << false << "0.13";
        // Tea 2 x 10.25, Milk 3 x 0 (no batches: the cost shown is 0), Salt 1.5 x 2.
        QTest::newRow("low stock: quantity times the cost shown") << 999.0 << true << "23.50";
    }
    void totals()
    {
        QFETCH(double, serverTotal);
        QFETCH(bool, lowStock);
        QFETCH(QString, total);
        const QList<Product> products = stock_samples::products(
            { R"({"productName":"Tea","stocks_sum_product_stock":2,"stocks":[{"productPurchasePrice":10.25}]})",
                R"({"productName":"Milk","stocks_sum_product_stock":3,"productPurchasePrice":4})",
                R"({"productName":"Salt","stocks_sum_product_stock":"1.5","stocks":[{"productPurchasePrice":2}]})" });
        // With low stock set, the server's 999 is ignored and the sum is 20.5 + 0 + 3 = 23.50.
        // Using Milk's own price of 4 would add 12 and give 35.50. Salt's quantity arrives as the
        // string "1.5" and still has to count as a number.
        QCOMPARE(stockReportTotal(products, answer(serverTotal), lowStock), total);
    }

    void workbookSheetsAndCells()
    {
        Exports e;
        const QList<Product> products = stock_samples::products(
            { R"({"productName":"Tea","stocks_sum_product_stock":12,"stocks":[{"productPurchasePrice":10}]})",
                R"({"productCode":"X"})" });
        const auto path = generateStockReportExcel(
            e.services, products, business(R"({"companyName":"A/B Traders"})"), answer(120));
        QVERIFY(path);
        // The slash in the company name becomes an underscore in the file name, while the sheet's
        // first row keeps it. The whole name can be compared because the clock is fixed.
        QCOMPARE(e.openedName(), QStringLiteral("A_B Traders_stock_report_1700000000123.xlsx"));
        // The extra parentheses are needed because the preprocessor splits macro arguments at
        // commas inside braces.
        QCOMPARE(e.feedback.events, (QStringList { "status:Generating Excel", "success:Report Generated" }));
        const QByteArray bytes = e.openedFile();
        QCOMPARE(xlsx::XlsxReader::sheetNames(bytes), (QStringList { "Sheet1", "Stock Report" }));
        // The report is the second sheet; the first one exists but stays empty.
        QVERIFY(xlsx::XlsxReader::readSheet(bytes, 0).rows.empty());
        const xlsx::SheetData sheet = xlsx::XlsxReader::readSheet(bytes, 1);
        QCOMPARE(sheet.rows.size(), std::size_t(6));
        QCOMPARE(rowTexts(sheet, 0), QStringList { "A/B Traders" });
        QCOMPARE(rowTexts(sheet, 1), QStringList { "Stock Report" });
        QCOMPARE(rowTexts(sheet, 2), (QStringList { "SL", "Product Name", "Quantity", "Cost" }));
        QCOMPARE(rowTexts(sheet, 3), (QStringList { "1", "Tea", "12", "10" }));
        QCOMPARE(rowTexts(sheet, 4), (QStringList { "2", "n/a", "0", "0" }));
        // The two empty cells keep the total in the Cost column.
        QCOMPARE(rowTexts(sheet, 5), (QStringList { "Total", "", "", "120.00" }));
    }

    void workbookWithoutABusinessName()
    {
        Exports e;
        QVERIFY(generateStockReportExcel(e.services, {}, business("{}"), answer(0)));
        QCOMPARE(e.openedName(), QStringLiteral("Company_stock_report_1700000000123.xlsx"));
        const xlsx::SheetData sheet = xlsx::XlsxReader::readSheet(e.openedFile(), 1);
        QCOMPARE(rowTexts(sheet, 0), QStringList { "" });
        // Without products the total comes straight after the header, at index 3. The missing
        // company name leaves an empty title cell, although the file name falls back to "Company".
        QCOMPARE(rowTexts(sheet, 3), (QStringList { "Total", "", "", "0.00" }));
    }

    // Sixty products run onto a second page: the header row, title and footer come again there,
    // every product appears once and in order, and the total follows the last row.
    void pdfPagesRepeatTheirHeader()
    {
        Exports e;
        QList<Product> products = numbered(60);
        products.append(product(R"({"productName":"চা পাতা","stocks_sum_product_stock":1})"));
        products.append(product(R"({"productName":"شاي","stocks_sum_product_stock":1})"));
        products.append(product(R"({"productName":"चाय","stocks_sum_product_stock":1})"));
        auto running = generateStockReportPdf(e.services, this, products,
            business(R"({"companyName":"A/B Traders","develop_by_level":"Made by",
                                                           "develop_by":"Orvella"})"),
            answer(1234.5), false);
        awaitTask(std::move(running));
        QCOMPARE(e.openedName(), QStringLiteral("Orvella-A_B Traders-stock-report.pdf"));
        QCOMPARE(e.feedback.events.first(), QStringLiteral("status:Generating PDF..."));
        QVERIFY(!e.feedback.events.join(u'|').contains(QStringLiteral("error")));

        test::PdfReader pdf(e.openedFile());
        QVERIFY(pdf.ok());
        QVERIFY(pdf.pageCount() >= 2);
        // The copy is kept before the text checks, because a failing check returns from the test
        // at once and the document would be lost.
        keepCopy(e.openedFile(), QStringLiteral("stock_report.pdf"));
        QCOMPARE(pdf.pageSize(0), QSizeF(612, 792));
        QString all;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QString text = pdf.text(page);
            QVERIFY2(text.contains(QStringLiteral("A/B Traders")), qPrintable(QString::number(page)));
            QVERIFY(text.contains(QStringLiteral("Stock Report")));
            QVERIFY(text.contains(QStringLiteral("Product Name")));
            QVERIFY(text.contains(QStringLiteral("Page-%1").arg(page + 1)));
            QVERIFY(text.contains(QStringLiteral("Made by Orvella")));
            // The added newline ends the last row of a page, so the search below can match whole
            // lines across page breaks.
            all += text + u'\n';
        }
        // One line per row: "<SL> <name> <quantity> <cost>".
        qsizetype from = 0;
        for (int i = 1; i <= 60; ++i) {
            // For i = 7 this is "\n7 Product 7 7 7.5\n". The newlines at both ends make the match
            // a complete line.
            const QString name = QStringLiteral("\n%1 Product %1 %1 %1.5\n").arg(i);
            QCOMPARE(all.count(name), 1);
            const qsizetype at = all.indexOf(name);
            // Positions must strictly increase, which proves the order. Even the first row has to
            // lie beyond position 0, as the page's title comes before it.
            QVERIFY2(at > from, qPrintable(name));
            from = at;
        }
        // Names in Bengali, Arabic and Devanagari are set in faces that have their letters.
        for (const char* name : { "চা পাতা", "شاي", "चाय" })
            QVERIFY2(all.contains(QString::fromUtf8(name)), name);
        const QString last = pdf.text(pdf.pageCount() - 1);
        QVERIFY(last.contains(QStringLiteral("Total")));
        // If the last product ended on the page before, indexOf would give -1 and the check would
        // still hold, as the total then follows it anyway.
        QVERIFY(last.indexOf(QStringLiteral("Total")) > last.indexOf(QStringLiteral("चाय")));
        QVERIFY(last.contains(QStringLiteral("1234.50")));
    }

    // Data rows alternate white and light grey, the first one white; the header row is red.
    void pdfRowsAreStriped()
    {
        Exports e;
        auto running = generateStockReportPdf(
            e.services, this, numbered(30, QStringLiteral("Item")), business("{}"), answer(0), false);
        awaitTask(std::move(running));
        // An empty business still gives a complete file name, so neither part in front of the
        // suffix depends on its fields.
        QCOMPARE(e.openedName(), QStringLiteral("Orvella-Orvella-stock-report.pdf"));
        test::PdfReader pdf(e.openedFile());
        // The text bounds are used directly as pixel positions below, so the page is rendered at
        // scale 1.
        QImage page = pdf.render(0, 1.0);
        auto fillLeftOf = [&](const QString& needle) {
            const QRectF box = pdf.boundsOf(0, needle);
            // Samples 12 pixels left of the text at half its height, to hit the row's fill and not
            // a letter.
            return page.pixelColor(int(box.left()) - 12, int(box.center().y()));
        };
        QCOMPARE(fillLeftOf(QStringLiteral("Product Name")), QColor(0xC5, 0x21, 0x27));
        // The trailing space matters: with 30 rows, "Item1" alone would also match Item10 to
        // Item19.
        QCOMPARE(fillLeftOf(QStringLiteral("Item1 ")), QColor(Qt::white));
        QCOMPARE(fillLeftOf(QStringLiteral("Item2 ")), QColor(0xF7, 0xF7, 0xF7));
        QCOMPARE(fillLeftOf(QStringLiteral("Item3 ")), QColor(Qt::white));
        QCOMPARE(fillLeftOf(QStringLiteral("Item4 ")), QColor(0xF7, 0xF7, 0xF7));
    }

    // The low-stock report's total is its own products' quantity times the cost shown.
    void lowStockPdfTotal()
    {
        Exports e;
        const QList<Product> products = stock_samples::products(
            { R"({"productName":"Tea","stocks_sum_product_stock":2,"stocks":[{"productPurchasePrice":10.25}]})" });
        auto running = generateStockReportPdf(e.services, this, products, business("{}"), answer(999), true);
        awaitTask(std::move(running));
        test::PdfReader pdf(e.openedFile());
        const QString text = pdf.text(0);
        // 2 x 10.25 = 20.50 has to appear in place of the server's 999.
        QVERIFY(text.contains(QStringLiteral("20.50")));
        QVERIFY(!text.contains(QStringLiteral("999")));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code moc generates for it has to be included
// after its definition.
QTEST_MAIN(TestStockReport)
#include "test_stock_report.moc"
