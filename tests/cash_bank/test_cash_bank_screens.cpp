/*
 * Drives the cash, bank, cheque and entry screens the way a user does and checks both what they
 * show and what they send. A test builds a Screen, which prepares providers, default server
 * answers and a window, then pushes a page and waits for its data before clicking or typing.
 * Answers can be replaced in mid-test, so a reload can fail, shrink a list or hang. Loading is
 * asynchronous, so results are polled with waitUntil, and the server's request log shows what was
 * sent. The language and the request timeouts are shared by the whole process, so a test that
 * changes them puts them back.
 */
#include "cash_bank/logic/entries/entry_repos.h"
#include "cash_bank/logic/cash_in_hand_repo.h"
#include "cash_bank/ui/bank_screens.h"
#include "cash_bank/ui/cash_in_hand_screen.h"
#include "cash_bank/ui/cheque_screens.h"
#include "cash_bank/ui/cheques_filter_search.h"
#include "cash_bank/ui/entry_screens.h"
#include "cash_bank/ui/money_transfer_form.h"
#include "cash_bank/ui/money_ui.h"
#include "cash_bank/ui/reusable_image_picker.h"
#include "core/crud/client_session_provider.h"
#include "core/net/http_client.h"
#include "core/net/request_timeouts.h"
#include "core/platform/fakes/fake_image_picker.h"
#include "core/records/bank_account_provider.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/retry_panel.h"
#include "support/request_barrier.h"
#include "support/recording_feedback.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::cash_bank;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// This user has no visibility map, and bankListRights expects the full bank screen for it. The
// clerk below has a read entry for banks, and the same test still expects a refusal.
const QByteArray kOwner = R"({"id":1,"name":"Owner"})";
const QByteArray kClerk = R"({"id":3,"name":"Clerk","visibility":{"banks":{"read":"1"}}})";

// Only the first row falls on 19 December 2026, the day the tests put on the clock, so a filter on
// that day leaves index 0. The second row is the only one with Ann in it and is dated a day
// earlier. The rows do not add up to total_balance, so a balance summed from them would not match
// the expected one.
const QByteArray kCash = R"({"message":"ok","total_balance":12500.5,"data":[
  {"id":1,"platform":"cash","transaction_type":"adjust_cash","type":"credit","amount":5000,"date":"2026-12-19",
   "invoice_no":"C-101","user":{"id":1,"name":"Owner"},"note":"Opening float"},
  {"id":2,"platform":"cash","transaction_type":"cash_to_bank","type":"","amount":1500.5,"date":"2026-12-18T09:30:00.000000Z",
   "to_bank":7,"invoice_no":"C-102","user":{"id":2,"name":"Ann"}},
  {"id":3,"platform":"bank","transaction_type":"bank_to_cash","amount":250,"date":"2026-12-10","from_bank":7},
  {"id":4,"platform":"cash","transaction_type":"adjust_cash","type":"debit","amount":75.25,"date":"2026-11-02"}]})";
// Tests rely on this order: index 0 is id 7 and index 1 is id 8.
const QByteArray kBanks = R"({"data":[
  {"id":7,"name":"City Bank","meta":{"account_number":"0012","bank_name":"City","account_holder":"Kiosk Ltd"},
   "show_in_invoice":1,"opening_date":"2024-01-01","opening_balance":1500,"balance":2400.5},
  {"id":8,"name":"Harbour Savings","meta":{"account_number":"7788","bank_name":"Harbour"},"balance":-20}]})";
// Indexes 0 and 2 are pending and index 1 is deposited, which is how the Open and Closed tabs
// divide them. The last one is two years older than the rest to show that the Open tab keeps old
// cheques.
const QByteArray kCheques = R"({"data":[
  {"id":11,"type":"pending","amount":900,"date":"2026-12-01","platform":"sale","user":{"id":1,"name":"Bo"},
   "meta":{"cheque_number":"445566"},"invoice_no":"S-9"},
  {"id":12,"type":"deposit","amount":300,"date":"2026-11-01","platform":"due","payment_type":{"id":7,"name":"City Bank"}},
  {"id":13,"type":"pending","amount":120,"date":"2024-03-01","platform":"sale"}]})";

// Screen sets no answer for the history path, so a test that opens the history page registers this
// body itself.
const QByteArray kHistory = R"({"data":[
  {"id":31,"platform":"bank","transaction_type":"adjust_bank","type":"credit","amount":400,"date":"2026-12-02"}]})";

// Three cash rows, and the same list once the first has gone.
const QByteArray kCashThree = R"({"total_balance":66,"data":[
  {"id":21,"transaction_type":"adjust_cash","type":"credit","amount":21,"date":"2026-12-03"},
  {"id":22,"transaction_type":"adjust_cash","type":"credit","amount":22,"date":"2026-12-02"},
  {"id":23,"transaction_type":"adjust_cash","type":"credit","amount":23,"date":"2026-12-01"}]})";
// Dropping id 21 moves ids 22 and 23 up one row. A menu that remembered its row number instead of
// its record would now hit the wrong one.
const QByteArray kCashTwo = R"({"total_balance":45,"data":[
  {"id":22,"transaction_type":"adjust_cash","type":"credit","amount":22,"date":"2026-12-02"},
  {"id":23,"transaction_type":"adjust_cash","type":"credit","amount":23,"date":"2026-12-01"}]})";
// In the shorter list that follows, id 7 is gone and ids 8 and 9 each move up a row, as in the
// cash lists.
const QByteArray kBanksThree = R"({"data":[{"id":7,"name":"City Bank"},{"id":8,"name":"Harbour Savings"},
  {"id":9,"name":"Quay Credit"}]})";
const QByteArray kBanksTwo = R"({"data":[{"id":8,"name":"Harbour Savings"},{"id":9,"name":"Quay Credit"}]})";

// QVERIFY returns from this helper alone. With a null widget the test is marked as failed, but the
// caller still goes on to its next line.
void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Clicks the button drawn on the shown row `row` of a money list.
void clickRowButton(QListView* view, int row)
{
    // The button is painted by the delegate and is no widget of its own, so its place is worked
    // out with the delegate's own geometry. visualRect is in viewport coordinates, which is why
    // the click goes to the viewport and not to the view.
    QVERIFY(view);
    const QModelIndex index = view->model()->index(row, 0);
    const QRect button = cash_bank::ui::MoneyRowDelegate::buttonRect(view->visualRect(index), index, view->fontMetrics());
    QVERIFY(!button.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button.center());
}

// Matches the whole visible text, so the entry must be named in the language that is loaded. Gives
// null when no entry has that text.
QAction* menuEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Holds the window, container, navigator and fake server for one test, with a signed-in user whose
// business data has already arrived. The constructor's order matters: session objects and server
// answers are in place before the first provider is read.
struct Screen : orvella::test::ScreenWindowFixture {
    // The provider is handed a bare pointer, so this member is what keeps the recorder alive. Its
    // events list shows when the busy overlay was raised and dismissed.
    std::shared_ptr<RecordingFeedback> overlayPort = std::make_shared<RecordingFeedback>();
    explicit Screen(const QByteArray& user = kOwner)
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        container.read(crud::loadingOverlayPortProvider).setState(overlayPort.get());
        // The user's JSON is spliced in as raw text, so it must be a complete JSON object.
        server.on("GET", "/api/v1/business",
            FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":)" + user + "}}"));
        // These answers are defaults. A test that calls on() again with the same method and path
        // replaces the answer for later requests.
        server.on("GET", "/api/v1/cashes", FakeResponse::json(kCash));
        server.on("GET", "/api/v1/banks", FakeResponse::json(kBanks));
        server.on("GET", "/api/v1/cheques", FakeResponse::json(kCheques));
        server.on("GET", "/api/v1/income-categories", FakeResponse::json(R"({"data":[{"id":1,"categoryName":"Rent"}]})"));
        // Reading the provider starts the load, and the wait makes sure the user is known before a
        // page is opened. If the wait fails, the constructor returns here, with no home page
        // pushed and the window not shown.
        container.read(businessInfoProvider);
        QVERIFY(waitUntil([&] { return container.read(businessInfoProvider).hasData(); }));
        // A plain page lies at the bottom of the navigator, so a form that closes itself has
        // something to return to.
        nav->push(orvella::test::standInPage(QStringLiteral("home")));
        show();
    }
    // Returns the page with its own type so that the caller can query it. The awaitable from
    // nav->push is dropped; a test that needs the page's result awaits the push itself, as
    // incomeCreateClosesWithTrue does.
    template <class Page> Page* push(Page* page)
    {
        nav->push(page);
        return page;
    }
    // Empty text means that no snack is showing, so a test can compare against an empty string
    // without a null check.
    QString snack() const { return snacks->current() ? snacks->current()->message : QString(); }
};

} // namespace

// QTest runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the one it is named after. The tests share no Screen, so requests counted in one do not leak
// into another.
class TestCashBankScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cashInHandFiltersWithoutTouchingTheBalance()
    {
        Screen f;
        // The clock is set before the page is built, so whatever the page derives from the current
        // day uses 19 December.
        fakesClockAt(f, QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        auto* screen = f.push(new CashInHandScreen(f.container, f.fakes.clock));
        // All four rows show at first, the November one included, so no date filter is active
        // until the user touches the bar.
        QVERIFY(waitUntil([&] { return screen->shownRows().size() == 4; }));
        QCOMPARE(f.find<QLabel>("cashBalance")->text(), QStringLiteral("$12500.50"));
        f.shot(QStringLiteral("cash_in_hand"));
        // The row with Ann is dated 18 December and the filter that comes with typing wants the
        // 19th, so the two conditions together leave nothing.
        QTest::keyClicks(f.find<QLineEdit>("cashSearchField"), QStringLiteral("ann"));
        // The first keystroke brings the bar's Today with it.
        QCOMPARE(screen->shownRows(), QList<qsizetype> {});
        QVERIFY(f.find<QLabel>("noCashRows")->isVisible());
        f.find<QLineEdit>("cashSearchField")->clear();
        // Clearing the text does not bring back all four rows: the day filter stays on and keeps
        // index 0, the one row of 19 December.
        QCOMPARE(screen->shownRows(), (QList<qsizetype> { 0 }));
        QCOMPARE(f.find<QLabel>("cashBalance")->text(), QStringLiteral("$12500.50"));
    }

    // A reload that fails after a good read replaces what was shown with its error and Retry;
    // Retry reads again.
    void failedReloadReplacesWhatWasShown_data()
    {
        // The page column picks the screen, path is the request that will fail, and good is the
        // body that Retry gets. The shown and error columns are object names of the widgets that
        // must swap places, and prefix is the start of the error text.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("good");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("cash") << "cash" << "/api/v1/cashes" << kCash << QByteArray("cashCard") << QByteArray("cashError")
                              << "Error: Network Error: ";
        QTest::newRow("bank list") << "banks" << "/api/v1/banks" << kBanks << QByteArray("bankList")
                                   << QByteArray("bankListError") << "Failed to load bank accounts: ";
        QTest::newRow("cheques") << "cheques" << "/api/v1/cheques" << kCheques << QByteArray("chequeList")
                                 << QByteArray("chequeError") << "Error loading cheques: Network Error: ";
        QTest::newRow("history") << "history" << "/api/v1/bank-transactions" << kHistory << QByteArray("historyList")
                                 << QByteArray("historyError") << "Error: ";
        // The history page depends on two requests. This row fails the accounts while the
        // transactions still load, and expects a different wording from the row above.
        QTest::newRow("history's accounts") << "history" << "/api/v1/banks" << kBanks << QByteArray("historyList")
                                            << QByteArray("historyError") << "Error loading bank data: ";
        QTest::newRow("transfer form") << "transfer" << "/api/v1/banks" << kBanks << QByteArray("moneyFormPage")
                                       << QByteArray("formBanksError") << "Error loading bank accounts: ";
        // No branch in the test names this page; it is what the final else opens.
        QTest::newRow("cheque deposit") << "deposit" << "/api/v1/banks" << kBanks << QByteArray("depositToBox")
                                        << QByteArray("depositBanksError") << "Error loading banks: ";
        QTest::newRow("expense categories") << "categories" << "/api/v1/expense-categories"
                                            << QByteArray(R"({"data":[{"id":2,"categoryName":"Fuel"}]})")
                                            << QByteArray("categoryList") << QByteArray("categoryError") << "Failed to fetch categories: ";
    }
    void failedReloadReplacesWhatWasShown()
    {
        QFETCH(QString, page);
        QFETCH(QString, path);
        QFETCH(QByteArray, good);
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, error);
        QFETCH(QString, prefix);
        Screen f;
        fakesClockAt(f, QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        f.server.on("GET", "/api/v1/bank-transactions", FakeResponse::json(kHistory));
        // Registered with whatever good body the row carries, which is a category list only in the
        // categories row.
        f.server.on("GET", "/api/v1/expense-categories", FakeResponse::json(good));
        if (page == QLatin1String("cash"))
            f.push(new CashInHandScreen(f.container, f.fakes.clock));
        else if (page == QLatin1String("banks"))
            f.push(new BankAccountListScreen(f.container));
        else if (page == QLatin1String("cheques"))
            f.push(new ChequesListScreen(f.container, f.fakes.clock));
        else if (page == QLatin1String("history")) {
            // The id matches the first account in kBanks, so the page is opened for an account
            // that the server also lists.
            BankData bank;
            bank.id = JsonNumber::integer(7);
            f.push(new BankTransactionHistoryScreen(f.container, 7, QStringLiteral("City Bank"), 2400.5, bank, f.fakes.clock));
        } else if (page == QLatin1String("transfer"))
            f.push(new MoneyTransferForm(f.container, MoneyTransferForm::Kind::CashToBank));
        else if (page == QLatin1String("categories"))
            f.push(new EntryCategoryList(f.container, false));
        else {
            // Id 11 and the pending type match the first cheque in kCheques, so the form is opened
            // for an open cheque.
            ChequeTransactionData cheque;
            cheque.id = 11;
            cheque.type = QStringLiteral("pending");
            f.push(new TransferChequeDepositScreen(f.container, cheque));
        }
        // The widget is looked up again on each poll because it may not exist until the data has
        // arrived. Waiting for it here proves a good read before the failing one.
        QVERIFY(waitUntil([&] { return f.find<QWidget>(shown.constData()) && f.find<QWidget>(shown.constData())->isVisible(); }));

        // Reloaded as a pull, F5 or a write does it; the server fails this time.
        f.server.on("GET", path, FakeResponse::json(500, R"({"message":"down"})"));
        // The path is tested first, so the four rows that fail the accounts invalidate the bank
        // list whichever page is open. Cash, cheques and the history's own transactions are
        // reloaded with F5 sent to the window.
        if (path == QLatin1String("/api/v1/banks"))
            f.container.invalidate(bankListProvider);
        else if (page == QLatin1String("categories"))
            f.container.invalidate(expanseCategoryProvider);
        else
            QTest::keyClick(&f.window, Qt::Key_F5);
        QVERIFY(waitUntil([&] { return f.find<RetryPanel>(error.constData()) && f.find<RetryPanel>(error.constData())->isVisible(); }));
        auto* panel = f.find<RetryPanel>(error.constData());
        // Only the start is compared, since the remainder carries the details of the failure. The
        // full text is printed if the comparison fails.
        QVERIFY2(panel->text().startsWith(prefix), qPrintable(panel->text()));
        // The old content must be hidden, not merely joined by the error; otherwise stale figures
        // would stand beside the message.
        QVERIFY(!f.find<QWidget>(shown.constData())->isVisible());

        // The good answer has to be back before the click, as Retry sends its request straight to
        // this server.
        f.server.on("GET", path, FakeResponse::json(good));
        click(panel->retryButton());
        QVERIFY(waitUntil([&] { return f.find<QWidget>(shown.constData())->isVisible(); }));
        QVERIFY(!panel->isVisible());
    }

    // The lists show their dates in the interface language.
    void listDatesInTheLanguage_data()
    {
        // The role column says which part of a row holds the date: the left text for cash and
        // history, the detail text for cheques. Each expected text is the date of the first row in
        // that page's body, such as 2026-12-02 for the history.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("shown");
        QTest::newRow("cash") << "cash" << QByteArray("cashList") << int(cash_bank::ui::MoneyRowsModel::LeftRole) << "19 Dez., 2026";
        QTest::newRow("cheques") << "cheques" << QByteArray("chequeList") << int(cash_bank::ui::MoneyRowsModel::DetailRole)
                                 << "01 Dez., 2026";
        QTest::newRow("history") << "history" << QByteArray("historyList") << int(cash_bank::ui::MoneyRowsModel::LeftRole)
                                 << "02 Dez., 2026";
    }
    void listDatesInTheLanguage()
    {
        QFETCH(QString, page);
        QFETCH(QByteArray, list);
        QFETCH(int, role);
        QFETCH(QString, shown);
        Screen f;
        fakesClockAt(f, QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        f.server.on("GET", "/api/v1/bank-transactions", FakeResponse::json(kHistory));
        // The language is loaded before the page is built, so its texts are made in German from
        // the start.
        S::load(QStringLiteral("de"));
        // A failing check returns from the test early, and the guard still restores English then.
        // Without it, later tests that compare English texts would fail as well.
        const auto english = qScopeGuard([] { S::load(QStringLiteral("en")); });
        if (page == QLatin1String("cash"))
            f.push(new CashInHandScreen(f.container, f.fakes.clock));
        else if (page == QLatin1String("cheques"))
            f.push(new ChequesListScreen(f.container, f.fakes.clock));
        else
            f.push(new BankTransactionHistoryScreen(f.container, 7, QStringLiteral("City Bank"), 0, BankData(), f.fakes.clock));
        auto* view = f.find<QListView>(list.constData());
        QVERIFY(waitUntil([&] { return view->model()->rowCount() > 0; }));
        QCOMPARE(view->model()->index(0, 0).data(role).toString(), shown);
    }

    // A row's menu acts on the record it was opened for, also when the list reloads under it;
    // a menu whose record the reload dropped closes.
    void rowMenuActsOnItsRecord_data()
    {
        // openedOn is the row in the three-row list, before the reload. For a deletion expected is
        // the request path, and for an edit it is the text in the form's first field. An empty
        // entry means that the record is dropped and the menu must close.
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("openedOn");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        // Row 1 is id 22 when the menu opens and id 23 after the reload, so a menu tied to the row
        // number would delete 23.
        QTest::newRow("cash delete") << "cash" << 1 << "Delete" << "/api/v1/cashes/22";
        // Row 2 is id 23 when the menu opens and no longer exists after the reload.
        QTest::newRow("cash edit") << "cash" << 2 << "Edit" << "23";
        QTest::newRow("cash record dropped") << "cash" << 0 << QString() << QString();
        QTest::newRow("bank edit") << "banks" << 1 << "Edit" << "Harbour Savings";
        QTest::newRow("bank delete") << "banks" << 2 << "Delete" << "/api/v1/banks/9";
        QTest::newRow("bank account dropped") << "banks" << 0 << QString() << QString();
    }
    void rowMenuActsOnItsRecord()
    {
        QFETCH(QString, page);
        QFETCH(int, openedOn);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        Screen f;
        const bool cash = page == QLatin1String("cash");
        // These replace the longer or shorter default lists before the page sends its first
        // request.
        f.server.on("GET", "/api/v1/cashes", FakeResponse::json(kCashThree));
        f.server.on("GET", "/api/v1/banks", FakeResponse::json(kBanksThree));
        f.server.on("DELETE", "/api/v1/cashes/22", FakeResponse::json(200, "{}"));
        f.server.on("DELETE", "/api/v1/banks/9", FakeResponse::json(200, "{}"));
        QWidget* screen = cash ? static_cast<QWidget*>(f.push(new CashInHandScreen(f.container)))
                               : static_cast<QWidget*>(f.push(new BankAccountListScreen(f.container)));
        auto* view = f.find<QListView>(cash ? "cashList" : "bankList");
        QVERIFY(waitUntil([&] { return view->model()->rowCount() == 3; }));
        clickRowButton(view, openedOn);
        const QString menuName = QString::fromLatin1(cash ? "cashRowMenu" : "bankRowMenu");
        // The menu may be deleted when it closes. A QPointer turns null in that case, where a
        // plain pointer would be left dangling for the checks below.
        QPointer<QMenu> menu;
        QVERIFY(waitUntil([&] {
            menu = screen->findChild<QMenu*>(menuName);
            return menu && menu->isVisible();
        }));

        // The first record goes away while the menu is open.
        f.server.on("GET", "/api/v1/cashes", FakeResponse::json(kCashTwo));
        // Both new answers are in place before the provider is invalidated, so the reload cannot
        // pick up the old list.
        f.server.on("GET", "/api/v1/banks", FakeResponse::json(kBanksTwo));
        if (cash)
            f.container.invalidate(cashTransactionHistoryProvider);
        else
            f.container.invalidate(bankListProvider);
        // Two rows in the view prove that the reload has reached the list while the menu was open.
        // Acting earlier would test nothing more than an ordinary click.
        QVERIFY(waitUntil([&] { return view->model()->rowCount() == 2; }));
        if (entry.isEmpty()) {
            // Either a deleted menu or a hidden one counts as closed.
            QVERIFY(waitUntil([&] { return !menu || !menu->isVisible(); }));
            // Closing must not count as a choice, so neither edit form may have opened.
            QVERIFY(!f.find<QWidget>("moneyTransferForm") && !f.find<QWidget>("addEditNewBank"));
            return;
        }
        QVERIFY(menu && menu->isVisible());
        QAction* action = menuEntry(menu, entry);
        QVERIFY(action);
        // The click lands where the entry is drawn, so it passes through the menu's own mouse
        // handling, which calling trigger() would skip.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        if (entry == QLatin1String("Delete")) {
            QVERIFY(waitUntil([&] { return f.find<QPushButton>("deleteYesButton") != nullptr; }));
            click(f.find<QPushButton>("deleteYesButton"));
            QVERIFY(waitUntil([&] { return !f.server.requestsTo("DELETE", expected).isEmpty(); }));
            // Gathers the paths of all deletions, not just the expected one. Comparing the whole
            // list catches a second record being deleted and the same one being deleted twice.
            QStringList deletes;
            for (const auto& request : f.server.requests()) {
                if (request.method == "DELETE")
                    deletes.append(request.path);
            }
            QCOMPARE(deletes, QStringList { expected });
        } else {
            // The cash amounts equal the ids, so 23 in the amount field identifies record 23. For
            // banks the name does the same job.
            QVERIFY(waitUntil([&] { return f.find<QLineEdit>(cash ? "amountField" : "bankNameField") != nullptr; }));
            QCOMPARE(f.find<QLineEdit>(cash ? "amountField" : "bankNameField")->text(), expected);
        }
    }

    // Reset drops the picked picture from the form and from the picker alike: the next save
    // sends no picture, and none is shown.
    void resetDropsThePickedPicture_data()
    {
        // The form kind travels as an int and is cast back in the test. The two kinds post to
        // different paths, so each is checked against its own.
        QTest::addColumn<int>("kind");
        QTest::newRow("adjust cash") << int(MoneyTransferForm::Kind::AdjustCash);
        QTest::newRow("adjust bank") << int(MoneyTransferForm::Kind::AdjustBank);
    }
    void resetDropsThePickedPicture()
    {
        QFETCH(int, kind);
        Screen f;
        f.server.on("POST", "/api/v1/cashes", FakeResponse::json(201, "{}"));
        f.server.on("POST", "/api/v1/bank-transactions", FakeResponse::json(201, "{}"));
        // The picture is a real file, so the picker has something it can load and the form
        // something it could send. The folder is removed when the test ends.
        QTemporaryDir folder;
        const QString receipt = folder.filePath(QStringLiteral("receipt.png"));
        QImage(8, 8, QImage::Format_RGB32).save(receipt);
        const auto form = MoneyTransferForm::Kind(kind);
        f.push(new MoneyTransferForm(f.container, form));
        const bool bank = form == MoneyTransferForm::Kind::AdjustBank;
        // The account list arrives from the server. Choosing an account further down has no effect
        // while the box is still empty.
        if (bank)
            QVERIFY(waitUntil([&] { return f.find<QComboBox>("accountBox") && f.find<QComboBox>("accountBox")->count() == 2; }));
        auto* picker = f.find<ReusableImagePicker>("reusableImagePicker");
        // The fake picker hands back this path, so it must be set before the gallery button is
        // clicked.
        f.fakes.imagePicker->answer = receipt;
        click(picker->findChild<QToolButton*>("attachmentAdd"));
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
        click(OverlayDialog::topmost(&f.window)->findChild<QToolButton*>("photoGallery"));
        QVERIFY(waitUntil([&] { return picker->hasImage(); }));

        // On these forms the secondary button is Reset. The checks after it look at the picker's
        // state, its thumbnail and its button text, since each could be left behind separately.
        click(f.find<QPushButton>("secondaryButton"));
        QVERIFY(!picker->hasImage());
        QVERIFY(!picker->findChild<QLabel*>("attachmentThumbnail")->isVisible());
        QCOMPARE(picker->findChild<QToolButton*>("attachmentAdd")->text(), QStringLiteral("+"));

        // The account is chosen after the reset, as a save without one is stopped by the form's
        // own check.
        if (bank)
            f.find<QComboBox>("accountBox")->setCurrentIndex(0);
        QTest::keyClicks(f.find<QLineEdit>("amountField"), QStringLiteral("50"));
        click(f.find<QPushButton>("saveButton"));
        const QString path = bank ? QStringLiteral("/api/v1/bank-transactions") : QStringLiteral("/api/v1/cashes");
        QVERIFY(waitUntil([&] { return !f.server.requestsTo("POST", path).isEmpty(); }));
        // The posted form must have no part called image. This is the proof that the form forgot
        // the file too, and not just the picker.
        QVERIFY(!f.server.requestsTo("POST", path).at(0).part("image"));
    }

    // The deposit offers Cash and the accounts that have an id; an account without one is left
    // out rather than sent as cash. The list's Deposit button opens the form.
    void depositDestinations_data()
    {
        // The sent column is the payment_type value: the word cash for the cash box, and the
        // account's id for a bank.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("sent");
        QTest::newRow("cash") << "Cash" << "cash";
        QTest::newRow("account") << "Harbour Savings" << "8";
    }
    void depositDestinations()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, sent);
        Screen f;
        fakesClockAt(f, QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        // The first account has no id, so only the second can be offered beside Cash.
        f.server.on("GET", "/api/v1/banks", FakeResponse::json(R"({"data":[{"name":"Unnumbered"},{"id":8,"name":"Harbour Savings"}]})"));
        f.server.on("POST", "/api/v1/cheques", FakeResponse::json(200, "{}"));
        auto* screen = f.push(new ChequesListScreen(f.container, f.fakes.clock));
        QVERIFY(waitUntil([&] { return screen->shownRows().size() == 3; }));
        clickRowButton(f.find<QListView>("chequeList"), 0);
        // More than one entry means that accounts have been added to Cash, so the list is ready to
        // compare.
        QVERIFY(waitUntil([&] { return f.find<QComboBox>("depositToBox") && f.find<QComboBox>("depositToBox")->count() > 1; }));
        auto* box = f.find<QComboBox>("depositToBox");
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            offered.append(box->itemText(i));
        QCOMPARE(offered, (QStringList { "Cash", "Harbour Savings" }));
        // The choice is found by its text, so it does not depend on where the entry stands in the
        // box.
        box->setCurrentIndex(box->findText(chosen));
        click(f.find<QPushButton>("sendButton"));
        QVERIFY(waitUntil([&] { return !f.server.requestsTo("POST", "/api/v1/cheques").isEmpty(); }));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/cheques").at(0).formField("payment_type"), sent);
    }

    // A closed cheque's button asks whether to re-open it.
    void reopenButtonAsks()
    {
        Screen f;
        fakesClockAt(f, QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        auto* screen = f.push(new ChequesListScreen(f.container, f.fakes.clock));
        QVERIFY(waitUntil([&] { return screen->shownRows().size() == 3; }));
        auto* view = f.find<QListView>("chequeList");
        // Index 1 is the deposited cheque, id 12. The button text is checked first, so the click
        // below is known to land on Re-Open and not on Deposit.
        QCOMPARE(view->model()->index(1, 0).data(cash_bank::ui::MoneyRowsModel::ButtonRole).toString(), QStringLiteral("Re-Open"));
        clickRowButton(view, 1);
        QVERIFY(waitUntil([&] { return f.find<QWidget>("reopenDialog") != nullptr; }));
        QVERIFY(!f.find<QWidget>("transferChequeDepositScreen"));
    }

    // What a bank form says when it has too few accounts to work with.
    void bankFormsWithTooFewAccounts_data()
    {
        // Three kinds get an empty list. A transfer between banks gets one account, which is still
        // too few because it needs a source and a different destination.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("banks");
        QTest::addColumn<QString>("message");
        const QByteArray none = R"({"data":[]})";
        const QByteArray one = R"({"data":[{"id":7,"name":"City Bank"}]})";
        QTest::newRow("adjust bank") << int(MoneyTransferForm::Kind::AdjustBank) << none
                                     << "Please add at least one bank account to adjust balances.";
        QTest::newRow("bank to cash") << int(MoneyTransferForm::Kind::BankToCash) << none
                                      << "No bank accounts found to transfer from.";
        QTest::newRow("bank to bank") << int(MoneyTransferForm::Kind::BankToBank) << one
                                      << "Need at least two bank accounts to perform a transfer.";
        QTest::newRow("cash to bank") << int(MoneyTransferForm::Kind::CashToBank) << none << "No destination bank accounts found.";
    }
    void bankFormsWithTooFewAccounts()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, banks);
        QFETCH(QString, message);
        Screen f;
        f.server.on("GET", "/api/v1/banks", FakeResponse::json(banks));
        f.push(new MoneyTransferForm(f.container, MoneyTransferForm::Kind(kind)));
        auto* shown = f.find<QLabel>("formMessage");
        QVERIFY(waitUntil([&] { return shown->isVisible() && shown->text() == message; }));
        // Save is clicked although the message is showing, to make sure that the form does not
        // post in that state.
        click(f.find<QPushButton>("saveButton"));
        QVERIFY(f.server.requestsTo("POST", "/api/v1/bank-transactions").isEmpty());
    }

    // The account fields' titles, hints and checks.
    void accountFieldsHintAndCheck_data()
    {
        // The hint is what the box shows before a choice, and empty is the error after saving
        // without one. Bank to cash words both differently from the other two.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("empty");
        QTest::newRow("adjust bank") << int(MoneyTransferForm::Kind::AdjustBank) << QByteArray("accountBox") << "Account Number"
                                     << "Select One" << "Select account";
        QTest::newRow("bank to bank") << int(MoneyTransferForm::Kind::BankToBank) << QByteArray("fromBank") << "From"
                                      << "Select One" << "Select account";
        QTest::newRow("bank to cash") << int(MoneyTransferForm::Kind::BankToCash) << QByteArray("fromBank") << "From"
                                      << "Select one account" << "Select one account";
    }
    void accountFieldsHintAndCheck()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, field);
        QFETCH(QString, title);
        QFETCH(QString, hint);
        QFETCH(QString, empty);
        Screen f;
        f.push(new MoneyTransferForm(f.container, MoneyTransferForm::Kind(kind)));
        // The hint and the error are checked with two accounts loaded, so they come from nothing
        // being chosen and not from an empty list.
        QVERIFY(waitUntil([&] { return f.find<QComboBox>(field.constData()) && f.find<QComboBox>(field.constData())->count() == 2; }));
        auto* box = f.find<QComboBox>(field.constData());
        QCOMPARE(box->placeholderText(), hint);
        // The field's title stands beside it in its labelled box.
        QStringList titles;
        // Looks at direct children only, so that labels nested deeper in the box are not taken for
        // its title.
        for (QLabel* label : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            titles.append(label->text());
        QVERIFY2(titles.contains(title), qPrintable(titles.join(u'|')));
        // With a valid amount typed, the unchosen account is what holds the save back.
        QTest::keyClicks(f.find<QLineEdit>("amountField"), QStringLiteral("50"));
        click(f.find<QPushButton>("saveButton"));
        QCOMPARE(f.find<QLabel>("choiceError")->text(), empty);
        QVERIFY(f.server.requestsTo("POST", "/api/v1/bank-transactions").isEmpty());
    }

    // An account with details opens with them shown; one without keeps them hidden.
    void bankFormShowsDetailsItHas_data()
    {
        // The details given are a default BankMeta with nothing filled in, so what counts is that
        // details exist, not what they contain.
        QTest::addColumn<bool>("withMeta");
        QTest::newRow("details") << true;
        QTest::newRow("none") << false;
    }
    void bankFormShowsDetailsItHas()
    {
        QFETCH(bool, withMeta);
        Screen f;
        BankData bank;
        bank.id = JsonNumber::integer(7);
        bank.name = QStringLiteral("City Bank");
        if (withMeta)
            bank.meta = BankMeta();
        f.push(new AddEditNewBank(f.container, bank));
        // isVisibleTo asks whether the field would show if the form did, so the result does not
        // depend on the window being on screen yet.
        QCOMPARE(f.find<QLineEdit>("accountNumberField")->isVisibleTo(f.find<QWidget>("addEditNewBank")), withMeta);
        QCOMPARE(f.find<QPushButton>("moreFieldsToggle")->text(),
            withMeta ? QStringLiteral("- Hide fields") : QStringLiteral("+ Add more fields"));
    }

    void oneRequestPerSave()
    {
        Screen f;
        // The 400 ms delay keeps the first save unanswered while the further clicks land. With an
        // instant answer the form could close before they did.
        f.server.on("POST", "/api/v1/cashes", FakeResponse::json(201, "{}").withDelay(400));
        f.push(new MoneyTransferForm(f.container, MoneyTransferForm::Kind::AdjustCash));
        auto* form = f.find<MoneyTransferForm>("moneyTransferForm");
        QTest::keyClicks(f.find<QLineEdit>("amountField"), QStringLiteral("500"));
        f.shot(QStringLiteral("adjust_cash"));
        auto* save = f.find<QPushButton>("saveButton");
        // A double click followed by a single one gives Save three presses in a row.
        QTest::mouseDClick(save, Qt::LeftButton);
        click(save);
        QVERIFY(waitUntil([&] { return f.server.requestsTo("POST", "/api/v1/cashes").size() == 1; }));
        // A second request could still be on its way when the first has been logged. This waits
        // for what was sent to arrive, so that the count of one means something.
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/cashes").size(), 1);
        QVERIFY(!save->isEnabled());
        // A new adjustment starts as a credit without the user choosing it.
        QCOMPARE(QPointer<MoneyTransferForm>(form)->adjustmentCode(), QStringLiteral("credit"));
        // The answer closes the form.
        QVERIFY(waitUntil([&] { return f.find<QWidget>("moneyTransferForm") == nullptr; }));
        // Counted again after the form has closed, in case the answer itself set off another save.
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/cashes").size(), 1);
    }

    // A transfer that the server takes and never answers lets the user out: the overlay goes,
    // Save is on again, the form keeps what was typed, the user is told it may have reached the
    // server, and the cash list is read again.
    void aTransferWithoutAnAnswerLetsTheUserOut()
    {
        Screen f;
        // The request is accepted and then left without an answer, so only a timeout can end it.
        f.server.on("POST", "/api/v1/cashes", FakeResponse::hanging());
        // The cash list lies under the form so that its requests can be counted: one when it opens
        // and a second after the timeout.
        f.push(new CashInHandScreen(f.container, f.fakes.clock));
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/cashes").size() == 1; }));
        f.push(new MoneyTransferForm(f.container, MoneyTransferForm::Kind::AdjustCash));
        QTest::keyClicks(f.find<QLineEdit>("amountField"), QStringLiteral("500"));
        auto* save = f.find<QPushButton>("saveButton");
        // Shortened after the list has loaded, so the first read is not hurried, and before the
        // save, so the test need not sit through the normal limits.
        setRequestTimeouts({ std::chrono::milliseconds(200), std::chrono::milliseconds(300) });
        click(save);
        QVERIFY(!save->isEnabled());
        // The outcome is kept and checked after the timeouts are restored. Checking it here would
        // return on failure and leave the short limits in force for later tests.
        const bool ended = waitUntil([&] { return save->isEnabled(); });
        setRequestTimeouts({});
        QVERIFY(ended);
        // The sentence stays on the form until the user acts on it.
        QCOMPARE(f.snack(), QString());
        QCOMPARE(f.find<QLabel>("unconfirmedWriteText")->text(), HttpClient::writeTimedOut());
        // Comparing the whole list shows that the overlay was raised once and dismissed once.
        QCOMPARE(f.overlayPort->events, (QStringList { "busy:Transferring...", "dismiss" }));
        QVERIFY(f.find<MoneyTransferForm>("moneyTransferForm"));
        QCOMPARE(f.find<QLineEdit>("amountField")->text(), QStringLiteral("500"));
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/cashes").size() == 2; }));
        // The client must not repeat the post on its own, because the first may already have been
        // booked.
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/cashes").size(), 1);
    }

    void editingKeepsTheRecordsDay_data()
    {
        // Dates are shown day first, so 2025-03-05 becomes 05/03/2025. A text that is no date
        // leaves the field empty and is not replaced by today.
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date-time") << "2025-03-05T10:00:00.000000Z" << "05/03/2025";
        QTest::newRow("plain") << "2025-03-05" << "05/03/2025";
        QTest::newRow("unreadable") << "soon" << "";
    }
    void editingKeepsTheRecordsDay()
    {
        QFETCH(QString, date);
        QFETCH(QString, shown);
        Screen f;
        // Passing a row puts the form in edit mode, which the Update text on its button confirms.
        // The row is a debit because a new form starts as credit, so the code can only have come
        // from the row.
        TransactionData row;
        row.id = 4;
        row.transactionType = QStringLiteral("adjust_cash");
        row.type = QStringLiteral("debit");
        row.amount = JsonNumber::real(75.25);
        row.date = date;
        auto* form = f.push(new MoneyTransferForm(f.container, MoneyTransferForm::Kind::AdjustCash, row));
        QCOMPARE(f.find<QLineEdit>("dateField")->text(), shown);
        QCOMPARE(form->adjustmentCode(), QStringLiteral("debit"));
        QCOMPARE(f.find<QPushButton>("saveButton")->text(), QStringLiteral("Update"));
        // With the date empty, Save must stop at the form's own check. Otherwise an edit would
        // move the record to a day the user never chose.
        if (shown.isEmpty()) {
            click(f.find<QPushButton>("saveButton"));
            QCOMPARE(f.find<QLabel>("dateError")->text(), QStringLiteral("Date is required"));
            QVERIFY(f.server.requestsTo("POST", "/api/v1/cashes/4").isEmpty());
        }
    }

    void bankToBankDisablesTheOtherAccount()
    {
        Screen f;
        f.push(new MoneyTransferForm(f.container, MoneyTransferForm::Kind::BankToBank));
        // Both boxes list the accounts in the same order, so choosing index 0 as the source must
        // disable index 0 in the destination and leave index 1 usable.
        auto* from = f.find<QComboBox>("fromBank");
        QVERIFY(waitUntil([&] { return from->count() == 2; }));
        from->setCurrentIndex(0);
        auto* to = f.find<QComboBox>("toBank");
        // The enabled state of a single entry is held by the box's item model, so the test needs
        // that model type; the check after the cast fails if the box uses another.
        auto* model = qobject_cast<QStandardItemModel*>(to->model());
        QVERIFY(model);
        QVERIFY(!model->item(0)->isEnabled());
        QVERIFY(model->item(1)->isEnabled());
        f.shot(QStringLiteral("bank_to_bank"));
    }

    void bankListAndForm()
    {
        Screen f;
        auto* list = f.push(new BankAccountListScreen(f.container));
        QVERIFY(waitUntil([&] { return list->shownRows().size() == 2; }));
        f.shot(QStringLiteral("bank_list"));
        // The spaces around the text and its capitals must not matter. The result holds positions
        // in the unfiltered list, so Harbour Savings is 1 even as the single row shown.
        QTest::keyClicks(f.find<QLineEdit>("bankSearchField"), QStringLiteral("  HARB "));
        QCOMPARE(list->shownRows(), (QList<qsizetype> { 1 }));

        f.push(new AddEditNewBank(f.container));
        QTest::keyClicks(f.find<QLineEdit>("bankNameField"), QStringLiteral("Petty"));
        // The name is filled in and the balance is not a number, so the balance is what stops the
        // save.
        QTest::keyClicks(f.find<QLineEdit>("openingBalanceField"), QStringLiteral("abc"));
        f.shot(QStringLiteral("bank_form"));
        click(f.find<QPushButton>("bankSaveButton"));
        QCOMPARE(f.find<QLabel>("openingBalanceError")->text(), QStringLiteral("Invalid amount"));
        QVERIFY(f.server.requestsTo("POST", "/api/v1/banks").isEmpty());
    }

    void bankListRights()
    {
        // Only full access passes the bank rights: a staff user sees the refusal panel and no bar.
        Screen clerk(kClerk);
        auto* list = clerk.push(new BankAccountListScreen(clerk.container));
        // Waits until the accounts have really loaded. The empty list checked below then comes
        // from the refusal and not from a slow answer.
        QVERIFY(waitUntil([&] { return clerk.find<QWidget>("bankStatus") && clerk.container.read(cash_bank::bankListProvider).hasData(); }));
        // Lets the page handle the loaded data before the test looks for buttons that must not
        // appear.
        orvella::test::drainEvents();
        QVERIFY(!clerk.find<QPushButton>("addBankButton"));
        QVERIFY(list->shownRows().isEmpty());

        Screen owner;
        auto* shown = owner.push(new BankAccountListScreen(owner.container));
        QVERIFY(waitUntil([&] { return shown->shownRows().size() == 2; }));
        QVERIFY(owner.find<QPushButton>("addBankButton"));
        // The button opens an overlay of transfer kinds, and the entry chosen there decides the
        // kind of form that follows.
        click(owner.find<QPushButton>("bankDepositButton"));
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&owner.window) != nullptr; }));
        click(OverlayDialog::topmost(&owner.window)->findChild<QToolButton*>("bankToCashEntry"));
        QVERIFY(waitUntil([&] {
            auto* form = owner.find<MoneyTransferForm>("moneyTransferForm");
            return form && form->kind() == MoneyTransferForm::Kind::BankToCash;
        }));
    }

    void chequesTabsAndDeposit()
    {
        Screen f;
        fakesClockAt(f, QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        auto* screen = f.push(new ChequesListScreen(f.container, f.fakes.clock));
        QVERIFY(waitUntil([&] { return screen->shownRows().size() == 3; }));
        f.shot(QStringLiteral("cheques"));
        // The results are positions in kCheques, not positions within the tab.
        screen->setTab(ChequeTab::Closed);
        QCOMPARE(screen->shownRows(), (QList<qsizetype> { 1 }));
        screen->setTab(ChequeTab::Open);
        QCOMPARE(screen->shownRows(), (QList<qsizetype> { 0, 2 })); // an open cheque of 2024 stays

        f.server.on("POST", "/api/v1/cheques", FakeResponse::json(200, "{}"));
        // Index 0 is cheque 11, whose action is the deposit, and this id must come back in the
        // request body.
        screen->runAction(0);
        // Three entries are Cash and the two accounts. Index 2 is therefore Harbour Savings, id 8,
        // which gives payment_type=8 below.
        QVERIFY(waitUntil([&] { return f.find<QComboBox>("depositToBox") && f.find<QComboBox>("depositToBox")->count() == 3; }));
        f.find<QComboBox>("depositToBox")->setCurrentIndex(2);
        click(f.find<QPushButton>("sendButton"));
        QVERIFY(waitUntil([&] { return !f.server.requestsTo("POST", "/api/v1/cheques").isEmpty(); }));
        const QByteArray body = f.server.requestsTo("POST", "/api/v1/cheques").at(0).body;
        // Compares the start of the raw body, so the order of the fields is fixed as well. The
        // value of the date is not compared.
        QVERIFY(body.startsWith("transaction_id=11&payment_type=8&date="));
        // The deposit closes its form and the list is fetched again.
        QVERIFY(waitUntil([&] { return f.find<QWidget>("transferChequeDepositScreen") == nullptr; }));
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/cheques").size() == 2; }));
    }

    void entryFormsCheckInTheirOrder()
    {
        // The flag chooses the form: false is expense and true is income. Both are submitted empty
        // by the same clerk, so what differs is which check answers first.
        Screen clerk(kClerk);
        clerk.push(new EntryForm(clerk.container, false));
        clerk.shot(QStringLiteral("add_expense"));
        click(clerk.find<QPushButton>("entryContinueButton"));
        // Expense asks for the right first.
        QCOMPARE(clerk.snack(), QStringLiteral("You do not have permission to create expense."));
        // The field error must stay hidden, which shows that the refusal came before the fields
        // were looked at.
        QVERIFY(!clerk.find<QLabel>("entryForError")->isVisible());

        Screen other(kClerk);
        other.push(new EntryForm(other.container, true));
        other.shot(QStringLiteral("add_income"));
        click(other.find<QPushButton>("entryContinueButton"));
        // Income checks its fields first.
        QCOMPARE(other.find<QLabel>("entryForError")->text(), QStringLiteral("Please Enter Name"));
        // No refusal is shown, so the field check stopped the save before rights came into it.
        QVERIFY(other.snack().isEmpty());
    }

    void attachmentPicker()
    {
        Screen f;
        // Records each report from the picker, where an empty value means that the picture was
        // taken away. Removals are counted apart because they have a callback of their own.
        QList<std::optional<QString>> selected;
        int removed = 0;
        auto* page = orvella::test::standInPage(QStringLiteral("attachmentPage"));
        f.nav->push(page);
        // Starts with no freshly picked file but with a stored picture, as when a saved record is
        // edited.
        auto* picker = new ReusableImagePicker(std::nullopt, QStringLiteral("uploads/receipt.png"),
            { [&](std::optional<QString> file) { selected.append(file); }, [&] { ++removed; } }, page);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        picker->show();
        QVERIFY(picker->hasImage());
        QCOMPARE(picker->findChild<QToolButton*>("attachmentAdd")->text(), QStringLiteral("Add Image"));

        // A cancelled pick changes nothing.
        f.fakes.imagePicker->answer = std::nullopt;
        click(picker->findChild<QToolButton*>("attachmentAdd"));
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
        click(OverlayDialog::topmost(&f.window)->findChild<QToolButton*>("photoGallery"));
        // The request count proves that the gallery was asked. Draining events afterwards gives a
        // wrong report time to arrive before the list is checked for being empty.
        QVERIFY(waitUntil([&] { return f.fakes.imagePicker->requestCount == 1; }));
        orvella::test::drainEvents();
        QVERIFY(selected.isEmpty());
        QCOMPARE(picker->currentPath(), std::optional<QString>(QStringLiteral("uploads/receipt.png")));

        // A picked file replaces the stored picture.
        f.fakes.imagePicker->answer = QStringLiteral("/tmp/receipt-new.png");
        click(picker->findChild<QToolButton*>("attachmentAdd"));
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
        click(OverlayDialog::topmost(&f.window)->findChild<QToolButton*>("photoGallery"));
        QVERIFY(waitUntil([&] { return selected.size() == 1; }));
        QCOMPARE(selected.at(0), std::optional<QString>(QStringLiteral("/tmp/receipt-new.png")));
        // The stored path is dropped once a file is picked, so the old picture and the new one are
        // never both current.
        QVERIFY(!picker->currentPath());

        picker->removeImage();
        // Removing reports in two ways: an empty selection, which makes the list two long, and one
        // call to the removal callback.
        QCOMPARE(selected.size(), 2);
        QVERIFY(!selected.at(1));
        QCOMPARE(removed, 1);
        QVERIFY(!picker->hasImage());
        QCOMPARE(picker->findChild<QToolButton*>("attachmentAdd")->text(), QStringLiteral("+"));
    }

    void incomeCreateClosesWithTrue()
    {
        Screen f;
        f.server.on("POST", "/api/v1/incomes", FakeResponse::json(201, "{}"));
        auto* form = new EntryForm(f.container, true);
        // The outer optional stays empty until the page closes, which is what the test waits for.
        // The inner any holds whatever value the page closed with.
        std::optional<std::any> result;
        // The lambda is a coroutine, and its captures live in the lambda object. It is therefore
        // kept in a named variable, as a temporary would be gone when the coroutine resumes.
        const auto opener = [&]() -> QCoro::Task<void> { result = co_await f.nav->push(form); };
        // The task starts running at once and stops at the co_await, so the form has been pushed
        // when the next line runs.
        auto opened = opener();
        // The category is set directly, which spares the test a trip through the category list.
        IncomeCategory rent;
        rent.id = JsonNumber::integer(1);
        rent.categoryName = QStringLiteral("Rent");
        form->setCategory(rent);
        QTest::keyClicks(f.find<QLineEdit>("entryForField"), QStringLiteral("Landlord"));
        QTest::keyClicks(f.find<QLineEdit>("entryAmountField"), QStringLiteral("100"));
        click(f.find<QPushButton>("entryContinueButton"));
        QVERIFY(waitUntil([&] { return result.has_value(); }));
        // The pointer form of any_cast gives null for another type, so a wrong result type fails
        // the check instead of throwing.
        QVERIFY(std::any_cast<bool>(&*result) && std::any_cast<bool>(*result));
        const auto sent = f.server.requestsTo("POST", "/api/v1/incomes").at(0);
        // The typed 100 is sent twice in different spellings: 100.0 as the amount and 100 in the
        // payment line. Both are fixed here.
        QCOMPARE(sent.formField("amount"), QStringLiteral("100.0"));
        QCOMPARE(sent.formField("payments[0][amount]"), QStringLiteral("100"));
    }

private:
    // Call this before building the page, as the tests above do, so that the page never sees
    // another day.
    static void fakesClockAt(Screen& f, const QDateTime& now) { f.fakes.clock->setNow(now); }
};

// Supplies main with a widget application. The moc output is included below because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_MAIN(TestCashBankScreens)
#include "test_cash_bank_screens.moc"
