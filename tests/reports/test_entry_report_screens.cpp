/*
 * Checks the expense, income and income category report screens from the request to the exported
 * PDF, with a fake server in place of the real one. Each test sets the server's answer, pushes a
 * screen on the navigator, waits for its rows or its error, then searches, clicks and compares.
 * The tests pin down which outputs follow the search and which hold the whole period. They also
 * cover the retry after a failure, the reload after a saved entry and the refusal of users without
 * the read right.
 */
#include "reports_fixture.h"

#include "documents/pdf_reader.h"

#include "core/report/ui/report_summary_cards.h"
#include "core/report/ui/report_table.h"
#include "reports/ui/expense_report_screen.h"
#include "reports/ui/income_category_report_screen.h"
#include "reports/ui/income_report_screen.h"

#include <QFile>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;
using reports_test::ReportsScreen;
using reports_test::openedFile;

namespace {

// A missing label gives an empty text and no crash, so a wait on it simply keeps polling and a
// comparison fails with a readable message.
QString labelText(QWidget* screen, const char* name)
{
    auto* label = screen->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

} // namespace

// Every slot builds its own ReportsScreen, so routes, recorded requests and notices do not leak
// from one test into the next.
class TestEntryReportScreens final : public QObject
{
    Q_OBJECT

private slots:
    void expenseListSearchAndDocument()
    {
        ReportsScreen f;
        // The dates come with and without a time, and entry 3 has neither purpose nor category,
        // which the document has to write as "n/a". The sum is 1250.5 + 30 + 5 = 1285.50.
        f.server.on("GET", "/api/v1/expenses", FakeResponse::json(R"({"data":[
            {"id":1,"expanseFor":"Shop rent","amount":1250.5,"expenseDate":"2024-01-15",
             "category":{"id":1,"categoryName":"Rent"}},
            {"id":2,"expanseFor":"Fuel","amount":30,"expenseDate":"2024-01-15T08:00:00"},
            {"id":3,"amount":5,"expenseDate":"2024-01-15"}]})"));
        auto* screen = new ExpenseReport(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->shownExpenses().size() == 3; }));
        QCOMPARE(f.queries(QStringLiteral("/api/v1/expenses")), QStringList({"duration=today"}));
        // Only the end of the text is compared, which leaves whatever stands before the amount out
        // of this test.
        QVERIFY(labelText(screen, "expenseTotal").endsWith(QStringLiteral("1285.50")));
        auto* table = screen->findChild<ReportTable*>(QStringLiteral("expenseTable"));
        // The table writes the date as "15 Jan 2024", while the document uses "15-01-2024".
        QCOMPARE(table->text(0, 2), QStringLiteral("15 Jan 2024"));

        // The search is trimmed and ignores case, so "  RENT " finds "Shop rent". The total above
        // the list is recomputed from the one row left.
        screen->setSearchText(QStringLiteral("  RENT "));
        QCOMPARE(screen->shownExpenses().size(), 1);
        QVERIFY(labelText(screen, "expenseTotal").endsWith(QStringLiteral("1250.50")));

        // The document holds every expense of the period, whatever the search.
        QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("expenseReportPdf")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        QVERIFY(f.fakes.fileOpener->opened.last().endsWith(QStringLiteral("Orvella-Kiosk-report.pdf")));
        // "Fuel" is hidden by the search but must be on the page. "1250.5" is the row amount as
        // sent, "1285.50" the total of all three entries, and the period line shows that "today"
        // is 15 January 2024 in this fixture.
        const QString page = test::PdfReader(openedFile(f)).text(0);
        for (const char* part : {"Expense Report", "15-01-2024 TO 15-01-2024", "Fuel", "1250.5", "1285.50", "n/a"})
            QVERIFY2(page.contains(QString::fromLatin1(part)), part);
    }

    void expenseErrorOffersRetry()
    {
        ReportsScreen f;
        // The first answer fails, so the screen has to show the status code and offer the retry
        // button.
        f.server.on("GET", "/api/v1/expenses", FakeResponse::json(500, R"({"message":"oops"})"));
        auto* screen = new ExpenseReport(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return labelText(screen, "expenseErrorText").contains(QStringLiteral("500")); }));
        // The route is replaced before the click, so the second request succeeds. An entry without
        // id, date or category must still be listed.
        f.server.on("GET", "/api/v1/expenses", FakeResponse::json(R"({"data":[{"expanseFor":"Tea","amount":2}]})"));
        screen->findChild<QPushButton*>(QStringLiteral("expenseRetry"))->click();
        QVERIFY(waitUntil([&] { return screen->shownExpenses().size() == 1; }));
        // One failed request and one retry; a third would mean that the screen asks again by
        // itself.
        QCOMPARE(f.queries(QStringLiteral("/api/v1/expenses")).size(), 2);
    }

    // The form opens after the branch prompt; only a save (true) asks for the period again.
    void addExpenseReloadsAfterSave()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/expenses", FakeResponse::json(R"({"data":[]})"));
        // QPointer turns null when its widget is deleted, so the waits below can test the form
        // without touching a page that a pop has destroyed.
        QPointer<QWidget> form;
        ReportHooks hooks;
        // Each click on the add button makes a new form, and the pointer then follows the latest
        // one.
        hooks.addExpense = [&form] {
            form = new QWidget;
            return form.data();
        };
        auto* screen = new ExpenseReport(f.context, hooks);
        f.nav->push(screen);
        auto* add = screen->findChild<QPushButton*>(QStringLiteral("expenseAdd"));
        QVERIFY(waitUntil([&] { return add->isVisible(); }));
        // Counts at the moment of the call, so the same check works before and after a reload.
        const auto requests = [&] { return f.queries(QStringLiteral("/api/v1/expenses")).size(); };
        QCOMPARE(requests(), 1);
        add->click();
        QVERIFY(waitUntil([&] { return form && form->isVisible(); }));
        // Popping without a value stands for closing the form unsaved. The settle gives a wrong
        // reload time to reach the server; without it the count could be compared too early and
        // pass.
        f.nav->pop();
        f.settle();
        QCOMPARE(requests(), 1);
        add->click();
        QVERIFY(waitUntil([&] { return form && form->isVisible(); }));
        // A pop with true reports a save, and the screen then loads the same period a second time.
        f.nav->pop(true);
        QVERIFY(waitUntil([&] { return requests() == 2; }));
        QCOMPARE(f.queries(QStringLiteral("/api/v1/expenses")).last(), QStringLiteral("duration=today"));
    }

    void expenseDeniedWithoutRight()
    {
        // The rights given here withhold only the reading of expense reports. The screen must show
        // the refusal and send no request at all, which is checked after settling so that a late
        // request would be seen.
        ReportsScreen f(R"({"expense-reports":{"read":"0"}})");
        auto* screen = new ExpenseReport(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->findChild<QWidget*>(QStringLiteral("reportDenied"))->isVisible(); }));
        f.settle();
        QVERIFY(!screen->findChild<QToolButton*>(QStringLiteral("expenseReportPdf"))->isVisible());
        QVERIFY(f.server.requestsTo("GET", QStringLiteral("/api/v1/expenses")).isEmpty());
    }

    // The cards and the spreadsheet follow the search; the PDF holds the period's every entry.
    void incomeCardsSearchAndExports()
    {
        ReportsScreen f;
        // Entry 1 matches "rent" by its purpose and entry 2 only by its category "Rental"; entry 3
        // matches neither.
        f.server.on("GET", "/api/v1/incomes", FakeResponse::json(R"({"data":[
            {"id":1,"incomeFor":"Shop Rent","amount":50,"incomeDate":"2024-01-15"},
            {"id":2,"amount":25,"incomeDate":"2024-01-15","category":{"id":3,"categoryName":"Rental"}},
            {"id":3,"incomeFor":"Sale","amount":25,"incomeDate":"2024-01-15"}]})"));
        auto* screen = new IncomeReport(f.context, {}, true);
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->shownIncomes().size() == 3; }));
        QCOMPARE(f.queries(QStringLiteral("/api/v1/incomes")), QStringList({"duration=today"}));
        // The cards are total, count and average, in that order: 50 + 25 + 25 = 100.00 over 3
        // entries gives 33.33.
        const QStringList values = screen->cards()->values();
        QCOMPARE(values.size(), 3);
        QVERIFY(values.at(0).endsWith(QStringLiteral("100.00")));
        QCOMPARE(values.at(1), QStringLiteral("3"));
        QVERIFY(values.at(2).endsWith(QStringLiteral("33.33")));
        // The add button must stay hidden for a screen built with true as its last argument.
        QVERIFY(!screen->findChild<QPushButton*>(QStringLiteral("incomeAdd"))->isVisible());
        // Takes a picture only when the variable names a folder, after settling so that the screen
        // has come to rest.
        if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty()) {
            f.settle();
            screen->window()->grab().save(folder + QStringLiteral("/income-report.png"));
        }

        screen->setSearchText(QStringLiteral("rent"));
        QCOMPARE(screen->shownIncomes().size(), 2);
        // The two matches give 50 + 25 = 75.00.
        QVERIFY(screen->cards()->values().at(0).endsWith(QStringLiteral("75.00")));

        QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("incomeReportPdf")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        // "Sale" is not among the searched rows, so finding it together with the total 100.00
        // shows that the PDF was made from the full period.
        const QString page = test::PdfReader(openedFile(f)).text(0);
        for (const char* part : {"Income Report", "15-01-2024 TO 15-01-2024", "Sale", "100.00"})
            QVERIFY2(page.contains(QString::fromLatin1(part)), part);

        // Nothing listed: the spreadsheet answers with the information toast.
        screen->setSearchText(QStringLiteral("zzz"));
        QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("incomeReportExcel")), Qt::LeftButton);
        // The period still has three entries, so this toast shows that the spreadsheet is built
        // from the listed rows and not from the whole period.
        QVERIFY(waitUntil([&] { return f.notices.contains(QStringLiteral("info:No data available for generate pdf")); }));
    }

    void incomeDeniedWithoutRight()
    {
        ReportsScreen f(R"({"income-reports":{"read":"0"}})");
        auto* screen = new IncomeReport(f.context, {}, false);
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->findChild<QWidget*>(QStringLiteral("reportDenied"))->isVisible(); }));
        f.settle();
        // No figures may show and no request may go out without the right.
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("incomeTotalBar"))->isVisible());
        QVERIFY(f.server.requestsTo("GET", QStringLiteral("/api/v1/incomes")).isEmpty());
        // The export buttons stay and answer with the red refusal; no file is made.
        for (const char* name : {"incomeReportPdf", "incomeReportExcel"}) {
            // Unlike the expense report, which hides its PDF button in this state, this screen
            // keeps both buttons visible.
            auto* exportButton = screen->findChild<QToolButton*>(QString::fromLatin1(name));
            QVERIFY2(exportButton->isVisible(), name);
            QTest::mouseClick(exportButton, Qt::LeftButton);
            QVERIFY(waitUntil([&] { return f.snackText() == u"You do not have permission to view income report."; }));
        }
        QVERIFY(f.fakes.fileOpener->opened.isEmpty());
    }

    void incomeCategoryBadgesFollowTheSearch()
    {
        ReportsScreen f;
        // "sal" occurs in "Salary" and "Sales Commission" but not in "Rent".
        f.server.on("GET", "/api/v1/income-categories", FakeResponse::json(R"({"data":[
            {"id":1,"categoryName":"Rent"},{"id":2,"categoryName":"Salary","categoryDescription":"Monthly"},
            {"id":3,"categoryName":"Sales Commission"}]})"));
        auto* screen = new IncomeCategoryReport(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->shownRows().size() == 3; }));
        QCOMPARE(labelText(screen, "incomeCategoryCount"), QStringLiteral("3 Categories"));
        screen->setSearchText(QStringLiteral(" SAL "));
        // The numbers count the shown rows and are not the ids: "Salary" has id 2 but becomes "#1"
        // once "Rent" is filtered out.
        QCOMPARE(screen->shownRows(), QStringList({"#1 Salary", "#2 Sales Commission"}));
        screen->setSearchText(QStringLiteral("zzz"));
        QCOMPARE(labelText(screen, "incomeCategoryCount"), QStringLiteral("0 Categories"));
        // Clicked while the search shows no category, yet the document must still list all three,
        // with the description "Monthly".
        QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("incomeCategoryReportPdf")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        const QString page = test::PdfReader(openedFile(f)).text(0);
        for (const char* part : {"Income Categories Report", "Rent", "Monthly", "Sales Commission"})
            QVERIFY2(page.contains(QString::fromLatin1(part)), part);
    }

    void incomeCategoryErrorOffersRetry()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/income-categories", FakeResponse::json(500, R"({"message":"down"})"));
        auto* screen = new IncomeCategoryReport(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] {
            // The message carries the status code of the answer.
            return labelText(screen, "incomeCategoryErrorText").contains(QStringLiteral("Failed to fetch categories: 500"));
        }));
        // Swapped in before the click, so the retry gets a list with one category, numbered from
        // 1.
        f.server.on("GET", "/api/v1/income-categories", FakeResponse::json(R"({"data":[{"categoryName":"Tips"}]})"));
        screen->findChild<QPushButton*>(QStringLiteral("incomeCategoryRetry"))->click();
        QVERIFY(waitUntil([&] { return screen->shownRows() == QStringList({"#1 Tips"}); }));
    }
};

// These are widget tests, so the GUI form of the test main is used.
QTEST_MAIN(TestEntryReportScreens)
#include "test_entry_report_screens.moc"
