/*
 * Tests the calculations and document contents behind the entry reports without a screen or
 * server. JSON text is parsed into incomes, expenses or categories, passed through the search, sum
 * and document functions, and the result compared cell by cell. Most cases come from data tables,
 * where a slot ending in "_data" fills the rows that the slot of the same name reads. A fixed
 * clock value is handed to the functions that need the current day, so the period lines do not
 * depend on when the tests run.
 */
#include "core/documents/format/number_format.h"
#include "core/json/json.h"
#include "reports/logic/expense_report.h"
#include "reports/logic/income_category_report.h"
#include "reports/logic/income_report.h"

#include <QTest>

using namespace orvella;
using namespace orvella::reports;
using cash_bank::Expense;
using cash_bank::Income;

namespace {

// Works for any type with a static fromJson that takes one array element. The order of the array
// is kept, which matters because the searches answer with positions in this list.
template<typename T>
QList<T> entries(const char* json)
{
    QList<T> list;
    const Json array = parseJson(json);
    for (const Json& element : array)
        list.append(T::fromJson(element));
    return list;
}

// The "today" period resolves against this moment, so its first and last day both read 09-03-2024.
const QDateTime kNow(QDate(2024, 3, 9), QTime(10, 0));

// Keeps only the text of each totals cell, which allows comparing a whole row at once; columns
// without a total stay as empty strings.
QStringList cells(const std::vector<ReportTotalCell>& totals)
{
    QStringList out;
    for (const ReportTotalCell& cell : totals)
        out << cell.text;
    return out;
}

} // namespace

class TestEntryReports final : public QObject
{
    Q_OBJECT

private slots:
    void incomeFigures_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("average");
        // The search for "rent" has to find the first entry by purpose and the second by category.
        // That leaves 50 + 25 = 75.00 over 2 entries, an average of 37.50.
        const QString three = QStringLiteral(R"([{"amount":50,"incomeFor":"Shop Rent"},
            {"amount":25,"category":{"categoryName":"Rental"}},{"amount":25,"incomeFor":"Sale"}])");
        QTest::newRow("three entries") << three << QString() << "100.00" << 3 << "33.33";
        QTest::newRow("purpose or category") << three << "rent" << "75.00" << 2 << "37.50";
        QTest::newRow("upper case search") << three << "RENT" << "75.00" << 2 << "37.50";
        // Without entries the average is 0.00, so the count of zero must not be used as a divisor.
        QTest::newRow("no match") << three << "zzz" << "0.00" << 0 << "0.00";
        QTest::newRow("empty period") << QStringLiteral("[]") << QString() << "0.00" << 0 << "0.00";
    }
    void incomeFigures()
    {
        QFETCH(QString, json);
        QFETCH(QString, query);
        const QList<Income> all = entries<Income>(json.toUtf8().constData());
        QList<Income> shown;
        // searchIncomes returns positions and not entries, so the shown list is picked from the
        // full one before the figures are computed.
        for (qsizetype i : searchIncomes(all, query))
            shown.append(all.at(i));
        // The namespace is needed: inside this class the plain name would find the test slot
        // incomeFigures and hide the function under test.
        const IncomeFigures figures = reports::incomeFigures(shown);
        QFETCH(QString, total);
        QFETCH(int, count);
        QFETCH(QString, average);
        QCOMPARE(toFixed2(figures.total), total);
        QCOMPARE(int(figures.count), count);
        QCOMPARE(toFixed2(figures.average), average);
    }

    // The second expense has the category "Rent" but no purpose, and must not be found; incomes
    // differ here, as their search reads the category too.
    void expenseSearchIsPurposeOnly()
    {
        const QList<Expense> all = entries<Expense>(
            R"([{"expanseFor":"Shop RENT","amount":10},{"category":{"id":1,"categoryName":"Rent"},"amount":5},
                {"expanseFor":"Fuel"}])");
        QCOMPARE(searchExpenses(all, QStringLiteral("rent")), QList<qsizetype>({0}));
        // An empty search keeps every position in order. "Fuel" has no amount and adds nothing, so
        // the total is 10 + 5 = 15.00.
        QCOMPARE(searchExpenses(all, QString()), QList<qsizetype>({0, 1, 2}));
        QCOMPARE(toFixed2(expenseTotal(all)), QStringLiteral("15.00"));
    }

    // The row amount as sent, the totals with two decimals and no grouping, the period line.
    void documentNumbers_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("pdfCell");
        QTest::addColumn<QString>("sheetCell");
        QTest::addColumn<QString>("total");
        QTest::newRow("income whole") << true << "1500" << "1500" << "1500.00" << "1500.00";
        QTest::newRow("income half") << true << "1500.5" << "1500.5" << "1500.50" << "1500.50";
        // The trailing zero must survive in the PDF row: "1250.0" stays as it was sent, while the
        // sheet cell and the total are written as "1250.00".
        QTest::newRow("income sent with point") << true << "1250.0" << "1250.0" << "1250.00" << "1250.00";
        QTest::newRow("expense grouped total") << false << "1250.5" << "1250.5" << "1250.50" << "1250.50";
        // Seven digits show that no thousands separator is put in.
        QTest::newRow("expense large") << false << "1234567" << "1234567" << "1234567.00" << "1234567.00";
    }
    void documentNumbers()
    {
        QFETCH(bool, income);
        QFETCH(QString, amount);
        QFETCH(QString, pdfCell);
        QFETCH(QString, sheetCell);
        QFETCH(QString, total);
        // The amount is inserted without quotes, so it reaches the parser as a number written
        // exactly as in the table. The expense date also carries a time, which the expected date
        // cell leaves out.
        const QByteArray json = (income ? QStringLiteral(R"([{"amount":%1,"incomeFor":"Rent","incomeDate":"2024-03-05",
                                              "category":{"categoryName":"Shop"}}])")
                                        : QStringLiteral(R"([{"amount":%1,"expanseFor":"Rent","expenseDate":"2024-03-05T10:00:00",
                                              "category":{"id":2,"categoryName":"Shop"}}])"))
                                    .arg(amount)
                                    .toUtf8();
        const ReportPeriod period{QStringLiteral("today"), std::nullopt, std::nullopt};
        // The PDF function takes no clock value: it only marks that the line comes from the
        // period, and reportPeriodLine resolves it later. The sheet writes its period row at once
        // and therefore needs kNow here.
        const ReportPdfSpec pdf = income ? incomeReportPdfSpec(entries<Income>(json.constData()), period)
                                         : expenseReportPdfSpec(entries<Expense>(json.constData()), period);
        const ReportSheetSpec sheet = income
            ? incomeReportSheetSpec(entries<Income>(json.constData()), period, kNow)
            : expenseReportSheetSpec(entries<Expense>(json.constData()), period, kNow);
        const QString word = income ? QStringLiteral("Income") : QStringLiteral("Expense");
        QCOMPARE(pdf.title, word + QStringLiteral(" Report"));
        QCOMPARE(pdf.rows.size(), std::size_t(1));
        QCOMPARE(pdf.rows.front(), QStringList({"1", "05-03-2024", "Rent", "Shop", pdfCell}));
        // The total stands in the fifth cell, under the amounts, and the cells between stay empty.
        QCOMPARE(cells(pdf.totals), QStringList({"Total", "", "", "", total}));
        QCOMPARE(pdf.periodLine, PeriodLine::PeriodKey);
        QCOMPARE(reportPeriodLine(pdf, kNow), QStringLiteral("09-03-2024 TO 09-03-2024"));
        QCOMPARE(sheet.sheetName, word + QStringLiteral(" Report"));
        // The sheet words the same period differently from the PDF, with "Duration:" and a
        // lower-case "to".
        QCOMPARE(sheet.periodRow, QStringLiteral("Duration: 09-03-2024 to 09-03-2024"));
        QCOMPARE(sheet.header, QStringList({"SL", "Date", word + QStringLiteral(" For"), "Category", "Amount"}));
        QCOMPARE(sheet.rows.front(), QStringList({"1", "05-03-2024", "Rent", "Shop", sheetCell}));
        QCOMPARE(sheet.totals, QStringList({"Total", "", "", "", total}));
    }

    void missingValues()
    {
        // With a custom period the line has to show these two dates, whatever kNow says.
        const ReportPeriod period{QStringLiteral("custom_date"), QDateTime(QDate(2024, 1, 1), QTime()),
                                  QDateTime(QDate(2024, 1, 31), QTime())};
        // No purpose, no category, an unnamed category, an empty name.
        const QList<Income> incomes = entries<Income>(
            R"([{"amount":1,"incomeDate":"2024-01-02"},{"amount":2,"incomeDate":"2024-01-03","category":{"id":1}},
                {"amount":3,"incomeDate":"2024-01-04","incomeFor":"x","category":{"categoryName":""}}])");
        const ReportPdfSpec pdf = incomeReportPdfSpec(incomes, period);
        // A missing purpose or category is written as "n/a", and the amount 1 stays without
        // decimals.
        QCOMPARE(pdf.rows.at(0), QStringList({"1", "02-01-2024", "n/a", "n/a", "1"}));
        QCOMPARE(pdf.rows.at(1).at(3), QStringLiteral("n/a"));
        // A name that is present but empty stays empty; only an absent one becomes "n/a".
        QCOMPARE(pdf.rows.at(2).at(3), QString());
        QCOMPARE(reportPeriodLine(pdf, kNow), QStringLiteral("01-01-2024 TO 31-01-2024"));
        const QList<Expense> expenses
            = entries<Expense>(R"([{"expenseDate":"2024-01-02","category":{"id":1}}])");
        // For an expense whose category has no name and whose amount is missing, the two documents
        // differ: the PDF leaves both cells empty, the sheet writes "n/a" and "0.00". A change
        // that unifies them would break this test.
        QCOMPARE(expenseReportPdfSpec(expenses, period).rows.at(0), QStringList({"1", "02-01-2024", "n/a", "", ""}));
        QCOMPARE(expenseReportSheetSpec(expenses, period, kNow).rows.at(0),
                 QStringList({"1", "02-01-2024", "n/a", "n/a", "0.00"}));
    }

    void unreadableDateStopsBothDocuments_data()
    {
        QTest::addColumn<QString>("date");
        // The fragment brings its own trailing comma, so the "absent" case can insert nothing and
        // still leave valid JSON.
        QTest::newRow("slashes") << R"("incomeDate":"05/03/2024",)";
        QTest::newRow("absent") << QString();
    }
    void unreadableDateStopsBothDocuments()
    {
        QFETCH(QString, date);
        const QByteArray json = QStringLiteral(R"([{%1"amount":5}])").arg(date).toUtf8();
        const QList<Income> incomes = entries<Income>(json.constData());
        const ReportPeriod period{QStringLiteral("today"), std::nullopt, std::nullopt};
        // A date that cannot be read ends the whole document with an exception; no row is skipped
        // or left without its date.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, incomeReportPdfSpec(incomes, period));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, incomeReportSheetSpec(incomes, period, kNow));
        QString expenseJson = QString::fromUtf8(json);
        // The same text serves the expenses once the key is renamed. In the "absent" case there is
        // nothing to rename.
        expenseJson.replace(QStringLiteral("incomeDate"), QStringLiteral("expenseDate"));
        const QByteArray expenseBytes = expenseJson.toUtf8();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 expenseReportPdfSpec(entries<Expense>(expenseBytes.constData()), period));
    }

    void incomeCategorySearchAndDocument_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<qsizetype>>("shown");
        // The expected values are positions in the server's list. The fourth category has no name
        // and appears only when the search is empty.
        QTest::newRow("all") << QString() << QList<qsizetype>({0, 1, 2, 3});
        QTest::newRow("lower") << "sal" << QList<qsizetype>({0, 2});
        QTest::newRow("upper") << "SAL" << QList<qsizetype>({0, 2});
        QTest::newRow("none") << "zzz" << QList<qsizetype>();
    }
    void incomeCategorySearchAndDocument()
    {
        QFETCH(QString, query);
        QFETCH(QList<qsizetype>, shown);
        const QList<cash_bank::IncomeCategory> categories = entries<cash_bank::IncomeCategory>(
            R"([{"categoryName":"Salary","categoryDescription":"Monthly"},{"categoryName":"Rent"},
                {"categoryName":"Sales Commission"},{"categoryDescription":"No name"}])");
        QCOMPARE(searchIncomeCategories(categories, query), shown);
        // The document numbers every category in the server's order, whatever the search.
        const ReportPdfSpec pdf = incomeCategoryPdfSpec(categories);
        QCOMPARE(pdf.title, QStringLiteral("Income Categories Report"));
        // Categories belong to no period and have no amounts, so there is neither a period line
        // nor a totals row.
        QCOMPARE(pdf.periodLine, PeriodLine::None);
        QVERIFY(pdf.totals.empty());
        QCOMPARE(pdf.rows.size(), std::size_t(4));
        // Numbering starts at 1 and missing texts stay empty here, unlike the "n/a" of the income
        // rows.
        QCOMPARE(pdf.rows.at(0), QStringList({"1", "Salary", "Monthly"}));
        QCOMPARE(pdf.rows.at(1), QStringList({"2", "Rent", ""}));
        QCOMPARE(pdf.rows.at(3), QStringList({"4", "", "No name"}));
    }
};

// Nothing here needs a window, so the test main without a GUI is enough.
QTEST_GUILESS_MAIN(TestEntryReports)
#include "test_entry_reports.moc"
