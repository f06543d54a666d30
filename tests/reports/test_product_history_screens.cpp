/*
 * Drives the product history list and details screens, for sales and for purchases, against canned
 * JSON answers and checks what a user would see. A test registers answers on the fixture's server,
 * builds a screen on f.context, pushes it to f.nav and waits for the wanted page before it reads
 * labels, rows or requests. It then clicks lines, the retry button or the PDF button and reads the
 * outcome from recorded queries, notices and opened files. Results arrive asynchronously, so they
 * are awaited with waitUntil.
 */
#include "reports_fixture.h"

#include "documents/pdf_reader.h"

#include "core/period/ui/period_filter_row.h"
#include "reports/ui/product_history_details_screen.h"
#include "reports/ui/product_history_list_screen.h"
#include "reports/ui/product_history_table.h"

#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::waitUntil;
using reports_test::ReportsScreen;

namespace {

// Tea has an id, prices and both quantity lists; the second line leaves out its id, prices and
// purchase_details to exercise missing fields. The figures depend on each other: sale quantities
// 1250 + 5 give total_sale_qty 1255, and stocks 1250 + 3 give the remaining total 1253 that
// listsShareOneAnswer expects.
const QByteArray kList = R"({"total_purchase_qty":40,"total_sale_qty":1255,"data":[
  {"id":7,"productName":"Tea","stocks":[{"productSalePrice":12.5,"productPurchasePrice":9,"productStock":1250}],
   "purchase_details":[{"quantities":40}],"sale_details":[{"quantities":1250}]},
  {"productName":"Loose item","stocks":[{"productStock":3}],"sale_details":[{"quantities":5}]}]})";
// Answers both kinds of details, although it holds a purchase line only and no sale price on that
// line. The totals fit the line: 3 x 9 = 27, and 3 x 12.5 (Tea's sale price in kList) = 37.5.
const QByteArray kDetails = R"({"total_quantities":3,"total_sale_price":37.5,"total_purchase_price":27,
  "data":{"productName":"Tea","purchase_details":[
    {"id":1,"purchase":{"invoiceNumber":"P-1","purchaseDate":"2024-01-10"},"quantities":3,"productPurchasePrice":9}]}})";

const QString kListPath = QStringLiteral("/api/v1/reports/product-sale-history");

// Compares the object name of the current page in the reportBody stack. It returns false while the
// stack is not found, so it can be polled from waitUntil.
bool showing(QWidget* screen, const char* page)
{
    auto* stack = screen->findChild<QStackedWidget*>(QStringLiteral("reportBody"));
    return stack && stack->currentWidget()->objectName() == QLatin1StringView(page);
}

// Reads the four labels without checking that they exist, so callers first wait until
// productHistoryPage is showing.
QStringList totals(QWidget* screen)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << screen->findChild<QLabel*>(QStringLiteral("productHistoryTotal%1").arg(i))->text();
    return out;
}

// The click goes to the grid inside the table, at the middle of the card, and index counts the
// same way as rows().
void clickLine(ProductHistoryTable* table, int index)
{
    ReportCardGrid* grid = table->grid();
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cardRect(index).center());
}

// Returns the text of the first page only, from the latest opened file. last() needs a non-empty
// list, so callers wait for a file first; a file that cannot be read gives an empty string, which
// fails the text checks.
QString openedText(ReportsScreen& f)
{
    QFile file(f.fakes.fileOpener->opened.last());
    return file.open(QIODevice::ReadOnly) ? test::PdfReader(file.readAll()).text(0) : QString();
}

} // namespace

// QtTest runs the private slots and repeats a test for each row its _data slot adds. The fixture
// is a local of the test, so a row starts with its own server answers and navigation.
class TestProductHistoryScreens final : public QObject {
    Q_OBJECT

private slots:
    // Both lists show the one answer; a line with an id opens its history at "today", a line
    // without one opens nothing.
    void listsShareOneAnswer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("firstLine");
        QTest::addColumn<QString>("detailsPath");
        QTest::addColumn<QString>("detailsName");
        // The two kinds format the same numbers differently: the sale list writes 12.5 as $12.50
        // and leaves 1250 ungrouped, while the purchase list writes $9 and 1,250.
        QTest::newRow("sale") << 0 << QStringList { "Price: $12.50", "40", "1250", "1250" }
                              << "/api/v1/reports/product-sale-history/7"
                              << "productSaleHistoryDetails";
        QTest::newRow("purchase") << 1 << QStringList { "Cost: $9", "40", "1,250", "1,250" }
                                  << "/api/v1/reports/product-purchase-history/7"
                                  << "productPurchaseHistoryDetails";
    }
    void listsShareOneAnswer()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, firstLine);
        QFETCH(QString, detailsPath);
        QFETCH(QString, detailsName);
        ReportsScreen f;
        f.server.on("GET", kListPath, FakeResponse::json(kList));
        f.server.on("GET", detailsPath, FakeResponse::json(kDetails));
        // 1 - kind picks the opposite kind. That list is loaded first, so its answer is already
        // there when the list under test opens.
        auto* other = new ProductHistoryReportList(f.context, ProductHistoryKind(1 - kind), {});
        f.nav->push(other);
        QVERIFY(waitUntil([&] { return showing(other, "productHistoryPage"); }));
        auto* screen = new ProductHistoryReportList(f.context, ProductHistoryKind(kind), {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "productHistoryPage"); }));
        // Two lists are open but only one request was recorded, so the second list used the answer
        // fetched for the first.
        QCOMPARE(f.queries(kListPath), QStringList { "duration=today" });

        screen->periodRow()->choose(QStringLiteral("last_thirty_days"));
        // Another period needs another answer, hence a second request. The request is awaited
        // first and the page after it, so the rows are read with the list on show.
        QVERIFY(waitUntil([&] { return f.queries(kListPath).size() == 2; }));
        QVERIFY(waitUntil([&] { return showing(screen, "productHistoryPage"); }));
        const std::vector<ProductHistoryRow>& rows = screen->table()->rows();
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(QStringList { rows[0].subtitle } + rows[0].cells, firstLine);
        // The quantity totals are the server's, the remaining one the rows' sum.
        QCOMPARE(totals(screen), (QStringList { "Total", "40", "1255", "1253" }));
        f.shot(QStringLiteral("product_history_list_%1").arg(kind));

        clickLine(screen->table(), 1);
        f.settle();
        QCOMPARE(f.nav->currentPage(), screen);
        clickLine(screen->table(), 0);
        QVERIFY(waitUntil([&] { return f.pageName() == detailsName; }));
        auto* details = qobject_cast<ProductHistoryReportDetails*>(f.nav->currentPage());
        QVERIFY(waitUntil([&] { return showing(details, "productHistoryPage"); }));
        // The list stands at last_thirty_days by now, so this shows that the chosen period is not
        // carried over to the details.
        QCOMPARE(f.queries(detailsPath), QStringList { "duration=today" });
        QCOMPARE(details->requestKey(), (ProductHistoryKey { { QStringLiteral("today"), {}, {} }, 7 }));
        QCOMPARE(details->findChild<QLabel*>(QStringLiteral("reportTitle"))->text(), QStringLiteral("Tea"));
        const ProductHistoryRow line = details->table()->rows().at(0);
        QCOMPARE(line.title + "|" + line.subtitle, QStringLiteral("P-1|10 Jan 2024"));
        // The sale kind lists quantity, purchase price and sale price, the last one $0 because
        // kDetails gives none. The purchase kind puts the text Purchase in front instead.
        QCOMPARE(line.cells,
            kind == 0 ? QStringList({ "3", "$9", "$0" }) : QStringList({ "Purchase", "3", "$9" }));
        // The purchase kind leaves its second total empty, below the Purchase text, which moves
        // the quantity 3 and the $27 one place to the right.
        QCOMPARE(totals(details),
            kind == 0 ? QStringList({ "Total", "3", "$27", "$37.50" })
                      : QStringList({ "Total", "", "3", "$27" }));
        f.shot(QStringLiteral("product_history_details_%1").arg(kind));
    }

    void errorsOfferRetry_data()
    {
        QTest::addColumn<bool>("detailsScreen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        // The expected text nests two layers: the inner one ends with the status and the raw body,
        // the outer one names the operation. The body is shown as received, not reduced to "down".
        QTest::newRow("list")
            << false << kListPath
            << R"(Exception: Error fetching product sale history: Exception: Failed to fetch product sale history: 500 - {"message":"down"})";
        QTest::newRow("purchase details")
            << true << "/api/v1/reports/product-purchase-history/7"
            << R"(Exception: Error fetching product purchase history details: Exception: Failed to fetch product purchase history details: 500 - {"message":"down"})";
    }
    void errorsOfferRetry()
    {
        QFETCH(bool, detailsScreen);
        QFETCH(QString, path);
        QFETCH(QString, message);
        ReportsScreen f;
        int calls = 0;
        const QByteArray answer = detailsScreen ? kDetails : kList;
        // Only the first call fails. calls is captured by reference so the test can read the count
        // at the end; the answer is copied into the handler.
        f.server.on("GET", path, [&calls, answer](const RecordedRequest&) {
            return ++calls == 1 ? FakeResponse::json(500, R"({"message":"down"})")
                                : FakeResponse::json(answer);
        });
        ProductHistoryItemModel item;
        item.productId = 7;
        // Both branches of the conditional need a common type. Casting one to QWidget* lets the
        // other screen class convert to it.
        QWidget* screen = detailsScreen
            ? static_cast<QWidget*>(
                new ProductHistoryReportDetails(f.context, ProductHistoryKind::Purchase, item, {}))
            : new ProductHistoryReportList(f.context, ProductHistoryKind::Sale, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "reportError"); }));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("reportErrorText"))->text(), message);
        auto* retry = screen->findChild<QToolButton*>(QStringLiteral("reportErrorRetry"));
        QVERIFY(retry && retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return showing(screen, "productHistoryPage"); }));
        // Exactly two calls: the failure is not repeated without a click, and the click sends one
        // request.
        QCOMPARE(calls, 2);
    }

    // The purchase history details PDF shows cost prices: it asks for the profit and loss right,
    // which the report's own right does not give.
    void purchaseDetailsPdfRight_data()
    {
        QTest::addColumn<QByteArray>("visibility");
        QTest::addColumn<bool>("exports");
        QTest::newRow("owner") << QByteArray() << true;
        QTest::newRow("only the report's right") << QByteArray(R"({"product-purchase-history":{"read":"1"}})") << false;
        QTest::newRow("profit and loss") << QByteArray(R"({"loss-profits":{"read":"1"}})") << true;
    }
    void purchaseDetailsPdfRight()
    {
        QFETCH(QByteArray, visibility);
        QFETCH(bool, exports);
        ReportsScreen f(visibility);
        f.server.on("GET", "/api/v1/reports/product-purchase-history/7", FakeResponse::json(kDetails));
        // Only the id is set, so the item brings no name; the "Tea" looked for in the PDF has to
        // come from the answer.
        ProductHistoryItemModel item;
        item.productId = 7;
        auto* screen = new ProductHistoryReportDetails(f.context, ProductHistoryKind::Purchase, item, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "productHistoryPage"); }));
        // Without a name the title is the message's.
        QCOMPARE(
            screen->findChild<QLabel*>(QStringLiteral("reportTitle"))->text(), QStringLiteral("Product"));
        auto* pdf = screen->findChild<QToolButton*>(QStringLiteral("productHistoryPdf"));
        // The button shows in all three rows, with or without the right. The difference appears
        // only after the click.
        QVERIFY(waitUntil([&] { return pdf->isVisible(); }));
        QTest::mouseClick(pdf, Qt::LeftButton);
        if (!exports) {
            QVERIFY(waitUntil([&] {
                return f.snackText() == QStringLiteral("You do not have permission of loss profit.");
            }));
            // The refusal has been seen by now; settle leaves time for a document that must not
            // come, so the empty list below means something.
            f.settle();
            QVERIFY(f.fakes.fileOpener->opened.isEmpty());
            return;
        }
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        QVERIFY(f.fakes.fileOpener->opened.last().endsWith(QStringLiteral("Orvella-Kiosk-report.pdf")));
        const QString page = openedText(f);
        // The document writes the date as 10-01-2024, where the details screen shows 10 Jan 2024.
        for (const char* part :
            { "Kiosk", "Tea", "Invoice", "Cost Price", "P-1", "10-01-2024", "Purchase", "Total" })
            QVERIFY2(page.contains(QString::fromLatin1(part)), part);
    }

    void emptyListsAnswerListIsEmpty_data()
    {
        QTest::addColumn<int>("screenKind");
        QTest::newRow("sale list") << 0;
        QTest::newRow("sale details") << 1;
        QTest::newRow("purchase details") << 2;
    }
    void emptyListsAnswerListIsEmpty()
    {
        QFETCH(int, screenKind);
        ReportsScreen f;
        // All three paths are answered although a row uses just one. An empty list and an object
        // without any lists must both lead to the ordinary page, not to the error page.
        f.server.on("GET", kListPath, FakeResponse::json(R"({"data":[]})"));
        f.server.on("GET", "/api/v1/reports/product-sale-history/7", FakeResponse::json(R"({"data":{}})"));
        f.server.on(
            "GET", "/api/v1/reports/product-purchase-history/7", FakeResponse::json(R"({"data":{}})"));
        ProductHistoryItemModel item;
        item.productId = 7;
        // Row 0 is the list; for rows 1 and 2, screenKind - 1 gives the kinds 0 and 1, the sale
        // and the purchase details.
        QWidget* screen = screenKind == 0
            ? static_cast<QWidget*>(new ProductHistoryReportList(f.context, ProductHistoryKind::Sale, {}))
            : new ProductHistoryReportDetails(f.context, ProductHistoryKind(screenKind - 1), item, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "productHistoryPage"); }));
        QCOMPARE(totals(screen).at(0), QStringLiteral("Total"));
        auto* pdf = screen->findChild<QToolButton*>(QStringLiteral("productHistoryPdf"));
        QVERIFY(waitUntil([&] { return pdf->isVisible(); }));
        QTest::mouseClick(pdf, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.notices.contains(QStringLiteral("error:List is Empty")); }));
        QVERIFY(f.fakes.fileOpener->opened.isEmpty());
    }

    void listDocument()
    {
        ReportsScreen f;
        f.server.on("GET", kListPath, FakeResponse::json(kList));
        auto* screen = new ProductHistoryReportList(f.context, ProductHistoryKind::Sale, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "productHistoryPage"); }));
        auto* pdf = screen->findChild<QToolButton*>(QStringLiteral("productHistoryPdf"));
        QVERIFY(waitUntil([&] { return pdf->isVisible(); }));
        QTest::mouseClick(pdf, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        const QString page = openedText(f);
        // 15,625 is Tea's 12.5 x 1250, printed with grouping, while the total 1255 is printed
        // without. The loose item is printed too, although it has no id and cannot be opened.
        for (const char* part :
            { "Product Sale History", "Sales Price", "Tea", "Loose item", "12.5", "15,625", "1255" })
            QVERIFY2(page.contains(QString::fromLatin1(part)), part);
    }
};

// Defines main(). The .moc include after it is needed because a Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(TestProductHistoryScreens)
#include "test_product_history_screens.moc"
