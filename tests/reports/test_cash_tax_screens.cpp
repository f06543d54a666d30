/*
 * Runs the cashflow and tax report screens against a fake server and follows them through tabs,
 * search, a change of period, retry, export and the way back. On both screens the cards and tab
 * badges stand for the whole answer, while the rows and the footer follow the chosen tab and the
 * search text. Widgets are found by object name, and the tests wait for a visible state before
 * they read it, since answers and searches may take effect later than the call that caused them.
 */
#include "reports_fixture.h"

#include "documents/pdf_reader.h"

#include "core/period/ui/period_filter_row.h"
#include "core/report/ui/report_card_grid.h"
#include "reports/ui/cashflow_screen.h"
#include "reports/ui/tax_report_screen.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::waitUntil;
using reports_test::ReportsScreen;

namespace {

// running_cash is -5 although the rows lead to 100 + 100 - 40 + 50 = 210, so the card, which
// repeats the answer, can be told from the document, which counts for itself.
const QByteArray kToday = R"({"cash_in":150,"cash_out":40,"running_cash":-5,"initial_running_cash":100,"data":[
  {"id":1,"platform":"sale","type":"credit","amount":100,"date":"2024-01-15T09:00:00Z","invoice_no":"S-1",
   "payment_type":{"name":"Card"},"sale":{"party":{"name":"Rahim"}}},
  {"id":2,"platform":"purchase","type":"debit","amount":40,"invoice_no":"P-9","purchase":{"party":{"name":"Karim"}}},
  {"id":3,"platform":"due_collect","type":"credit","amount":50,"due_collect":{"party":{"name":"Fatima"}}}]})";
// Only debits and no head figures: the Cash In tab has to come out empty, and the Cash Out footer
// can get its 5 + 6 = 11 only from the rows.
const QByteArray kWeek = R"({"data":[{"id":7,"platform":"purchase","type":"debit","amount":5},
  {"id":8,"platform":"purchase","type":"debit","amount":6}]})";

bool showing(QWidget* screen, const char* page)
{
    auto* stack = screen->findChild<QStackedWidget*>(QStringLiteral("reportBody"));
    return stack && stack->currentWidget()->objectName() == QLatin1StringView(page);
}

// There is no null check: the label must exist by the time this is called, or the test crashes
// instead of failing.
QString text(QWidget* screen, const char* name)
{
    return screen->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Counts the rows listed under the current tab and search, not those in the answer.
int rowCount(QWidget* screen)
{
    return screen->findChild<ReportCardGrid*>(QStringLiteral("cashflowRows"))->count();
}

} // namespace

class TestCashTaxScreens final : public QObject
{
    Q_OBJECT

private slots:
    void tabsSearchAndPeriods()
    {
        ReportsScreen f;
        // Exactly "duration=today" gets the first answer and any other query the second, so the
        // rows on screen show which period was asked for.
        f.server.on("GET", "/api/v1/reports/cashflow", [](const RecordedRequest& request) {
            return FakeResponse::json(request.rawQuery == "duration=today" ? kToday : kWeek);
        });
        auto* screen = new CashflowScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "cashflowPage"); }));
        // Cash in and cash out carry their sign before the currency, the running cash after it, as
        // "$-5".
        QCOMPARE(text(screen, "cashflowCard0"), QStringLiteral("+$150"));
        QCOMPARE(text(screen, "cashflowCard1"), QStringLiteral("-$40"));
        QCOMPARE(text(screen, "cashflowCard2"), QStringLiteral("$-5"));
        // Each card carries its icon, as the balance sheet's do.
        for (int i = 0; i < 3; ++i) {
            const auto* icon = screen->findChild<QLabel*>(QStringLiteral("cashflowCardIcon%1").arg(i));
            QVERIFY(icon && !icon->pixmap().isNull());
        }
        auto* tabs = screen->findChild<QTabBar*>(QStringLiteral("cashflowTabs"));
        // Rows 1 and 3 are credits, row 2 is the debit.
        QCOMPARE(tabs->tabText(0), QStringLiteral("Cash In  2"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Cash Out  1"));
        QCOMPARE(rowCount(screen), 2);
        QCOMPARE(text(screen, "cashflowFooterSum"), QStringLiteral("+$150"));
        f.shot(QStringLiteral("cashflow-screen"));

        // The search narrows the rows and the footer, never the badges.
        screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->setText(QStringLiteral("  CARD "));
        // The text is trimmed and matched without regard to case, so "  CARD " finds the payment
        // name "Card" of row 1. The footer then drops from 100 + 50 to 100.
        QVERIFY(waitUntil([&] { return rowCount(screen) == 1; }));
        QCOMPARE(text(screen, "cashflowFooterSum"), QStringLiteral("+$100"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Cash In  2"));
        // Has to be cleared before the tab changes: no debit matches "card", so the Cash Out list
        // would stay empty.
        screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->clear();

        tabs->setCurrentIndex(1);
        QCOMPARE(screen->selectedType(), QStringLiteral("debit"));
        QVERIFY(waitUntil([&] { return rowCount(screen) == 1; }));
        QCOMPARE(text(screen, "cashflowFooterSum"), QStringLiteral("-$40"));

        // A new period keeps the held type, and the tab bar shows it.
        screen->periodRow()->choose(QStringLiteral("last_seven_days"));
        // The count goes from 1 to 2 only when the second answer is in, which makes it a sure sign
        // that the new period has loaded.
        QVERIFY(waitUntil([&] { return rowCount(screen) == 2; }));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(screen->selectedType(), QStringLiteral("debit"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Cash In  0"));
        QCOMPARE(text(screen, "cashflowFooterSum"), QStringLiteral("-$11"));
        tabs->setCurrentIndex(0);
        // The second answer has no credits, so this tab shows the empty notice instead of rows.
        QVERIFY(waitUntil([&] { return screen->findChild<QWidget*>(QStringLiteral("cashflowEmpty"))->isVisible(); }));
    }

    void errorOffersRetry()
    {
        ReportsScreen f;
        int calls = 0;
        // Counts the requests and fails only the first, so the cashflow page can appear only after
        // the button has sent another.
        f.server.on("GET", "/api/v1/reports/cashflow", [&calls](const RecordedRequest&) {
            return ++calls == 1 ? FakeResponse::json(500, R"({"message":"down"})") : FakeResponse::json(kToday);
        });
        auto* screen = new CashflowScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "reportError"); }));
        // Each layer puts its words in front of the one below: the raw body with its status comes
        // last, the screen's own "Exception: " first.
        QCOMPARE(text(screen, "reportErrorText"),
                 QStringLiteral(R"(Exception: Error fetching cashflow: Exception: Failed to fetch cashflow: 500 - {"message":"down"})"));
        auto* retry = screen->findChild<QToolButton*>(QStringLiteral("reportErrorRetry"));
        QVERIFY(retry && retry->isVisible());
        // The whole message and the button are shown, not cut.
        f.shot(QStringLiteral("cashflow-error"));
        auto* message = screen->findChild<QLabel*>(QStringLiteral("reportErrorText"));
        // heightForWidth is the height the wrapped text needs at the width the label really got;
        // anything less would lose the last lines.
        QVERIFY(message->height() >= message->heightForWidth(message->width()));
        QVERIFY(retry->height() >= retry->sizeHint().height());
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return showing(screen, "cashflowPage"); }));
        QCOMPARE(calls, 2);
        QCOMPARE(rowCount(screen), 2);
    }

    // The Cash In tab is open during the export, yet Karim, who belongs to a debit, must be in the
    // document: it takes the whole answer, whatever the tab.
    void exportsEveryRow()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/reports/cashflow", FakeResponse::json(kToday));
        auto* screen = new CashflowScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "cashflowPage"); }));
        auto* pdf = screen->findChild<QToolButton*>(QStringLiteral("cashflowPdf"));
        // The button's visibility is waited for on its own, as the page being current does not
        // prove that it can be clicked.
        QVERIFY(waitUntil([&] { return pdf->isVisible(); }));
        QTest::mouseClick(pdf, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        QFile file(f.fakes.fileOpener->opened.last());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = test::PdfReader(file.readAll()).text(0);
        // The last figure is the counted running cash, 100 + 150 - 40 = 210, not the -5 sent by
        // the server.
        for (const char* part : {"Kiosk", "Cash Flow", "Rahim", "Karim", "Fatima", "Payment", "Total 150 40 210"})
            QVERIFY2(page.contains(QString::fromUtf8(part)), part);
    }

    void taxSidesAndSearch()
    {
        ReportsScreen f;
        int calls = 0;
        // Fails once, so this test passes through the error page before it reaches the tabs.
        f.server.on("GET", "/api/v1/reports/tax", [&calls](const RecordedRequest&) {
            if (++calls == 1)
                return FakeResponse::json(500, R"({"message":"down"})");
            // The second sale has no "vat" object, so it has no tax name for a search to match.
            // Its 250 and the first sale's 1250 make up the 1500 of the head figure.
            return FakeResponse::json(R"({"sales_total_amount":1500,"sales_total_vat":75,"purchases_total_amount":300,
              "sales":[{"id":1,"party":{"name":"Rahim"},"invoiceNumber":"S-10","totalAmount":1250,"vat":{"name":"VAT 5%"},
                        "vat_amount":62.5},{"id":2,"invoiceNumber":"S-11","totalAmount":250,"vat_amount":12.5}],
              "purchases":[{"id":9,"invoiceNumber":"P-1","totalAmount":300,"vat_amount":15}]})");
        });
        auto* screen = new TaxReportScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return showing(screen, "reportError"); }));
        QCOMPARE(text(screen, "reportErrorText"),
                 QStringLiteral(R"(Exception: Error fetching tax report: Exception: Failed to fetch tax report details: 500 - {"message":"down"})"));
        QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("reportErrorRetry")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return showing(screen, "taxReportPage"); }));
        auto* tabs = screen->findChild<QTabBar*>(QStringLiteral("taxReportTabs"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Sales  2"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Purchase  1"));
        QCOMPARE(text(screen, "taxReportCard0"), QStringLiteral("$1,500"));
        QCOMPARE(text(screen, "taxReportFooterCount"), QStringLiteral("Total (2 items):"));
        f.shot(QStringLiteral("tax-report-tabs"));

        // The search narrows the list and the footer; the cards and badges stay.
        screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->setText(QStringLiteral(" VAT 5 "));
        // " VAT 5 " is trimmed and found inside "VAT 5%", which leaves the first sale alone and
        // its 1250 in the footer.
        QVERIFY(waitUntil([&] { return text(screen, "taxReportFooterCount") == u"Total (1 items):"; }));
        // Only the start is compared, because the label goes on after the amount.
        QVERIFY(text(screen, "taxReportFooterSum").startsWith(QStringLiteral("$1,250")));
        QCOMPARE(text(screen, "taxReportCard0"), QStringLiteral("$1,500"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Sales  2"));

        screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->clear();
        // The cards follow the side, from 1,500 for sales to 300 for purchases. Both sides come in
        // one answer, so changing the tab sends no request and calls is still 2 at the end.
        tabs->setCurrentIndex(1);
        QCOMPARE(screen->side(), TaxSide::Purchase);
        QCOMPARE(text(screen, "taxReportCard0"), QStringLiteral("$300"));
        QVERIFY(waitUntil([&] { return text(screen, "taxReportFooterCount") == u"Total (1 items):"; }));
        QCOMPARE(calls, 2);
    }

    // Back from the cashflow screen leads to the page made by the home hook, not to the page below
    // it.
    void backGoesHome()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/reports/cashflow", FakeResponse::json("{}"));
        ReportHooks hooks;
        hooks.home = [](navigation::Navigator*) { return test::standInPage(QStringLiteral("homePage")); };
        // This page lies under the report so that a plain pop would be noticed: it would bring
        // "before" back instead of "homePage".
        f.nav->push(test::standInPage(QStringLiteral("before")));
        f.nav->push(new CashflowScreen(f.context, hooks));
        QVERIFY(waitUntil([&] { return f.nav->depth() == 2; }));
        // False, because the screen does not let itself be popped and goes home instead. The wait
        // for depth 2 comes first, so that the report is really on top when back is asked for.
        QVERIFY(!f.nav->maybePop());
        QVERIFY(waitUntil([&] { return f.nav->currentPage()->objectName() == QStringLiteral("homePage"); }));
        // A depth of 1 proves that home has replaced the whole stack, "before" included, and was
        // not just pushed on top.
        QCOMPARE(f.nav->depth(), 1);
    }
};

QTEST_MAIN(TestCashTaxScreens)
#include "test_cash_tax_screens.moc"
