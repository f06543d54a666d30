/*
 * Checks how the bill wise profit report is read, added up and laid out for its two exports. One
 * JSON answer, kReport, is parsed into the report model and feeds the tests that need bills; from
 * the model come the totals of a bill's details, the PDF spec and the spreadsheet spec. The two
 * specs differ in where their totals come from and in what they print for a period without dates.
 * The last tests send requests through reportRepo() to a fake server and check the query, the
 * parsed result and the error text.
 */
#include "core/json/json.h"
#include "core/net/api_error.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"
#include "reports/logic/bill_wise_profit_report.h"
#include "reports/logic/report_repo.h"
#include "support/await_task.h"
#include "support/signed_in_fixture.h"

#include <QTest>

using namespace orvella;
using namespace orvella::reports;
using namespace orvella::reports::bill_wise;
// The bill of this report (the day book's TransactionModel shares the name).
using Bill = orvella::reports::bill_wise::TransactionModel;
using orvella::test::FakeResponse;

namespace {

// The server's totals do not match its bills on purpose: the PDF prints the server's, the
// spreadsheet adds up its rows.
const QByteArray kReport = R"({"total_amount":1234.5,"total_bill_profit":1000,"total_bill_loss":-120,"data":[
  {"id":1,"party":{"name":"Rahim"},"invoiceNumber":"S-1","saleDate":"2025-03-01T10:00:00Z","totalAmount":1500,
   "lossProfit":40,"details":[
     {"id":11,"product":{"productName":"Tea"},"quantities":2,"productPurchasePrice":10,"price":30,"lossProfit":40},
     {"id":12,"product":{"productName":"Cup"},"quantities":3,"productPurchasePrice":5,"price":5,"lossProfit":0},
     {"id":13,"product":null,"quantities":1,"productPurchasePrice":9.5,"price":4,"lossProfit":-5.5},
     {"id":14,"lossProfit":-2}]},
  {"id":2,"invoiceNumber":"S-2","totalAmount":80.25,"lossProfit":-25.5},
  {"id":3,"party":{"name":"Karim"},"saleDate":"2025-03-02","lossProfit":0,"details":null}]})";

BillWiseLossProfitReportModel model(const QByteArray& json)
{
    return BillWiseLossProfitReportModel::fromJson(JsonView(parseJson(json)));
}

// Midnight in local time, which is what QDateTime uses when no time zone is given.
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

} // namespace

class TestBillWiseProfit final : public QObject
{
    Q_OBJECT

private slots:
    void parts_data()
    {
        // The cells below spell out std::optional<double> because a value must have exactly the
        // type of its column; a bare -25.5 would be a double.
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("loss");
        // A loss becomes a positive amount in its own part: -25.5 splits into profit 0 and loss
        // 25.5.
        QTest::newRow("loss -25.5") << std::optional<double>(-25.5) << 0.0 << 25.5;
        QTest::newRow("zero is both 0") << std::optional<double>(0.0) << 0.0 << 0.0;
        QTest::newRow("profit 40") << std::optional<double>(40.0) << 40.0 << 0.0;
        QTest::newRow("absent counts as 0") << std::optional<double>() << 0.0 << 0.0;
    }
    void parts()
    {
        QFETCH(std::optional<double>, value);
        QFETCH(double, profit);
        QFETCH(double, loss);
        QCOMPARE(profitLossParts(value), (ProfitLossParts{profit, loss}));
        Bill bill;
        bill.lossProfit = value;
        // isProfit() has to agree with the split: 40 is a profit, while 0 and an absent value are
        // not.
        QCOMPARE(bill.isProfit(), profit > 0);
    }

    void readsTheAnswer()
    {
        const BillWiseLossProfitReportModel report = model(kReport);
        QCOMPARE(report.data.size(), 3);
        // The model keeps the server's sign. The minus goes only when the PDF totals are made,
        // where -120 prints as 120.
        QCOMPARE(report.totalBillLoss, std::optional<double>(-120));
        const Bill& first = report.data[0];
        QCOMPARE(first.name, std::optional<QString>(QStringLiteral("Rahim")));
        QCOMPARE(first.saleDate->date(), QDate(2025, 3, 1));
        QCOMPARE(first.details.size(), 4);
        QCOMPARE(first.details[0].productName, std::optional<QString>(QStringLiteral("Tea")));
        // The product is null in this line, which leaves the name unset, just as the missing party
        // does for the second bill.
        QVERIFY(!first.details[2].productName);
        QVERIFY(!report.data[1].name && !report.data[1].saleDate);
        // A null list reads as an empty one, for details and for data alike, and so does an answer
        // with no data at all.
        QVERIFY(report.data[2].details.isEmpty());
        QVERIFY(model(R"({"data":null})").data.isEmpty());
        QVERIFY(model("{}").data.isEmpty());
    }

    void refusesWrongKinds_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not an object") << QByteArray("[]");
        QTest::newRow("total as text") << QByteArray(R"({"total_bill_profit":"5"})");
        QTest::newRow("amount as text") << QByteArray(R"({"data":[{"totalAmount":"5"}]})");
        // Quantities must be whole numbers, so 1.5 is refused, while a price of 9.5 in kReport is
        // accepted.
        QTest::newRow("quantity with a point") << QByteArray(R"({"data":[{"details":[{"quantities":1.5}]}]})");
        // A date that cannot be read throws. A missing saleDate, as in the second bill, is allowed
        // and stays unset.
        QTest::newRow("bad date") << QByteArray(R"({"data":[{"saleDate":"soon"}]})");
        QTest::newRow("party not an object") << QByteArray(R"({"data":[{"party":"Rahim"}]})");
    }
    void refusesWrongKinds()
    {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(std::exception, model(body));
    }

    void detailsTotals()
    {
        // The first bill gives quantities 2 + 3 + 1 = 6, profit 40 and loss 0 + 5.5 + 2 = 7.5. The
        // figures come from the detail lines, not from the bill's own lossProfit, which would give
        // no loss.
        const BillWiseLossProfitReportModel report = model(kReport);
        // 40 is the one profit; 0, -5.5 and -2 are losses; a line without quantities adds 0.
        QCOMPARE(billDetailsTotals(report.data[0]), (BillDetailsTotals{6, 40, 7.5}));
        // The details of this bill are null, so there is nothing to add and all three figures stay
        // 0.
        QCOMPARE(billDetailsTotals(report.data[2]), (BillDetailsTotals{0, 0, 0}));
    }

    void purchaseColumn_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::newRow("english") << "en" << "Purch";
        QTest::newRow("bengali") << "bn" << "Kroy";
        // An empty code is treated like bn: the title passed in comes back, and the fixed word
        // Purch is kept for en.
        QTest::newRow("empty code") << "" << "Kroy";
    }
    void purchaseColumn()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QCOMPARE(purchaseColumnTitle(code, QStringLiteral("Kroy")), title);
    }

    void pdfNumberForms()
    {
        const ReportPdfSpec spec = billWiseProfitPdfSpec(model(kReport), std::nullopt, std::nullopt);
        QCOMPARE(spec.title, QStringLiteral("Bill Wise Profit"));
        QCOMPARE(spec.columns.size(), std::size_t(7));
        // Checked before the rows are indexed, since a failed QCOMPARE leaves the slot.
        QCOMPARE(spec.rows.size(), std::size_t(3));
        // Rows: a whole figure plain, others with two decimals, never grouped.
        QCOMPARE(spec.rows[0], (QStringList{"1", "S-1", "01 Mar, 2025", "Rahim", "1500", "40", "0"}));
        // A missing party and a missing sale date both print as N/A. The -25.5 lands in the loss
        // column without its sign, and the profit column shows 0.
        QCOMPARE(spec.rows[1], (QStringList{"2", "S-2", "N/A", "N/A", "80.25", "0", "25.50"}));
        // Missing text and missing numbers differ: no invoiceNumber gives N/A, no totalAmount
        // gives 0.
        QCOMPARE(spec.rows[2], (QStringList{"3", "N/A", "02 Mar, 2025", "Karim", "0", "0", "0"}));
        // Totals: the server's, grouped, the loss as its absolute value.
        QStringList totals;
        for (const ReportTotalCell& cell : spec.totals)
            totals << cell.text;
        // The three blank cells keep the sums under their own columns. A grouped total drops the
        // trailing zero, 1,234.5, while the rows print 25.50.
        QCOMPARE(totals, (QStringList{"Total", "", "", "", "1,234.5", "1,000", "120"}));
        // The period line: empty while the start is unset, else both dates.
        QCOMPARE(reportPeriodLine(spec, day(2025, 3, 5)), std::optional<QString>(QString()));
        // An answer without totals must still print 0 for all three sums, which is checked below.
        const ReportPdfSpec dated = billWiseProfitPdfSpec(model("{}"), day(2025, 3, 1), day(2025, 3, 31));
        // The 5 March passed as second argument does not show in the line, because the spec has
        // its own dates.
        QCOMPARE(reportPeriodLine(dated, day(2025, 3, 5)),
                 std::optional<QString>(QStringLiteral("Duration: 01-03-2025 to 31-03-2025")));
        QStringList none;
        for (const ReportTotalCell& cell : dated.totals)
            none << cell.text;
        QCOMPARE(none, (QStringList{"Total", "", "", "", "0", "0", "0"}));
    }

    void sheetPeriodRow_data()
    {
        QTest::addColumn<std::optional<QDateTime>>("start");
        QTest::addColumn<std::optional<QDateTime>>("end");
        QTest::addColumn<QString>("row");
        // All Time appears when both dates are missing. The PDF's period line is an empty string
        // in that case.
        QTest::newRow("no dates") << std::optional<QDateTime>() << std::optional<QDateTime>() << "All Time";
        QTest::newRow("both") << std::optional<QDateTime>(day(2025, 3, 1)) << std::optional<QDateTime>(day(2025, 3, 31))
                              << "Duration: 01-03-2025 to 31-03-2025";
        QTest::newRow("start only") << std::optional<QDateTime>(day(2025, 3, 1)) << std::optional<QDateTime>()
                                    << "Duration: 01-03-2025 to ";
        // One missing date leaves its place blank: the two spaces after the colon surround the
        // empty start.
        QTest::newRow("end only") << std::optional<QDateTime>() << std::optional<QDateTime>(day(2025, 3, 31))
                                  << "Duration:  to 31-03-2025";
    }
    void sheetPeriodRow()
    {
        QFETCH(std::optional<QDateTime>, start);
        QFETCH(std::optional<QDateTime>, end);
        QFETCH(QString, row);
        const ReportSheetSpec sheet = billWiseProfitSheetSpec(model(kReport), start, end);
        QCOMPARE(sheet.periodRow, std::optional<QString>(row));
    }

    void sheetAddsUpItsRows()
    {
        const ReportSheetSpec sheet = billWiseProfitSheetSpec(model(kReport), std::nullopt, std::nullopt);
        QCOMPARE(sheet.sheetName, QStringLiteral("Bill Wise Profit"));
        QCOMPARE(sheet.title, QStringLiteral("Bill Wise Profit Report"));
        QVERIFY(sheet.boldHeaderAndTotals);
        QCOMPARE(sheet.header, (QStringList{"SL", "Invoice", "Date", "Name", "Sales", "Profit", "Loss"}));
        QCOMPARE(sheet.rows.size(), std::size_t(3));
        // The same cells as the second row of the PDF, so a bill looks alike in both exports.
        QCOMPARE(sheet.rows[1], (QStringList{"2", "S-2", "N/A", "N/A", "80.25", "0", "25.50"}));
        // 1500 + 80.25 + 0, 40, 25.5: not the server's 1234.5 / 1000 / 120, and ungrouped.
        QCOMPARE(sheet.totals, (QStringList{"Total", "", "", "", "1580.25", "40", "25.50"}));
    }

    void asksForThePeriod()
    {
        test::SignedInFixture f;
        f.server.on("GET", "/api/v1/reports/bill-wise-profit", FakeResponse::json(kReport));
        const BillWiseLossProfitReportModel report = awaitTask(reportRepo().getBillWiseLossProfitReport(
            f.sessionContext, {QStringLiteral("custom_date"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")}));
        // The models are compared as a whole: the repository must return what reading the same
        // body directly gives.
        QCOMPARE(report, model(kReport));
        // A last day without a first day is dropped, and custom_date is sent alone.
        awaitTask(reportRepo().getBillWiseLossProfitReport(f.sessionContext,
                                                           {QStringLiteral("custom_date"), {}, QStringLiteral("2025-03-31")}));
        awaitTask(reportRepo().getBillWiseLossProfitReport(
            f.sessionContext, {QStringLiteral("last_month"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")}));
        // With nothing filled in, not even the duration is sent and the query stays empty.
        awaitTask(reportRepo().getBillWiseLossProfitReport(f.sessionContext, {}));
        const auto requests = f.server.requestsTo("GET", QStringLiteral("/api/v1/reports/bill-wise-profit"));
        QCOMPARE(requests.size(), 4);
        QCOMPARE(requests[0].rawQuery, QByteArray("duration=custom_date&from_date=2025-03-01&to_date=2025-03-31"));
        QCOMPARE(requests[1].rawQuery, QByteArray("duration=custom_date"));
        QCOMPARE(requests[2].rawQuery, QByteArray("duration=last_month"));
        QCOMPARE(requests[3].rawQuery, QByteArray());
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 500 << QByteArray(R"({"message":"boom"})")
                                 << "Error fetching bill-wise profit report: Exception: Failed to fetch bill-wise profit "
                                    R"(report: 500 - {"message":"boom"})";
        // Here the request succeeds and reading the body fails, so the text after the prefix is
        // left open.
        QTest::newRow("wrong kind") << 200 << QByteArray(R"({"data":{}})") << "Error fetching bill-wise profit report: ";
        QTest::newRow("not json") << 200 << QByteArray("<html>") << "Error fetching bill-wise profit report: ";
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        test::SignedInFixture f;
        f.server.on("GET", "/api/v1/reports/bill-wise-profit", FakeResponse::text(status, body, "application/json"));
        try {
            awaitTask(reportRepo().getBillWiseLossProfitReport(f.sessionContext, {QStringLiteral("today"), {}, {}}));
            // Runs only if awaitTask() returned normally, which would mean that a bad answer was
            // accepted.
            QFAIL("no error");
        } catch (const ApiError& error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
            // Only the 500 row knows its whole message, made of the prefixes, the status and the
            // raw body, so only there is the full text compared.
            if (status == 500)
                QCOMPARE(error.message(), message);
        }
    }
};

// Supplies main(). The moc output included after it defines what Q_OBJECT declares in the class
// above.
QTEST_MAIN(TestBillWiseProfit)
#include "test_bill_wise_profit.moc"
