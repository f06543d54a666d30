/*
 * Drives the balance sheet screen as a user would, with a fake server behind it and a fake file
 * opener that records which PDF was opened. Each test registers its answer before pushing the
 * screen, since opening it sends the first request, then polls with waitUntil() until the wanted
 * page is up and only then reads or clicks widgets found by object name. The tests cover the
 * cards, the search and its footer, the export, empty and failed answers, and the way back.
 */
#include "reports_fixture.h"

#include "documents/pdf_reader.h"

#include "reports/ui/balance_sheet_screen.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::waitUntil;
using reports_test::ReportsScreen;

namespace {

// Made so that a wrong sum shows: the first product is worth 10 * 5 = 50, and its second stock
// would add 84 if it counted. The rows come to 50 + 1200.5 + 300 + 0 = 1550.5, while total_asset
// is 1000.
const QByteArray kSheet = R"({"total_asset":1000,"asset_datas":[
  {"id":1,"source":"product","product_type":"single","productName":"Basmati Rice",
   "stocks":[{"productPurchasePrice":10,"productStock":5},{"productPurchasePrice":12,"productStock":7}]},
  {"id":2,"source":"bank","balance":1200.5,"meta":{"bank_name":"City Savings"}},
  {"id":3,"source":"bank","balance":300},
  {"id":4,"source":"cash"}]})";

// False while the stack does not exist yet, so it can be polled right after a push.
bool showing(QWidget* screen, const char* page)
{
    auto* stack = screen->findChild<QStackedWidget*>(QStringLiteral("reportBody"));
    return stack && stack->currentWidget()->objectName() == QLatin1StringView(page);
}

// The label has to exist already, so wait for its page with showing() first.
QString text(QWidget* screen, const char* name)
{
    return screen->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

QStringList names(const BalanceSheetScreen* screen)
{
    QStringList out;
    for (const AssetData& row : screen->listed())
        out << row.name.value_or(QStringLiteral("<none>"));
    return out;
}

// Gives the text of the first page of the PDF opened last. Wait until a file has been opened
// before calling it; one that cannot be read gives an empty string, and the caller's contains()
// checks then fail.
QString pdfPage(ReportsScreen& f)
{
    QFile file(f.fakes.fileOpener->opened.last());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return test::PdfReader(file.readAll()).text(0);
}

} // namespace

class TestBalanceSheetScreen final : public QObject
{
    Q_OBJECT

private slots:
    void cardsSearchAndFooter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("sum");
        QTest::newRow("all") << "" << QStringList{"Basmati Rice", "City Savings", "Bank Account", "<none>"}
                             << "Total Assets (4 items):" << "$1,550.5";
        // Trimmed and folded, the search is bank. It finds the fallback name Bank Account but not
        // City Savings, whose source alone says bank, so the footer shows 1 item and $300.
        QTest::newRow("upper case with blanks") << "  BANK " << QStringList{"Bank Account"} << "Total Assets (1 items):"
                                                << "$300";
        QTest::newRow("nothing found") << "zzz" << QStringList{} << "Total Assets (0 items):" << "$0";
    }
    void cardsSearchAndFooter()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, listed);
        QFETCH(QString, footer);
        QFETCH(QString, sum);
        ReportsScreen f;
        f.server.on("GET", "/api/v1/reports/balance-sheet", FakeResponse::json(kSheet));
        auto* screen = new BalanceSheetScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "balanceSheetPage"); }));
        QCOMPARE(f.queries(QStringLiteral("/api/v1/reports/balance-sheet")), QStringList{"duration=today"});
        screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->setText(search);
        // The list is polled, so the test holds whether the search is applied at once or a little
        // later. The footer is compared only after the list is right.
        QVERIFY(waitUntil([&] { return names(screen) == listed; }));
        QCOMPARE(text(screen, "balanceSheetFooterLabel"), footer);
        QCOMPARE(text(screen, "balanceSheetFooterSum"), sum);
        QCOMPARE(screen->rows()->isVisible(), !listed.isEmpty());
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("balanceSheetEmpty"))->isVisible(), listed.isEmpty());
        // The cards stand for the whole answer, whatever the search.
        QCOMPARE(text(screen, "balanceSheetCard0"), QStringLiteral("$1,000"));
        QCOMPARE(text(screen, "balanceSheetCard1"), QStringLiteral("4"));
        QCOMPARE(text(screen, "balanceSheetCard2"), QStringLiteral("$250"));
        // The tag becomes part of a file name, so its blanks turn into underscores, as in
        // balance_sheet_nothing_found.
        f.shot(QStringLiteral("balance_sheet_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    }

    // The document holds every asset and the server's total, even while a search narrows the list.
    void exportsEveryRow()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/reports/balance-sheet", FakeResponse::json(kSheet));
        auto* screen = new BalanceSheetScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "balanceSheetPage"); }));
        // No name contains zzz, so the rows found in the PDF cannot come from the narrowed list.
        screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->setText(QStringLiteral("zzz"));
        auto* pdf = screen->findChild<QToolButton*>(QStringLiteral("balanceSheetPdf"));
        QVERIFY(waitUntil([&] { return pdf->isVisible(); }));
        QTest::mouseClick(pdf, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        QVERIFY(f.fakes.fileOpener->opened.last().endsWith(QStringLiteral("Orvella-Kiosk-report.pdf")));
        const QString page = pdfPage(f);
        // Keeps a copy to look at when ORVELLA_SHOTS names a folder. QFile::copy() does not
        // replace an existing file, and its result does not affect the test.
        if (const QString shots = qEnvironmentVariable("ORVELLA_SHOTS"); !shots.isEmpty())
            QFile::copy(f.fakes.fileOpener->opened.last(), shots + QStringLiteral("/balance_sheet.pdf"));
        // Name and amount are searched as one string, so each amount must follow its own name. The
        // period has the same day twice because the screen opens on today.
        for (const char* part : {"Kiosk", "Balance Sheet", "Duration: 15-01-2024 to 15-01-2024", "Assets", "Amout",
                                 "Basmati Rice 50", "City Savings 1,200.5", "Bank Account 300", "Total 1,000"})
            QVERIFY2(page.contains(QString::fromUtf8(part)), part);
    }

    void emptyAnswerRefusesThePdf()
    {
        ReportsScreen f;
        // A total without rows: the first card still shows $50, and the average is $0 as there are
        // no rows to divide by.
        f.server.on("GET", "/api/v1/reports/balance-sheet", FakeResponse::json(R"({"total_asset":50})"));
        auto* screen = new BalanceSheetScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "balanceSheetPage"); }));
        QCOMPARE(text(screen, "balanceSheetCard0"), QStringLiteral("$50"));
        QCOMPARE(text(screen, "balanceSheetCard1"), QStringLiteral("0"));
        QCOMPARE(text(screen, "balanceSheetCard2"), QStringLiteral("$0"));
        auto* pdf = screen->findChild<QToolButton*>(QStringLiteral("balanceSheetPdf"));
        QVERIFY(waitUntil([&] { return pdf->isVisible(); }));
        QTest::mouseClick(pdf, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.notices.contains(QStringLiteral("error:List is Empty")); }));
        // The notice alone does not rule out a file opened a moment later, so the opener is
        // checked only after settle().
        f.settle();
        QVERIFY(f.fakes.fileOpener->opened.isEmpty());
    }

    // The doubled failure text, Retry, and a refresh that asks again for the same period.
    void errorRetryAndRefresh()
    {
        ReportsScreen f;
        int calls = 0;
        // The counter picks the answer, 500 for the first request and the sheet from then on, and
        // later proves that a new request was made.
        f.server.on("GET", "/api/v1/reports/balance-sheet", [&calls](const RecordedRequest&) {
            return ++calls == 1 ? FakeResponse::json(500, R"({"message":"down"})") : FakeResponse::json(kSheet);
        });
        auto* screen = new BalanceSheetScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "reportError"); }));
        QCOMPARE(text(screen, "reportErrorText"),
                 QStringLiteral(R"(Exception: Error fetching balance sheet: Exception: Failed to fetch balance sheet details: 500 - {"message":"down"})"));
        auto* retry = screen->findChild<QToolButton*>(QStringLiteral("reportErrorRetry"));
        QVERIFY(retry && retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return showing(screen, "balanceSheetPage"); }));
        QCOMPARE(calls, 2);
        QCOMPARE(screen->listed().size(), 4);

        f.pass(1000);
        QVERIFY(screen->refreshPeriod());
        // The page was already up after the retry, so waiting for it alone could succeed before
        // the refresh had sent anything. The third request is awaited first.
        QVERIFY(waitUntil([&] { return calls == 3; }));
        QVERIFY(waitUntil([&] { return showing(screen, "balanceSheetPage"); }));
        QCOMPARE(f.queries(QStringLiteral("/api/v1/reports/balance-sheet")),
                 (QStringList{"duration=today", "duration=today", "duration=today"}));
    }

    void backGoesHome()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/reports/balance-sheet", FakeResponse::json("{}"));
        ReportHooks hooks;
        hooks.home = [](navigation::Navigator*) { return test::standInPage(QStringLiteral("homePage")); };
        f.nav->push(test::standInPage(QStringLiteral("before")));
        f.nav->push(new BalanceSheetScreen(f.context, hooks));
        QVERIFY(waitUntil([&] { return f.nav->depth() == 2; }));
        // The false result means no ordinary pop took place: Back leads to the page built by
        // hooks.home, not to the one before.
        QVERIFY(!f.nav->maybePop());
        QVERIFY(waitUntil([&] { return f.nav->currentPage()->objectName() == QStringLiteral("homePage"); }));
        // Depth 1 shows that the home page took the place of the whole stack, with neither earlier
        // page left below it.
        QCOMPARE(f.nav->depth(), 1);
    }
};

QTEST_MAIN(TestBalanceSheetScreen)
#include "test_balance_sheet_screen.moc"
