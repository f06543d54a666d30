/*
 * Drives the due list and the due collection screen as a user would, by keys, clicks and typed
 * text, against a fake server and a fixed clock, and checks the texts shown and the requests sent.
 * DueScreen supplies the window, navigation, server and notices; Collection builds on it and opens
 * a collection screen over the due list. Answers have to be set on the server before the step that
 * asks for them. Since screens load and save asynchronously, tests poll with waitUntil, and
 * drainEvents lets queued handlers run before a result is read.
 */
#include "support/request_barrier.h"
#include "due_fixtures.h"
#include "due_screen_fixture.h"

#include "core/net/request_timeouts.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/widgets/pos_modern_text_field.h"
#include "dues/ui/due_collection_screen.h"
#include "core/session/business_info_provider.h"
#include "dues/logic/due_providers.h"
#include "dues/logic/due_repo.h"
#include "dues/ui/due_list_screen.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "core/payments/multi_payment_widget.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::dues;
using dues_test::DueScreen;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::waitUntil;

namespace {

const QString kDues = QStringLiteral("/api/v1/dues");
const QString kInvoices = QStringLiteral("/api/v1/invoices");

// Two open invoices (100 and 250.5) of a due of 900: 549.5 is on no invoice.
const QByteArray kInvoiceAnswer = R"({"data":{"id":1,"due":900,"type":"Retailer","sales_dues":[
  {"id":41,"invoiceNumber":"S-00041","dueAmount":100},{"id":42,"invoiceNumber":"S-00042","dueAmount":250.5}]}})";

const QByteArray kCollected = "{\"message\":\"ok\",\"data\":" + dues_test::kCollection + "}";

parties::Party party(const QByteArray& json)
{
    return parties::Party::fromJson(JsonView(parseJson(json)));
}

// Calls back whenever the watched widget is enabled again.
class EnableWatch final : public QObject {
public:
    // The watcher is installed as an event filter on the widget; Qt drops the filter by itself
    // when the watcher is destroyed.
    EnableWatch(QWidget* widget, std::function<void()> onEnabled)
        : m_widget(widget)
        , m_onEnabled(std::move(onEnabled))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // EnabledChange is sent for disabling as well as enabling, so the state is asked too and
        // the callback runs only when the widget has become enabled.
        if (watched == m_widget && event->type() == QEvent::EnabledChange && m_widget->isEnabled())
            m_onEnabled();
        // Returning false passes the event on, so watching does not change how the widget behaves.
        return false;
    }

private:
    QWidget* m_widget;
    std::function<void()> m_onEnabled;
};

// Names the page the list area shows at the moment. It gives an empty text while the area or its
// page does not exist yet, so it can be polled from the start.
QString areaPage(const DueScreen& f)
{
    auto* area = f.child<QStackedWidget>("dueListArea");
    return area && area->currentWidget() ? area->currentWidget()->objectName() : QString();
}

// A collection screen for the party over the due list, the invoices answered as given. Unless
// told not to, it waits until the screen has handled the invoices and the payment types.
struct Collection : DueScreen {
    DueCollectionScreen* screen = nullptr;

    explicit Collection(const QByteArray& invoices = kInvoiceAnswer,
        const QByteArray& partyJson = R"({"id":1,"name":"Asha Stores","type":"Retailer","due":900})",
        bool waitForInvoices = true)
    {
        // The clock is set before any screen is created. Later tests expect this exact time, down
        // to the 250 milliseconds, in the paymentDate that is sent.
        fakes.clock->setNow(QDateTime(QDate(2025, 3, 1), QTime(10, 15, 30, 250)));
        server.on("GET", kInvoices, FakeResponse::json(invoices));
        // The due list goes below the collection screen, so that leaving the collection by Escape,
        // or after a save, has a due list to return to.
        [[maybe_unused]] auto list = nav->push(new DueCalculationContactScreen(context));
        screen = new DueCollectionScreen(context, party(partyJson));
        [[maybe_unused]] auto pushed = nav->push(screen);
        if (waitForInvoices)
            QVERIFY(waitUntil([&] { return collectionReady(); }));
        else
            QVERIFY(waitUntil([&] { return pastLoading("dueCollectionLoading") && paymentTypesLoaded(); }));
        // The screen moves the focus to the paid field by itself. Waiting for that here keeps the
        // move from falling in between a test's own keys and focus changes.
        QVERIFY(waitUntil([&] { return paid()->hasFocus(); }));
    }

    QLineEdit* paid() const { return child<QLineEdit>("duePaidField"); }
    QComboBox* invoices() const { return child<QComboBox>("dueInvoiceChoice"); }
    // Replaces the content of the paid field by real key presses, so the field's input limits and
    // its edit handlers take part. Selecting everything first makes the first key overwrite the
    // old text.
    void type(const QString& text)
    {
        paid()->setFocus();
        paid()->selectAll();
        QTest::keyClicks(paid(), text);
        orvella::test::drainEvents();
    }
    void choose(int index)
    {
        invoices()->setCurrentIndex(index);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand.
        Q_EMIT invoices()->activated(index);
        orvella::test::drainEvents();
    }
    // Collections sent so far. Tests count these to show that a payment went out once, or not at
    // all.
    QList<RecordedRequest> posts() const { return server.requestsTo("POST", kDues); }
};

} // namespace

class TestDueScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dueListShowsOwingParties_data()
    {
        QTest::addColumn<QByteArray>("visibility");
        QTest::addColumn<QByteArray>("parties");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("rows");
        const QByteArray reader = R"({"dues":{"read":"1"}})";
        // An expected row is name|due text|type label|colour. The last one ends in a bare bar
        // because that party gets no type colour.
        QTest::newRow("owner sees owing parties of every type")
            << QByteArray() << dues_test::kParties << "dueListView"
            << QStringList { "Asha Stores|$ 150.5|Customer|#56da87", "Metro Supply|$ 1250|Supplier|#a569bd",
                   "walk-up|$ 0.01|Customer|" };
        // An empty row list means that only the page is checked, since the body stops before it
        // compares rows.
        QTest::newRow("with the right") << reader << dues_test::kParties << "dueListView" << QStringList {};
        QTest::newRow("without the right") << QByteArray(R"({"parties":{"read":"1"}})") << dues_test::kParties
                                           << "dueListDenied" << QStringList {};
        // This user lacks the right to read dues, yet sees the empty page and not the denied one:
        // with dues of 0, none and -1 there is nothing to hold back.
        QTest::newRow("nobody owes: said to anyone")
            << QByteArray(R"({"parties":{"read":"1"}})")
            << QByteArray(R"({"data":[{"id":1,"due":0},{"id":2},{"id":3,"due":-1}]})") << "dueListEmpty"
            << QStringList {};
    }
    void dueListShowsOwingParties()
    {
        QFETCH(QByteArray, visibility);
        QFETCH(QByteArray, parties);
        DueScreen f(visibility, {}, parties);
        f.open(new DueCalculationContactScreen(f.context));
        QFETCH(QString, page);
        QVERIFY2(waitUntil([&] { return areaPage(f) == page; }), qPrintable(areaPage(f)));
        QCOMPARE(f.text("dueListTitle"), QStringLiteral("Due List"));
        if (page == QLatin1String("dueListEmpty"))
            QCOMPARE(f.text("dueListEmpty"), QStringLiteral("No data available"));
        QFETCH(QStringList, rows);
        // Only the owner case lists its rows; the other cases are finished once the page is right.
        if (rows.isEmpty())
            return;
        auto* screen = f.window.findChild<DueCalculationContactScreen*>();
        // The rows are read from the model's roles, the same data the view is given, so the check
        // does not depend on painting. An invalid colour becomes an empty text.
        QStringList shown;
        for (int r = 0; r < screen->model()->rowCount(); ++r) {
            const QModelIndex i = screen->model()->index(r, 0);
            const QColor colour = i.data(DueListModel::TypeColorRole).value<QColor>();
            shown << QStringList { i.data().toString(), i.data(DueListModel::DueTextRole).toString(),
                         i.data(DueListModel::TypeLabelRole).toString(), colour.isValid() ? colour.name() : QString() }
                         .join(u'|');
        }
        QCOMPARE(shown, rows);
        f.shot(QStringLiteral("due_list"));
    }

    // A read that fails, the first or a later one, shows its error with Retry, never the rows
    // of an earlier read.
    void dueListErrorOffersRetry_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("later");
        QTest::newRow("the party list") << "/api/v1/parties" << false;
        QTest::newRow("the party list read again") << "/api/v1/parties" << true;
        QTest::newRow("the business record read again") << "/api/v1/business" << true;
    }
    void dueListErrorOffersRetry()
    {
        QFETCH(QString, path);
        QFETCH(bool, later);
        DueScreen f;
        // The good answer must fit the path under test, because it is put back later for Retry.
        const FakeResponse good = path.endsWith(QLatin1String("business"))
            ? FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":{"id":1}}})")
            : FakeResponse::json(dues_test::kParties);
        // Replaces the answer for the path from now on; requests that were answered before are not
        // touched.
        const auto fail = [&] { f.server.on("GET", path, FakeResponse::json(500, R"({"message":"down"})")); };
        // For a failing first read the error has to be in place before the screen opens and asks.
        if (!later)
            fail();
        f.open(new DueCalculationContactScreen(f.context));
        // For a later read the list must be shown first. Only then is the answer broken and the
        // provider refreshed, so the test can see that the old rows give way to the error.
        if (later) {
            QVERIFY(waitUntil([&] { return areaPage(f) == QLatin1String("dueListView"); }));
            fail();
            if (path.endsWith(QLatin1String("business")))
                f.container.refresh(businessInfoProvider);
            else
                f.container.refresh(parties::partiesProvider);
        }
        QVERIFY2(waitUntil([&] { return areaPage(f) == QLatin1String("dueListError"); }), qPrintable(areaPage(f)));
        QVERIFY(!f.text("dueListErrorText").isEmpty());
        if (!later)
            QVERIFY(f.text("dueListErrorText").contains("500"));
        // The good answer is back before Retry is clicked, so the click itself is what brings the
        // list back.
        f.server.on("GET", path, good);
        f.click("dueListRetry");
        QVERIFY(waitUntil([&] { return areaPage(f) == QLatin1String("dueListView"); }));
    }

    void dueListKeysAndClicksOpenTheCollection()
    {
        DueScreen f;
        f.server.on("GET", kInvoices, FakeResponse::json(kInvoiceAnswer));
        auto* screen = f.open(new DueCalculationContactScreen(f.context));
        QVERIFY(waitUntil([&] { return areaPage(f) == QLatin1String("dueListView"); }));
        QListView* view = screen->view();
        view->setFocus();
        // The list starts on row 0, so one Down and Return open row 1, Metro Supply.
        QCOMPARE(view->currentIndex().row(), 0);
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        // Looks for the name on the current page only, and copes with there being no page or no
        // such field yet.
        const auto shownName = [&] {
            QWidget* page = f.nav->currentPage();
            auto* field = page ? page->findChild<PosModernTextField*>("dueCustomerName") : nullptr;
            return field ? field->text() : QString();
        };
        QVERIFY(waitUntil([&] { return qobject_cast<DueCollectionScreen*>(f.nav->currentPage()) != nullptr; }));
        QCOMPARE(shownName(), QStringLiteral("Metro Supply"));
        f.nav->pop();
        QVERIFY(waitUntil([&] { return f.nav->currentPage() == screen; }));
        // Lets pending layout work finish after the return to the list, because the next line
        // reads the position of a row.
        orvella::test::drainEvents();
        // visualRect is given in viewport coordinates, so the click must go to the viewport and
        // not to the view itself.
        const QRect first = view->visualRect(screen->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
        QVERIFY(waitUntil([&] { return qobject_cast<DueCollectionScreen*>(f.nav->currentPage()) != nullptr; }));
        QCOMPARE(shownName(), QStringLiteral("Asha Stores"));
    }

    void collectionAmounts_data()
    {
        QTest::addColumn<QByteArray>("invoices");
        QTest::addColumn<int>("invoice"); // chosen before typing; -1: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("clearAfter"); // the invoice choice is cleared after typing
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("notice");
        const QByteArray allOnInvoices = R"({"data":{"id":1,"due":100,"sales_dues":[{"invoiceNumber":"S-1","dueAmount":100}]}})";
        // The total is the general due, 900 - 100 - 250.5 = 549.5, and paying 49.5 leaves 500.
        QTest::newRow("the general due") << kInvoiceAnswer << -1 << "49.5" << false << "$ 549.50" << "49.5"
                                         << "$ 500.00" << "";
        QTest::newRow("paying exactly the total") << kInvoiceAnswer << -1 << "549.5" << false << "$ 549.50"
                                                  << "549.5" << "$ 0.00" << "";
        // One cent too much empties the field, so what is left goes back to the whole total. The
        // refused amount is not cut down to the allowed one.
        QTest::newRow("more than the total is refused")
            << kInvoiceAnswer << -1 << "549.51" << false << "$ 549.50" << "" << "$ 549.50"
            << "error:You can't pay more then due";
        QTest::newRow("the chosen invoice's due") << kInvoiceAnswer << 1 << "250.5" << false << "$ 250.50"
                                                  << "250.5" << "$ 0.00" << "";
        // The whole due of 100 lies on the invoice, so the general due is 0 and any positive
        // payment is too much.
        QTest::newRow("a due wholly on invoices takes nothing until one is chosen")
            << allOnInvoices << -1 << "5" << false << "$ 0.00" << "" << "$ 0.00" << "error:You can't pay more then due";
        QTest::newRow("negative is taken") << kInvoiceAnswer << -1 << "-20" << false << "$ 549.50" << "-20"
                                           << "$ 569.50" << "";
        // 200 fits the invoice's 250, but clearing the choice brings the total down to 300 - 250 =
        // 50. The amount already typed is then too much and has to go.
        QTest::newRow("clearing the invoice checks the paid amount again")
            << QByteArray(R"({"data":{"id":1,"due":300,"sales_dues":[{"invoiceNumber":"S-1","dueAmount":250}]}})") << 0
            << "200" << true << "$ 50.00" << "" << "$ 50.00" << "error:You can't pay more then due";
    }
    void collectionAmounts()
    {
        QFETCH(QByteArray, invoices);
        QFETCH(int, invoice);
        QFETCH(QString, typed);
        Collection f(invoices);
        // The invoice is chosen before typing, since choosing one clears the paid amount.
        if (invoice >= 0)
            f.choose(invoice);
        f.type(typed);
        QFETCH(bool, clearAfter);
        if (clearAfter)
            f.click("dueInvoiceClear");
        orvella::test::drainEvents();
        QTEST(f.text("dueTotalAmount"), "total");
        QTEST(f.paid()->text(), "field");
        QTEST(f.text("dueAmountLeft"), "left");
        QFETCH(QString, notice);
        // With no notice the comparison is against an empty text, so rows that expect none also
        // fail if one appears.
        QCOMPARE(f.notices.isEmpty() ? QString() : f.notices.last(), notice);
        // The due line is red while something is left, green once nothing is.
        const bool left = f.screen->calculateDueAmount(f.screen->paidAmount()) > 0;
        QVERIFY(f.child<QLabel>("dueAmountLeft")->styleSheet().contains(left ? "#dc2626" : "#16a34a"));
    }

    // The paid field keeps two decimals, as the payment rows do: what is sent as paid is the
    // rows' sum.
    void paidFieldKeepsTwoDecimals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The third decimal is not taken at all. It is not rounded either, which would have given
        // 10.56 here.
        QTest::newRow("three decimals") << "10.555" << "10.55";
        QTest::newRow("a fourth decimal as well") << "0.9999" << "0.99";
        QTest::newRow("one decimal") << "12.5" << "12.5";
    }
    void paidFieldKeepsTwoDecimals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Collection f;
        f.server.on("POST", kDues, FakeResponse::json(kCollected));
        f.type(typed);
        QCOMPARE(f.paid()->text(), shown);
        // With a single payment row, that row follows the paid field, so both show the same
        // shortened amount.
        QCOMPARE(f.child<QLineEdit>("paymentAmount_0")->text(), shown);
        f.click("dueSave");
        QVERIFY(waitUntil([&] { return f.posts().size() == 1; }));
        const Json body = parseJson(f.posts().at(0).body);
        // The number is compared as JSON text, so 10.55 has to be sent as exactly 10.55, without a
        // tail of binary rounding digits.
        QCOMPARE(QString::fromStdString(body["payDueAmount"].dump()), shown);
        QCOMPARE(body["payments"].size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(body["payments"][0]["amount"].dump()), shown);
        // Waits for the receipt, so that the save has run to its end before the fixture is taken
        // down.
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("dueInvoice"); }));
    }

    // An amount typed before the party's invoices have arrived stays when they come, and is then
    // held against the due.
    void lateInvoicesKeepTheTypedAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("notice");
        // The total becomes 549.5 once the invoices are in, and 549.5 - 120 = 429.5.
        QTest::newRow("within the due") << "120" << "120" << "$ 429.50" << "";
        QTest::newRow("more than the due") << "600" << "" << "$ 549.50" << "error:You can't pay more then due";
    }
    void lateInvoicesKeepTheTypedAmount()
    {
        DueScreen f;
        // The first read of the invoices gets no answer until it is read again.
        f.server.enqueue("GET", kInvoices, FakeResponse::hanging());
        // The queued hanging answer serves the first request; this standing answer serves the next
        // one.
        f.server.on("GET", kInvoices, FakeResponse::json(kInvoiceAnswer));
        auto* screen = new DueCollectionScreen(f.context, party(R"({"id":1,"name":"Asha Stores","due":900})"));
        f.open(screen);
        // The form and the payment types are ready while the invoices are still on their way,
        // which is the state an early typist meets.
        QVERIFY(waitUntil([&] { return f.pastLoading("dueCollectionLoading") && f.paymentTypesLoaded(); }));
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", kInvoices).size() == 1; }));
        QVERIFY(!f.pastLoading("dueInvoiceLoading"));
        QFETCH(QString, typed);
        auto* paid = f.child<QLineEdit>("duePaidField");
        paid->setFocus();
        QTest::keyClicks(paid, typed);
        orvella::test::drainEvents();
        QCOMPARE(paid->text(), typed);
        // Without the invoices there is no total to hold the amount against, so not even 600 may
        // be refused yet.
        QVERIFY(f.notices.isEmpty());
        // The argument is the party's id. The second read gets the real answer and ends the wait
        // that the first one left open.
        f.container.refresh(dueInvoiceListProvider(1));
        QVERIFY(waitUntil([&] { return f.pastLoading("dueInvoiceLoading"); }));
        orvella::test::drainEvents();
        QTEST(paid->text(), "field");
        QCOMPARE(f.text("dueTotalAmount"), QStringLiteral("$ 549.50"));
        QTEST(f.text("dueAmountLeft"), "left");
        QTEST(f.notices.isEmpty() ? QString() : f.notices.last(), "notice");
        // The single payment row holds what the field holds.
        QTEST(f.child<QLineEdit>("paymentAmount_0")->text(), "field");
    }

    // A list read again that fails shows its error with Retry: no invoice of the earlier answer
    // can be chosen and no total paid against.
    void invoicesFailingLaterOfferRetry()
    {
        Collection f;
        f.server.on("GET", kInvoices, FakeResponse::json(500, R"({"message":"x"})"));
        f.container.refresh(dueInvoiceListProvider(1));
        // The error panel may not exist at first, so the pointer is checked before its visibility.
        QVERIFY(waitUntil([&] { return f.child("dueInvoiceFailed") && f.child("dueInvoiceFailed")->isVisible(); }));
        QVERIFY(!f.invoices()->isVisible());
        QCOMPARE(f.text("dueInvoiceError"), QStringLiteral("Failed to fetch Sales List"));
        // With no valid list the total drops to 0, so the figure of the earlier answer cannot be
        // paid against.
        QCOMPARE(f.text("dueTotalAmount"), QStringLiteral("$ 0.00"));
        f.server.on("GET", kInvoices, FakeResponse::json(kInvoiceAnswer));
        f.click("dueInvoiceRetry");
        QVERIFY(waitUntil([&] { return f.invoices()->isVisible(); }));
        QCOMPARE(f.invoices()->count(), 2);
        QCOMPARE(f.text("dueTotalAmount"), QStringLiteral("$ 549.50"));
    }

    // The business record read again fails: its error with Retry stands in place of the form,
    // which comes back with what was entered.
    void businessFailingLaterKeepsTheEntry()
    {
        Collection f;
        f.type(QStringLiteral("120"));
        f.server.on("GET", "/api/v1/business", FakeResponse::json(500, R"({"message":"down"})"));
        f.container.refresh(businessInfoProvider);
        QVERIFY(waitUntil([&] { return f.child("dueCollectionFailed") && f.child("dueCollectionFailed")->isVisible(); }));
        // The field is hidden but still there. The typed 120 is expected again once Retry brings
        // the form back.
        QVERIFY(!f.paid()->isVisible());
        QVERIFY(!f.text("dueCollectionError").isEmpty());
        f.server.on("GET", "/api/v1/business",
            FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":{"id":1}}})"));
        f.click("dueCollectionRetry");
        QVERIFY(waitUntil([&] { return f.paid()->isVisible(); }));
        // Neither the failed read nor the good one after it may reset the entry: the field still
        // holds 120, and the amount left is still 549.5 - 120 = 429.5.
        QCOMPARE(f.paid()->text(), QStringLiteral("120"));
        QCOMPARE(f.text("dueAmountLeft"), QStringLiteral("$ 429.50"));
    }

    void collectionLines()
    {
        Collection f;
        QCOMPARE(f.text("dueCollectionTitle"), QStringLiteral("Collect Due"));
        // The party's own due, right after the symbol; the summary lines with a blank.
        QCOMPARE(f.text("dueTotalDueLabel") + f.text("dueTotalDueFigure"), QStringLiteral("Total Due amount: $900"));
        QCOMPARE(f.text("dueTotalAmount"), QStringLiteral("$ 549.50"));
        QCOMPARE(f.child<PosModernTextField>("dueDateField")->text(), QStringLiteral("2025-03-01"));
        QCOMPARE(f.invoices()->count(), 2);
        QCOMPARE(f.invoices()->itemText(1), QStringLiteral("S-00042"));
        QCOMPARE(f.invoices()->placeholderText(), QStringLiteral("Select a invoice"));
        // The clear button appears only while an invoice is chosen.
        QVERIFY(!f.child("dueInvoiceClear")->isVisible());
        f.type(QStringLiteral("40"));
        // 40 would fit the invoice's 100, so the empty field checked next comes from the choice
        // itself and not from a refused amount.
        f.choose(0);
        // Choosing an invoice starts the payment again.
        QCOMPARE(f.paid()->text(), QString());
        QCOMPARE(f.text("dueTotalAmount"), QStringLiteral("$ 100.00"));
        QVERIFY(f.child("dueInvoiceClear")->isVisible());
        f.click("dueInvoiceClear");
        QCOMPARE(f.text("dueTotalAmount"), QStringLiteral("$ 549.50"));
        QVERIFY(!f.screen->selectedInvoice());
        // Cheque is offered to a customer.
        QComboBox* type = f.child<QComboBox>("paymentType_0");
        // findData returns -1 when no entry has that data, so 0 or more means the payment type is
        // offered.
        QVERIFY(type->findData(QStringLiteral("Cheque")) >= 0);
        QVERIFY(type->findData(QStringLiteral("wallet")) >= 0);
        f.shot(QStringLiteral("due_collection_customer"));
    }

    void supplierCollection()
    {
        // The answer holds both kinds of dues. For a supplier only purchases_dues count, so S-9
        // must not be listed and the total is 1250 - 250 = 1000.
        Collection f(R"({"data":{"id":4,"due":1250,"type":"Supplier","sales_dues":[{"invoiceNumber":"S-9"}],
            "purchases_dues":[{"invoiceNumber":"P-12","dueAmount":250}]}})",
            R"({"id":4,"name":"Metro Supply","type":"Supplier","due":1250})");
        QCOMPARE(f.invoices()->count(), 1);
        QCOMPARE(f.invoices()->itemText(0), QStringLiteral("P-12"));
        QCOMPARE(f.text("dueTotalAmount"), QStringLiteral("$ 1000.00"));
        // A supplier is not paid by cheque.
        QComboBox* type = f.child<QComboBox>("paymentType_0");
        QCOMPARE(type->findData(QStringLiteral("Cheque")), -1);
        // A payment type with the id 7 is still offered, so it is only the cheque that a
        // supplier's list lacks.
        QVERIFY(type->findData(QStringLiteral("7")) >= 0);
        f.shot(QStringLiteral("due_collection_supplier"));
    }

    // Opens a second collection screen on top of the first, this time with the invoice request
    // failing, and checks that Save then has nothing to collect.
    void invoiceListFailure()
    {
        Collection f(R"({"message":"x"})");
        f.server.on("GET", kInvoices, FakeResponse::json(500, R"({"message":"x"})"));
        // Another party id, so its invoices are asked for separately, and a due of 40, so that a
        // total of 0 can only come from the failed list.
        DueCollectionScreen* screen = new DueCollectionScreen(f.context, party(R"({"id":9,"due":40})"));
        [[maybe_unused]] auto pushed = f.nav->push(screen);
        // The search starts at the new screen, because the page below it has children with the
        // same names.
        QVERIFY(waitUntil([&] { return screen->findChild<QLabel*>("dueInvoiceError")->isVisible(); }));
        QCOMPARE(screen->findChild<QLabel*>("dueInvoiceError")->text(), QStringLiteral("Failed to fetch Sales List"));
        QCOMPARE(screen->totalAmount(), 0.0);
        // Saving directly and waiting for the end makes sure the refusal has been raised before
        // the last notice is read.
        awaitSave(screen);
        QCOMPARE(f.notices.last(), QStringLiteral("error:No Due Selected"));
    }

    void savePostsTheCollection_data()
    {
        QTest::addColumn<int>("invoice");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("invoiceNumber"); // empty: null
        QTest::addColumn<QString>("payDueAmount");
        // With one row the amount goes out as typed, 120. With two rows it is the sum 60 + 40,
        // which is written as 100.0.
        QTest::newRow("the general due in cash") << -1 << 1 << "" << "120";
        QTest::newRow("an invoice in cash and through the bank") << 0 << 2 << "S-00041" << "100.0";
    }
    void savePostsTheCollection()
    {
        QFETCH(int, invoice);
        QFETCH(int, rows);
        Collection f;
        f.server.on("POST", kDues, FakeResponse::json(kCollected));
        if (invoice >= 0)
            f.choose(invoice);
        auto* payments = f.child<sales::MultiPaymentWidget>("multiPaymentWidget");
        if (rows == 1) {
            f.type(QStringLiteral("120"));
        } else {
            // The second row must exist before its fields can be looked up, hence the drain before
            // anything is filled in.
            payments->addPaymentRow();
            orvella::test::drainEvents();
            f.child<QLineEdit>("paymentAmount_0")->setText(QStringLiteral("60"));
            QComboBox* second = f.child<QComboBox>("paymentType_1");
            // The entry is found by its data and not by its position. As with the invoice choice,
            // activated has to be emitted by hand afterwards.
            second->setCurrentIndex(second->findData(QStringLiteral("7")));
            Q_EMIT second->activated(second->currentIndex());
            f.child<QLineEdit>("paymentAmount_1")->setText(QStringLiteral("40"));
            orvella::test::drainEvents();
            // With several rows the paid amount is made up of the rows, so the field itself can no
            // longer be typed into.
            QVERIFY(f.paid()->isReadOnly());
        }
        // A double click sends one collection.
        QTest::mouseDClick(f.child("dueSave"), Qt::LeftButton);
        // One more click on top of the double click; there must still be a single POST.
        f.click("dueSave");
        QVERIFY(waitUntil([&] { return f.nav->currentPage() && f.nav->currentPage()->objectName() == "dueInvoice"; }));
        QCOMPARE(f.posts().size(), 1);
        const Json body = parseJson(f.posts().at(0).body);
        QFETCH(QString, invoiceNumber);
        // A collection on the general due sends an explicit null as its invoice number, not an
        // empty text.
        QCOMPARE(body["invoiceNumber"], invoiceNumber.isEmpty() ? Json(nullptr) : Json(invoiceNumber.toStdString()));
        QCOMPARE(body["party_id"], Json(1));
        // The default payment date is the fixture's clock time, in local form with milliseconds.
        QCOMPARE(body["paymentDate"], Json("2025-03-01T10:15:30.250"));
        QFETCH(QString, payDueAmount);
        QCOMPARE(QString::fromStdString(body["payDueAmount"].dump()), payDueAmount);
        QCOMPARE(body["payments"].size(), std::size_t(rows));
        QCOMPARE(body["payments"][0]["type"], Json("Cash"));
        if (rows == 2)
            QCOMPARE(body["payments"][1]["type"], Json("7"));
        QCOMPARE(f.notices.last(), QStringLiteral("success:Collected successful!"));
        // The receipt's Cancel goes back past the collection to the refreshed due list.
        f.click(f.nav->currentPage()->findChild<QAbstractButton*>("dueInvoiceCancel"));
        // The collection form is not shown again after a finished save, so the same payment cannot
        // be sent from it a second time.
        QVERIFY(waitUntil([&] { return qobject_cast<DueCalculationContactScreen*>(f.nav->currentPage()) != nullptr; }));
        QVERIFY(waitUntil([&] { return !f.server.requestsTo("GET", kDues).isEmpty(); }));
    }

    void saveOutcomes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("page"); // where the user is left
        QTest::addColumn<QString>("notice");
        QTest::newRow("201 shows the receipt") << 201 << kCollected << "dueInvoice" << "success:Collected successful!";
        // The server took the payment but its answer cannot be read, so there is no receipt to
        // show. The user still gets a success notice and must not be left on the form, where the
        // payment could be repeated.
        QTest::newRow("200 that cannot be read goes back to the due list")
            << 200 << QByteArray(R"({"data":{"payDueAmount":"10"}})") << "dueListScreen"
            << QStringLiteral("success:") + DueRepo::kCollectedUnread;
        // A 422 is a clear refusal: nothing was recorded, so the entry stays and may be corrected
        // and sent again.
        QTest::newRow("422 keeps the entry") << 422 << QByteArray(R"({"message":"Closed"})") << "dueCollectionScreen"
                                             << "snack:Due creation failed: Closed";
        // It may have been recorded: the sentence stays on the form.
        QTest::newRow("a reset connection keeps the entry")
            << 0 << QByteArray() << "dueCollectionScreen" << "lasting:An error occurred: ";
    }
    void saveOutcomes()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, answer);
        Collection f;
        // Code 0 is this table's mark for a connection that is reset instead of answered.
        f.server.on("POST", kDues, code == 0 ? FakeResponse::resetConnection() : FakeResponse::json(code, answer));
        f.type(QStringLiteral("120"));
        f.click("dueSave");
        QFETCH(QString, page);
        QFETCH(QString, notice);
        // The prefix of the expected text picks the place to look: "lasting:" is the sentence on
        // the form, "snack:" is the snack bar, and anything else is a notice compared in full.
        // mid(8) and mid(6) cut off just those prefixes.
        if (notice.startsWith(QLatin1String("lasting:"))) {
            QVERIFY(waitUntil([&] { return f.text("unconfirmedWriteText").startsWith(notice.mid(8)); }));
            // Save has to come back on after a failure, and the typed amount has to be there
            // still.
            QVERIFY(waitUntil([&] { return f.child("dueSave")->isEnabled(); }));
            QCOMPARE(f.paid()->text(), QStringLiteral("120"));
            QCOMPARE(f.snackText(), QString());
        } else if (notice.startsWith(QLatin1String("snack:"))) {
            QVERIFY(waitUntil([&] { return f.snackText().startsWith(notice.mid(6)); }));
            QVERIFY(waitUntil([&] { return f.child("dueSave")->isEnabled(); }));
            QCOMPARE(f.paid()->text(), QStringLiteral("120"));
            // The last event at the port is a dismissal, so no busy indicator is left standing
            // after the refusal.
            QCOMPARE(f.port.events.last(), QStringLiteral("dismiss"));
        } else {
            QVERIFY(waitUntil([&] { return f.notices.contains(notice); }));
        }
        QVERIFY2(waitUntil([&] { return f.pageName() == page; }), qPrintable(f.pageName()));
        // No outcome, not even the lost connection, may lead to a second POST without the user
        // asking for it.
        QCOMPARE(f.posts().size(), 1);
    }

    // The connection goes after the collection went out: the user is told once that it may have
    // been recorded, and Save comes back only once the party's due has been read again and is
    // shown.
    void aDroppedCollectionReadsTheDueAgain_data()
    {
        QTest::addColumn<bool>("hangs");
        QTest::addColumn<QString>("opening");
        // The two rows differ only in how the sentence opens; its ending and the steps that follow
        // are the same.
        QTest::newRow("connection dropped") << false << QStringLiteral("An error occurred: ");
        QTest::newRow("no answer in time") << true << QStringLiteral("The server did not answer in time. ");
    }
    void aDroppedCollectionReadsTheDueAgain()
    {
        QFETCH(bool, hangs);
        QFETCH(QString, opening);
        Collection f;
        f.server.on("POST", kDues, hangs ? FakeResponse::hanging() : FakeResponse::droppedConnection());
        // Reads keep their usual bound; a write that gets no answer gives up quickly. A dropped
        // connection keeps the usual bound too, so that a busy machine cannot turn it into a
        // time-out.
        if (hangs)
            setRequestTimeouts({ requestTimeouts().read, std::chrono::milliseconds(300) });
        // The time limits are shared by the whole test program. The guard puts the defaults back
        // on every way out, also when a failed check returns early.
        const auto restore = qScopeGuard([] { setRequestTimeouts({}); });
        // Recorded after all: the due read again is 120 less.
        f.server.on("GET", kInvoices, FakeResponse::json(R"({"data":{"id":1,"due":780,"type":"Retailer","sales_dues":[
          {"id":41,"invoiceNumber":"S-00041","dueAmount":100},{"id":42,"invoiceNumber":"S-00042","dueAmount":250.5}]}})"));
        auto* save = f.child<QPushButton>("dueSave");
        QStringList shownOnEnable; // the due and the total whenever Save comes back on
        // Notes the figures at the very moment Save is enabled. Checking afterwards would miss a
        // Save that came on while the old due was still shown.
        EnableWatch watch(save, [&] { shownOnEnable << f.text("dueTotalDueFigure") + u'|' + f.text("dueTotalAmount"); });
        f.type(QStringLiteral("120"));
        f.click(save);
        // The sentence stays on the form until the user acts on it.
        QVERIFY(waitUntil([&] { return f.child<QLabel>("unconfirmedWriteText") != nullptr; }));
        const QString snack = f.text("unconfirmedWriteText");
        QCOMPARE(f.snackText(), QString());
        QVERIFY2(snack.startsWith(opening), qPrintable(snack));
        QVERIFY2(snack.endsWith(QString::fromLatin1(DueRepo::kUnconfirmed)), qPrintable(snack));
        QCOMPARE(snack.count(QLatin1String("may have"), Qt::CaseInsensitive), 1);
        QVERIFY(waitUntil([&] { return save->isEnabled(); }));
        // A single entry shows that Save came on once, and already with the fresh figures: the due
        // is 780 and the total 780 - 100 - 250.5 = 429.5.
        QCOMPARE(shownOnEnable, QStringList { QStringLiteral("$780|$ 429.50") });
        // One read when the screen opened and one after the lost connection.
        QCOMPARE(f.server.requestsTo("GET", kInvoices).size(), 2);
        QCOMPARE(f.posts().size(), 1);
        QCOMPARE(f.paid()->text(), QStringLiteral("120"));
        QCOMPARE(f.pageName(), QStringLiteral("dueCollectionScreen"));
    }

    // The next Save after a collection that may have been recorded asks first; the question
    // takes the busy indicator's place, so that it can be answered, and only "Send Again" sends.
    void aCollectionThatMayHaveBeenRecordedAsksBeforeItGoesAgain()
    {
        Collection f;
        f.server.on("POST", kDues, FakeResponse::droppedConnection());
        auto* save = f.child<QPushButton>("dueSave");
        f.type(QStringLiteral("120"));
        f.click(save);
        // Both are awaited: the sentence shows that the first try ended unclear, and Save must be
        // on again before it can be clicked.
        QVERIFY(waitUntil([&] { return f.child<QLabel>("unconfirmedWriteText") && save->isEnabled(); }));
        QCOMPARE(f.posts().size(), 1);

        // The server would accept from here on, so a second POST that skipped the question would
        // be seen.
        f.server.on("POST", kDues, FakeResponse::json(kCollected));
        f.click(save);
        QVERIFY(waitUntil([&] { return f.dialog() && f.dialog()->findChild<QLabel*>(QStringLiteral("resendWriteText")); }));
        QCOMPARE(f.dialog()->findChild<QLabel*>(QStringLiteral("resendWriteText"))->text(),
                 QString::fromLatin1(DueRepo::kResend));
        // A busy indicator would cover the window and take the clicks meant for the question.
        QVERIFY(!f.overlay.isBusy());
        // childAt, used below, gives the topmost child at a point. Getting this very button at its
        // own centre means that it can be clicked.
        auto* confirm = f.dialog()->findChild<QPushButton*>(QStringLiteral("resendWriteConfirm"));
        // Nothing lies over the question.
        QCOMPARE(f.window.childAt(confirm->mapTo(&f.window, confirm->rect().center())), confirm);
        // Still one POST: asking the question has not sent anything yet.
        QCOMPARE(f.posts().size(), 1);
        f.click(confirm);
        QVERIFY(waitUntil([&] { return f.posts().size() == 2; }));
        QVERIFY2(waitUntil([&] { return f.pageName() == QStringLiteral("dueInvoice"); }), qPrintable(f.pageName()));
    }

    void saveChecksFirst()
    {
        Collection f;
        // The server would accept a collection, so one that slipped past the checks would turn up
        // in posts().
        f.server.on("POST", kDues, FakeResponse::json(kCollected));
        // Nothing paid.
        f.click("dueSave");
        QCOMPARE(f.notices.last(), QStringLiteral("error:No Due Selected"));
        // Not a number counts as nothing.
        f.paid()->setText(QStringLiteral("abc"));
        f.click("dueSave");
        // Text that is no number gives 0, so it takes the same path as an empty field.
        QCOMPARE(f.screen->paidAmount(), 0.0);
        QCOMPARE(f.notices.last(), QStringLiteral("error:No Due Selected"));
        // A row without a type is not sent.
        f.type(QStringLiteral("50"));
        // The added row has no payment type yet, while the first row is complete. The error has to
        // appear at the second row, which has index 1.
        f.child<sales::MultiPaymentWidget>("multiPaymentWidget")->addPaymentRow();
        orvella::test::drainEvents();
        f.click("dueSave");
        orvella::test::drainEvents();
        QVERIFY(f.child<QLabel>("paymentTypeError_1")->isVisible());
        QCOMPARE(f.child<QLabel>("paymentTypeError_1")->text(), QStringLiteral("Required"));
        QVERIFY(f.posts().isEmpty());
        // A refused save must leave the button usable, so that the row can be completed and saved.
        QVERIFY(f.child("dueSave")->isEnabled());
    }

    void datePickerKeepsTheTimeOfDay()
    {
        Collection f;
        f.server.on("POST", kDues, FakeResponse::json(kCollected));
        // Opens the picker, checks its starting day and its limits, picks a day and waits until
        // the calendar has gone, so that the next call finds a new one.
        const auto pick = [&](QDate day) {
            f.click("dueDatePick");
            QVERIFY(waitUntil([&] { return f.child<QCalendarWidget>("datePickerCalendar") != nullptr; }));
            auto* calendar = f.child<QCalendarWidget>("datePickerCalendar");
            // It opens on today, whatever was chosen before.
            QCOMPARE(calendar->selectedDate(), QDate(2025, 3, 1));
            QCOMPARE(calendar->minimumDate(), QDate(2015, 8, 1));
            QCOMPARE(calendar->maximumDate(), QDate(2101, 1, 1));
            calendar->setSelectedDate(day);
            f.click("datePickerOk");
            QVERIFY(waitUntil([&] { return f.child<QCalendarWidget>("datePickerCalendar") == nullptr; }));
        };
        pick(QDate(2025, 2, 14));
        // The second pick shows that the calendar opens on today, 1 March, even though 14 February
        // is already chosen.
        pick(QDate(2025, 2, 20));
        QCOMPARE(f.child<PosModernTextField>("dueDateField")->text(), QStringLiteral("2025-02-20"));
        f.type(QStringLiteral("10"));
        f.click("dueSave");
        QVERIFY(f.server.waitForRequests(f.server.requests().size() + 1));
        QVERIFY(waitUntil([&] { return f.posts().size() == 1; }));
        // The picked day is joined with the clock's time of day: 20 February, still at
        // 10:15:30.250.
        QCOMPARE(parseJson(f.posts().at(0).body)["paymentDate"], Json("2025-02-20T10:15:30.250"));
    }

    void collectionKeys()
    {
        Collection f;
        f.server.on("POST", kDues, FakeResponse::json(kCollected));
        QVERIFY(waitUntil([&] { return f.paid()->hasFocus(); }));
        // Tab runs from the invoice through the date to the paid field.
        f.invoices()->setFocus();
        // Keys go to whichever widget really has the focus, so the test follows the tab chain and
        // not an assumed order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dueDatePick"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.paid());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("paymentType_0"));
        // Ctrl+Return saves.
        f.type(QStringLiteral("10"));
        // Sent to the paid field, which shows that saving works from within the entry without
        // moving to the button.
        QTest::keyClick(f.paid(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(waitUntil([&] { return f.posts().size() == 1; }));
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("dueInvoice"); }));
    }

    // Escape with "Select a invoice" open closes the list alone; with a typed amount it asks
    // before the page is left.
    void escapeWithTheInvoiceListOpen()
    {
        Collection f;
        QVERIFY(waitUntil([&] { return f.paid()->hasFocus() && f.invoices()->count() > 0; }));
        // A real click is needed here to open the list as a popup with its own key handling.
        QTest::mouseClick(f.invoices(), Qt::LeftButton, {}, f.invoices()->rect().center());
        QVERIFY(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* focus = QApplication::focusWidget();
        // Escape goes to the focused widget if that lies inside the popup, and otherwise to the
        // popup itself, so that the list receives it and not the page.
        QTest::keyClick(focus && popup->isAncestorOf(focus) ? focus : popup, Qt::Key_Escape);
        QVERIFY(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        QCOMPARE(f.pageName(), QStringLiteral("dueCollectionScreen"));
        // The window is active again once its popup has gone (as a window system does).
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // The typed amount is what makes the next Escape ask first; with an empty form it leaves
        // at once, as the test after this one shows.
        f.type(QStringLiteral("10"));
        QTest::keyClick(f.paid(), Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
        QCOMPARE(f.pageName(), QStringLiteral("dueCollectionScreen"));
        // Confirming the question leaves for the due list, and nothing may have been sent on the
        // way.
        f.click(OverlayDialog::topmost(&f.window)->findChild<QPushButton*>(QStringLiteral("leaveUnsavedConfirm")));
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("dueListScreen"); }));
        QVERIFY(f.posts().isEmpty());
    }

    void escapeCancels()
    {
        Collection f;
        QVERIFY(waitUntil([&] { return f.paid()->hasFocus(); }));
        QTest::keyClick(f.paid(), Qt::Key_Escape);
        // No question is answered here: with nothing entered, Escape alone has to bring back the
        // due list.
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("dueListScreen"); }));
    }

private:
    // Runs the screen's save coroutine from an ordinary test slot and returns when it has
    // finished, by polling a flag while the event loop runs.
    static void awaitSave(DueCollectionScreen* screen)
    {
        bool done = false;
        // The lambda is a named local because a coroutine reaches its captures through the lambda
        // object, which must therefore live until the coroutine ends.
        auto run = [&]() -> QCoro::Task<void> {
            co_await screen->save();
            done = true;
        };
        // The task is kept in a variable while the wait below lets it run to its end.
        auto running = run();
        QVERIFY(waitUntil([&] { return done; }));
    }
};

// These tests show real widgets, so they need the main that creates a QApplication.
QTEST_MAIN(TestDueScreens)
#include "test_due_screens.moc"
