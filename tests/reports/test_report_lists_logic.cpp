/*
 * Checks the transaction, day book, purchase, return and due reports from the request they send to
 * the text they print. Requests run against the fixture's server, whose last query and error
 * replies are compared as text. The other cases decode JSON literals into models, pass these to
 * the filter, sum and spec functions, and compare the resulting cells; two of them also save a PDF
 * and read its pages back. Many expected values differ only in number form, such as 1500, 1500.0
 * and 1500.50, because rows, totals and sheets print the same amount differently.
 */
#include "documents/pdf_reader.h"

#include "core/documents/pdf/font_set.h"
#include "core/json/json.h"
#include "core/json/json_error.h"
#include "core/period/period_filter.h"
#include "core/records/due_collection.h"
#include "purchases/logic/purchase_repo.h"
#include "reports/logic/due_report_rules.h"
#include "reports/logic/purchase_report_export.h"
#include "reports/logic/purchase_report_rows.h"
#include "reports/logic/return_report_export.h"
#include "reports/logic/transaction_model.h"
#include "reports/logic/transaction_repo.h"
#include "reports/logic/transaction_report.h"
#include "sales/logic/sale_repo.h"
#include "support/await_task.h"
#include "support/signed_in_fixture.h"

#include <QTest>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;
using orvella::test::SignedInFixture;
using purchases::PurchaseTransaction;

namespace {

// Lets a case state just the fields it is about; what the literal leaves out is part of the test,
// since the reports have their own fallback for it.
PurchaseTransaction purchase(const QByteArray& json)
{
    return PurchaseTransaction::fromJson(parseJson(json.constData()));
}

dues::DueCollection due(const QByteArray& json)
{
    return dues::DueCollection::fromJson(parseJson(json.constData()));
}

// Decoding errors pass through to the caller, which strictDecoding depends on.
TransactionModel transactions(const QByteArray& json)
{
    return TransactionModel::fromJson(parseJson(json.constData()));
}

// A null QString stands for an argument that was not given, while an empty one is passed on as a
// value. The data rows use both, because the query must leave out an empty date, kind or party
// just as it does an absent one.
std::optional<QString> given(const QString& text)
{
    return text.isNull() ? std::nullopt : std::optional(text);
}

} // namespace

class TestReportListsLogic : public QObject
{
    Q_OBJECT

private slots:
    void transactionQueries_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("query");
        const QString none;
        QTest::newRow("today") << "today" << none << none << none << none << "duration=today";
        // Dates are sent for custom_date alone. Here both are given, yet the query holds nothing
        // but the duration.
        QTest::newRow("last month keeps its dates out")
            << "last_month" << "2023-12-01" << "2023-12-31" << none << none << "duration=last_month";
        QTest::newRow("custom, both days") << "custom_date" << "2024-01-01" << "2024-01-31" << none << none
                                           << "duration=custom_date&from_date=2024-01-01&to_date=2024-01-31";
        QTest::newRow("custom, first day only")
            << "custom_date" << "2024-01-01" << none << none << none << "duration=custom_date&from_date=2024-01-01";
        // One day is absent and the other is an empty text, and neither leaves a bare from_date=
        // or to_date= behind.
        QTest::newRow("custom, no days") << "custom_date" << none << "" << none << none << "duration=custom_date";
        QTest::newRow("a kind") << "current_year" << none << none << "sale" << none
                                << "duration=current_year&platform=sale";
        QTest::newRow("a party") << "today" << none << none << none << "12" << "duration=today&party_id=12";
        // Fixes the full order of the query: duration, from_date, to_date, platform, party_id. The
        // comparison is on raw text, so a changed order fails even if the server would read it the
        // same way.
        QTest::newRow("kind and party, custom")
            << "custom_date" << "2024-01-01" << "2024-01-31" << "due_collect" << "7"
            << "duration=custom_date&from_date=2024-01-01&to_date=2024-01-31&platform=due_collect&party_id=7";
        // "all_parties", an empty text and "abc" are no whole numbers, so transactionPartyId
        // yields nothing and party_id is left out.
        QTest::newRow("all parties") << "today" << none << none << none << "all_parties" << "duration=today";
        QTest::newRow("empty party") << "today" << none << none << none << "" << "duration=today";
        QTest::newRow("party not a number") << "today" << none << none << none << "abc" << "duration=today";
        QTest::newRow("all transactions") << "today" << none << none << "all_transaction" << none << "duration=today";
        QTest::newRow("empty kind") << "today" << none << none << "" << none << "duration=today";
    }
    void transactionQueries()
    {
        QFETCH(QString, duration);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, platform);
        QFETCH(QString, party);
        QFETCH(QString, query);
        // Through the provider's path: the key's party becomes a whole number or nothing.
        SignedInFixture f;
        // The reply has to be registered before the fetch starts. Its empty list also makes the
        // model's rows empty, which is checked below.
        f.server.on("GET", QStringLiteral("/api/v1/transactions"), FakeResponse::json(R"({"data":[]})"));
        const TransactionModel model = awaitTask(transactionRepo().fetchTransactionList(
            f.sessionContext, duration, given(from), given(to), given(platform), transactionPartyId(given(party))));
        QVERIFY(model.rows().isEmpty());
        // awaitTask has returned by now, so the last request is the one this fetch sent.
        QCOMPARE(QString::fromUtf8(f.server.lastRequest().rawQuery), query);
    }

    void returnFlagsComeFirst()
    {
        // section with index 1 keeps what follows the first question mark, so the path plays no
        // part in the comparison. The return flag stands before the duration when it is true and
        // is left out entirely when it is false, as the last case shows.
        QCOMPARE(sales::SaleRepo::salesListUrl(QStringLiteral("custom_date"), QStringLiteral("2024-01-01"),
                                               QStringLiteral("2024-01-31"), true)
                     .section(u'?', 1),
                 QStringLiteral("returned-sales=true&duration=custom_date&from_date=2024-01-01&to_date=2024-01-31"));
        QCOMPARE(purchases::PurchaseRepo::purchaseListUrl(QStringLiteral("today"), std::nullopt, std::nullopt, true)
                     .section(u'?', 1),
                 QStringLiteral("returned-purchase=true&duration=today"));
        QCOMPARE(purchases::PurchaseRepo::purchaseListUrl(QStringLiteral("today"), std::nullopt, std::nullopt, false)
                     .section(u'?', 1),
                 QStringLiteral("duration=today"));
    }

    void failuresReadTwice()
    {
        SignedInFixture f;
        f.server.on("GET", QStringLiteral("/api/v1/transactions"), FakeResponse::json(500, R"({"message":"x"})"));
        // Stays empty if the fetch does not throw, so the comparison after the catch fails in that
        // case too.
        QString message;
        try {
            awaitTask(transactionRepo().fetchTransactionList(f.sessionContext, QStringLiteral("today"), {}, {}, {}, {}));
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        }
        // The text appears twice because the inner error, with its "Exception: " prefix, is
        // wrapped in the same sentence again. The status 500 is shown, and the server's own
        // message "x" is not.
        QCOMPARE(message, QStringLiteral("Failed to fetch transactions: Exception: Failed to fetch transactions: 500"));
        // The purchase list names purchases, with the status at the end.
        f.server.on("GET", QStringLiteral("/api/v1/purchase"), FakeResponse::json(503, "{}"));
        try {
            awaitTask(purchases::purchaseRepo().fetchPurchaseList(f.sessionContext, QStringLiteral("today")));
            // Reached just when nothing was thrown. It drops the text of the first failure, so the
            // comparison below reports an empty message and not a stale one.
            message.clear();
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        }
        QCOMPARE(message, QStringLiteral("Failed to fetch Purchase List. Status code: 503"));
    }

    // Underscores and hyphens both part words, and a run of them counts as one, so
    // "cash__to--bank" gives three words and "_-__" gives none. The rest of each word is
    // lower-cased, as "DUE-PAY" shows.
    void titleCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("underscore") << "due_collect" << "Due Collect";
        QTest::newRow("hyphen, capitals") << "DUE-PAY" << "Due Pay";
        QTest::newRow("runs") << "cash__to--bank" << "Cash To Bank";
        QTest::newRow("one word") << "sale" << "Sale";
        QTest::newRow("separators only") << "_-__" << "";
        QTest::newRow("blanks around") << "  bank  " << "Bank";
        QTest::newRow("empty") << "" << "";
    }
    void titleCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QCOMPARE(toTitleCase(text), title);
    }

    // A value of the wrong JSON type is refused, not converted: "12" is no amount, and 1.5 is no
    // to_bank although 3 is. A wrong type inside a nested sale fails the whole document. Null is
    // accepted for a date.
    void strictDecoding_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        QTest::newRow("amount as text") << QByteArray(R"({"data":[{"amount":"12"}]})") << false;
        QTest::newRow("fractional to_bank") << QByteArray(R"({"data":[{"to_bank":1.5}]})") << false;
        QTest::newRow("text as number") << QByteArray(R"({"data":[{"platform":3}]})") << false;
        QTest::newRow("nested sale fails") << QByteArray(R"({"data":[{"sale":{"totalAmount":true}}]})") << false;
        QTest::newRow("money in as text") << QByteArray(R"({"money_in":"5","data":[]})") << false;
        QTest::newRow("not an object") << QByteArray(R"([])") << false;
        QTest::newRow("numbers and nulls") << QByteArray(R"({"data":[{"amount":12.5,"to_bank":3,"date":null}]})") << true;
    }
    void strictDecoding()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        bool read = true;
        try {
            transactions(body);
        } catch (const JsonError&) {
            read = false;
        }
        QCOMPARE(read, reads);
    }

    void transactionParties()
    {
        // The rows step through the choice of party. The sale's party wins over the purchase's; a
        // sale without a party falls through to the purchase; a null sale falls through to the due
        // collection; and a row with none of them has no party.
        const TransactionModel model = transactions(R"({"data":[
            {"sale":{"party":{"name":"Sale P"}},"purchase":{"party":{"name":"Purchase P"}}},
            {"sale":{"invoiceNumber":"S1"},"purchase":{"party":{"name":"Purchase P"}}},
            {"sale":null,"due_collect":{"party":{"name":"Due P","type":"Customer"}}},
            {"amount":1}]})");
        QCOMPARE(model.rows().size(), 4);
        QCOMPARE(model.rows().at(0).party->name, QStringLiteral("Sale P"));
        QCOMPARE(model.rows().at(1).party->name, QStringLiteral("Purchase P"));
        QCOMPARE(model.rows().at(2).party->name, QStringLiteral("Due P"));
        QVERIFY(!model.rows().at(3).party);
        // A null list stays unset, while an empty one is set and has no elements. Callers can tell
        // the two apart through data.
        QVERIFY(!transactions(R"({"data":null})").data);
        QVERIFY(transactions(R"({"data":[]})").data);
    }

    void allTransactionKeyUsesAsciiDates()
    {
        // Under this default locale, dates formatted through QLocale may come out in Arabic-Indic
        // digits. The key's dates must still be plain ASCII, in the form the query uses.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        PeriodFilterPolicy policy;
        policy.startDates = PeriodFilterPolicy::StartDates::Now;
        // The filter gets a fixed current time, so today is 2024-01-15 on whatever day the test
        // runs.
        PeriodFilter filter(policy, QDateTime(QDate(2024, 1, 15), QTime(9, 30)));
        const TransactionFilteredModel key = allTransactionKey(filter, QStringLiteral("all_transaction"), std::nullopt);
        // The default locale is shared by the whole process. It is set back before the first
        // comparison because a failing QCOMPARE returns from the slot at once and would leave the
        // Arabic locale to the tests after it.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(key.duration, QStringLiteral("today"));
        QCOMPARE(key.fromDate, QStringLiteral("2024-01-15"));
        QCOMPARE(key.toDate, QStringLiteral("2024-01-15"));
        // "all_transaction" means no filter by kind, so the key holds no platform, whereas "sale"
        // below is kept as it is.
        QVERIFY(!key.platform);
        QCOMPARE(allTransactionKey(filter, QStringLiteral("sale"), QStringLiteral("12")).platform, QStringLiteral("sale"));
    }

    void allTransactionDocument()
    {
        // The total is not the sum of the rows: they add up to 1236567.5, while total_amount says
        // 1234567.5. This shows which of the two is printed.
        const TransactionModel model = transactions(R"({"total_amount":1234567.5,"data":[
            {"date":"2024-03-05T10:15:00","invoice_no":"T-1","platform":"due_collect","amount":1234567.5},
            {"amount":2000}]})");
        const ReportPdfSpec spec = allTransactionPdfSpec(model);
        // Row amounts are grouped by thousands and keep their single decimal; the total further
        // down has no grouping and two decimals.
        QCOMPARE(spec.rows.at(0), (QStringList{"1", "05 Mar, 2024", "T-1", "Due Collect", "1,234,567.5"}));
        QCOMPARE(spec.rows.at(1), (QStringList{"2", "N/A", "N/A", "N/A", "2,000"}));
        // The total band has seven cells although the table has five columns, so it carries its
        // own widths, beginning with a first cell of flex 4.
        QCOMPARE(spec.totals.size(), std::size_t(7));
        QCOMPARE(spec.totals.back().text, QStringLiteral("1234567.50"));
        QCOMPARE(spec.totals.front().flex, std::optional<double>(4));
        // Its own band lays out under the five columns.
        test::PdfReader pdf(reportPdf(spec, ReportBusiness{std::nullopt, QString()}, pdf::FontSet::load(), QDateTime()).save());
        QVERIFY(pdf.ok());
        QVERIFY(pdf.text(0).contains(QStringLiteral("All Transaction Report")));
        QVERIFY(pdf.text(0).contains(QStringLiteral("1234567.50")));
    }

    void threePageReturnDocument()
    {
        QList<PurchaseTransaction> list;
        // 62 rows are enough to run over two page breaks. Each has a return of 25.5, so the
        // returned total is 62 × 25.5 = 1581, which is looked for on the last page.
        for (int i = 1; i <= 62; ++i)
            list.append(purchase(QStringLiteral(R"({"invoiceNumber":"PR-%1","purchaseDate":"2024-03-05","totalAmount":%2,)"
                                                R"("paidAmount":100,"dueAmount":0,"isPaid":true,"party":{"name":"Metro Supply"},)"
                                                R"("purchase_returns":[{"details":[{"return_amount":25.5}]}]})")
                                     .arg(i)
                                     .arg(i * 10)
                                     .toUtf8()));
        const ReportPdfSpec spec = returnReportPdfSpec(purchaseReturnKind(), returnRecords(list),
                                                       QDateTime(QDate(2024, 3, 1), QTime()), QDateTime(QDate(2024, 3, 31), QTime()));
        // The variable shares its name with the pdf namespace. pdf::FontSet still resolves,
        // because a name before :: is looked up among namespaces and types, not variables.
        test::PdfReader pdf(
            reportPdf(spec, ReportBusiness{QStringLiteral("Kiosk"), QStringLiteral("Made by Orvella")}, pdf::FontSet::load(), QDateTime())
                .save());
        QCOMPARE(pdf.pageCount(), 3);
        // The title, the column heading and the page number have to be on each page, not just the
        // first.
        for (int page = 0; page < 3; ++page) {
            const QString text = pdf.text(page);
            QVERIFY(text.contains(QStringLiteral("Purchase Return Report")));
            QVERIFY(text.contains(QStringLiteral("Reference")));
            QVERIFY(text.contains(QStringLiteral("Page-%1").arg(page + 1)));
            // Setting ORVELLA_SHOTS to a folder also saves a picture of each page there; without
            // it nothing is written.
            if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty())
                pdf.render(page).save(folder + QStringLiteral("/purchase_return_pdf_%1.png").arg(page + 1));
        }
        QVERIFY(pdf.text(0).contains(QStringLiteral("Duration: 01-03-2024 to 31-03-2024")));
        QVERIFY(pdf.text(2).contains(QStringLiteral("1581")));
    }

    void dayBookTabsAndDocument()
    {
        const TransactionModel model = transactions(R"({"total_amount":3500,"money_in":1250,"data":[
            {"type":"credit","amount":1250,"total_amount":1250,"reference_id":7,"date":"2024-01-15 10:00:00"},
            {"type":" credit","amount":1000,"total_amount":1000},
            {"type":"Credit","amount":250,"total_amount":250},
            {"type":"debit","amount":1000,"total_amount":1000}]})");
        // The tabs compare the type exactly. " credit" with its blank and "Credit" with its
        // capital belong to neither tab, so each tab yields one position.
        QCOMPARE(dayBookRows(model, QStringLiteral("credit")), std::vector<int>{0});
        QCOMPARE(dayBookRows(model, QStringLiteral("debit")), std::vector<int>{3});
        const ReportPdfSpec spec = dayBookPdfSpec(model);
        // The document lists all four rows, including those that no tab shows.
        QCOMPARE(spec.rows.size(), std::size_t(4));
        QCOMPARE(spec.rows.at(0), (QStringList{"7", "", "2024-01-15 10:00:00", "credit", "1,250", "1,250", "0"}));
        // The type is printed as received, blank included. As it is neither credit nor debit, its
        // 1,000 stays in the amount column and both side columns print 0.
        QCOMPARE(spec.rows.at(1), (QStringList{"", "", "", " credit", "1,000", "0", "0"}));
        QCOMPARE(spec.rows.at(3).mid(5), (QStringList{"0", "1,000"}));
        QStringList totals;
        for (const ReportTotalCell& cell : spec.totals)
            totals << cell.text;
        // The sums come from the model's own fields: total_amount 3500, money_in 1250, and 0 for
        // the absent money_out, even though a debit of 1,000 is listed above.
        QCOMPARE(totals, (QStringList{"Total", "", "", "", "3500", "1250", "0"}));
        // Unlike toTitleCase, this keeps the underscore and raises only the first letter of the
        // whole text.
        QCOMPARE(capitalizeFirstLetter(QStringLiteral("due_collect")), QStringLiteral("Due_collect"));
        QCOMPARE(capitalizeFirstLetter(QStringLiteral("SALE")), QStringLiteral("Sale"));
    }

    // Each returns value is a fragment of an object with a trailing comma, or nothing, so that
    // returnedAmounts can put it in front of totalAmount and still get valid JSON.
    void returnedAmounts_data()
    {
        QTest::addColumn<QByteArray>("returns");
        QTest::addColumn<QString>("text");
        QTest::newRow("no returns") << QByteArray() << "0";
        QTest::newRow("returns without lines") << QByteArray(R"("purchase_returns":[{"id":1}],)") << "0";
        // 100 + 50 must read "150" and not "150.0"; a fraction appears once one of the amounts has
        // one, as in the next row.
        QTest::newRow("integers stay integers")
            << QByteArray(R"("purchase_returns":[{"details":[{"return_amount":100},{"return_amount":50}]}],)") << "150";
        QTest::newRow("100 + 50.5 over two returns")
            << QByteArray(R"("purchase_returns":[{"details":[{"return_amount":100}]},{"details":[{"return_amount":50.5}]}],)")
            << "150.5";
        QTest::newRow("a line without an amount")
            << QByteArray(R"("purchase_returns":[{"details":[{"return_qty":1},{"return_amount":20}]}],)") << "20";
    }
    void returnedAmounts()
    {
        QFETCH(QByteArray, returns);
        QFETCH(QString, text);
        QCOMPARE(returnedAmount(purchase("{" + returns + R"("totalAmount":1})")).toString(), text);
        QByteArray saleReturns = returns;
        // Renaming the key lets the same rows test the overload for sales, whose returns sit under
        // sale_returns with the same inner shape.
        saleReturns.replace("purchase_returns", "sale_returns");
        const auto sale = sales::SalesTransactionModel::fromJson(parseJson(("{" + saleReturns + R"("totalAmount":1})").constData()));
        QCOMPARE(returnedAmount(sale).toString(), text);
    }

    void purchaseCards_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<double>("paid");
        // The paid figure is the total less what is due, 100 - 40 = 60, and the paidAmount of 1 is
        // ignored.
        QTest::newRow("owing") << QByteArray(R"({"totalAmount":100,"dueAmount":40,"paidAmount":1})") << false << 60.0;
        QTest::newRow("settled") << QByteArray(R"({"totalAmount":100,"dueAmount":0})") << true << 100.0;
        // A due of zero or less counts as settled, and the same subtraction gives 100 - (-5) =
        // 105. The next row shows that a missing due is read as 0.
        QTest::newRow("overpaid") << QByteArray(R"({"totalAmount":100,"dueAmount":-5})") << true << 105.0;
        QTest::newRow("no due") << QByteArray(R"({"totalAmount":100})") << true << 100.0;
    }
    void purchaseCards()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, settled);
        QFETCH(double, paid);
        const PurchaseCardFigures figures = purchaseCardFigures(purchase(json));
        QCOMPARE(figures.settled, settled);
        QCOMPARE(figures.shownPaid, paid);
    }

    void searchAndSums()
    {
        const QList<PurchaseTransaction> list{
            purchase(R"({"invoiceNumber":"INV-12","totalAmount":1500,"dueAmount":0,"user":{"name":"Ana"},"party":{"name":"Zed"}})"),
            purchase(R"({"invoiceNumber":"P-2","totalAmount":250.5,"dueAmount":50.5,"user":{"name":"Bo"}})")};
        const UserInvoiceIndex index(list);
        // The extra parentheses are needed because the preprocessor splits macro arguments at
        // commas inside braces. The single-element vectors below do without them.
        QCOMPARE(index.matching(QString()), (std::vector<int>{0, 1}));
        // Matches are positions in the list, found in the invoice number or the user's name
        // without regard to case. The same positions are what sums expects.
        QCOMPARE(index.matching(QStringLiteral("inv-1")), std::vector<int>{0});
        QCOMPARE(index.matching(QStringLiteral("bo")), std::vector<int>{1});
        QVERIFY(index.matching(QStringLiteral("zed")).empty()); // the supplier is not searched
        const UserInvoiceIndex::Sums sums = index.sums({0, 1});
        QCOMPARE(sums.total, 1750.5);
        QCOMPARE(sums.due, 50.5);
    }

    void purchaseDocumentsNumberForms()
    {
        // The three totals, 1500, 1500.0 and 1500.5, differ in how they are written, so the rows
        // can show whether that form survives decoding.
        const QList<PurchaseTransaction> list{
            purchase(R"({"invoiceNumber":"A","purchaseDate":"2024-03-05 10:15:00","totalAmount":1500,"paidAmount":1000,"dueAmount":500,"isPaid":false})"),
            purchase(R"({"purchaseDate":"2024-03-06","totalAmount":1500.0,"paidAmount":250.5,"dueAmount":0,"isPaid":true,"party":{"name":"S"}})"),
            purchase(R"({"purchaseDate":"2024-03-07","totalAmount":1500.5,"paidAmount":0,"dueAmount":0})")};
        const ReportPdfSpec pdf = purchaseReportPdfSpec(list, std::nullopt, std::nullopt);
        QCOMPARE(pdf.rows.at(0), (QStringList{"A", "05-03-2024", "n/a", "Unpaid", "1500", "1000", "500"}));
        // PDF rows print a number as it was sent, so 1500.0 keeps its zero.
        QCOMPARE(pdf.rows.at(1), (QStringList{"n/a", "06-03-2024", "S", "Paid", "1500.0", "250.5", "0"}));
        QCOMPARE(pdf.rows.at(2).at(4), QStringLiteral("1500.5"));
        // PDF totals take two decimals only when there is a fraction: 1500 + 1500 + 1500.5 gives
        // "4500.50", while the due sum stays "500".
        QCOMPARE(pdf.totals.at(4).text, QStringLiteral("4500.50"));
        QCOMPARE(pdf.totals.at(5).text, QStringLiteral("1250.50"));
        QCOMPARE(pdf.totals.at(6).text, QStringLiteral("500"));
        QCOMPARE(pdf.periodLine, PeriodLine::ScreenDatesIfStart);
        const ReportSheetSpec sheet = purchaseReportSheetSpec(list, std::nullopt, std::nullopt);
        // With neither date given the row keeps its words and leaves both places blank, hence the
        // two spaces before "to".
        QCOMPARE(sheet.periodRow, QStringLiteral("Duration:  to "));
        // The sheet prints two decimals for whole amounts too, unlike the PDF.
        QCOMPARE(sheet.rows.at(2).mid(4), (QStringList{"1500.50", "0.00", "0.00"}));
        QCOMPARE(sheet.totals.mid(4), (QStringList{"4500.50", "1250.50", "500.00"}));
        // A date that does not read stops the sheet but prints as sent in the PDF.
        const QList<PurchaseTransaction> odd{purchase(R"({"purchaseDate":"soon","totalAmount":1})")};
        QCOMPARE(purchaseReportPdfSpec(odd, std::nullopt, std::nullopt).rows.at(0).at(1), QStringLiteral("soon"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, purchaseReportSheetSpec(odd, std::nullopt, std::nullopt));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, productPurchasePdfSpec(odd, std::nullopt, std::nullopt));
    }

    void productPurchaseDocument()
    {
        const QList<PurchaseTransaction> list{
            purchase(R"({"invoiceNumber":"A","purchaseDate":"2024-03-05","totalAmount":1500.5,"details":[
                {"quantities":3,"product":{"productName":"Rice"}},{"quantities":9,"product":{"productName":"Oil"}}]})"),
            purchase(R"({"purchaseDate":"2024-03-05","totalAmount":250})")};
        const ReportPdfSpec pdf = productPurchasePdfSpec(list, std::nullopt, std::nullopt);
        QCOMPARE(pdf.title, QStringLiteral("Product Wise Purchase Report"));
        // Only the first line of a purchase is shown: Rice with 3, and nothing of Oil with 9. The
        // amount is that of the whole purchase, so it is counted once in the total, 1500.5 + 250 =
        // 1750.50.
        QCOMPARE(pdf.rows.at(0), (QStringList{"A", "05-03-2024", "n/a", "Rice", "3", "1500.50"}));
        // A purchase without lines still gets a row, with a quantity of 0.
        QCOMPARE(pdf.rows.at(1).mid(3), (QStringList{"n/a", "0", "250"}));
        QCOMPARE(pdf.totals.back().text, QStringLiteral("1750.50"));
    }

    void returnDocuments()
    {
        const QList<PurchaseTransaction> list{purchase(
            R"({"invoiceNumber":"P1","purchaseDate":"2024-03-05 10:15:00","totalAmount":1500,"paidAmount":1200.0,"dueAmount":300,
                "purchase_returns":[{"details":[{"return_amount":100}]},{"details":[{"return_amount":50.5}]}]})")};
        const std::optional<QDateTime> from = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        const ReportPdfSpec pdf = returnReportPdfSpec(purchaseReturnKind(), returnRecords(list), from, std::nullopt);
        QCOMPARE(pdf.title, QStringLiteral("Purchase Return Report"));
        QCOMPARE(pdf.columns.at(2).title, QStringLiteral("Supplier"));
        // The returned amount adds up both returns, 100 + 50.5, and takes two decimals, while the
        // paid amount keeps the form it was sent in, "1200.0".
        QCOMPARE(pdf.rows.at(0),
                 (QStringList{"P1", "05-03-2024", "n/a", "Unpaid", "1500", "1200.0", "300", "150.50"}));
        QCOMPARE(pdf.periodLine, PeriodLine::ScreenDates);
        const ReportSheetSpec sheet = returnReportSheetSpec(purchaseReturnKind(), returnRecords(list), from, std::nullopt);
        QCOMPARE(sheet.sheetName, QStringLiteral("Purchase Return Report"));
        // The sheet's tab name says "Return" but the heading inside it says "Returned", so the two
        // texts must not be merged into one.
        QCOMPARE(sheet.title, QStringLiteral("Purchase Returned Report"));
        QCOMPARE(sheet.periodRow, QStringLiteral("Duration: 01-03-2024 to "));
        QCOMPARE(sheet.rows.at(0).mid(4), (QStringList{"1500.00", "1200.00", "300.00", "150.50"}));
        // A sale without a party is the guest's.
        const QList<sales::SalesTransactionModel> sales{
            sales::SalesTransactionModel::fromJson(parseJson(R"({"saleDate":"2024-03-05","totalAmount":1})"))};
        // The fallback for a missing party depends on the kind: "Guest" for a sale, against "n/a"
        // for the purchase above. The empty braces stand for absent dates.
        const ReportPdfSpec salePdf = returnReportPdfSpec(salesReturnKind(), returnRecords(sales), {}, {});
        QCOMPARE(salePdf.rows.at(0).at(2), QStringLiteral("Guest"));
        QCOMPARE(salePdf.columns.at(2).title, QStringLiteral("Customer"));
        QCOMPARE(returnReportSheetSpec(salesReturnKind(), returnRecords(sales), {}, {}).title,
                 QStringLiteral("Sales Returned Report"));
    }

    // The figures are total, paid and due, in that order. Being fully paid follows
    // dueAmountAfterPay, with a missing value read as 0, while the expected status follows
    // payDueAmount against totalDue. The two can therefore disagree, as in the row that is fully
    // paid and yet "Unpaid".
    void dueRules_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fullyPaid");
        QTest::addColumn<QList<double>>("figures");
        QTest::addColumn<QString>("status");
        QTest::newRow("part paid") << QByteArray(R"({"totalDue":100,"dueAmountAfterPay":40,"payDueAmount":60})") << false
                                   << QList<double>{100, 60, 40} << "Partial Paid";
        QTest::newRow("paid off") << QByteArray(R"({"totalDue":100,"dueAmountAfterPay":0,"payDueAmount":100})") << true
                                  << QList<double>{100, 100, 0} << "Paid";
        QTest::newRow("no due left, nothing paid") << QByteArray(R"({"totalDue":100})") << true
                                                   << QList<double>{100, 100, 0} << "Unpaid";
        // Paid is total less the remaining due, 100 - 0 = 100, and not the 20 that was sent.
        QTest::newRow("no due left, paid") << QByteArray(R"({"totalDue":100,"payDueAmount":20})") << true
                                           << QList<double>{100, 100, 0} << "Partial Paid";
        QTest::newRow("overpaid is paid") << QByteArray(R"({"totalDue":100,"dueAmountAfterPay":-5,"payDueAmount":105})")
                                          << true << QList<double>{100, 105, -5} << "Paid";
        // 100 - 150 would be -50, but the paid figure stops at 0.
        QTest::newRow("due grew") << QByteArray(R"({"totalDue":100,"dueAmountAfterPay":150})") << false
                                  << QList<double>{100, 0, 150} << "Unpaid";
        // With everything missing, nothing paid covers a due of nothing, so the status is "Paid".
        QTest::newRow("nothing at all") << QByteArray("{}") << true << QList<double>{0, 0, 0} << "Paid";
    }
    void dueRules()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, fullyPaid);
        QFETCH(QList<double>, figures);
        QFETCH(QString, status);
        const dues::DueCollection c = due(json);
        QCOMPARE(dueFullyPaid(c), fullyPaid);
        const DueRowFigures row = dueRowFigures(c);
        QCOMPARE((QList<double>{row.total, row.paid, row.due}), figures);
        QCOMPARE(getDueStatus(c), status);
    }

    void dueSumsAndDocuments()
    {
        const QList<dues::DueCollection> list{
            due(R"({"payDueAmount":60,"totalDue":100,"dueAmountAfterPay":40,"paymentDate":"2024-03-05","party":{"name":"A","type":"Supplier"}})"),
            due(R"({"payDueAmount":100.0,"totalDue":100.0,"dueAmountAfterPay":0,"paymentDate":"2024-03-05","party":{"name":"B","type":"supplier"}})"),
            due(R"({"payDueAmount":5,"paymentDate":"2024-03-05"})")};
        const DueSums sums = dueSums(list, {0, 1, 2});
        // Only the exact type "Supplier" counts here. The lower-case "supplier" with 100 and the
        // entry without a party with 5 both go to the customer side, which gives 105.
        QCOMPARE(sums.supplier, 60.0);
        QCOMPARE(sums.customer, 105.0);
        const ReportPdfSpec pdf = dueReportPdfSpec(list, std::nullopt, std::nullopt);
        QCOMPARE(pdf.rows.at(0).mid(3), (QStringList{"Partial Paid", "100", "60", "40"}));
        QCOMPARE(pdf.rows.at(1).mid(4, 2), (QStringList{"100.0", "100.0"}));
        QCOMPARE(pdf.rows.at(2).at(2), QStringLiteral("n/a"));
        // 100 + 100.0 prints as "200", since the sum has no fraction, and the third entry without
        // a totalDue adds nothing.
        QCOMPARE(pdf.totals.at(4).text, QStringLiteral("200"));
        QCOMPARE(pdf.periodLine, PeriodLine::ScreenDates);
        const ReportSheetSpec sheet = dueReportSheetSpec(list, std::nullopt, std::nullopt);
        QCOMPARE(sheet.rows.at(0).mid(4), (QStringList{"100.00", "60.00", "40.00"}));
        QCOMPARE(sheet.periodRow, QStringLiteral("Duration:  to "));
    }
};

// Unlike the appless variant, QTEST_MAIN creates an application object before the slots run.
QTEST_MAIN(TestReportListsLogic)
#include "test_report_lists_logic.moc"
