/*
 * Drives the party ledger and the party list in a real window against a fake HTTP server, and
 * checks both what the widgets show and which requests went out. A test builds a Screen, which
 * signs in and registers default answers, then adds its own answers and opens a page. That order
 * matters because opening a page starts its loading. Replies arrive later through the event loop,
 * so the checks wait for a visible result before they read widgets, which are looked up by object
 * name.
 */
#include "core/crud/client_session_provider.h"
#include "core/navigation/navigator.h"
#include "core/platform/fakes/fake_file_opener.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/s.h"
#include "ledger/logic/party_ledger_notifier.h"
#include "ledger/ui/ledger_party_list_screen.h"
#include "ledger/ui/ledger_table_model.h"
#include "ledger/ui/party_ledger_screen.h"
#include "support/request_barrier.h"
#include "support/await_task.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::ledger;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// Asha, Kofi and lena count as customers in a report, Metro Supply is the one supplier, and the
// type "Partner" belongs to neither. The list keeps this order, so the lower-case "lena" stays
// fourth. Two names contain "me", which the search test relies on.
const QByteArray kParties = R"({"message":"ok","data":[
  {"id":1,"name":"Asha Stores","type":"Retailer","phone":"5550001111","due":20},
  {"id":2,"name":"Kofi Mensah","type":"Wholesaler","phone":"","opening_balance_type":"Advance","due":0,"wallet":150},
  {"id":3,"name":"Metro Supply","type":"Supplier","phone":"5552220000","due":1250.5},
  {"id":4,"name":"lena","type":"Dealer","due":12},
  {"id":5,"name":"Odd One","type":"Partner","due":9}
]})";

// Builds one page of ledger rows with ids counting up from first. The balance is 1000 plus the id
// plus a half, so the bottom bar tells which row was loaded last: a page of ids 1 to 3 ends on
// 1003.5.
QByteArray ledgerPage(int first, int n, int current, int last)
{
    QByteArray rows;
    for (int i = 0; i < n; ++i) {
        const int id = first + i;
        // The comma goes before all rows but the first, which keeps the array valid JSON.
        if (i)
            rows += ',';
        // Id 1 is the opening balance; after it even ids are sales and odd ids purchases. Tests
        // count on id 2 being a sale and id 3 a purchase.
        const char* platform = id == 1 ? "opening_balance" : (id % 2 ? "Purchase" : "Sales");
        rows += QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"platform":")" + platform
            + R"(","credit_amount":"1500","debit_amount":0,"date":"2024-01-05","balance":)"
            + QByteArray::number(1000 + id) + R"(.5,"invoice_no":"R-)" + QByteArray::number(id) + R"("})";
    }
    return "{\"data\":[" + rows + "],\"current_page\":" + QByteArray::number(current) + ",\"last_page\":"
        + QByteArray::number(last) + "}";
}

// A window with a signed-in session and answers for the lists the screens read. The ledger itself
// has no default answer, so a test that opens one must supply it.
struct Screen : orvella::test::ScreenWindowFixture
{
    // The user text is pasted into the business answer without quotes, so it must be a complete
    // JSON object. A test passes its own to change the user's rights.
    explicit Screen(const QByteArray& user = R"({"id":1})")
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        server.on("GET", "/api/v1/business",
                  FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":)" + user + "}}"));
        // A test can put its own answer in front of this one. A queued answer is used up once,
        // after which requests get this default again.
        server.on("GET", "/api/v1/parties", FakeResponse::json(kParties));
        // Invoice R-2 is the one document that can be found, since the purchase list is empty. A
        // reference to a sale can thus open, while one to a purchase cannot.
        server.on("GET", "/api/v1/sales", FakeResponse::json(R"({"message":"ok","data":[{"id":2,"invoiceNumber":"R-2"}]})"));
        server.on("GET", "/api/v1/purchase", FakeResponse::json(R"({"message":"ok","data":[]})"));
        // Showing comes last, so the token, the session and the answers are already in place when
        // the window appears.
        show();
    }

    // Opens the ledger of party 1, which is why the requests end in /party-ledger/1. The screen is
    // handed to the navigator and not deleted here; the pointer is good as long as the page stays
    // open.
    PartyLedgerScreen* openLedger()
    {
        auto* screen = new PartyLedgerScreen(context, QStringLiteral("1"), QStringLiteral("Asha Stores"), {});
        [[maybe_unused]] auto pushed = nav->push(screen);
        return screen;
    }
    LedgerPartyListScreen* openList(bool isReport, const QString& kind)
    {
        auto* screen = new LedgerPartyListScreen(context, isReport, kind, {});
        // The result of push is not needed; the named variable avoids a warning about ignoring it.
        [[maybe_unused]] auto pushed = nav->push(screen);
        return screen;
    }
    QTableView* table() const { return find<QTableView>("partyLedgerTable"); }
    // Reads the display text from the model, so it also works for a row scrolled out of view.
    QString cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    // Index of the state on show. The tests below meet 1 for an error, 2 for an empty ledger and 3
    // for the table.
    int ledgerPage() const { return find<QStackedWidget>("partyLedgerState")->currentIndex(); }
    // A missing label gives a marker text, so a comparison fails with a readable message instead
    // of a crash.
    QString text(const char* name) const
    {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Names in the order of the model, after search and filter, whether or not the tile is in
    // view.
    QStringList shownParties() const
    {
        QStringList out;
        auto* list = find<QListView>("ledgerPartyList");
        for (int i = 0; i < list->model()->rowCount(); ++i)
            out << list->model()->index(i, 0).data().toString();
        return out;
    }
    QString noticeText() const { return overlay.notice() ? overlay.notice()->text : QString(); }
};

} // namespace

class TestLedgerScreens final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { S::load(QStringLiteral("en")); }

    // The cells, the bottom bar, a reference tap with its toast, and the next page on PgDown
    // though the first page is too short to scroll.
    void ledgerCellsAndPaging()
    {
        Screen s;
        // Queued answers are served in order, one per request: the first load gets page 1 of 2,
        // and the next page gets the second answer.
        s.server.enqueue("GET", "/api/v1/party-ledger/1", FakeResponse::json(ledgerPage(1, 3, 1, 2)));
        s.server.enqueue("GET", "/api/v1/party-ledger/1", FakeResponse::json(ledgerPage(4, 2, 2, 2)));
        s.openLedger();
        QVERIFY(waitUntil([&] { return s.table()->model()->rowCount() == 3; }));
        QCOMPARE(s.ledgerPage(), 3);
        QCOMPARE(s.cell(0, LedgerTableModel::Date), QStringLiteral("05 Jan 2024"));
        // The screen shows the platform as the server sent it, whereas the exports turn it into
        // "Opening".
        QCOMPARE(s.cell(0, LedgerTableModel::Description), QStringLiteral("opening_balance"));
        // Amounts in the table are grouped by thousands; the balance in the bottom bar is not, but
        // has two decimals.
        QCOMPARE(s.cell(1, LedgerTableModel::Credit), QStringLiteral("$1,500"));
        QCOMPARE(s.cell(1, LedgerTableModel::Debit), QStringLiteral("$0"));
        QCOMPARE(s.text("partyLedgerBalance"), QStringLiteral("$1003.50"));
        // References open once every list is there.
        QVERIFY(waitUntil([&] { return s.cell(1, LedgerTableModel::Reference) == QStringLiteral("R-2"); }));
        // An item view takes mouse events on its viewport, and visualRect gives viewport
        // coordinates, so the click has to go there. Row 2 has id 3, a purchase, and the purchase
        // list is empty.
        QTest::mouseClick(s.table()->viewport(), Qt::LeftButton, {},
                          s.table()->visualRect(s.table()->model()->index(2, LedgerTableModel::Reference)).center());
        QCOMPARE(s.noticeText(), QStringLiteral("Purchase not found"));
        // Return on the reference of the sale opens its invoice.
        s.table()->setFocus();
        // Row 1 has id 2, whose reference R-2 is in the list of sales.
        s.table()->setCurrentIndex(s.table()->model()->index(1, LedgerTableModel::Reference));
        QTest::keyClick(s.table(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return s.nav->currentPage() && s.nav->currentPage()->objectName() != QStringLiteral("partyLedgerScreen"); }));
        // The invoice has to be closed again, because the rest of the test needs the ledger on
        // top.
        s.nav->pop();
        QVERIFY(waitUntil([&] { return s.nav->currentPage()->objectName() == QStringLiteral("partyLedgerScreen"); }));
        // PgDown over a table that does not scroll loads the next page.
        s.table()->setFocus();
        QTest::keyClick(s.table(), Qt::Key_PageDown);
        QVERIFY(waitUntil([&] { return s.table()->model()->rowCount() == 5; }));
        // The second page holds ids 4 and 5, so the balance now comes from id 5.
        QCOMPARE(s.text("partyLedgerBalance"), QStringLiteral("$1005.50"));
        // Page 2 is the last, so another PgDown must send nothing. Waiting until sent requests
        // have arrived makes the count below meaningful; without it a late third request could be
        // missed.
        QTest::keyClick(s.table(), Qt::Key_PageDown);
        QVERIFY(orvella::test::sentRequestsArrived(s.server));
        QCOMPARE(s.server.requestsTo("GET", "/api/v1/party-ledger/1").size(), 2);
    }

    // A failed first page offers Retry; a real empty ledger shows the empty state; the
    // exports of an empty ledger only inform.
    void failedAndEmpty()
    {
        Screen s;
        // The failure answers the first load, and the empty ledger behind it answers Retry.
        s.server.enqueue("GET", "/api/v1/party-ledger/1", FakeResponse::json(500, R"({"message":"down"})"));
        s.server.enqueue("GET", "/api/v1/party-ledger/1", FakeResponse::json(R"({"data":[]})"));
        s.openLedger();
        QVERIFY(waitUntil([&] { return s.ledgerPage() == 1; }));
        // The message gives the status code, not the text the server sent along.
        QCOMPARE(s.text("partyLedgerErrorText"), QStringLiteral("Failed to fetch ledger 500"));
        // The text shows whole at both sizes: as high as it needs at its width, across the page.
        for (const QSize size : { QSize(1440, 900), QSize(1024, 600) }) {
            s.window.resize(size);
            auto* error = s.find<QLabel>("partyLedgerErrorText");
            // The layout settles some time after the resize, so the test waits until the label is
            // wider than its text on one line before it measures heights.
            QVERIFY(waitUntil([&] { return error->width() > error->fontMetrics().horizontalAdvance(error->text()); }));
            QVERIFY(error->height() >= error->heightForWidth(error->width()));
            // The label must be at least one line of its font high, whatever height it asks for.
            QVERIFY(error->height() >= error->fontMetrics().height());
            // The size is part of the picture's name, so the second round does not overwrite the
            // first.
            s.shot(QStringLiteral("ledger_error_%1x%2").arg(size.width()).arg(size.height()));
        }
        QTest::mouseClick(s.find<QPushButton>("partyLedgerRetry"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return s.ledgerPage() == 2; }));
        // An empty ledger shows a zero balance, unlike a failed one, which shows a dash.
        QCOMPARE(s.text("partyLedgerBalance"), QStringLiteral("$ 0"));
        QVERIFY(waitUntil([&] { return s.find<QPushButton>("partyLedgerExcel")->isVisible(); }));
        QTest::mouseClick(s.find<QPushButton>("partyLedgerExcel"), Qt::LeftButton);
        QCOMPARE(s.noticeText(), QStringLiteral("No transactions available"));
        QTest::mouseClick(s.find<QPushButton>("partyLedgerPdf"), Qt::LeftButton);
        // The two exports have different texts for the same situation.
        QCOMPARE(s.noticeText(), QStringLiteral("No transactions to generate PDF"));
    }

    // Page 1 of 2 on show, then a reload that fails: the error and Retry replace the table, the
    // bottom bar claims no balance, and neither export writes the part that was loaded.
    void failedReloadAfterGoodRead()
    {
        Screen s;
        s.server.enqueue("GET", "/api/v1/party-ledger/1", FakeResponse::json(ledgerPage(1, 3, 1, 2)));
        // This second answer is for the reload, not for page 2, which the test never asks for.
        s.server.enqueue("GET", "/api/v1/party-ledger/1", FakeResponse::json(500, R"({"message":"down"})"));
        PartyLedgerScreen* screen = s.openLedger();
        QVERIFY(waitUntil([&] { return s.table()->model()->rowCount() == 3; }));
        QCOMPARE(s.text("partyLedgerBalance"), QStringLiteral("$1003.50"));
        // The reload is started on the notifier and awaited, so the checks right after it need no
        // waiting.
        awaitTask(screen->ledger()->loadInitialData());
        QCOMPARE(s.ledgerPage(), 1);
        QCOMPARE(s.text("partyLedgerErrorText"), QStringLiteral("Failed to fetch ledger 500"));
        QVERIFY(s.find<QPushButton>("partyLedgerRetry")->isVisible());
        // The balance of the rows read before must not stay, because it would look current.
        QCOMPARE(s.text("partyLedgerBalance"), QStringLiteral("-"));
        QVERIFY(waitUntil([&] { return s.find<QPushButton>("partyLedgerExcel")->isVisible(); }));
        for (const char* button : {"partyLedgerExcel", "partyLedgerPdf"}) {
            QTest::mouseClick(s.find<QPushButton>(button), Qt::LeftButton);
            // Both exports give the reason of the failed read, not the notice for an empty ledger.
            QCOMPARE(s.noticeText(), QStringLiteral("Failed to fetch ledger 500"));
        }
        QVERIFY(s.fakes.fileOpener->opened.isEmpty());
    }

    // A new period is a new key; Custom Date asks for the last seven days.
    void periods()
    {
        Screen s;
        // A fixed answer instead of a queue, since each change of period sends another request.
        s.server.on("GET", "/api/v1/party-ledger/1", FakeResponse::json(ledgerPage(1, 2, 1, 1)));
        PartyLedgerScreen* screen = s.openLedger();
        QVERIFY(waitUntil([&] { return s.table()->model()->rowCount() == 2; }));
        // The starting period covers everything and is sent as no duration at all.
        QVERIFY(!s.server.lastRequest().query.hasQueryItem(QStringLiteral("duration")));
        auto* period = s.find<QComboBox>("partyLedgerPeriod");
        // The entry is found by its data, so the test does not depend on its place or its
        // translated label.
        const int custom = period->findData(QStringLiteral("custom_date"));
        period->setCurrentIndex(custom);
        // Qt emits activated for a choice by the user and not for setCurrentIndex, so the test has
        // to emit it itself.
        Q_EMIT period->activated(custom);
        // The dates are part of the key's range text. The key changes at once, before the request
        // for it goes out.
        QVERIFY(screen->ledgerKey().range->startsWith(QStringLiteral("custom_date&from_date=")));
        QVERIFY(waitUntil([&] { return s.server.lastRequest().query.hasQueryItem(QStringLiteral("from_date")); }));
        const QDate from = QDate::fromString(s.server.lastRequest().query.queryItemValue(QStringLiteral("from_date")),
                                             Qt::ISODate);
        const QDate to = QDate::fromString(s.server.lastRequest().query.queryItemValue(QStringLiteral("to_date")),
                                           Qt::ISODate);
        // Seven days apart, as from the 1st to the 8th, so with both ends counted the range
        // touches eight dates.
        QCOMPARE(from.daysTo(to), 7);
        QVERIFY(s.find<QWidget>("partyLedgerCustomDates")->isVisible());
        s.window.resize(800, 1200);
        s.shot(QStringLiteral("ledger_custom_800x1200"));
        s.window.resize(1440, 900);
        s.shot(QStringLiteral("ledger_custom_1440x900"));
        const int today = period->findData(QStringLiteral("today"));
        // The box itself still stands on Custom Date here, so the screen must go by the index the
        // signal carries.
        Q_EMIT period->activated(today);
        QCOMPARE(screen->ledgerKey().range, std::optional<QString>("today"));
        QVERIFY(waitUntil([&] {
            return s.server.lastRequest().query.queryItemValue(QStringLiteral("duration")) == QStringLiteral("today");
        }));
        // The date fields go away again with any period that does not need them.
        QVERIFY(!s.find<QWidget>("partyLedgerCustomDates")->isVisible());
    }

    void partyListModes_data()
    {
        QTest::addColumn<bool>("isReport");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("filter");
        // The plain list includes "Odd One", whose type is unknown; the two reports leave it out.
        // The supplier report hides the filter, as it has a single type to choose.
        QTest::newRow("plain") << false << "" << "Ledger"
                               << QStringList{"Asha Stores", "Kofi Mensah", "Metro Supply", "lena", "Odd One"} << true;
        QTest::newRow("customer report") << true << "customer" << "Customer Ledger"
                                         << QStringList{"Asha Stores", "Kofi Mensah", "lena"} << true;
        QTest::newRow("supplier report") << true << "supplier" << "Supplier Ledger" << QStringList{"Metro Supply"}
                                         << false;
    }
    void partyListModes()
    {
        QFETCH(bool, isReport);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        QFETCH(bool, filter);
        Screen s;
        s.openList(isReport, kind);
        // Waiting for the right number of tiles lets the reply arrive; the line after it then
        // checks names and order.
        QVERIFY(waitUntil([&] { return s.shownParties().size() == shown.size(); }));
        QCOMPARE(s.shownParties(), shown);
        QVERIFY(s.text("ledgerListTitle").endsWith(title));
        QCOMPARE(s.find<QToolButton>("ledgerListFilter")->isVisible(), filter);
        // The PDF button belongs to the reports and is hidden in the plain list.
        QCOMPARE(s.find<QPushButton>("ledgerListPdf")->isVisible(), isReport);
        s.window.resize(1440, 900);
        // Blanks in the row's tag become underscores, as in ledger_list_customer_report_1440x900,
        // so each row gets its own picture.
        s.shot(QStringLiteral("ledger_list_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')
               + QStringLiteral("_1440x900"));
        s.window.resize(800, 1200);
        s.shot(QStringLiteral("ledger_list_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')
               + QStringLiteral("_800x1200"));
    }

    // The search narrows the list, not the totals; the sheet applies only on Apply; Return
    // opens the ledger of the tile chosen.
    void partyListSearchAndSheet()
    {
        Screen s;
        // The test ends by opening Metro Supply, whose id is 3, so that ledger needs an answer.
        s.server.on("GET", "/api/v1/party-ledger/3", FakeResponse::json(ledgerPage(1, 1, 1, 1)));
        s.openList(false, {});
        QVERIFY(waitUntil([&] { return s.shownParties().size() == 5; }));
        // Just Asha's 20 counts; lena's 12 belongs to a dealer and is not part of the customer
        // total.
        QCOMPARE(s.text("ledgerCustomerDueAmount"), QStringLiteral("$20"));
        QCOMPARE(s.text("ledgerSupplierDueAmount"), QStringLiteral("$1250.50"));
        auto* search = s.find<QLineEdit>("ledgerListSearch");
        QVERIFY(search->hasFocus());
        QTest::keyClicks(search, QStringLiteral("ME"));
        // The search ignores case and works while typing, so the list is read without waiting.
        // "ME" matches Mensah and Metro.
        QCOMPARE(s.shownParties(), (QStringList{"Kofi Mensah", "Metro Supply"}));
        QCOMPARE(s.text("ledgerSupplierDueAmount"), QStringLiteral("$1250.50"));
        QVERIFY(s.find<QToolButton>("ledgerListClear")->isVisible());

        // Closing the sheet applies nothing; Apply does.
        auto* screen = qobject_cast<LedgerPartyListScreen*>(s.nav->currentPage());
        screen->showFilterSheet();
        auto* type = s.window.findChild<QComboBox*>(QStringLiteral("ledgerFilterType"));
        type->setCurrentIndex(type->findData(QStringLiteral("Supplier")));
        QTest::mouseClick(s.window.findChild<QToolButton*>(QStringLiteral("ledgerFilterClose")), Qt::LeftButton);
        QCOMPARE(screen->selectedPartyType(), QStringLiteral("All"));
        // Pending events must run before the sheet opens again, so that the lookup by name meets
        // the new sheet and not the closed one.
        orvella::test::drainEvents();
        screen->showFilterSheet();
        // The box is looked up anew because the earlier pointer belonged to the sheet that was
        // closed.
        type = s.window.findChild<QComboBox*>(QStringLiteral("ledgerFilterType"));
        type->setCurrentIndex(type->findData(QStringLiteral("Supplier")));
        QTest::mouseClick(s.window.findChild<QPushButton*>(QStringLiteral("ledgerFilterApply")), Qt::LeftButton);
        QCOMPARE(screen->selectedPartyType(), QStringLiteral("Supplier"));
        // The search text is still "ME", so both conditions apply: Kofi matches the text but not
        // the type.
        QCOMPARE(s.shownParties(), QStringList{"Metro Supply"});
        QCOMPARE(s.text("ledgerChosenDueAmount"), QStringLiteral("$1250.50"));

        search->setFocus();
        // Return is pressed in the search field, not in the list, and opens the one party left.
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(waitUntil([&] { return s.nav->currentPage()->objectName() == QStringLiteral("partyLedgerScreen"); }));
        QCOMPARE(qobject_cast<PartyLedgerScreen*>(s.nav->currentPage())->ledgerKey().partyId, QStringLiteral("3"));
    }

    // A party with a picture shows it in its avatar, fetched without the session token; one
    // without shows its initials.
    void partyTilePicture()
    {
        Screen s;
        QImage red(8, 8, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        // The buffer must be open for writing before save can put the PNG bytes into the array.
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        s.server.on("GET", "/uploads/asha.png", FakeResponse::text(200, png, "image/png"));
        // This replaces the default parties. The image path has no leading slash, yet it has to be
        // requested as /uploads/asha.png.
        s.server.on("GET", "/api/v1/parties", FakeResponse::json(R"({"message":"ok","data":[
          {"id":1,"name":"Asha Stores","type":"Retailer","due":20,"image":"uploads/asha.png"},
          {"id":2,"name":"Kofi Mensah","type":"Wholesaler","due":0}]})"));
        s.openList(false, {});
        QVERIFY(waitUntil([&] { return s.shownParties().size() == 2; }));
        auto* list = s.find<QListView>("ledgerPartyList");
        // A point in the avatar's circle above its initials.
        const auto avatar = [&](int row) {
            // The margins are those between the list's row and the tile drawn inside it; if the
            // tile's drawing changes, this point has to move with it.
            const QRect tile = list->visualRect(list->model()->index(row, 0)).adjusted(4, 4, -4, -6);
            const QImage shot = list->viewport()->grab().toImage();
            const QPoint at(tile.left() + 12 + 22, tile.center().y() - 15);
            // The grabbed image is in device pixels while the point is in logical ones. At a ratio
            // of 2, the point (34, 20) is pixel (68, 40).
            return shot.pixelColor(at * shot.devicePixelRatio());
        };
        // The picture arrives after the tile was first drawn, so the tile is grabbed again until
        // it turns red.
        QVERIFY(waitUntil([&] { return avatar(0) == QColor(Qt::red); }));
        // The background colour behind the initials, which shows that the first party's picture
        // did not end up on the second tile.
        QCOMPARE(avatar(1), QColor(0xFD, 0xE8, 0xE9));
        const auto fetched = s.server.requestsTo("GET", QStringLiteral("/uploads/asha.png"));
        // The tile was drawn several times while waiting, but the picture may be fetched just
        // once.
        QCOMPARE(fetched.size(), 1);
        // Header names ignore case, so they are lowered before the search.
        QVERIFY(!fetched.first().rawHeaders.toLower().contains("authorization"));
    }

    // The list's failure offers Retry; the report button asks "sale-reports.read".
    void partyListFailureAndRights()
    {
        // This user may read parties but has no entry for sale reports, so the list loads and the
        // report is refused.
        Screen s(R"({"id":3,"visibility":{"parties":{"read":"1"}}})");
        s.server.enqueue("GET", "/api/v1/parties", FakeResponse::json(500, R"({"message":"down"})"));
        s.openList(true, QStringLiteral("customer"));
        QVERIFY(waitUntil([&] { return s.find<QStackedWidget>("ledgerListBody")->currentIndex() == 1; }));
        QVERIFY(s.text("ledgerListError").contains(QStringLiteral("500")));
        QTest::mouseClick(s.find<QPushButton>("ledgerListRetry"), Qt::LeftButton);
        // Retry gets the default answer with five parties, three of which belong in a customer
        // report.
        QVERIFY(waitUntil([&] { return s.shownParties().size() == 3; }));
        // The button is there even without the right; the right is checked on the click.
        QTest::mouseClick(s.find<QPushButton>("ledgerListPdf"), Qt::LeftButton);
        QCOMPARE(s.snackText(), QStringLiteral("You do not have permission to generate report"));
    }
};

// With the widgets module in use, QTEST_MAIN creates a QApplication before the tests run, which
// the windows here need.
QTEST_MAIN(TestLedgerScreens)
#include "test_ledger_screens.moc"
