/*
 * Checks the cashflow logic without a screen: reading the answer into a model, counting the
 * running cash, laying out the PDF cells, filtering for tabs and search, and asking the
 * repository. The pure functions are fed through model(), so a fault in the parser shows up in
 * their tests too. The last two tests go through a signed-in fixture and a fake server, where
 * awaitTask turns the asynchronous call into a plain result or an exception. Slots with a _data
 * partner run once for each row of its table.
 */
#include "core/json/json.h"
#include "core/net/api_error.h"
#include "core/report/report_document.h"
#include "reports/logic/cashflow_report.h"
#include "reports/logic/report_repo.h"
#include "support/await_task.h"
#include "support/signed_in_fixture.h"

#include <QTest>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;

namespace {

// Parses and reads in one step, so an exception from either one reaches the caller.
CashflowModel model(const QByteArray& json)
{
    return CashflowModel::fromJson(parseJson(json));
}

// Four movements: a sale with a card payment, a purchase, a due collection and a row whose
// type is neither "credit" nor "debit".
const QByteArray kFlow = R"({"cash_in":150,"cash_out":40,"running_cash":210,"initial_running_cash":100,"data":[
  {"id":1,"platform":"sale","type":"credit","amount":100,"date":"2025-03-01T10:00:00.000000Z","invoice_no":"S-1",
   "payment_type":{"name":"Card"},"sale":{"party":{"name":"Rahim Traders"}}},
  {"id":2,"platform":"purchase","type":"debit","amount":40,"date":null,"invoice_no":"P-9","transaction_type":"cash_payment",
   "sale":null,"purchase":{"party":{"name":"Karim"}}},
  {"id":3,"platform":"due_collect","type":"credit","amount":50,"due_collect":{"party":{"name":"Fatima"}}},
  {"id":4,"platform":"sale","type":"Credit","amount":999,"invoice_no":"X-1"}]})";

} // namespace

class TestCashflowReport final : public QObject
{
    Q_OBJECT

private slots:
    void readsTheAnswer()
    {
        const CashflowModel flow = model(kFlow);
        QCOMPARE(flow.data.size(), 4);
        // The party is looked up in the object that belongs to the movement: "sale" for the first
        // row, "purchase" for the second, "due_collect" for the third. The fourth has none of them
        // and stays without a name.
        QCOMPARE(flow.data[0].partyName, QStringLiteral("Rahim Traders"));
        QCOMPARE(flow.data[0].paymentName, QStringLiteral("Card"));
        QCOMPARE(flow.data[0].date->date(), QDate(2025, 3, 1));
        QCOMPARE(flow.data[1].partyName, QStringLiteral("Karim"));
        QVERIFY(!flow.data[1].date);
        QCOMPARE(flow.data[2].partyName, QStringLiteral("Fatima"));
        QVERIFY(!flow.data[3].partyName);
        // A null list counts as an empty one, unlike a value of the wrong kind, which is refused.
        QVERIFY(model(R"({"data":null})").data.isEmpty());
    }

    // Each body holds one value of the wrong kind and nothing else of note. Text that looks like a
    // number, such as "5", is not converted.
    void refusesWrongKinds_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("figure as text") << QByteArray(R"({"cash_in":"5"})");
        QTest::newRow("amount as text") << QByteArray(R"({"data":[{"amount":"5"}]})");
        QTest::newRow("invoice as number") << QByteArray(R"({"data":[{"invoice_no":5}]})");
        QTest::newRow("date that does not read") << QByteArray(R"({"data":[{"date":"yesterday"}]})");
        QTest::newRow("party name as number") << QByteArray(R"({"data":[{"sale":{"party":{"name":7}}}]})");
        QTest::newRow("not an object") << QByteArray("[]");
    }
    void refusesWrongKinds()
    {
        QFETCH(QByteArray, body);
        // Only std::exception is asked for, so the parser and the model may each throw a type of
        // their own.
        QVERIFY_THROWS_EXCEPTION(std::exception, model(body));
    }

    void runningCash_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<double>>("running");
        QTest::addColumn<QString>("finalCell");
        // From the initial 100: + 100 = 200, - 40 = 160, + 50 = 210. The "Credit" row is neither
        // type, so its 999 is left out and the figure repeats.
        QTest::newRow("in, out and an unknown type") << kFlow << QList<double>{200, 160, 210, 210} << "210";
        // The count starts from 0 when no initial cash is sent and may go below it; the credit
        // without an amount adds nothing.
        QTest::newRow("no initial cash") << QByteArray(R"({"data":[{"type":"debit","amount":25.5},{"type":"credit"}]})")
                                         << QList<double>{-25.5, -25.5} << "-25.50";
        // The type is not trimmed: "debit " is no debit, so the 10 stays.
        QTest::newRow("blank in the type") << QByteArray(R"({"initial_running_cash":10,"data":[{"type":"debit ","amount":5}]})")
                                           << QList<double>{10} << "10";
        // Without movements the initial cash is also the final one.
        QTest::newRow("no rows") << QByteArray(R"({"initial_running_cash":7})") << QList<double>{} << "7";
    }
    void runningCash()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<double>, running);
        QFETCH(QString, finalCell);
        const CashflowModel flow = model(body);
        QCOMPARE(cashflowRunningCash(flow), running);
        const ReportPdfSpec spec = cashflowPdfSpec(flow);
        // Rows are counted with an unsigned size and the list with a signed one; QCOMPARE wants
        // both sides of one type, hence the cast.
        QCOMPARE(qsizetype(spec.rows.size()), running.size());
        for (qsizetype i = 0; i < running.size(); ++i)
            QCOMPARE(spec.rows[std::size_t(i)].at(7).toDouble(), running.at(i));
        // Both texts are read back as numbers, so this compares the value and not the way it is
        // written: "-25.5" would match "-25.50".
        QCOMPARE(spec.totals.at(7).text.toDouble(), finalCell.toDouble());
    }

    // Cells are addressed by position: 1 is the date, 2 the invoice, 3 the party, 4 the type, 5
    // and 6 cash in and out, 7 the running cash, 8 the payment. A column put in before the end
    // shifts these numbers.
    void documentCells()
    {
        const ReportPdfSpec spec = cashflowPdfSpec(model(kFlow));
        QCOMPARE(spec.title, QStringLiteral("Cash Flow"));
        QCOMPARE(spec.periodLine, PeriodLine::None);
        QCOMPARE(spec.columns.size(), std::size_t(9));
        QCOMPARE(spec.columns.at(7).title, QStringLiteral("Running Cash"));
        // mid(2, 4) takes the cells 2 to 5, from the invoice to the cash in.
        QCOMPARE(spec.rows.at(0).mid(2, 4), (QStringList{"S-1", "Rahim Traders", "Credit", "100"}));
        QCOMPARE(spec.rows.at(0).at(6), QStringLiteral("0"));
        QCOMPARE(spec.rows.at(0).at(8), QStringLiteral("Card"));
        // No payment name: the transaction type up to its first "_".
        QCOMPARE(spec.rows.at(1).at(1), QStringLiteral("N/A"));
        QCOMPARE(spec.rows.at(1).mid(5, 2), (QStringList{"0", "40"}));
        // "cash_payment" is cut to "cash" and then put in title case.
        QCOMPARE(spec.rows.at(1).at(8), QStringLiteral("Cash"));
        QCOMPARE(spec.rows.at(2).at(2), QStringLiteral("N/A"));
        // With neither a payment name nor a transaction type there is nothing to cut, and the cell
        // reads N/A.
        QCOMPARE(spec.rows.at(2).at(8), QStringLiteral("N/A"));
        // Neither "credit" nor "debit": no cash in, no cash out.
        QCOMPARE(spec.rows.at(3).mid(4, 3), (QStringList{"Credit", "0", "0"}));
        QCOMPARE(spec.totals.at(0).text, QStringLiteral("Total"));
        QCOMPARE(spec.totals.at(5).text, QStringLiteral("150"));
        QCOMPARE(spec.totals.at(6).text, QStringLiteral("40"));
        // Totals are matched to columns by position, so there has to be one for each column, even
        // if it is blank.
        QCOMPARE(spec.totals.size(), spec.columns.size());
    }

    void tabsAndSearch_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<double>("sum");
        QTest::newRow("cash in") << "credit" << "" << QList<qint64>{1, 3} << 150.0;
        QTest::newRow("cash out") << "debit" << "" << QList<qint64>{2} << 40.0;
        QTest::newRow("party") << "credit" << "rahim" << QList<qint64>{1} << 100.0;
        QTest::newRow("invoice") << "debit" << "p-9" << QList<qint64>{2} << 40.0;
        // The raw platform "due_collect" is searched, underscore included, not the "Due Collect"
        // that title case would make of it.
        QTest::newRow("platform") << "credit" << "due_" << QList<qint64>{3} << 50.0;
        QTest::newRow("payment") << "credit" << "card" << QList<qint64>{1} << 100.0;
        // Karim belongs to the debit row, so the search under credit finds nothing and the sum is
        // 0.
        QTest::newRow("other tab's row") << "credit" << "karim" << QList<qint64>{} << 0.0;
        // Types are compared with regard to case, although the search text is not.
        QTest::newRow("exact type only") << "Credit" << "" << QList<qint64>{4} << 999.0;
    }
    void tabsAndSearch()
    {
        QFETCH(QString, type);
        QFETCH(QString, search);
        QFETCH(QList<qint64>, ids);
        QFETCH(double, sum);
        const CashflowModel flow = model(kFlow);
        const QList<CashflowData> listed = cashflowListed(flow, type, search);
        QList<qint64> got;
        // The id is optional and is read unchecked here, which holds because all four rows of
        // kFlow have one.
        for (const CashflowData& row : listed)
            got << *row.id;
        // Order counts as well: the rows must stay in the order of the answer.
        QCOMPARE(got, ids);
        QCOMPARE(cashflowSum(listed), sum);
        // The badges count the whole answer whatever the search.
        QCOMPARE(cashflowTypeCount(flow, QStringLiteral("credit")), 2);
        QCOMPARE(cashflowTypeCount(flow, QStringLiteral("debit")), 1);
    }

    void titleCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("snake") << "due_collect" << "Due Collect";
        QTest::newRow("word") << "credit" << "Credit";
        // Both "_" and "-" split words, a run of them counts as one, and the rest of each word is
        // lowered: "SALE--RETURN" gives "Sale Return".
        QTest::newRow("dashes") << "SALE--RETURN" << "Sale Return";
        QTest::newRow("separators only") << "__" << "";
        QTest::newRow("empty") << "" << "";
    }
    void titleCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(toTitleCase(text), expected);
    }

    // The dates go out only with custom_date and only as a pair. The second call lacks the end, so
    // its start is dropped too; the third has both, but its duration is last_month.
    void asksForThePeriod()
    {
        test::SignedInFixture f;
        f.server.on("GET", "/api/v1/reports/cashflow", FakeResponse::json("{}"));
        awaitTask(reportRepo().getCashflow(
            f.sessionContext, {QStringLiteral("custom_date"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")}));
        awaitTask(reportRepo().getCashflow(f.sessionContext, {QStringLiteral("custom_date"), QStringLiteral("2025-03-01"), {}}));
        awaitTask(reportRepo().getCashflow(f.sessionContext, {QStringLiteral("last_month"), QStringLiteral("2025-03-01"),
                                                              QStringLiteral("2025-03-31")}));
        // Each call was awaited before the next, so the requests are recorded in the order of the
        // calls.
        const auto requests = f.server.requestsTo("GET", QStringLiteral("/api/v1/reports/cashflow"));
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[0].rawQuery, QByteArray("duration=custom_date&from_date=2025-03-01&to_date=2025-03-31"));
        QCOMPARE(requests[1].rawQuery, QByteArray("duration=custom_date"));
        QCOMPARE(requests[2].rawQuery, QByteArray("duration=last_month"));
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 500 << QByteArray(R"({"message":"boom"})")
                                 << R"(Error fetching cashflow: Exception: Failed to fetch cashflow: 500 - {"message":"boom"})";
        // An HTML page is not passed on to the user; a fixed JSON text takes its place in the
        // message.
        QTest::newRow("maintenance page")
            << 503 << QByteArray("<!DOCTYPE html><html></html>")
            << R"(Error fetching cashflow: Exception: Failed to fetch cashflow: 503 - {"error":"Server under maintenance. Please try again later."})";
        // A good status with an unreadable body must end in the same wrapping. Only the start is
        // given, as the rest is the reader's own wording.
        QTest::newRow("wrong kind") << 200 << QByteArray(R"({"running_cash":"5"})") << "Error fetching cashflow: ";
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        test::SignedInFixture f;
        // The HTML page too is sent as application/json, so it cannot be recognised by its content
        // type.
        f.server.on("GET", "/api/v1/reports/cashflow", FakeResponse::text(status, body, "application/json"));
        try {
            awaitTask(reportRepo().getCashflow(f.sessionContext, {QStringLiteral("today"), {}, {}}));
            // Reached only if nothing was thrown. The catch takes ApiError alone, so a reading
            // error has to be turned into one by the repository or the test fails.
            QFAIL("no error");
        } catch (const ApiError& error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
    }
};

QTEST_MAIN(TestCashflowReport)
#include "test_cashflow_report.moc"
