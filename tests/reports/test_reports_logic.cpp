/*
 * Checks the logic beneath the report screens without building a widget. Sales written as JSON are
 * parsed into models, then go through the search index, the payment status, the card texts and the
 * PDF and sheet specs. Profit and loss is read through the repository from a fake server, and the
 * parsed report then becomes a document whose text is read back. The menu is filtered from a
 * rights check, a query and a section. Table-driven tests come in pairs, the _data slot filling
 * the rows that the slot of the same name fetches, and the expected texts rely on the English
 * strings loaded once at the start.
 */
#include "documents/pdf_reader.h"

#include "core/documents/format/number_format.h"
#include "core/documents/pdf/font_set.h"
#include "core/net/api_error.h"
#include "core/json/json.h"
#include "core/json/json_error.h"
#include "core/report/report_document.h"
#include "core/l10n/s.h"
#include "reports/logic/loss_profit_export.h"
#include "reports/logic/loss_profit_model.h"
#include "reports/logic/report_menu.h"
#include "reports/logic/report_repo.h"
#include "reports/logic/sale_report_export.h"
#include "reports/logic/sale_report_rows.h"
#include "support/await_task.h"
#include "support/signed_in_fixture.h"

#include <QTest>

using namespace orvella;
using namespace orvella::reports;
using sales::SalesTransactionModel;
using orvella::test::FakeResponse;

namespace {

// A key left out of the literal reaches the model as a missing value, which is how the tests below
// get sales without a seller, customer or date.
SalesTransactionModel sale(const char* json)
{
    return SalesTransactionModel::fromJson(parseJson(json));
}

// Keeps the order of the literals, which the document tests rely on when they compare rows by
// index.
QList<SalesTransactionModel> saleList(std::initializer_list<const char*> jsons)
{
    QList<SalesTransactionModel> list;
    for (const char* json : jsons)
        list.append(sale(json));
    return list;
}

// Seller and customer differ, so a search can tell which of the two it looked at. The lines add up
// to 2 + 5 + 1 = 8 pieces.
const char* kSeller = R"({"invoiceNumber":"INV-77","user":{"name":"Karim"},"party":{"name":"Rahim"},
  "totalAmount":1500,"paidAmount":1000,"dueAmount":500,
  "details":[{"quantities":2,"product":{"productName":"Apple Juice"}},{"quantities":5,"product":{"productName":"Tea Leaf"}},
             {"quantities":1,"product":{"productName":"Sugar"}}]})";
// A customer but no seller, and a total with a fraction. Without lines it adds nothing to the
// quantity.
const char* kNoSeller = R"({"invoiceNumber":"INV-78","party":{"name":"Fatima"},"totalAmount":250.5,"dueAmount":0})";
const char* kGuest = R"({"invoiceNumber":"INV-79","totalAmount":250,"paidAmount":0,"dueAmount":250})";

// The size is cast because QCOMPARE wants the same type on both sides, and the tables hold int.
int shownCount(const QList<SalesTransactionModel>& list, SaleSearch mode, const QString& search)
{
    return int(SaleSearchIndex(list, mode).matching(search).size());
}

} // namespace

class TestReportsLogic final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test; the labels and titles compared below are the English ones.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // --- Searches and figures ---------------------------------------------------------------

    void searches_data()
    {
        // "items" picks the search mode: false looks at seller and invoice number, true also at
        // the product names. The values in each row must follow the order and types of these
        // columns.
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("shown");
        QTest::newRow("report: seller") << false << "karim" << 1;
        // Lower case and only a part of INV-77, INV-78 and INV-79, so all three match.
        QTest::newRow("report: invoice") << false << "inv-7" << 3;
        QTest::newRow("report: customer is not searched") << false << "rahim" << 0;
        QTest::newRow("report: customer without seller neither") << false << "fatima" << 0;
        QTest::newRow("report: product is not searched") << false << "tea" << 0;
        QTest::newRow("items: a second line's product") << true << "tea leaf" << 1;
        // The end of "Tea Leaf" and the start of "Sugar": the names of a sale are searched as one
        // text joined by blanks, in line order.
        QTest::newRow("items: across two names") << true << "leaf sugar" << 1;
        // In the items mode the customer counts only when the sale has no seller. Rahim's sale has
        // Karim as its seller and stays hidden, while Fatima's has none and is found.
        QTest::newRow("items: customer of a sale with a seller") << true << "rahim" << 0;
        QTest::newRow("items: customer of a sale without one") << true << "fatima" << 1;
        // The word is in none of the JSON; it stands in for the person when a sale has neither
        // seller nor customer.
        QTest::newRow("items: guest") << true << "guest" << 1;
        QTest::newRow("empty keeps every sale") << true << "" << 3;
    }
    void searches()
    {
        QFETCH(bool, items);
        QFETCH(QString, search);
        QFETCH(int, shown);
        const auto list = saleList({kSeller, kNoSeller, kGuest});
        QCOMPARE(shownCount(list, items ? SaleSearch::SellerInvoiceOrProducts : SaleSearch::SellerOrInvoice, search), shown);
    }

    void figuresFollowTheShownSales()
    {
        // Totals are 1500 + 250.5 + 250 = 2000.5 and dues 500 + 0 + 250 = 750. A fraction is
        // written with two decimals, a whole amount with none.
        const auto list = saleList({kSeller, kNoSeller, kGuest});
        const SaleSearchIndex index(list, SaleSearch::SellerInvoiceOrProducts);
        const SaleSearchIndex::Sums all = index.sums(index.matching(QString()));
        QCOMPARE(all.count, 3);
        QCOMPARE(formatPointNumber(all.total), QStringLiteral("2000.50"));
        QCOMPARE(formatPointNumber(all.due), QStringLiteral("750"));
        QCOMPARE(plainQuantity(all.quantity), QStringLiteral("8"));
        // A search without a hit must give zero sums, not those of the whole list.
        const SaleSearchIndex::Sums none = index.sums(index.matching(QStringLiteral("nothing")));
        QCOMPARE(none.count, 0);
        QCOMPARE(formatPointNumber(none.total), QStringLiteral("0"));
        // The sum comes back as a number that can be added to: 250.5 + 1500 = 1750.5.
        QCOMPARE(formatPointNumber(index.sums(index.matching(QStringLiteral("inv-78"))).total + 1500),
                 QStringLiteral("1750.50"));
    }

    void statuses_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("status");
        // The due amount decides first: with nothing due the sale is paid, even if nothing was
        // ever paid. Only when something is due does the paid amount separate partial from unpaid.
        QTest::newRow("nothing due, nothing paid") << R"({"dueAmount":0,"paidAmount":0})" << int(SaleStatus::Paid);
        QTest::newRow("partly paid") << R"({"dueAmount":50,"paidAmount":20})" << int(SaleStatus::Partial);
        // A missing paid amount counts as zero, and so does a missing due amount in the row below,
        // which makes an empty sale a paid one.
        QTest::newRow("nothing paid") << R"({"dueAmount":50})" << int(SaleStatus::Unpaid);
        QTest::newRow("no amounts") << R"({})" << int(SaleStatus::Paid);
    }
    void statuses()
    {
        QFETCH(QString, json);
        QFETCH(int, status);
        // Compared as int, the type the column holds, since the enum itself would have to be known
        // to the table.
        QCOMPARE(int(saleStatus(SalesTransactionModel::fromJson(parseJson(json)))), status);
    }

    void itemSaleCards_data()
    {
        // The texts of a card in the order the test collects them: invoice, date, product, further
        // products, person, quantity, total.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("lines");
        const QString card = "#%1|%2|%3|%4|%5|%6";
        // The card speaks for the first line alone: its product and its quantity of 2, not the sum
        // of 8, with "+2" for the two lines left. The customer Rahim is shown, not the seller
        // Karim.
        QTest::newRow("three lines") << QString::fromLatin1(kSeller)
                                     << QStringList{"#INV-77", "N/A", "Apple Juice", "+2", "Rahim", "Qty: 2",
                                                    "Total: $1500"};
        // Without lines the product falls back to "Product" and the quantity to 0; without a
        // customer or seller the person is "Guest".
        QTest::newRow("no lines, a guest") << QString::fromLatin1(kGuest)
                                           << QStringList{"#INV-79", "N/A", "Product", "", "Guest", "Qty: 0",
                                                          "Total: $250"};
        // A customer that is there but has an empty name is a walk-in customer, not a guest. The
        // one line without a product name still counts as the first, so nothing is added after it.
        QTest::newRow("dates, names missing")
            << R"({"saleDate":"2024-02-03T10:15:00","party":{"name":""},"user":{"name":""},"totalAmount":12.5,
                   "details":[{"product":{}}]})"
            << QStringList{"#---", "03 Feb 2024", "Product", "", "Walk-in Customer", "Qty: 0", "Total: $12.50"};
        // A missing date gives "N/A", but a text that can't be read as a date gives the day passed
        // in. With the customer's name empty, the seller's name takes its place.
        QTest::newRow("an unreadable date shows today")
            << R"({"invoiceNumber":"X","saleDate":"soon","user":{"name":"Karim"},"party":{"name":""}})"
            << QStringList{"#X", "15 Jan 2024", "Product", "", "Karim", "Qty: 0", "Total: $0"};
        Q_UNUSED(card);
    }
    void itemSaleCards()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, lines);
        // Currency sign and today's date are arguments, so the fallback date doesn't depend on the
        // day the test runs.
        const ItemSaleCard c = itemSaleCard(SalesTransactionModel::fromJson(parseJson(json)), QStringLiteral("$"),
                                            QDate(2024, 1, 15));
        QCOMPARE((QStringList{c.invoice, c.date, c.product, c.more, c.person, c.quantity, c.total}), lines);
    }

    // --- The sales documents ----------------------------------------------------------------

    void salePdfCells()
    {
        // One complete sale, one with an unreadable date, a nameless customer and no due amount,
        // and one with nothing but its number.
        const auto list = saleList({R"({"invoiceNumber":"A-1","saleDate":"2024-02-03 10:15:00","party":{"name":"Rahim"},
                                     "isPaid":true,"totalAmount":1250,"paidAmount":1250,"dueAmount":0})",
                                 R"({"saleDate":"someday","party":{"phone":"1"},"isPaid":false,"totalAmount":12.5,
                                     "paidAmount":12.5})",
                                 R"({"invoiceNumber":"A-3"})"});
        // Only the start of the period is given; the end stays open for the period line checked
        // below.
        const ReportPdfSpec spec = saleReportPdfSpec(list, QDateTime(QDate(2024, 2, 1), QTime(9, 0)), std::nullopt);
        QCOMPARE(spec.rows.size(), std::size_t(3));
        QCOMPARE(spec.rows[0], (QStringList{"A-1", "03-02-2024", "Rahim", "Paid", "1250", "1250", "0"}));
        // An unreadable date is printed as it came, a missing one as "n/a". The status column
        // follows isPaid alone: this sale has 12.50 of 12.50 paid and still reads "Unpaid".
        QCOMPARE(spec.rows[1], (QStringList{"n/a", "someday", "Walk-in Customer", "Unpaid", "12.50", "12.50", "0"}));
        QCOMPARE(spec.rows[2], (QStringList{"A-3", "n/a", "Guest", "Unpaid", "0", "0", "0"}));
        QStringList totals;
        for (const ReportTotalCell& cell : spec.totals)
            totals << cell.text;
        // The totals row has a cell for each of the seven columns, blank under those without a
        // sum. The total is 1250 + 12.5 + 0 = 1262.5.
        QCOMPARE(totals, (QStringList{"Total", "", "", "", "1262.50", "1262.50", "0"}));
        // With the end open, the start date is repeated as the end. With neither date there is no
        // period line at all, which the next check tells apart from an empty one.
        QCOMPARE(reportPeriodLine(spec, QDateTime()), QStringLiteral("Duration: 01-02-2024 to 01-02-2024"));
        QCOMPARE(reportPeriodLine(saleReportPdfSpec(list, std::nullopt, std::nullopt), QDateTime()), std::nullopt);
        QCOMPARE(spec.cellMargin, 6.0);
        QCOMPARE(spec.bodyGap, 8.0);
        // A business without a name: the header's first line names the program.
        const QString unnamed = test::PdfReader(reportPdf(spec, ReportBusiness{std::nullopt, QStringLiteral(" ")},
                                                          pdf::FontSet::load(), QDateTime())
                                                    .save())
                                    .text(0);
        // The document is saved and read back, so this looks at the printed header rather than at
        // the spec. The message quotes only the first 40 characters of the page.
        QVERIFY2(unnamed.startsWith(QStringLiteral("Orvella")), qPrintable(unnamed.left(40)));
    }

    void saleSheetRows()
    {
        const auto list = saleList({R"({"invoiceNumber":"A-1","saleDate":"2024-02-03","party":{"phone":"1"},
                                     "isPaid":false,"totalAmount":1250,"paidAmount":0,"dueAmount":0})",
                                 R"({"invoiceNumber":"A-2","saleDate":"2024-02-04","party":{"name":"Rahim"},
                                     "isPaid":true,"totalAmount":12.5,"paidAmount":12.5})"});
        // The reverse of the PDF test: the start is open and the end is given.
        const ReportSheetSpec sheet = saleReportSheetSpec(list, std::nullopt, QDateTime(QDate(2024, 2, 9), QTime()));
        // The open start leaves its place empty, hence the two blanks before "to"; the end isn't
        // repeated there.
        QCOMPARE(sheet.periodRow, QStringLiteral("Duration:  to 09-02-2024"));
        // The sheet writes two decimals throughout, where the PDF writes 1250 without any. A
        // customer without a name is "n/a" here and "Walk-in Customer" in the PDF.
        QCOMPARE(sheet.rows[0], (QStringList{"A-1", "03-02-2024", "n/a", "Unpaid", "1250.00", "0.00", "0.00"}));
        QCOMPARE(sheet.rows[1], (QStringList{"A-2", "04-02-2024", "Rahim", "Paid", "12.50", "12.50", "0.00"}));
        QCOMPARE(sheet.totals, (QStringList{"Total", "", "", "", "1262.50", "12.50", "0.00"}));
        // An empty list still gets a totals row, filled with zeros.
        QCOMPARE(saleReportSheetSpec({}, std::nullopt, std::nullopt).totals.last(), QStringLiteral("0.00"));
        // The sheet is stricter about dates than the PDF: an unreadable one throws instead of
        // being copied as text, and so does a sale with no fields at all in the next check.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 saleReportSheetSpec(saleList({R"({"saleDate":"soon"})"}), std::nullopt, std::nullopt));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, saleReportSheetSpec(saleList({"{}"}), std::nullopt, std::nullopt));
    }

    // --- Profit and loss --------------------------------------------------------------------

    void lossProfitReads_data()
    {
        // The report may sit under "data" or at the top level. The net amount is compared as text
        // to show that the number keeps the form it was sent in.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("net");
        QTest::addColumn<int>("incomes");
        QTest::newRow("under data") << QByteArray(R"({"data":{"netProfit":5,"mergedIncomeSaleData":[{"type":"Sale",
                                                    "total_incomes":5,"date":null}]}})")
                                    << "5" << 1;
        QTest::newRow("top level") << QByteArray(R"({"netProfit":-0.5,"grossSaleProfit":null})") << "-0.5" << 0;
        // A null "data" isn't taken for the report; the top level is read instead. "1500.0" keeps
        // its decimal, so the amount isn't rewritten on the way.
        QTest::newRow("data null") << QByteArray(R"({"data":null,"netProfit":1500.0})") << "1500.0" << 0;
    }
    void lossProfitReads()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, net);
        QFETCH(int, incomes);
        // A fresh fixture for each row; the answer must be registered before the request goes out.
        test::SignedInFixture f;
        f.server.on("GET", "/api/v1/reports/loss-profit", FakeResponse::json(body));
        // The filter is the period key, then the from and to dates, which a preset such as "today"
        // leaves empty.
        const LossProfitModel model
            = awaitTask(reportRepo().getLossProfit(f.sessionContext, {QStringLiteral("today"), {}, {}}));
        QCOMPARE(model.netProfit->toString(), net);
        QCOMPARE(model.mergedIncomeSaleData.size(), incomes);
        QVERIFY(model.mergedExpenseData.isEmpty());
    }

    void lossProfitFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Only the start of the message is compared, so a row may leave out an ending it doesn't
        // want to fix.
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 500 << QByteArray(R"({"message":"boom"})")
                                 << R"(Error fetching loss profit: Exception: Failed to fetch loss profit: 500 - {"message":"boom"})";
        // An HTML body isn't quoted in the message. A maintenance text takes its place, although
        // the answer is served as application/json.
        QTest::newRow("maintenance page")
            << 503 << QByteArray("<!DOCTYPE html><html></html>")
            << R"(Error fetching loss profit: Exception: Failed to fetch loss profit: 503 - {"error":"Server under maintenance. Please try again later."})";
        // A body of null is an error even with status 200, unlike the empty object used further
        // down, which is a valid report without figures.
        QTest::newRow("null") << 200 << QByteArray("null") << "Error fetching loss profit: Exception: Response is null";
        // Amounts must be JSON numbers; the text "5" isn't converted. The row gives only the
        // common prefix, leaving the reader's own words open.
        QTest::newRow("amount as text") << 200 << QByteArray(R"({"netProfit":"5"})") << "Error fetching loss profit: ";
    }
    void lossProfitFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        test::SignedInFixture f;
        f.server.on("GET", "/api/v1/reports/loss-profit", FakeResponse::text(status, body, "application/json"));
        try {
            awaitTask(reportRepo().getLossProfit(f.sessionContext, {QStringLiteral("today"), {}, {}}));
            // Reached only if the task ends without an error. An exception of another type isn't
            // caught below, so it fails the test as well.
            QFAIL("no error");
        } catch (const ApiError& error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
    }

    void lossProfitAsksForThePeriod()
    {
        test::SignedInFixture f;
        f.server.on("GET", "/api/v1/reports/loss-profit", FakeResponse::json("{}"));
        // The same period key is asked for twice, with dates and without. Both requests are
        // awaited in turn, so they are recorded in this order.
        awaitTask(reportRepo().getLossProfit(
            f.sessionContext, {QStringLiteral("custom_date"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")}));
        awaitTask(reportRepo().getLossProfit(f.sessionContext, {QStringLiteral("custom_date"), {}, {}}));
        const auto requests = f.server.requestsTo("GET", QStringLiteral("/api/v1/reports/loss-profit"));
        QCOMPARE(requests.size(), 2);
        // The raw query is compared, so the names, their order and the date form all count. Empty
        // dates are left out rather than sent as empty parameters.
        QCOMPARE(requests[0].rawQuery, QByteArray("duration=custom_date&from_date=2025-03-01&to_date=2025-03-31"));
        QCOMPARE(requests[1].rawQuery, QByteArray("duration=custom_date"));
    }

    void lossProfitDocumentPairsTheRows()
    {
        // Three incomes against one expense, the second list running out first. The figures agree
        // with the rows: 1500 + 20 + 2.5 = 1522.5, less 700 leaves 822.5.
        const LossProfitModel model = LossProfitModel::fromJson(parseJson(R"({
            "mergedIncomeSaleData":[{"type":"Sales","total_incomes":1500.0},{"type":"Rent","total_incomes":20},
                                    {"total_incomes":2.5}],
            "mergedExpenseData":[{"type":"Salary","total_expenses":700}],
            "grossIncomeProfit":1522.5,"totalExpenses":700,"netProfit":822.5,
            "cardGrossProfit":1522.5,"totalCardExpenses":700,"cardNetProfit":822.5})"));
        const ReportPdfSpec spec = lossProfitPdfSpec(model, std::nullopt, std::nullopt);
        const ReportPdfSpec dated
            = lossProfitPdfSpec(model, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), std::nullopt);
        // Incomes and expenses share a row by position, so the document has as many rows as the
        // longer list and blanks where the shorter one has ended.
        QCOMPARE(spec.rows.size(), std::size_t(3));
        QCOMPARE(spec.rows[0], (QStringList{"Sales", "1500", "Salary", "700"}));
        QCOMPARE(spec.rows[1], (QStringList{"Rent", "20", "", ""}));
        // An income without a type leaves its cell blank in the document, where the screen writes
        // "N/A".
        QCOMPARE(spec.rows[2], (QStringList{"", "2.50", "", ""}));
        // Without dates this spec keeps a period line with empty text, whereas the sales document
        // has none.
        QCOMPARE(reportPeriodLine(spec, QDateTime()), QString());
        QVERIFY(lossProfitHasRows(model));
        QVERIFY(!lossProfitHasRows(LossProfitModel::fromJson(parseJson("{}"))));

        test::PdfReader pdf(reportPdf(dated, ReportBusiness{QStringLiteral("Kiosk"), QStringLiteral(" ")},
                                      pdf::FontSet::load(), QDateTime())
                                .save());
        const QString text = pdf.text(0);
        // With ORVELLA_SHOTS naming a folder, the first page is also saved there as a picture. The
        // checks don't depend on it.
        if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty())
            pdf.render(0).save(folder + QStringLiteral("/loss_profit_pdf.png"));
        // Amounts in the columns get two decimals, 1522.50, but the net line prints its number
        // plainly as 822.5. The open end repeats the start date here too.
        for (const char* part : {"Kiosk", "Profit & Loss", "Income type", "Expenses Types", "Gross Profit 1522.50 Total Expense 700",
                                 "Net Profit (Incomes - Expense) =822.5", "Total Expenses", "Page-1",
                                 "Duration: 01-03-2025 to 01-03-2025"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    }

    // --- The menu ---------------------------------------------------------------------------

    void menuCountsByRights_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QList<int>>("counts"); // all, transactions, party, product
        // The three sections make up the whole menu: 20 + 5 + 8 = 33. Adding a report changes the
        // first count and that of its section.
        QTest::newRow("full access") << QStringList{"*"} << QList<int>{33, 20, 5, 8};
        QTest::newRow("stock reports only") << QStringList{"stock-reports.read"} << QList<int>{2, 0, 0, 2};
        QTest::newRow("no report right") << QStringList{"sales.read"} << QList<int>{0, 0, 0, 0};
        QTest::newRow("the menu's product-wise right")
            << QStringList{"product-wise-profit-loss.read", "product-purchase-report.read"} << QList<int>{2, 0, 0, 2};
    }
    void menuCountsByRights()
    {
        QFETCH(QStringList, rights);
        QFETCH(QList<int>, counts);
        // The star for full access is resolved here, in the test's own check; reportMenuView only
        // asks about one key at a time.
        const auto has = [&](const QString& key) { return rights.contains(u"*") || rights.contains(key); };
        const ReportMenuView view = reportMenuView(reportEntries(S::current()), has, QString(), QStringLiteral("all"));
        QCOMPARE((QList<int>{int(view.visible.size()), int(view.transactions.size()), int(view.party.size()),
                             int(view.product.size())}),
                 counts);
    }

    void menuSearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("titles");
        // Blanks around the query and its capitals don't matter for matching. The titles are
        // compared in menu order.
        QTest::newRow("capitals and blanks") << "  SALES " << "all" << QStringList{"Sales Report", "Sales Return Report"};
        // A chosen chip narrows the search to its section, so "sales" finds nothing under "party"
        // in the next row.
        QTest::newRow("within the party chip") << "ledger" << "party" << QStringList{"Customer Ledger", "Supplier Ledger"};
        QTest::newRow("nothing in the party chip") << "sales" << "party" << QStringList{};
        // Keys such as "stock-reports.read" contain this word but no title does, so an empty
        // result shows that keys aren't searched.
        QTest::newRow("titles only, not rights") << "read" << "all" << QStringList{};
        QTest::newRow("titles only, not sections") << "transactions" << "all" << QStringList{};
    }
    void menuSearch()
    {
        QFETCH(QString, query);
        QFETCH(QString, section);
        QFETCH(QStringList, titles);
        // Every right is granted, so only the query and the section can hide an entry.
        const ReportMenuView view
            = reportMenuView(reportEntries(S::current()), [](const QString&) { return true; }, query, section);
        // A search without a hit is still a search; this is what tells it apart from the plain
        // menu.
        QVERIFY(view.searching);
        QStringList found;
        for (const ReportEntry& entry : view.matches)
            found << entry.title;
        QCOMPARE(found, titles);
        // A query of blanks alone counts as no search.
        QVERIFY(!reportMenuView(reportEntries(S::current()), [](const QString&) { return true; }, QStringLiteral("   "),
                                QStringLiteral("all"))
                     .searching);
        // The line quotes the query as typed, blanks and capitals included, although matching
        // ignores both.
        QCOMPARE(foundLine(2, QStringLiteral("  SALES ")), QStringLiteral("Found 2 reports matching \"  SALES \""));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc file has to be included here, after
// the class.
QTEST_MAIN(TestReportsLogic)
#include "test_reports_logic.moc"
