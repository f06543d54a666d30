/*
 * Drives the party list and the add or edit form as a user would, in a window against a fake HTTP
 * server, and checks both what the widgets show and which requests arrive. A Screen prepares the
 * session, the business data and the parties, then shows the window; a test finds widgets by
 * object name, clicks and types, and compares. What a click changes directly is checked at once,
 * while anything that depends on a reply goes through waitUntil. Server answers can be replaced in
 * the middle of a test, so that the next fetch sees other data.
 */
#include "core/crud/client_session_provider.h"
#include "core/navigation/navigator.h"
#include "core/platform/fakes/fake_camera_frames.h"
#include "core/platform/fakes/fake_image_picker.h"
#include "core/session/business_info_provider.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/tile_grid.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "parties/ui/add_party.h"
#include "parties/ui/balance_type_switch.h"
#include "parties/ui/party_address_section.h"
#include "parties/ui/party_avatar_picker.h"
#include "parties/ui/party_list_screen.h"
#include "parties/ui/party_save_button.h"
#include "parties/ui/party_tile.h"
#include "parties/ui/party_type_chips.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::parties;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// A user object without a "visibility" key, which is what full access looks like in the business
// answer.
const QByteArray kOwner = R"({"id":1})";

// The rows are picked for their cases: 1 has both a due and a wallet, 2 a wallet alone and an
// empty phone, 3 is the supplier, 4 carries its due as a string, 5 has neither due nor wallet.
// Parties mode therefore shows four tiles and customer mode three. Many tests count tiles or pick
// them by position, so a new or moved row changes their expected values.
const QByteArray kParties = R"({"message":"ok","data":[
  {"id":1,"name":"Asha Stores","type":"Retailer","phone":"5550001111","due":20,"wallet":150},
  {"id":2,"name":"Kofi Mensah","type":"Wholesaler","phone":"","opening_balance_type":"Advance","due":0,"wallet":150},
  {"id":3,"name":"Metro Supply","type":"Supplier","phone":"5552220000","due":0},
  {"id":4,"name":"lena","type":"Dealer","due":"12"},
  {"id":5,"name":"Dee Dealer","type":"Dealer","phone":"7770001111","due":0}
]})";

// A signed-in user in a 1440 x 900 window; visibility: the user's permission matrix (empty:
// the owner, full access).
struct Screen : orvella::test::ScreenWindowFixture
{
    // The token, the session and both answers are in place before show(), so whatever the window
    // asks for once it stands finds them ready.
    explicit Screen(const QByteArray& visibility = {})
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        // The matrix is pasted into the JSON as it is, so it must be a complete JSON object:
        // {"parties":{"read":"1"}} gives {"id":3,"visibility":{"parties":{"read":"1"}}}.
        const QByteArray user = visibility.isEmpty() ? kOwner : QByteArray(R"({"id":3,"visibility":)") + visibility + '}';
        server.on("GET", "/api/v1/business",
                  FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":)" + user + "}}"));
        answerParties(kParties);
        show();
    }

    // A later call replaces the earlier answer for the same path. Tests use this to change the
    // data just before a refresh, a retry or a delete.
    void answerParties(const QByteArray& body) { server.on("GET", "/api/v1/parties", FakeResponse::json(200, body)); }

    // Pushes the list and waits until it has settled on the denied page, the tiles or the empty
    // text (2 and up). The error page is 1 and does not end this wait, so the tests of failed
    // fetches push the list themselves and wait for page 1.
    PartyListScreen* openList(bool forSale, PartyScreenHooks hooks = {})
    {
        auto* list = new PartyListScreen(context, forSale, std::move(hooks));
        nav->push(list);
        waitUntil([&] {
            const int page = list->findChild<QStackedWidget*>("partyListArea")->currentIndex();
            return page >= 2;
        });
        return list;
    }

    // The page numbers as the tests use them: 1 is the error with its retry button, 2 the denied
    // text, 3 the tiles, 4 the text for an empty result. Reordering the pages of the stacked
    // widget means changing these numbers throughout.
    int areaPage(PartyListScreen* list) const
    {
        return list->findChild<QStackedWidget*>("partyListArea")->currentIndex();
    }

    // Gives the tiles built so far, in grid order. For a long list that is fewer than the parties
    // that match, since further tiles are made while scrolling; shownParties() has the full
    // number.
    QList<PartyTile*> tiles(PartyListScreen* list) const
    {
        QList<PartyTile*> out;
        for (QWidget* card : list->findChild<TileGrid*>("partyGrid")->cards())
            out.append(qobject_cast<PartyTile*>(card));
        return out;
    }

    // A missing label gives "-" instead of a null dereference, so the comparison in the test fails
    // with readable text.
    static QString tileText(PartyTile* tile, const char* name)
    {
        auto* label = tile->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("-");
    }

    // The names come in the order of the grid, so comparing the whole list checks the order as
    // well as which parties are shown.
    QStringList tileNames(PartyListScreen* list) const
    {
        QStringList out;
        for (PartyTile* tile : tiles(list))
            out << tileText(tile, "partyTileName");
        return out;
    }

    // Null while a page of another class is on top, which lets a test poll it until the expected
    // page has opened.
    template <class Page> Page* top() const { return qobject_cast<Page*>(nav->currentPage()); }

    // Null when no dialog is open. Tests wait on it in both directions: for a dialog to appear,
    // and for it to be gone after a button was clicked.
    OverlayDialog* dialog() { return OverlayDialog::topmost(&window); }

    // Saves what the window shows when ORVELLA_SHOTS names a folder.
    void shot(const QString& name)
    {
        // Without the variable this returns at once and no events are run. A test must therefore
        // not count on a shot to give the window time to settle; it needs a wait of its own.
        const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        orvella::test::pump(250);
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
};

// QVERIFY in a helper returns from the helper alone: a missing widget marks the test as failed,
// but the calling test carries on with its next line. The press lands in the middle of the widget,
// so whatever lies there receives it.
void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The name belongs to the whole field, not to the line edit inside it; this way its error text and
// label can be reached too. Null when the form has no such field.
PosModernTextField* field(QWidget* root, const char* name)
{
    return root->findChild<PosModernTextField*>(QString::fromLatin1(name));
}

// Replaces the text instead of adding to it. The new text goes in key by key, so the field's input
// rules see every character as they would from a keyboard; an empty text just leaves the field
// cleared.
void type(QWidget* root, const char* name, const QString& text)
{
    PosModernTextField* f = field(root, name);
    QVERIFY(f);
    f->lineEdit()->clear();
    QTest::keyClicks(f->lineEdit(), text);
}

// The form is sent as multipart data. Parts with a file name, such as the photo, are left out and
// the rest keep the order in which they were sent, so a comparison with a full list also catches
// extra, missing or moved fields.
QList<QPair<QString, QString>> textParts(const orvella::test::RecordedRequest& request)
{
    QList<QPair<QString, QString>> out;
    for (const auto& part : request.parts) {
        if (!part.hasFilename)
            out.append({QString::fromUtf8(part.name), part.text()});
    }
    return out;
}

// Goes through the JSON reader rather than setting members, so the party holds its values in the
// form a server row would give them.
Party partyFrom(const QByteArray& json)
{
    return Party::fromJson(parseJson(json));
}

} // namespace

// Every test makes its own Screen on the stack, with its own server, session and window, so no
// data or permission is carried from one test to the next. What they share is the language loaded
// in initTestCase().
class TestPartyScreens final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once, ahead of the tests. The expected texts are the English ones, so the
    // language has to be fixed before the first widget is built.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // --- The list ---------------------------------------------------------------------------------

    void partiesModeShowsEveryTypeWithBadges()
    {
        // With forSale false the screen is the plain party list: suppliers are included and there
        // is no row for a sale to a walk-in customer.
        Screen s;
        PartyListScreen* list = s.openList(false);
        QCOMPARE(list->findChild<QLabel*>("partyListTitle")->text(), QStringLiteral("Parties List"));
        QCOMPARE(list->findChild<QPushButton*>("addPartyButton")->text(), QStringLiteral("Add Parties"));
        QVERIFY(!list->findChild<QWidget*>("walkInRow"));
        // The party with a due sent as a string is left out; the others keep their order.
        QCOMPARE(s.tileNames(list), (QStringList{"Asha Stores", "Kofi Mensah", "Metro Supply", "Dee Dealer"}));
        const QList<PartyTile*> tiles = s.tiles(list);
        // The amount follows a fixed precedence. A due above zero wins (20 due and 150 in the
        // wallet shows $20.00 and "Due"); with nothing due the wallet is shown as an advance
        // ($150.00); with neither, the amount is a dash and the badge "No Due". The subtitle is
        // the phone, or the type when the phone is empty.
        QCOMPARE(Screen::tileText(tiles[0], "partyTileAmount"), QStringLiteral("$20.00"));
        QCOMPARE(Screen::tileText(tiles[0], "partyTileBadge"), QStringLiteral("Due")); // whatever the wallet
        QCOMPARE(Screen::tileText(tiles[1], "partyTileAmount"), QStringLiteral("$150.00"));
        QCOMPARE(Screen::tileText(tiles[1], "partyTileBadge"), QStringLiteral("Advance"));
        QCOMPARE(Screen::tileText(tiles[1], "partyTileSubtitle"), QStringLiteral("Wholesaler")); // no phone
        QCOMPARE(Screen::tileText(tiles[2], "partyTileAmount"), QStringLiteral("-"));
        QCOMPARE(Screen::tileText(tiles[2], "partyTileBadge"), QStringLiteral("No Due"));
        QCOMPARE(Screen::tileText(tiles[2], "partyTileSubtitle"), QStringLiteral("5552220000"));
        // The grid places the tiles once its layout has run, after they are made.
        QTRY_COMPARE_WITH_TIMEOUT(tiles[1]->x() - tiles[0]->x(), tiles[0]->width() + 12, orvella::test::kWaitBoundMs);
        // Sizes mean something only after the wait above, when the layout has placed the tiles.
        QVERIFY(tiles[0]->width() <= PartyTile::kMaxWidth && tiles[0]->width() > 250);
        QCOMPARE(tiles[0]->height(), 78);
        s.shot(QStringLiteral("party_list"));

        // A tap opens the party's details; without a details screen a named page stands in.
        click(tiles[2]);
        QCOMPARE(s.pageName(), QStringLiteral("partyStandIn-Customer Details"));
    }

    void customerModeNeverShowsSuppliers()
    {
        // With forSale true, picking a party starts a sale. The hooks stand in for the point of
        // sale: posSale receives the chosen customer, or an empty optional for walk-in, and
        // returns the page to open.
        Screen s;
        QList<std::optional<Party>> sales;
        PartyScreenHooks hooks;
        hooks.posSale = [&sales](const std::optional<Party>& customer) {
            sales.append(customer);
            return orvella::test::standInPage(QStringLiteral("pos"));
        };
        // The cart is replaced once the point of sale stands.
        QStringList newCarts;
        // Noting the page on top at the moment of the call pins the order of the steps. If the
        // cart were renewed before the point of sale was pushed, the name recorded here would not
        // be "pos".
        hooks.newCart = [&] { newCarts.append(s.pageName()); };
        PartyListScreen* list = s.openList(true, hooks);
        QCOMPARE(list->findChild<QLabel*>("partyListTitle")->text(), QStringLiteral("Choose a Customer"));
        QCOMPARE(list->findChild<QPushButton*>("addPartyButton")->text(), QStringLiteral("Please Add A Customer"));
        QCOMPARE(s.tileNames(list), (QStringList{"Asha Stores", "Kofi Mensah", "Dee Dealer"}));
        // Entries are looked up by their data, the lower-case type key, and not by their
        // translated label. The supplier key must be absent, as no supplier could ever match in
        // this mode.
        auto* filter = list->findChild<QComboBox*>("partyTypeFilter");
        QCOMPARE(filter->count(), 3);
        QCOMPARE(filter->itemText(0), QStringLiteral("Customer"));
        QVERIFY(filter->findData(QStringLiteral("supplier")) < 0);
        s.shot(QStringLiteral("party_list_customer_mode"));

        // The fetched data does hold a "Metro Supply", but it is a supplier. An empty result here
        // shows that the search runs over the customers alone and does not bring hidden parties
        // back.
        QTest::keyClicks(list->findChild<QLineEdit*>("partySearchField"), QStringLiteral("metro"));
        QCOMPARE(s.areaPage(list), 4);
        QCOMPARE(list->findChild<QLabel*>("partyEmptyText")->text(), QStringLiteral("No matching customers found"));
        list->findChild<QLineEdit*>("partySearchField")->clear();

        // Walk-in: a sale without a customer, then a new cart.
        click(list->findChild<QWidget*>("walkInRow"));
        QCOMPARE(s.pageName(), QStringLiteral("pos"));
        QCOMPARE(sales.size(), 1);
        QVERIFY(!sales.first().has_value());
        QCOMPARE(newCarts, QStringList{QStringLiteral("pos")}); // a new cart
        s.nav->pop();
        // Position 2 is Dee Dealer, because the supplier that stands third in the data has no tile
        // here. The tiles are asked for again, since the search in between changed what the grid
        // shows.
        click(s.tiles(list).at(2));
        QCOMPARE(sales.size(), 2);
        QCOMPARE(sales.last()->name, QStringLiteral("Dee Dealer"));
        QCOMPARE(newCarts, (QStringList{QStringLiteral("pos"), QStringLiteral("pos")}));
    }

    void searchAndTypeFilter()
    {
        Screen s;
        PartyListScreen* list = s.openList(false);
        auto* search = list->findChild<QLineEdit*>("partySearchField");
        QCOMPARE(search->placeholderText(), QStringLiteral("Search..."));
        // The blanks around the text are dropped before matching. "555" is found in the phones
        // 5550001111 and 5552220000 but not in 7770001111, so the search covers phones as well as
        // names; the next search shows that case does not matter.
        QTest::keyClicks(search, QStringLiteral("  555 "));
        QCOMPARE(list->searchText(), QStringLiteral("555"));
        QCOMPARE(s.tileNames(list), (QStringList{"Asha Stores", "Metro Supply"}));
        search->clear();
        QTest::keyClicks(search, QStringLiteral("KOFI"));
        QCOMPARE(s.tileNames(list), QStringList{"Kofi Mensah"});
        search->clear();

        auto* filter = list->findChild<QComboBox*>("partyTypeFilter");
        auto* clear = list->findChild<QToolButton*>("partyTypeClear");
        QCOMPARE(filter->placeholderText(), QStringLiteral("Select type"));
        QVERIFY(!clear->isVisible());
        filter->setCurrentIndex(filter->findData(QStringLiteral("customer")));
        // QComboBox sends activated() when the user picks an entry, not when setCurrentIndex() is
        // called from code, so the test has to send it for the list to take the choice.
        Q_EMIT filter->activated(filter->currentIndex());
        QCOMPARE(s.tileNames(list), QStringList{"Asha Stores"}); // stored as "Retailer"
        QVERIFY(clear->isVisible());
        s.shot(QStringLiteral("party_list_filtered"));
        click(clear);
        // Clearing must reset both sides: the list's own selected type and the box, whose index of
        // -1 brings the placeholder text back.
        QVERIFY(!list->selectedType());
        QCOMPARE(filter->currentIndex(), -1);
        QCOMPARE(s.tileNames(list).size(), 4);

        // After the refresh a supplier is all that is left, so choosing dealers empties the list.
        // No search text is involved, and the message is the general one instead of the one about
        // matching customers.
        s.answerParties(R"({"data":[{"id":3,"name":"Metro Supply","type":"Supplier"}]})");
        list->refreshData();
        QVERIFY(waitUntil([&] { return s.tileNames(list) == QStringList{"Metro Supply"}; }));
        list->setSelectedType(QStringLiteral("dealer"));
        QCOMPARE(list->findChild<QLabel*>("partyEmptyText")->text(), QStringLiteral("No Parties Found"));
    }

    void longListBuildsTilesAsItScrolls()
    {
        Screen s;
        QStringList rows;
        // arg() fills every %1 at once, so the id and the number in the name agree: 7 gives id 7
        // and "Party 7". That lets the last tile be recognised as "Party 500".
        for (int i = 1; i <= 500; ++i)
            rows << QStringLiteral("{\"id\":%1,\"name\":\"Party %1\",\"type\":\"Retailer\"}").arg(i);
        const QByteArray body = "{\"data\":[" + rows.join(u',').toUtf8() + "]}";
        s.answerParties(body);
        PartyListScreen* list = s.openList(false);
        QCOMPARE(list->shownParties().size(), 500);
        // The first tiles, once laid out, fill the view: there is something to scroll.
        auto* bar = list->findChild<QScrollArea*>("partyListGrid")->verticalScrollBar();
        QVERIFY(waitUntil([&] { return bar->maximum() > 0; }));
        // At least one batch has been built, but not the whole list. If all 500 tiles were there
        // already, the scrolling below would prove nothing.
        const qsizetype first = s.tiles(list).size();
        QVERIFY2(first >= PartyListScreen::kTileBatch && first < 500, qPrintable(QString::number(first)));
        // Each poll jumps to the current end of the bar. New tiles make the content taller and
        // move that end, so a single jump would stop short; repeating it inside the condition
        // follows the growing list down to the last party.
        QVERIFY(waitUntil([&] {
            bar->setValue(bar->maximum());
            return s.tiles(list).size() == 500;
        }));
        QCOMPARE(Screen::tileText(s.tiles(list).last(), "partyTileName"), QStringLiteral("Party 500"));

        // A search starts again from the top with the matching parties.
        QTest::keyClicks(list->findChild<QLineEdit*>("partySearchField"), QStringLiteral("party 49"));
        QCOMPARE(list->shownParties().size(), 11); // 49 and 490-499
        QCOMPARE(s.tiles(list).size(), 11);
    }

    void readRightOnlyInPartiesMode()
    {
        // This user may create parties but not read them. The parties list is refused (page 2),
        // while choosing a customer for a sale still shows its three tiles (page 3), since that
        // mode does not ask for the read right.
        Screen s(R"({"parties":{"create":"1"}})");
        PartyListScreen* list = s.openList(false);
        QCOMPARE(s.areaPage(list), 2);
        QCOMPARE(list->findChild<QLabel*>("partyListDenied")->text(), QStringLiteral("Permission Denied"));
        PartyListScreen* customers = s.openList(true);
        QCOMPARE(s.areaPage(customers), 3);
        QCOMPARE(s.tileNames(customers).size(), 3);
    }

    void refreshesAtMostOncePer600ms()
    {
        // Opening the list accounts for the first request. The click starts the second, and the
        // refreshData() right behind it falls within the pause and is dropped; once isRefreshing()
        // is false again, the next call goes out as the third.
        Screen s;
        PartyListScreen* list = s.openList(false);
        QCOMPARE(s.server.requestsTo("GET", "/api/v1/parties").size(), 1);
        click(list->findChild<QToolButton*>("partyRefreshButton"));
        list->refreshData();
        QVERIFY(list->isRefreshing());
        QVERIFY(waitUntil([&] { return s.server.requestsTo("GET", "/api/v1/parties").size() == 2; }));
        // The barrier lets requests already sent reach the server before they are counted. Without
        // it a surplus request still on its way would be missed, and the count of 2 would pass too
        // early.
        QVERIFY(orvella::test::sentRequestsArrived(s.server));
        QCOMPARE(s.server.requestsTo("GET", "/api/v1/parties").size(), 2);
        QVERIFY(waitUntil([&] { return !list->isRefreshing(); }));
        list->refreshData();
        QVERIFY(waitUntil([&] { return s.server.requestsTo("GET", "/api/v1/parties").size() == 3; }));
    }

    void errorStateOffersRetry()
    {
        // Taking the session away makes the fetch fail before any HTTP status is involved. It has
        // to be put back before the retry is clicked, or the second attempt would end on the error
        // page again.
        Screen s;
        s.container.read(crud::clientSessionProvider).setState(nullptr);
        auto* list = new PartyListScreen(s.context, false);
        s.nav->push(list);
        QVERIFY(waitUntil([&] { return s.areaPage(list) == 1; }));
        QVERIFY(list->findChild<QWidget*>("partyListError")->findChild<QLabel*>() != nullptr);
        s.container.read(crud::clientSessionProvider).setState(&s.sessionContext);
        click(list->findChild<QPushButton*>("partyRetryButton"));
        QVERIFY(waitUntil([&] { return s.areaPage(list) == 3; }));
        QCOMPARE(s.tileNames(list).size(), 4);
    }

    void aFailedFetchOffersRetry()
    {
        // The same error page, reached this time by a 500 from the server and in customer mode.
        // The good answer must be registered before the click, because the retry fetches at once.
        Screen s;
        s.server.on("GET", "/api/v1/parties", FakeResponse::json(500, R"({"message":"down"})"));
        auto* list = new PartyListScreen(s.context, true);
        s.nav->push(list);
        QVERIFY(waitUntil([&] { return s.areaPage(list) == 1; }));
        s.answerParties(kParties);
        click(list->findChild<QPushButton*>("partyRetryButton"));
        QVERIFY(waitUntil([&] { return s.areaPage(list) == 3; }));
    }

    void deleteAsksThenRemovesTheParty()
    {
        // The menu actions are triggered directly, without opening the tile's menu. The same tile
        // is used for both attempts, as cancelling leaves the list as it was.
        Screen s;
        s.server.on("DELETE", "/api/v1/parties/3", FakeResponse::json(200, R"({"message":"Deleted"})"));
        PartyListScreen* list = s.openList(false);
        PartyTile* metro = s.tiles(list).at(2);

        // Cancel sends nothing.
        metro->findChild<QAction*>("partyDeleteAction")->trigger();
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        QCOMPARE(s.dialog()->findChild<QLabel*>("partyDeleteText")->text(),
                 QStringLiteral("Are you sure you want to delete this party?"));
        s.shot(QStringLiteral("party_delete_dialog"));
        click(s.dialog()->findChild<QPushButton*>("partyDeleteCancel"));
        QVERIFY(waitUntil([&] { return s.dialog() == nullptr; }));
        // Showing that nothing was sent needs the barrier first; an empty record alone could just
        // mean that the request had not arrived yet.
        QVERIFY(orvella::test::sentRequestsArrived(s.server));
        QVERIFY(s.server.requestsTo("DELETE", "/api/v1/parties/3").isEmpty());

        metro->findChild<QAction*>("partyDeleteAction")->trigger();
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        // The new answer holds Asha Stores alone, although only Metro Supply is deleted. Dropping
        // the tile locally would leave three names, so a list with one name proves that the
        // parties were fetched again after the delete.
        s.answerParties(R"({"data":[{"id":1,"name":"Asha Stores","type":"Retailer"}]})");
        click(s.dialog()->findChild<QPushButton*>("partyDeleteConfirm"));
        QVERIFY(waitUntil([&] { return s.snackText() == QStringLiteral("Party deleted successfully"); }));
        QVERIFY(waitUntil([&] { return s.tileNames(list) == QStringList{"Asha Stores"}; }));
        QCOMPARE(s.nav->currentPage(), list); // the list stays open
        QCOMPARE(s.server.requestsTo("DELETE", "/api/v1/parties/3").size(), 1);
    }

    void menuActionsNeedTheirRights()
    {
        // With the read right alone, delete and edit are turned down at once by a message, with no
        // dialog and no new page. Viewing comes last because it does leave the list.
        Screen s(R"({"parties":{"read":"1"}})");
        PartyListScreen* list = s.openList(false);
        PartyTile* asha = s.tiles(list).first();
        asha->findChild<QAction*>("partyDeleteAction")->trigger();
        QCOMPARE(s.snackText(), QStringLiteral("You do not have permission to delete party."));
        QVERIFY(!s.dialog());
        asha->findChild<QAction*>("partyEditAction")->trigger();
        QCOMPARE(s.snackText(), QStringLiteral("You do not have permission to update party."));
        QCOMPARE(s.nav->currentPage(), list);
        asha->findChild<QAction*>("partyViewAction")->trigger();
        QCOMPARE(s.pageName(), QStringLiteral("partyStandIn-Customer Details"));
    }

    // --- The full form ---------------------------------------------------------------------------------

    void addPageChecksThenSavesOnceAndHandsThePartyBack()
    {
        Screen s;
        PartyListScreen* list = s.openList(false);
        click(list->findChild<QPushButton*>("addPartyButton"));
        QVERIFY(waitUntil([&] { return s.top<AddParty>() != nullptr; }));
        AddParty* form = s.top<AddParty>();
        QCOMPARE(form->findChild<QLabel*>("addPartySubtitle")->text(),
                 QStringLiteral("Enter customer details, contact info and opening balances"));
        QCOMPARE(form->findChild<QPushButton*>("partySaveButton")->text(), QStringLiteral("Save"));
        QCOMPARE(field(form, "partyPhone")->findChild<QLabel*>("posModernTextFieldLabel")->text(),
                 QStringLiteral("Phone Number *"));
        s.shot(QStringLiteral("add_party_page"));

        // Both fields are wrong on purpose: a name of blanks counts as empty, and the phone has
        // nine digits. A single click must mark both, not stop at the first. An empty phone gets a
        // message of its own, checked next.
        type(form, "partyName", QStringLiteral("   "));
        type(form, "partyPhone", QStringLiteral("555123456"));
        click(form->findChild<QPushButton*>("partySaveButton"));
        QCOMPARE(field(form, "partyName")->errorText(), QStringLiteral("Please enter a valid Name"));
        QCOMPARE(field(form, "partyPhone")->errorText(), QStringLiteral("Please enter a valid 10-digit mobile number"));
        type(form, "partyPhone", QString());
        click(form->findChild<QPushButton*>("partySaveButton"));
        QCOMPARE(field(form, "partyPhone")->errorText(), QStringLiteral("Please enter a valid phone number"));
        QVERIFY(s.server.requestsTo("POST", "/api/v1/parties").isEmpty());

        type(form, "partyName", QStringLiteral(" Zed Traders "));
        type(form, "partyPhone", QStringLiteral("5557778888"));
        type(form, "openingBalance", QStringLiteral("12.50"));
        click(form->findChild<PartyTypeChips*>()->chip(QStringLiteral("Wholesaler")));
        click(form->findChild<QPushButton*>("balanceAdvance"));
        // The delay of 300 ms keeps the save open long enough to look at the busy button and to
        // try a second click and the Return key while the first request is still unanswered.
        s.server.on("POST", "/api/v1/parties",
                    FakeResponse::json(201, R"({"message":"Created","data":{"id":9,"name":"Zed Traders","type":"Wholesaler"}})")
                        .withDelay(300));
        // Taken before saving, so that the later comparison shows one page closed and not more.
        const int depth = s.nav->depth();
        auto* saveButton = form->findChild<PartySaveButton*>("partySaveButton");
        click(saveButton);
        QVERIFY(saveButton->isBusy());
        QCOMPARE(saveButton->text(), QStringLiteral("Saving..."));
        click(saveButton); // does nothing while saving
        QTest::keyClick(field(form, "partyName")->lineEdit(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return s.nav->depth() == depth - 1; }));
        QCOMPARE(s.nav->currentPage(), list);
        QCOMPARE(s.server.requestsTo("POST", "/api/v1/parties").size(), 1);
        QCOMPARE(s.snackText(), QStringLiteral("Added successfully!"));
        const auto sent = textParts(s.server.requestsTo("POST", "/api/v1/parties").first());
        // The complete body, in order. The name has lost its outer blanks, 12.50 is sent as 12.5,
        // the balance type is in lower case, and the untouched credit limit goes out as 0. Fields
        // left empty, such as the e-mail, are not sent at all.
        const QList<QPair<QString, QString>> expected{{"name", "Zed Traders"},
                                                      {"phone", "5557778888"},
                                                      {"type", "Wholesaler"},
                                                      {"opening_balance_type", "advance"},
                                                      {"opening_balance", "12.5"},
                                                      {"credit_limit", "0"}};
        QCOMPARE(sent, expected);
    }

    void pageResultIsTheSavedParty()
    {
        Screen s;
        s.server.on("POST", "/api/v1/parties",
                    FakeResponse::json(200, R"({"message":"ok","data":{"id":9,"name":"Zed","phone":"5557778888"}})"));
        s.nav->push(orvella::test::standInPage(QStringLiteral("opener")));
        auto* form = new AddParty(s.context);
        std::optional<Party> handed;
        bool done = false;
        // QCoro tasks start running when called, so the form is already pushed when the typing
        // begins. The lambda is kept in a named variable because its coroutine reaches the
        // captures through the lambda object, which must live until the coroutine has ended.
        auto wait = [&]() -> QCoro::Task<void> {
            const std::any result = co_await s.nav->push(form);
            // The page result is a std::any. This form of any_cast gives null when it holds no
            // Party, so a page closed without a result leaves handed empty instead of throwing.
            if (const Party* party = std::any_cast<Party>(&result))
                handed = *party;
            done = true;
        };
        auto running = wait();
        type(form, "partyName", QStringLiteral("Zed"));
        type(form, "partyPhone", QStringLiteral("5557778888"));
        click(form->findChild<QPushButton*>("partySaveButton"));
        QVERIFY(waitUntil([&] { return done; }));
        QVERIFY(handed);
        QCOMPARE(handed->id->toInteger(), 9);
        QCOMPARE(s.pageName(), QStringLiteral("opener"));
    }

    void refusedSaveKeepsTheForm()
    {
        Screen s;
        s.server.on("POST", "/api/v1/parties",
                    FakeResponse::json(422, R"({"message":"The phone has already been taken."})"));
        auto* form = new AddParty(s.context);
        s.nav->push(form);
        type(form, "partyName", QStringLiteral("Zed"));
        type(form, "partyPhone", QStringLiteral("5557778888"));
        type(form, "partyEmail", QStringLiteral("zed@example.com"));
        click(form->findChild<QPushButton*>("partySaveButton"));
        // The form being idle does not show by itself that the reply has been handled, so the wait
        // also asks for a message.
        QVERIFY(waitUntil([&] { return !form->isSaving() && !s.snackText().isEmpty(); }));
        QCOMPARE(s.snackText(), QStringLiteral("Party creation failed: The phone has already been taken."));
        QCOMPARE(s.nav->currentPage(), form);
        QCOMPARE(field(form, "partyName")->text(), QStringLiteral("Zed"));
        QCOMPARE(field(form, "partyEmail")->text(), QStringLiteral("zed@example.com"));
        QVERIFY(form->findChild<QPushButton*>("partySaveButton")->isEnabled());
        QCOMPARE(form->findChild<QPushButton*>("partySaveButton")->text(), QStringLiteral("Save"));

        // A dropped connection is told, and the form stays filled too.
        s.server.on("POST", "/api/v1/parties", FakeResponse::hanging());
        s.server.closeConnections();
        // From here requests go to a loopback port where the fake server does not listen. The save
        // then fails while connecting, without an HTTP status, and takes the path with the other
        // message. Its end is the network layer's own wording, so only the beginning is compared.
        APIConfig::overrideDomain(QStringLiteral("http://127.0.0.1:1/"));
        click(form->findChild<QPushButton*>("partySaveButton"));
        QVERIFY(waitUntil([&] { return s.snackText().startsWith(QStringLiteral("An error occurred: ")); }));
        QVERIFY(waitUntil([&] { return !form->isSaving(); }));
        QCOMPARE(field(form, "partyPhone")->text(), QStringLiteral("5557778888"));
    }

    void addingNeedsTheCreateRight()
    {
        // The form is opened directly, without the list and its add button, so what is tested is
        // the form's own check at the moment of saving.
        Screen s(R"({"parties":{"read":"1"}})");
        // The rights come with the business data, so it has to be loaded before the click for the
        // refusal to rest on the matrix.
        QVERIFY(waitUntil([&] { return s.container.read(businessInfoProvider).hasData(); }));
        auto* form = new AddParty(s.context);
        s.nav->push(form);
        type(form, "partyName", QStringLiteral("Zed"));
        type(form, "partyPhone", QStringLiteral("5557778888"));
        click(form->findChild<QPushButton*>("partySaveButton"));
        QCOMPARE(s.snackText(), QStringLiteral("Permission Denied: Cannot add customer"));
        QVERIFY(orvella::test::sentRequestsArrived(s.server));
        QVERIFY(s.server.requestsTo("POST", "/api/v1/parties").isEmpty());
        QVERIFY(!form->isSaving());
    }

    void phoneFieldKeepsTenDigits()
    {
        Screen s;
        auto* form = new AddParty(s.context);
        s.nav->push(form);
        QLineEdit* phone = field(form, "partyPhone")->lineEdit();
        // The typed text holds 13 digits, 1555123456789. Signs and blanks are skipped and the
        // first ten digits stay.
        QTest::keyClicks(phone, QStringLiteral("+1 (555) 123-4567 89"));
        QCOMPARE(phone->text(), QStringLiteral("1555123456")); // an eleventh digit changes nothing
        phone->clear();
        // insert() puts the whole text in at once, a different way in from single keys. Of the 12
        // digits 919876543210 the first ten remain; the shorter text after it shows that fewer
        // than ten are kept as they are.
        phone->insert(QStringLiteral("+91 98765 43210")); // a paste
        QCOMPARE(phone->text(), QStringLiteral("9198765432"));
        phone->clear();
        phone->insert(QStringLiteral("(555) 12"));
        QCOMPARE(phone->text(), QStringLiteral("55512"));
    }

    void editingWithoutUpdateRightFixesBalanceAndType()
    {
        // This user may read and create but not update. The form still opens and saves, with the
        // balance, its type and the party type locked to the stored values.
        Screen s(R"({"parties":{"read":"1","create":"1"}})");
        QVERIFY(waitUntil([&] { return s.container.read(businessInfoProvider).hasData(); }));
        s.server.on("POST", "/api/v1/parties/12",
                    FakeResponse::json(200, R"({"message":"ok","data":{"id":12,"name":"Asha"}})"));
        // The values cover what a stored party may hold: a type in lower case that must still
        // light the "Retailer" chip, a balance whose text 2500.0 has to survive unchanged, a
        // country given as the code "in", and a country the list does not know.
        const Party asha = partyFrom(R"({"id":12,"name":"Asha","phone":"5550001111","email":"old@x.io",
            "type":"retailer","opening_balance":2500.0,"opening_balance_type":"due","credit_limit":100,
            "billing_address":{"address":"1 Main","city":"Pune","country":"in"},
            "shipping_address":{"country":"Atlantis"}})");
        auto* form = new AddParty(s.context, asha);
        s.nav->push(form);
        QCOMPARE(form->findChild<QLabel*>("addPartySubtitle")->text(),
                 QStringLiteral("Update profile information and billing addresses"));
        QCOMPARE(form->findChild<QPushButton*>("partySaveButton")->text(), QStringLiteral("Update"));
        auto* chips = form->findChild<PartyTypeChips*>();
        QVERIFY(chips->chip(QStringLiteral("Retailer"))->isOn());
        QCOMPARE(field(form, "openingBalance")->text(), QStringLiteral("2500.0"));
        QVERIFY(field(form, "openingBalance")->lineEdit()->isReadOnly());

        auto* billing = form->findChild<PartyAddressSection*>("billingSection");
        auto* shipping = form->findChild<PartyAddressSection*>("shippingSection");
        QVERIFY(!billing->isOpen() && !shipping->isOpen());
        click(form->findChild<QWidget*>("billingHeader"));
        click(form->findChild<QWidget*>("shippingHeader"));
        QVERIFY(billing->isOpen() && shipping->isOpen());
        // The entry has something in front of the country's name, so only its end is compared. The
        // unknown "Atlantis" selects nothing and leaves the placeholder showing.
        QVERIFY(form->findChild<QComboBox*>("billingCountry")->currentText().endsWith(QStringLiteral(" India")));
        QCOMPARE(form->findChild<QComboBox*>("shippingCountry")->currentIndex(), -1);
        QCOMPARE(form->findChild<QComboBox*>("shippingCountry")->placeholderText(), QStringLiteral("Choose Country"));
        s.shot(QStringLiteral("edit_party_page"));

        // Both clicks must have no effect, as the checks below and the sent body confirm. The
        // e-mail changed after them can still be edited.
        click(form->findChild<QPushButton*>("balanceAdvance"));
        click(chips->chip(QStringLiteral("Supplier")));
        QCOMPARE(form->findChild<BalanceTypeSwitch*>()->balanceType(), QStringLiteral("due"));
        QCOMPARE(chips->selected(), QStringLiteral("retailer"));
        type(form, "partyEmail", QStringLiteral("new@x.io"));
        click(form->findChild<QPushButton*>("partySaveButton"));
        QVERIFY(waitUntil([&] { return !s.server.requestsTo("POST", "/api/v1/parties/12").isEmpty(); }));
        const auto sent = textParts(s.server.requestsTo("POST", "/api/v1/parties/12").first());
        // An update is a POST to the party's own path with _method=put as its first part. The code
        // "in" goes out as the full name "India", and the unknown country is not sent back.
        QCOMPARE(sent.first(), (QPair<QString, QString>{"_method", "put"}));
        QVERIFY(sent.contains(QPair<QString, QString>{"email", "new@x.io"}));
        QVERIFY(sent.contains(QPair<QString, QString>{"type", "retailer"})); // as stored
        QVERIFY(sent.contains(QPair<QString, QString>{"opening_balance", "2500.0"}));
        QVERIFY(sent.contains(QPair<QString, QString>{"billing_address[country]", "India"}));
        QVERIFY(!sent.contains(QPair<QString, QString>{"shipping_address[country]", "Atlantis"}));
        QVERIFY(waitUntil([&] { return s.snackText() == QStringLiteral("Updated successfully!"); }));
    }

    void photoIsShrunkAndSentAsImage()
    {
        Screen s;
        s.server.on("POST", "/api/v1/parties", FakeResponse::json(200, R"({"data":{"id":9,"name":"Zed"}})"));
        QTemporaryDir dir;
        const QString picked = dir.filePath(QStringLiteral("shop front.png"));
        // 1200 x 800 is larger than the form sends, so it has to come out at 600 x 400 with its
        // proportions kept. The half-transparent fill matters as well: JPEG has no transparency,
        // so the picture must be converted on the way.
        QImage big(1200, 800, QImage::Format_ARGB32);
        big.fill(QColor(30, 120, 200, 128));
        QVERIFY(big.save(picked));
        s.fakes.imagePicker->answer = picked;

        auto* form = new AddParty(s.context);
        s.nav->push(form);
        click(form->findChild<PartyAvatarPicker*>());
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        s.shot(QStringLiteral("add_party_photo_sheet"));
        click(s.dialog()->findChild<QToolButton*>("photoGallery"));
        QVERIFY(waitUntil([&] { return form->findChild<PartyAvatarPicker*>()->showsPicture(); }));
        QCOMPARE(s.fakes.imagePicker->requestCount, 1);

        type(form, "partyName", QStringLiteral("Zed"));
        type(form, "partyPhone", QStringLiteral("5557778888"));
        click(form->findChild<QPushButton*>("partySaveButton"));
        QVERIFY(waitUntil([&] { return !s.server.requestsTo("POST", "/api/v1/parties").isEmpty(); }));
        const orvella::test::RecordedRequest request = s.server.requestsTo("POST", "/api/v1/parties").first();
        const auto* image = request.part("image");
        QVERIFY(image);
        QCOMPARE(image->filename, QByteArray("shop front.jpg"));
        // Naming the format makes the decoding strict: a body that was still PNG would give a null
        // image, and the size check would fail even though the file name ends in .jpg.
        const QImage sent = QImage::fromData(image->body, "JPEG");
        QCOMPARE(sent.size(), QSize(600, 400));
    }

    void cancelledPhotoPickChangesNothing()
    {
        Screen s;
        auto* form = new AddParty(s.context);
        s.nav->push(form);
        click(form->findChild<PartyAvatarPicker*>());
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        // The camera goes through the camera frames; one without a camera gives no picture.
        s.fakes.cameraFrames->available = false;
        click(s.dialog()->findChild<QToolButton*>("photoCamera"));
        orvella::test::drainEvents();
        // No call to the image picker shows that the camera button does not fall back to it. The
        // form's values are checked beside the avatar, since those are what a save would send.
        QCOMPARE(s.fakes.imagePicker->requestCount, 0);
        QVERIFY(!form->findChild<PartyAvatarPicker*>()->showsPicture());
        QVERIFY(!form->values().image);

        // A frame of the camera becomes the photo.
        click(form->findChild<PartyAvatarPicker*>());
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        s.fakes.cameraFrames->available = true;
        click(s.dialog()->findChild<QToolButton*>("photoCamera"));
        // The frame may be fed only once the camera is running, so the test waits for that first.
        // One frame is enough: the picture appears and the camera is stopped again.
        QVERIFY(waitUntil([&] { return s.fakes.cameraFrames->isActive(); }));
        QImage frame(320, 240, QImage::Format_RGB32);
        frame.fill(Qt::darkCyan);
        QVERIFY(s.fakes.cameraFrames->feed(frame));
        QVERIFY(waitUntil([&] { return form->findChild<PartyAvatarPicker*>()->showsPicture(); }));
        QVERIFY(!s.fakes.cameraFrames->isActive());
    }

    // --- The compact form -------------------------------------------------------------------------------

    void compactFormReportsInsteadOfClosing()
    {
        // The inline form lives inside another page and is never pushed itself. It reports through
        // the two callbacks, and closing or keeping it is left to the host.
        Screen s;
        s.server.on("POST", "/api/v1/parties",
                    FakeResponse::json(201, R"({"message":"ok","data":{"id":9,"name":"Zed","phone":"5557778888"}})"));
        QList<Party> saved;
        int cancels = 0;
        AddPartyOptions options;
        options.isInline = true;
        options.onPartySaved = [&saved](const Party& party) { saved.append(party); };
        options.onCancel = [&cancels] { ++cancels; };
        auto* host = orvella::test::standInPage(QStringLiteral("pos"));
        s.nav->push(host);
        auto* form = new AddParty(s.context, std::nullopt, options);
        form->setObjectName(QStringLiteral("pos_inline_add_party_form"));
        form->setParent(s.nav->currentPage());
        form->setGeometry(20, 20, 380, 460);
        // setParent() hides a widget, so show() has to come after it for the clicks and keys below
        // to reach the form.
        form->show();
        QVERIFY(!form->findChild<PosModernTextField*>("openingBalance"));
        QVERIFY(!form->findChild<PartyAvatarPicker*>());
        QVERIFY(!form->findChild<PartyAddressSection*>());
        QCOMPARE(form->findChild<QPushButton*>("partySaveButton")->text(), QStringLiteral("Save"));
        QVERIFY(form->findChild<PartyTypeChips*>()->chip(QStringLiteral("Retailer"))->isOn());
        s.shot(QStringLiteral("add_party_inline"));

        click(form->findChild<QPushButton*>("partyCancelButton"));
        // Cancelling calls the callback once and leaves the host page on top. The count is checked
        // again after the save, which must not be reported as a cancel too.
        QCOMPARE(cancels, 1);
        QCOMPARE(s.pageName(), QStringLiteral("pos"));

        type(form, "partyName", QStringLiteral("Zed"));
        type(form, "partyPhone", QStringLiteral("5557778888"));
        click(form->findChild<QPushButton*>("partySaveButton"));
        QVERIFY(waitUntil([&] { return saved.size() == 1; }));
        QCOMPARE(saved.first().name, QStringLiteral("Zed"));
        QCOMPARE(s.pageName(), QStringLiteral("pos")); // no page closed
        QCOMPARE(cancels, 1);
        const auto sent = textParts(s.server.requestsTo("POST", "/api/v1/parties").first());
        // The balance is not offered in this form, yet its defaults are still sent: nothing due,
        // no credit limit, and "Retailer" as the type chosen from the start.
        const QList<QPair<QString, QString>> expected{{"name", "Zed"},
                                                      {"phone", "5557778888"},
                                                      {"type", "Retailer"},
                                                      {"opening_balance_type", "due"},
                                                      {"opening_balance", "0"},
                                                      {"credit_limit", "0"}};
        QCOMPARE(sent, expected);
    }
};

// Creates the application object before the tests run, which widgets need. The moc file is
// included at the end because a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestPartyScreens)
#include "test_party_screens.moc"
