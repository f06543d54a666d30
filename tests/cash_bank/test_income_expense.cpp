/*
 * Checks how income and expense records are read from JSON, which query a period filter sends,
 * which form fields a create posts, and how category lists are fetched, searched and refreshed.
 * The network tests build a SignedInFixture, register fake answers on its server, run a provider
 * or repository through awaitTask, and then compare the recorded requests and feedback events. An
 * answer has to be registered before the call that needs it. The reading tests use no server and
 * pass JSON text or a fixture file straight to the record types.
 */
#include "cash_bank/logic/entries/entry_records.h"
#include "cash_bank/logic/entries/entry_repos.h"
#include "cash_bank/logic/bank_transaction_history.h"
#include "cash_bank/logic/cash_transaction_list_model.h"
#include "cash_bank/logic/cheques_list_model.h"
#include "core/json/json_error.h"
#include "support/await_task.h"
#include "support/json_parsers.h"
#include "support/recording_feedback.h"
#include "support/signed_in_fixture.h"

#include <QtTest>

#include <memory>

using namespace orvella;
using namespace orvella::cash_bank;
using orvella::test::FakeResponse;
using orvella::test::SignedInFixture;

namespace {

// Gives a fresh recorder on each call, so the events of an accepted write and a refused one in the
// same test do not mix. The test keeps its own shared pointer and can read the events after the
// task has ended.
std::shared_ptr<RecordingFeedback> feedback()
{
    return std::make_shared<RecordingFeedback>();
}

// Flattens the form into name=value texts in the order the request holds them, so one list
// comparison checks names, values and order together.
QStringList formOf(const orvella::test::RecordedRequest& request)
{
    QStringList out;
    for (const auto& [name, value] : request.formFields)
        out.append(name + u'=' + value);
    return out;
}

sales::PaymentEntry payment(const char* type, const char* amount, const char* cheque = "")
{
    sales::PaymentEntry entry;
    // A null type leaves the member as constructed, which differs from setting an empty text;
    // createBodies needs such a payment without a type.
    if (type)
        entry.type = QString::fromLatin1(type);
    entry.amount = QString::fromLatin1(amount);
    entry.chequeNumber = QString::fromLatin1(cheque);
    return entry;
}

} // namespace

class TestIncomeExpense final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row states separately whether Income and Expense accept the element, because the two
    // types do not agree on every input.
    void recordsAreStrict_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<bool>("incomeReads");
        QTest::addColumn<bool>("expenseReads");
        QTest::newRow("full") << QByteArray(R"({"id":1,"amount":100,"account":2,"payment_type_id":3,"note":"n"})")
                              << true << true;
        // Income insists on an amount, while Expense takes null for it.
        QTest::newRow("null amount") << QByteArray(R"({"id":1,"amount":null})") << false << true;
        // The payment type id is checked on reading in both types, even though Income leaves it
        // out when writing.
        QTest::newRow("text payment type id")
            << QByteArray(R"({"amount":1,"payment_type_id":"3"})") << false << false;
        // Text in account stops Income only; Expense reads it.
        QTest::newRow("text account") << QByteArray(R"({"amount":1,"account":"A-1"})") << false << true;
        QTest::newRow("text amount") << QByteArray(R"({"amount":"1"})") << false << false;
        QTest::newRow("unknown keys") << QByteArray(R"({"amount":1,"extra":[1]})") << true << true;
    }
    // Reads the same body as both types under each parser that forEachParser supplies. The
    // parser's name goes into the failure message, so a difference between parsers can be told
    // from a wrong rule.
    void recordsAreStrict()
    {
        QFETCH(QByteArray, element);
        QFETCH(bool, incomeReads);
        QFETCH(bool, expenseReads);
        const QByteArray body = "{\"data\":[" + element + "]}";
        forEachParser(body, [&](JsonView root, const char* parser) {
            // Only a JsonError turns a flag to false. Any other exception leaves the lambda and
            // fails the test instead of counting as a refusal.
            bool income = true;
            bool expense = true;
            try {
                listOfData<Income>(root, "Income list");
            } catch (const JsonError&) {
                income = false;
            }
            try {
                listOfData<Expense>(root, "Expense list");
            } catch (const JsonError&) {
                expense = false;
            }
            QVERIFY2(income == incomeReads, parser);
            QVERIFY2(expense == expenseReads, parser);
        });
        // Writing is not a mirror of reading: payment_type_id is read but not written, and members
        // that were absent, such as account, come out as null.
        const Income income = Income::fromJson(parseJson(QByteArray(
            R"({"id":1,"amount":100,"payment_type_id":3,"category":{"id":4,"categoryName":"Rent"}})")));
        const QString json = toQString(toJsonText(income.toJson()));
        // Comparing only the start and the end fixes the order of the outer keys without tying the
        // test to those in between.
        QVERIFY(json.startsWith(QLatin1String(R"({"id":1,"account":null,"amount":100,"income_category_id":null,)")));
        QVERIFY(json.endsWith(QLatin1String(R"("updated_at":null,"category":{"id":4,"categoryName":"Rent"}})")));
        QVERIFY(!json.contains(QLatin1String("payment_type_id")));
    }

    void periodQueries_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("custom without a start")
            << "custom_date" << "" << "2025-03-31" << QByteArray("/api/v1/incomes?duration=custom_date&to_date=2025-03-31");
        // The dates travel only with custom_date. Here both are set, yet the query holds the
        // duration alone. In the row above, the empty start date is left out rather than sent as
        // an empty value.
        QTest::newRow("today keeps its dates home")
            << "today" << "2025-03-01" << "2025-03-31" << QByteArray("/api/v1/incomes?duration=today");
        QTest::newRow("no duration") << "" << "" << "" << QByteArray("/api/v1/incomes");
    }
    void periodQueries()
    {
        QFETCH(QString, duration);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QByteArray, target);
        SignedInFixture f;
        // The answer is registered for the bare path, so it serves all the rows; the query string
        // is checked on the recorded target instead.
        f.server.on("GET", "/api/v1/incomes", FakeResponse::json(R"({"data":[{"amount":5}]})"));
        const FilterModel period { duration, from, to };
        QCOMPARE(awaitTask(f.container.future(filteredIncomeProvider(period))).size(), 1);
        QCOMPARE(f.server.lastRequest().target, target);
        // Equal periods share one list.
        QCOMPARE(awaitTask(f.container.future(filteredIncomeProvider(FilterModel { duration, from, to }))).size(), 1);
    }

    // Posts the same input first as an income that is accepted, then as an expense that is
    // refused, to compare the field names and the feedback of the two.
    void createBodies()
    {
        SignedInFixture f;
        f.server.on("POST", "/api/v1/incomes", FakeResponse::json(201, "{}"));
        EntryInput input;
        input.categoryId = JsonNumber::integer(4);
        input.date = QDateTime(QDate(2025, 1, 5), QTime(0, 0));
        input.whomFor = QStringLiteral("  ");
        input.amount = 100;
        input.reference = QStringLiteral("R-1");
        // Six payments go in and four come out. The zero amount and the payment without a type are
        // dropped, and the others are sent under the indexes 1 to 4. Amounts are tidied: " 50 "
        // becomes 50 and "25.50" becomes 25.5. A cheque number is sent only when it is not empty.
        input.payments = { payment("Cash", "0"), payment("7", " 50 "), payment("Cash", "25.50"),
            payment("Cheque", "10", ""), payment("Cheque", "12.5", "889"), payment(nullptr, "3") };
        auto created = feedback();
        QVERIFY(awaitTask(IncomeRepo().createIncome(created, f.container, input)));
        // The blank name is sent with its two spaces, and note is sent empty though the input
        // never set it. The whole amount 100 is written as 100.0, unlike the payment amounts.
        QCOMPARE(formOf(f.server.requestsTo("POST", "/api/v1/incomes").at(0)),
            QStringList({ "amount=100.0", "income_category_id=4", "incomeFor=  ", "referenceNo=R-1", "note=",
                "incomeDate=2025-01-05 00:00:00.000", "payments[1][type]=7", "payments[1][amount]=50",
                "payments[2][type]=Cash", "payments[2][amount]=25.5", "payments[3][type]=Cheque",
                "payments[3][amount]=10", "payments[4][type]=Cheque", "payments[4][amount]=12.5",
                "payments[4][cheque_number]=889" }));
        QCOMPARE(created->events, QStringList({ "busy:", "dismiss", "snack:Income created successfully", "close" }));

        f.server.on("POST", "/api/v1/expenses", FakeResponse::json(422, R"({"message":"Closed day"})"));
        // Without a category the expense still sends its id field, with 0 as the value.
        input.categoryId.reset();
        auto refused = feedback();
        QVERIFY(!awaitTask(ExpenseRepo().createExpense(refused, f.container, input)));
        const QStringList sent = formOf(f.server.requestsTo("POST", "/api/v1/expenses").at(0));
        // Skips the amount at index 0 and takes the next two fields.
        QCOMPARE(sent.mid(1, 2), QStringList({ "expense_category_id=0", "expanseFor=  " }));
        QVERIFY(sent.contains(QStringLiteral("expenseDate=2025-01-05 00:00:00.000")));
        QCOMPARE(refused->notices(), QStringList { "snack-error:Expense creation failed: Closed day" });
        // A refused write must not close the form, so the user keeps what was typed.
        QVERIFY(!refused->events.contains(QStringLiteral("close")));
    }

    // Runs the development server's sample answers through the real models, so a change to either
    // that breaks the reading or the row counts shows up here.
    void devFixtureReads()
    {
        QFile file(QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.d/39-cash.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json fixture = parseJson(file.readAll());
        // Fixture entries are keyed by method and path, and the answer proper sits under "body".
        const auto body = [&](const char* key) { return fixture.at(key).at("body"); };
        QCOMPARE(CashTransactionModel::fromJson(body("GET /api/v1/cashes")).rows().size(), 4);
        QCOMPARE(BankListModel::fromJson(body("GET /api/v1/banks")).accounts().size(), 2);
        QCOMPARE(TransactionHistoryListModel::fromJson(body("GET /api/v1/bank-transactions")).rows().size(), 4);
        QCOMPARE(ChequeTransactionModel::fromJson(body("GET /api/v1/cheques")).rows().size(), 3);
        QCOMPARE(listOfData<Income>(body("GET /api/v1/incomes"), "Income list").size(), 1);
        QCOMPARE(listOfData<Expense>(body("GET /api/v1/expenses"), "Expense list").size(), 1);
        QCOMPARE(listOfData<IncomeCategory>(body("GET /api/v1/income-categories"), "Category list").size(), 2);
        QCOMPARE(listOfData<IncomeCategory>(body("GET /api/v1/expense-categories"), "Category list").size(), 2);
    }

    // Follows the income list through load, search, create and refresh, then checks the failing
    // paths on the expense side.
    void categories()
    {
        SignedInFixture f;
        f.server.on("GET", "/api/v1/income-categories",
            FakeResponse::json(R"({"data":[{"id":1,"categoryName":"Rent","status":true},{"id":2},
              {"id":3,"categoryName":"Sales RENTAL"}]})"));
        QObject page;
        // The watch is held to the end of the test. Nothing reads the provider again after the
        // create below, yet a second GET is expected.
        auto watching = f.container.watch(incomeCategoryProvider, &page, [] {});
        // The value is dereferenced on the next line, so the data must have arrived first.
        QVERIFY(orvella::test::waitUntil([&] { return f.container.read(incomeCategoryProvider).hasData(); }));
        const QList<IncomeCategory> list = *f.container.read(incomeCategoryProvider).value();
        // The search returns positions in the list, not records. "  RENT " is trimmed and matched
        // without regard to case, so it finds "Rent" at 0 and "Sales RENTAL" at 2. The record
        // without a name matches no text, but an empty search keeps it.
        QCOMPARE(searchCategories(list, QStringLiteral("  RENT ")), (QList<qsizetype> { 0, 2 }));
        QCOMPARE(searchCategories(list, QString()), (QList<qsizetype> { 0, 1, 2 }));
        QCOMPARE(searchCategories(list, QStringLiteral("zzz")), QList<qsizetype> {});

        // A 201 means the category exists: success, and the list is fetched again.
        f.server.on("POST", "/api/v1/income-categories", FakeResponse::json(201, R"({"message":"Created"})"));
        auto added = feedback();
        // The flag picks the endpoint: true posts to the income categories, false to the expense
        // ones.
        QVERIFY(awaitTask(CategoryRepo(true).addCategory(added, f.container, QStringLiteral("Tips"))));
        QCOMPARE(formOf(f.server.requestsTo("POST", "/api/v1/income-categories").at(0)),
            QStringList { "categoryName=Tips" });
        QCOMPARE(added->notices(), QStringList { "snack:Added successful!" });
        // One GET came from the first load and the second from the refresh. The refresh may still
        // be running when addCategory ends, hence the wait.
        QVERIFY(orvella::test::waitUntil(
            [&] { return f.server.requestsTo("GET", "/api/v1/income-categories").size() == 2; }));

        f.server.on("GET", "/api/v1/expense-categories", FakeResponse::json(R"({"data":[{"status":1}]})"));
        try {
            awaitTask(f.container.future(expanseCategoryProvider));
            QFAIL("a status of 1 must fail the list");
        } catch (const JsonError& e) {
            // The error names the member that failed, which proves that the number in status was
            // refused and not the missing id or name.
            QCOMPARE(QString::fromStdString(e.member()), QStringLiteral("status"));
        }
        f.server.on("POST", "/api/v1/expense-categories", FakeResponse::json(422, R"({"message":"Taken"})"));
        auto taken = feedback();
        QVERIFY(!awaitTask(CategoryRepo(false).addCategory(taken, f.container, QStringLiteral("Tips"))));
        QCOMPARE(taken->notices(), QStringList { "snack-error:Category creation failed: Taken" });
    }
};

// These tests need an event loop but no windows, so the GUI-less main is enough. The moc include
// below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestIncomeExpense)
#include "test_income_expense.moc"
