#include "cash_bank/screens/bank_screens.h"
#include "cash_bank/screens/cash_in_hand_screen.h"
#include "cash_bank/screens/cheque_screens.h"
#include "cash_bank/screens/cheques_filter_search.h"
#include "cash_bank/screens/entry_screens.h"
#include "cash_bank/screens/money_transfer_form.h"
#include "cash_bank/screens/reusable_image_picker.h"
#include "core/platform/fakes/fake_image_picker.h"
#include "core/crud/client_session_provider.h"
#include "core/net/http_client.h"
#include "core/net/request_timeouts.h"
#include "core/session/business_info_provider.h"
#include "cash_bank/models/bank_account_provider.h"
#include "core/state/provider_container.h"
#include "core/widgets/overlay_dialog.h"
#include "support/recording_feedback.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::cash_bank;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

const QByteArray kOwner = R"({"id":1,"name":"Owner"})";
const QByteArray kClerk = R"({"id":3,"name":"Clerk","visibility":{"banks":{"read":"1"}}})";

const QByteArray kCash = R"({"message":"ok","total_balance":12500.5,"data":[
  {"id":1,"platform":"cash","transaction_type":"adjust_cash","type":"credit","amount":5000,"date":"2026-12-19",
   "invoice_no":"C-101","user":{"id":1,"name":"Owner"},"note":"Opening float"},
  {"id":2,"platform":"cash","transaction_type":"cash_to_bank","type":"","amount":1500.5,"date":"2026-12-18T09:30:00.000000Z",
   "to_bank":7,"invoice_no":"C-102","user":{"id":2,"name":"Ann"}},
  {"id":3,"platform":"bank","transaction_type":"bank_to_cash","amount":250,"date":"2026-12-10","from_bank":7},
  {"id":4,"platform":"cash","transaction_type":"adjust_cash","type":"debit","amount":75.25,"date":"2026-11-02"}]})";
const QByteArray kBanks = R"({"data":[
  {"id":7,"name":"City Bank","meta":{"account_number":"0012","bank_name":"City","account_holder":"Kiosk Ltd"},
   "show_in_invoice":1,"opening_date":"2024-01-01","opening_balance":1500,"balance":2400.5},
  {"id":8,"name":"Harbour Savings","meta":{"account_number":"7788","bank_name":"Harbour"},"balance":-20}]})";
const QByteArray kCheques = R"({"data":[
  {"id":11,"type":"pending","amount":900,"date":"2026-12-01","platform":"sale","user":{"id":1,"name":"Bo"},
   "meta":{"cheque_number":"445566"},"invoice_no":"S-9"},
  {"id":12,"type":"deposit","amount":300,"date":"2026-11-01","platform":"due","payment_type":{"id":7,"name":"City Bank"}},
  {"id":13,"type":"pending","amount":120,"date":"2024-03-01","platform":"sale"}]})";

void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

struct Screen : orvella::test::ScreenWindowFixture {
    std::shared_ptr<RecordingFeedback> overlayPort = std::make_shared<RecordingFeedback>();
    explicit Screen(const QByteArray& user = kOwner)
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        container.read(crud::loadingOverlayPortProvider).setState(overlayPort.get());
        server.on("GET", "/api/v1/business",
            FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":)" + user + "}}"));
        server.on("GET", "/api/v1/cashes", FakeResponse::json(kCash));
        server.on("GET", "/api/v1/banks", FakeResponse::json(kBanks));
        server.on("GET", "/api/v1/cheques", FakeResponse::json(kCheques));
        server.on("GET", "/api/v1/income-categories", FakeResponse::json(R"({"data":[{"id":1,"categoryName":"Rent"}]})"));
        container.read(businessInfoProvider);
        QVERIFY(waitUntil([&] { return container.read(businessInfoProvider).hasData(); }));
        nav->push(orvella::test::standInPage(QStringLiteral("home")));
        show();
    }
    template <class Page> Page* push(Page* page)
    {
        nav->push(page);
        return page;
    }
    QString snack() const { return snacks->current() ? snacks->current()->message : QString(); }
};

} // namespace

class TestCashBankScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cashInHandFiltersWithoutTouchingTheBalance()
    {
        Screen f;
        fakesClockAt(f, QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        auto* screen = f.push(new CashInHandScreen(f.container, f.fakes.clock));
        QVERIFY(waitUntil([&] { return screen->shownRows().size() == 4; }));
        QCOMPARE(f.find<QLabel>("cashBalance")->text(), QStringLiteral("$12500.50"));
        f.shot(QStringLiteral("cash_in_hand"));
        QTest::keyClicks(f.find<QLineEdit>("cashSearchField"), QStringLiteral("ann"));
        // The first keystroke brings the bar's Today with it.
        QCOMPARE(screen->shownRows(), QList<qsizetype> {});
        QVERIFY(f.find<QLabel>("noCashRows")->isVisible());
        f.find<QLineEdit>("cashSearchField")->clear();
        QCOMPARE(screen->shownRows(), (QList<qsizetype> { 0 }));
        QCOMPARE(f.find<QLabel>("cashBalance")->text(), QStringLiteral("$12500.50"));
    }

    void oneRequestPerSave()
    {
        Screen f;
        f.server.on("POST", "/api/v1/cashes", FakeResponse::json(201, "{}").withDelay(400));
        f.push(new MoneyTransferForm(f.container, MoneyTransferForm::Kind::AdjustCash));
        auto* form = f.find<MoneyTransferForm>("moneyTransferForm");
        QTest::keyClicks(f.find<QLineEdit>("amountField"), QStringLiteral("500"));
        f.shot(QStringLiteral("adjust_cash"));
        auto* save = f.find<QPushButton>("saveButton");
        QTest::mouseDClick(save, Qt::LeftButton);
        click(save);
        QVERIFY(waitUntil([&] { return f.server.requestsTo("POST", "/api/v1/cashes").size() == 1; }));
        orvella::test::pump(100);
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/cashes").size(), 1);
        QVERIFY(!save->isEnabled());
        QCOMPARE(QPointer<MoneyTransferForm>(form)->adjustmentCode(), QStringLiteral("credit"));
        // The answer closes the form.
        QVERIFY(waitUntil([&] { return f.find<QWidget>("moneyTransferForm") == nullptr; }));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/cashes").size(), 1);
    }

    // A transfer that the server takes and never answers lets the user out: the overlay goes,
    // Save is on again, the form keeps what was typed, the user is told it may have reached the
    // server, and the cash list is read again.
    void aTransferWithoutAnAnswerLetsTheUserOut()
    {
        Screen f;
        f.server.on("POST", "/api/v1/cashes", FakeResponse::hanging());
        f.push(new CashInHandScreen(f.container, f.fakes.clock));
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/cashes").size() == 1; }));
        f.push(new MoneyTransferForm(f.container, MoneyTransferForm::Kind::AdjustCash));
        QTest::keyClicks(f.find<QLineEdit>("amountField"), QStringLiteral("500"));
        auto* save = f.find<QPushButton>("saveButton");
        setRequestTimeouts({ std::chrono::milliseconds(200), std::chrono::milliseconds(300) });
        click(save);
        QVERIFY(!save->isEnabled());
        const bool ended = waitUntil([&] { return save->isEnabled(); });
        setRequestTimeouts({});
        QVERIFY(ended);
        QCOMPARE(f.snack(), HttpClient::writeTimedOut());
        QCOMPARE(f.overlayPort->events, (QStringList { "busy:Transferring...", "dismiss" }));
        QVERIFY(f.find<MoneyTransferForm>("moneyTransferForm"));
        QCOMPARE(f.find<QLineEdit>("amountField")->text(), QStringLiteral("500"));
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/cashes").size() == 2; }));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/cashes").size(), 1);
    }

    void editingKeepsTheRecordsDay_data()
    {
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
        CashTransactionData row;
        row.id = 4;
        row.transactionType = QStringLiteral("adjust_cash");
        row.type = QStringLiteral("debit");
        row.amount = JsonNumber::real(75.25);
        row.date = date;
        auto* form = f.push(new MoneyTransferForm(f.container, MoneyTransferForm::Kind::AdjustCash, row));
        QCOMPARE(f.find<QLineEdit>("dateField")->text(), shown);
        QCOMPARE(form->adjustmentCode(), QStringLiteral("debit"));
        QCOMPARE(f.find<QPushButton>("saveButton")->text(), QStringLiteral("Update"));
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
        auto* from = f.find<QComboBox>("fromBank");
        QVERIFY(waitUntil([&] { return from->count() == 2; }));
        from->setCurrentIndex(0);
        auto* to = f.find<QComboBox>("toBank");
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
        QTest::keyClicks(f.find<QLineEdit>("bankSearchField"), QStringLiteral("  HARB "));
        QCOMPARE(list->shownRows(), (QList<qsizetype> { 1 }));

        f.push(new AddEditNewBank(f.container));
        QTest::keyClicks(f.find<QLineEdit>("bankNameField"), QStringLiteral("Petty"));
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
        QVERIFY(waitUntil([&] { return clerk.find<QWidget>("bankStatus") && clerk.container.read(cash_bank::bankListProvider).hasData(); }));
        orvella::test::pump(20);
        QVERIFY(!clerk.find<QPushButton>("addBankButton"));
        QVERIFY(list->shownRows().isEmpty());

        Screen owner;
        auto* shown = owner.push(new BankAccountListScreen(owner.container));
        QVERIFY(waitUntil([&] { return shown->shownRows().size() == 2; }));
        QVERIFY(owner.find<QPushButton>("addBankButton"));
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
        screen->setTab(ChequeTab::Closed);
        QCOMPARE(screen->shownRows(), (QList<qsizetype> { 1 }));
        screen->setTab(ChequeTab::Open);
        QCOMPARE(screen->shownRows(), (QList<qsizetype> { 0, 2 })); // an open cheque of 2024 stays

        f.server.on("POST", "/api/v1/cheques", FakeResponse::json(200, "{}"));
        screen->runAction(0);
        QVERIFY(waitUntil([&] { return f.find<QComboBox>("depositToBox") && f.find<QComboBox>("depositToBox")->count() == 3; }));
        f.find<QComboBox>("depositToBox")->setCurrentIndex(2);
        click(f.find<QPushButton>("sendButton"));
        QVERIFY(waitUntil([&] { return !f.server.requestsTo("POST", "/api/v1/cheques").isEmpty(); }));
        const QByteArray body = f.server.requestsTo("POST", "/api/v1/cheques").at(0).body;
        QVERIFY(body.startsWith("transaction_id=11&payment_type=8&date="));
        // The deposit closes its form and the list is fetched again.
        QVERIFY(waitUntil([&] { return f.find<QWidget>("transferChequeDepositScreen") == nullptr; }));
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/cheques").size() == 2; }));
    }

    void entryFormsCheckInTheirOrder()
    {
        Screen clerk(kClerk);
        clerk.push(new EntryForm(clerk.container, false));
        clerk.shot(QStringLiteral("add_expense"));
        click(clerk.find<QPushButton>("entryContinueButton"));
        // Expense asks for the right first.
        QCOMPARE(clerk.snack(), QStringLiteral("You do not have permission to create expense."));
        QVERIFY(!clerk.find<QLabel>("entryForError")->isVisible());

        Screen other(kClerk);
        other.push(new EntryForm(other.container, true));
        other.shot(QStringLiteral("add_income"));
        click(other.find<QPushButton>("entryContinueButton"));
        // Income checks its fields first.
        QCOMPARE(other.find<QLabel>("entryForError")->text(), QStringLiteral("Please Enter Name"));
        QVERIFY(other.snack().isEmpty());
    }

    void attachmentPicker()
    {
        Screen f;
        QList<std::optional<QString>> selected;
        int removed = 0;
        auto* page = orvella::test::standInPage(QStringLiteral("attachmentPage"));
        f.nav->push(page);
        auto* picker = new ReusableImagePicker(std::nullopt, QStringLiteral("uploads/receipt.png"),
            { [&](std::optional<QString> file) { selected.append(file); }, [&] { ++removed; } }, page);
        picker->show();
        QVERIFY(picker->hasImage());
        QCOMPARE(picker->findChild<QToolButton*>("attachmentAdd")->text(), QStringLiteral("Add Image"));

        // A cancelled pick changes nothing.
        f.fakes.imagePicker->answer = std::nullopt;
        click(picker->findChild<QToolButton*>("attachmentAdd"));
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
        click(OverlayDialog::topmost(&f.window)->findChild<QToolButton*>("photoGallery"));
        QVERIFY(waitUntil([&] { return f.fakes.imagePicker->requestCount == 1; }));
        orvella::test::pump(30);
        QVERIFY(selected.isEmpty());
        QCOMPARE(picker->currentPath(), std::optional<QString>(QStringLiteral("uploads/receipt.png")));

        // A picked file replaces the stored picture.
        f.fakes.imagePicker->answer = QStringLiteral("/tmp/receipt-new.png");
        click(picker->findChild<QToolButton*>("attachmentAdd"));
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
        click(OverlayDialog::topmost(&f.window)->findChild<QToolButton*>("photoGallery"));
        QVERIFY(waitUntil([&] { return selected.size() == 1; }));
        QCOMPARE(selected.at(0), std::optional<QString>(QStringLiteral("/tmp/receipt-new.png")));
        QVERIFY(!picker->currentPath());

        picker->removeImage();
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
        std::optional<std::any> result;
        const auto opener = [&]() -> QCoro::Task<void> { result = co_await f.nav->push(form); };
        auto opened = opener();
        IncomeCategory rent;
        rent.id = JsonNumber::integer(1);
        rent.categoryName = QStringLiteral("Rent");
        form->setCategory(rent);
        QTest::keyClicks(f.find<QLineEdit>("entryForField"), QStringLiteral("Landlord"));
        QTest::keyClicks(f.find<QLineEdit>("entryAmountField"), QStringLiteral("100"));
        click(f.find<QPushButton>("entryContinueButton"));
        QVERIFY(waitUntil([&] { return result.has_value(); }, 5000));
        QVERIFY(std::any_cast<bool>(&*result) && std::any_cast<bool>(*result));
        const auto sent = f.server.requestsTo("POST", "/api/v1/incomes").at(0);
        QCOMPARE(sent.formField("amount"), QStringLiteral("100.0"));
        QCOMPARE(sent.formField("payments[0][amount]"), QStringLiteral("100"));
    }

private:
    static void fakesClockAt(Screen& f, const QDateTime& now) { f.fakes.clock->setNow(now); }
};

QTEST_MAIN(TestCashBankScreens)
#include "test_cash_bank_screens.moc"
