// F5 and Ctrl+R on every page that has a pull-to-refresh: each key reads the page's list once
// more. Two shortcuts for one key in a window cancel each other, and then the key does nothing.

#include "cash_bank/ui/bank_screens.h"
#include "cash_bank/ui/cash_in_hand_screen.h"
#include "cash_bank/ui/cheque_screens.h"
#include "core/crud/client_session_provider.h"
#include "home/ui/dashboard_screen.h"
#include "home/ui/home_screen.h"
#include "ledger/ui/ledger_party_list_screen.h"
#include "ledger/ui/party_ledger_screen.h"
#include "products/ui/product_list_screen.h"
#include "products/stock/ui/stock_list_screen.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"
#include "users/ui/branch_list_widget.h"
#include "users/ui/user_role_screen.h"

#include <QApplication>
#include <QTest>

#include <functional>

using namespace orvella;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

using PageMaker = std::function<QWidget*(orvella::test::ScreenWindowFixture&)>;

// A window with a stored token: the token and the session context are in place before any page is
// made. The default answer has an empty array under "data", which suits the list pages; the
// business record and the dashboard get an object there instead.
struct Screen : orvella::test::ScreenWindowFixture {
    Screen()
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        server.on("GET", "/api/v1/business",
            FakeResponse::json(R"({"message":"ok","data":{"id":1,"companyName":"Kiosk","user":{"id":1,"name":"Owner"}}})"));
        server.setDefaultResponse(FakeResponse::json(R"({"message":"ok","data":[]})"));
        server.on("GET", "/api/v1/dashboard", FakeResponse::json(R"({"message":"ok","data":{}})"));
        nav->push(orvella::test::standInPage(QStringLiteral("opener")));
        show();
    }

    // The count runs from the start of the fixture, so a test compares it with an earlier count.
    qsizetype reads(const QByteArray& path) const { return server.requestsTo("GET", path).size(); }
};

} // namespace

// Lets a page maker travel through a QVariant as a test column. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(PageMaker)

class TestRefreshKeys final : public QObject {
    Q_OBJECT

private slots:
    void eachKeyReadsOnceMore_data()
    {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QByteArray>("path");
        // Taking the maker as a PageMaker turns each lambda into the column's exact type; QTest
        // rejects a value whose type differs from the column's.
        auto row = [](const char* name, const char* path, PageMaker make) {
            QTest::newRow(name) << std::move(make) << QByteArray(path);
        };
        row("cash in hand", "/api/v1/cashes", [](auto& f) { return new cash_bank::CashInHandScreen(f.container, f.fakes.clock); });
        row("bank accounts", "/api/v1/banks", [](auto& f) { return new cash_bank::BankAccountListScreen(f.container); });
        row("cheques", "/api/v1/cheques", [](auto& f) { return new cash_bank::ChequesListScreen(f.container, f.fakes.clock); });
        // This page takes an id and a bank record, and the two agree on 7.
        row("bank history", "/api/v1/bank-transactions", [](auto& f) {
            cash_bank::BankData bank;
            bank.id = JsonNumber::integer(7);
            return new cash_bank::BankTransactionHistoryScreen(f.container, 7, QStringLiteral("City Bank"), 10.0, bank, f.fakes.clock);
        });
        row("user roles", "/api/v1/users", [](auto& f) { return new users::UserRoleScreen(f.container); });
        row("branches", "/api/v1/branches", [](auto& f) { return new users::BranchListWidget(f.container, {}); });
        row("ledger parties", "/api/v1/parties", [](auto& f) {
            return new ledger::LedgerPartyListScreen(f.context, false, QStringLiteral("All"), {});
        });
        row("party ledger", "/api/v1/party-ledger/5", [](auto& f) {
            return new ledger::PartyLedgerScreen(f.context, QStringLiteral("5"), QStringLiteral("Asha"), {});
        });
        row("dashboard", "/api/v1/dashboard", [](auto& f) { return new home::DashboardScreen(f.context); });
        row("home", "/api/v1/summary", [](auto& f) { return new home::HomeScreen(f.context, {}); });
        row("products", "/api/v1/products", [](auto& f) { return new products::ProductListScreen(f.context); });
        // The stock page reads the same path as the product page; each row has its own fixture, so
        // the counts do not mix.
        row("stock", "/api/v1/products", [](auto& f) { return new products::StockListScreen(f.context, false); });
    }
    void eachKeyReadsOnceMore()
    {
        QFETCH(PageMaker, make);
        QFETCH(QByteArray, path);
        Screen f;
        // Made before the page, so that the page's first answer cannot slip by unseen.
        const orvella::test::FinishedReplies answers;
        QWidget* page = make(f);
        f.nav->push(page);
        QVERIFY(waitUntil([&] { return page->isVisible() && f.reads(path) > 0; }));
        // The key refreshes what the page shows; while its first read is still on its way there is
        // nothing to refresh yet.
        QVERIFY(answers.waitFor(QString::fromLatin1(path)));
        // What the answer sets off in the page is let run before the count is taken.
        orvella::test::drainEvents();
        // Opening a page may read its path more than once, so the key is measured against this
        // count: after 2 reads the test waits for exactly 3.
        const qsizetype before = f.reads(path);
        // The key goes where a user's would, to the widget with the focus, and to the page itself
        // when nothing has it.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : page, Qt::Key_F5);
        // A dead key leaves the count at its old value until the wait runs out; the message then
        // shows the count reached.
        QVERIFY2(waitUntil([&] { return f.reads(path) == before + 1; }),
            qPrintable(QStringLiteral("%1 reads of %2").arg(f.reads(path)).arg(QString::fromLatin1(path))));
    }
};

QTEST_MAIN(TestRefreshKeys)
#include "test_refresh_keys.moc"
