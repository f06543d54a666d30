/*
 * Checks the tax report from JSON to printed document. A shared sample body is parsed into a
 * model, and that model is searched, totalled and turned into a PDF specification, with no server
 * involved. The last two tests go through the repository against a fake server, checking the query
 * it sends and the error it raises. Two sets of figures run through it: totals sent by the server,
 * which feed the document, and totals summed from the visible rows, which feed the footer.
 */
#include "core/json/json.h"
#include "core/net/api_error.h"
#include "core/report/report_document.h"
#include "reports/logic/report_repo.h"
#include "reports/logic/tax_report.h"
#include "support/await_task.h"
#include "support/signed_in_fixture.h"

#include <QTest>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;

namespace {

// The rows add up to 1250 + 250 + 1 = 1501 while sales_total_amount is 1500.5, so a test can tell
// a summed figure from a sent one. The purchase side does the same for VAT: null in the totals, 15
// in its row. Changing a number here affects several tests.
const QByteArray kReport = R"({"sales_total_amount":1500.5,"sales_total_discount":10,"sales_total_vat":75,
  "purchases_total_amount":300,"purchases_total_vat":null,
  "sales":[
    {"id":1,"party":{"name":"Rahim"},"invoiceNumber":"S-10","saleDate":"2025-03-01T10:00:00Z","totalAmount":1250.0,
     "discountAmount":0,"vat":{"name":"VAT 5%"},"vat_amount":62.5},
    {"id":2,"party":null,"invoiceNumber":"S-11","totalAmount":250,"vat":null,"vat_amount":12.5},
    {"id":3,"party":{"name":"Karim"},"invoiceNumber":"S-12","purchaseDate":"2025-03-02","totalAmount":1,"vat":{"name":"GST 18"}}],
  "purchases":[{"id":9,"invoiceNumber":"P-1","purchaseDate":"2025-03-03","totalAmount":300,"vat_amount":15}]})";

// Parse errors and model errors both leave here as exceptions, which refusesWrongKinds relies on.
TaxReportModel model(const QByteArray& json)
{
    return TaxReportModel::fromJson(parseJson(json));
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, so the two names must stay paired.
class TestTaxReport final : public QObject
{
    Q_OBJECT

private slots:
    void readsBothSides()
    {
        const TaxReportModel report = model(kReport);
        QCOMPARE(report.sales.size(), 3);
        QCOMPARE(report.purchases.size(), 1);
        QCOMPARE(report.overview[0], (OverviewModel{1500.5, 10, 75}));
        // The purchase discount is missing and the purchase VAT is null; both read as 0.
        QCOMPARE(report.overview[1], (OverviewModel{300, 0, 0}));
        // Unlike the totals, absent row fields stay empty, so later code can tell them from real
        // values.
        QVERIFY(!report.sales[1].partyName && !report.sales[1].vatName && !report.sales[1].date);
        // This sale has no saleDate, so its date comes from purchaseDate.
        QCOMPARE(report.sales[2].date->date(), QDate(2025, 3, 2));
        QVERIFY(model("{}").sales.isEmpty());
        QVERIFY(!taxReportHasRows(model(R"({"sales":null,"purchases":[]})")));
    }

    void refusesWrongKinds_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Numeric text is refused, not converted to a number.
        QTest::newRow("total as text") << QByteArray(R"({"sales_total_vat":"5"})");
        QTest::newRow("amount as text") << QByteArray(R"({"sales":[{"totalAmount":"5"}]})");
        QTest::newRow("bad date") << QByteArray(R"({"purchases":[{"purchaseDate":"soon"}]})");
        QTest::newRow("element not an object") << QByteArray(R"({"sales":[5]})");
    }
    void refusesWrongKinds()
    {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(std::exception, model(body));
    }

    void search_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("vat");
        // Amount is the row sum 1501. VAT is 62.5 + 12.5 = 75, as the third sale has no vat_amount
        // and adds nothing.
        QTest::newRow("all sales") << 0 << "" << QList<qint64>{1, 2, 3} << 1501.0 << 75.0;
        QTest::newRow("party") << 0 << "rahim" << QList<qint64>{1} << 1250.0 << 62.5;
        QTest::newRow("invoice") << 0 << "s-11" << QList<qint64>{2} << 250.0 << 12.5;
        QTest::newRow("vat name") << 0 << "gst" << QList<qint64>{3} << 1.0 << 0.0;
        // The first sale's amount is 1250.0, yet the search finds nothing: amounts are not
        // searched.
        QTest::newRow("not the amount") << 0 << "1250" << QList<qint64>{} << 0.0 << 0.0;
        QTest::newRow("purchase side") << 1 << "p-" << QList<qint64>{9} << 300.0 << 15.0;
    }
    void search()
    {
        QFETCH(int, side);
        QFETCH(QString, search);
        QFETCH(QList<qint64>, ids);
        QFETCH(double, amount);
        QFETCH(double, vat);
        const TaxReportModel report = model(kReport);
        const QList<InvoiceModel> shown = taxShown(report, TaxSide(side), search);
        QList<qint64> got;
        for (const InvoiceModel& invoice : shown)
            got << *invoice.id;
        // Comparing lists checks the order of the rows as well as which ones matched.
        QCOMPARE(got, ids);
        const TaxFooter footer = taxFooter(shown);
        QCOMPARE(footer.count, ids.size());
        QCOMPARE(footer.amount, amount);
        QCOMPARE(footer.vat, vat);
        // The badges count each whole side whatever the search.
        QCOMPARE(taxInvoices(report, TaxSide::Sales).size(), 3);
        QCOMPARE(taxInvoices(report, TaxSide::Purchase).size(), 1);
    }

    void documentOfOneSide()
    {
        const TaxReportModel report = model(kReport);
        const ReportPdfSpec sales = taxReportPdfSpec(report, TaxSide::Sales, std::nullopt, std::nullopt);
        QCOMPARE(sales.title, QStringLiteral("Tax Report (Sales)"));
        QCOMPARE(sales.rows.size(), std::size_t(3));
        // Amounts as sent: 1250.0 keeps its point; absent ones are left empty.
        QCOMPARE(sales.rows[0], (QStringList{"1", "S-10", "01 Mar, 2025", "Rahim", "1250.0", "0", "VAT 5%", "62.5"}));
        // A missing date or party prints N/A, while a missing discount or VAT name prints an empty
        // cell.
        QCOMPARE(sales.rows[1], (QStringList{"2", "S-11", "N/A", "N/A", "250", "", "", "12.5"}));
        // Taken from the server's total of 1500.5, not the row sum of 1501, and grouped by
        // thousands.
        QCOMPARE(sales.totals.at(4).text, QStringLiteral("1,500.5"));
        QCOMPARE(sales.totals.at(5).text, QStringLiteral("10"));
        QCOMPARE(sales.totals.at(7).text, QStringLiteral("75"));
        const ReportPdfSpec purchase
            = taxReportPdfSpec(report, TaxSide::Purchase, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), std::nullopt);
        QCOMPARE(purchase.title, QStringLiteral("Tax Report (Purchase)"));
        QCOMPARE(purchase.rows.size(), std::size_t(1));
        QCOMPARE(purchase.totals.at(4).text, QStringLiteral("300"));
        // The null total prints as 0 even though the purchase row itself carries 15.
        QCOMPARE(purchase.totals.at(7).text, QStringLiteral("0"));
        // One totals cell per column keeps the indexes used above in line with the table.
        QCOMPARE(purchase.totals.size(), purchase.columns.size());
    }

    void asksForThePeriod()
    {
        test::SignedInFixture f;
        // An empty object parses as a report without rows, so these calls succeed and only the
        // queries matter.
        f.server.on("GET", "/api/v1/reports/tax", FakeResponse::json("{}"));
        awaitTask(reportRepo().getTaxReport(
            f.sessionContext, {QStringLiteral("custom_date"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")}));
        awaitTask(reportRepo().getTaxReport(f.sessionContext, {QStringLiteral("custom_date"), {}, QStringLiteral("2025-03-31")}));
        awaitTask(reportRepo().getTaxReport(f.sessionContext, {QStringLiteral("today"), {}, {}}));
        const auto requests = f.server.requestsTo("GET", QStringLiteral("/api/v1/reports/tax"));
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[0].rawQuery, QByteArray("duration=custom_date&from_date=2025-03-01&to_date=2025-03-31"));
        // With the start date missing, the end date is dropped too; a custom period sends both
        // dates or neither.
        QCOMPARE(requests[1].rawQuery, QByteArray("duration=custom_date"));
        QCOMPARE(requests[2].rawQuery, QByteArray("duration=today"));
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 500 << QByteArray(R"({"message":"boom"})")
                                 << R"(Error fetching tax report: Exception: Failed to fetch tax report details: 500 - {"message":"boom"})";
        // A successful status with a malformed body must surface as the same error type. Only the
        // prefix is given, leaving the parser's own wording free to change.
        QTest::newRow("wrong kind") << 200 << QByteArray(R"({"sales":{}})") << "Error fetching tax report: ";
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        test::SignedInFixture f;
        f.server.on("GET", "/api/v1/reports/tax", FakeResponse::text(status, body, "application/json"));
        try {
            awaitTask(reportRepo().getTaxReport(f.sessionContext, {QStringLiteral("today"), {}, {}}));
            // Reached only when the call did not throw; without it, a wrongly accepted reply would
            // pass.
            QFAIL("no error");
        } catch (const ApiError& error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
    }
};

// The moc include must follow because the Q_OBJECT class is declared in this source file, not in a
// header.
QTEST_MAIN(TestTaxReport)
#include "test_tax_report.moc"
