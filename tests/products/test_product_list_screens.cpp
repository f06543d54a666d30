/*
 * Tests the product list screen, the texts on its cards and the bulk upload screen, with fakes for
 * the server, camera, file picker and folders. Plain functions are checked with data rows; the
 * screens run inside a ListScreen, which registers the product answer before the list opens and
 * records the pages it asks for. The tests type, click cards or menu entries, and then wait for a
 * grid state, dialog, snack text or request. To prove a reload they note the number of GET
 * requests first and wait for it to grow.
 */
#include "support/request_barrier.h"
#include "product_screen_fixture.h"
#include "stock_samples.h"

#include "core/navigation/navigator.h"
#include "core/platform/fakes/fake_camera_frames.h"
#include "core/platform/fakes/fake_file_picker.h"
#include "core/platform/fakes/fake_standard_paths.h"
#include "core/ui/loading_overlay.h"
#include "core/l10n/s.h"
#include "products/logic/add_product_arguments.h"
#include "products/logic/product_list_refresh.h"
#include "products/ui/batch_actions.h"
#include "products/ui/batch_tiles.h"
#include "products/ui/bulk_upload_repo.h"
#include "products/ui/bulk_upload_screen.h"
#include "products/ui/product_details_screen.h"
#include "products/ui/product_list_card.h"
#include "products/ui/product_list_grid.h"
#include "products/ui/product_list_screen.h"
#include "products/ui/widgets/product_popup_menu.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace orvella;
using namespace orvella::products;
using namespace product_screens_test;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// The objects stand without the enclosing brackets, the form answerProducts() is given. Between
// them they cover the three types, a fractional total, an empty stock and, in the fourth, a
// missing name. Tests address cards by this order, so card 0 is product 1.
const QByteArray kProducts = R"(
  {"id":1,"productName":"Green tea","productCode":"TEA-01","product_type":"single","stocks_sum_product_stock":12,
   "stocks":[{"id":11,"productSalePrice":120}]},
  {"id":2,"productName":"Milk","productCode":"MLK","product_type":"variant","stocks_sum_product_stock":2.5,
   "stocks":[{"id":21,"productSalePrice":99.5},{"id":22,"productSalePrice":80}]},
  {"id":3,"productName":"Gift box","product_type":"combo","productSalePrice":250,"stocks_sum_product_stock":0},
  {"id":4,"product_type":"single"})";

// What the route hook was asked to open.
struct OpenedRoute {
    QString route;
    // Holds default arguments, with no product, when the route was given something of another
    // type.
    AddProductArguments arguments;
};

struct ListScreen : ProductScreen {
    QList<OpenedRoute> routes;

    // Rights, products and business data are fixed at construction, and the product answer is
    // registered before a test can open the list.
    explicit ListScreen(const QByteArray& visibility = {}, const QByteArray& products = kProducts,
        const QByteArray& businessData = {})
        : ProductScreen(visibility, businessData)
    {
        answerProducts(products, 100);
        show();
    }

    // The hook captures this fixture, so the fixture has to outlive each screen that was given
    // these hooks. The page it returns is named "addProductPage", which pageName() reports once it
    // is on top.
    ProductScreenHooks hooks()
    {
        ProductScreenHooks h;
        h.routePage = [this](const QString& route, const std::any& arguments) -> QWidget* {
            routes.append({ route,
                navigation::resultAs<AddProductArguments>(arguments).value_or(AddProductArguments {}) });
            return orvella::test::standInPage(QStringLiteral("addProductPage"));
        };
        return h;
    }

    // Hooks passed in count only if they have a routePage; otherwise the whole set is replaced by
    // hooks(). A test that adds others should start from hooks(), as optionsMenuOpensTheCatalogue
    // does.
    ProductListScreen* openList(ProductScreenHooks h = {})
    {
        auto* list = new ProductListScreen(context, h.routePage ? h : hooks());
        nav->push(list);
        // The wait also ends on an error, empty or refused page, so tests compare body()
        // themselves when the state matters.
        waitUntil([&] { return body(list) != QStringLiteral("productListLoading"); });
        return list;
    }

    // The grid page has no object name of its own, so an empty name is reported as "grid".
    static QString body(ProductListScreen* list)
    {
        auto* stack = list->findChild<QStackedWidget*>("productListBody");
        return stack->currentWidget()->objectName().isEmpty() ? QStringLiteral("grid")
                                                              : stack->currentWidget()->objectName();
    }

    // Names come in grid order and only for the cards the search lets through. A product without a
    // name gives "-", not the text its card shows.
    static QStringList names(ProductListScreen* list)
    {
        QStringList out;
        for (int i = 0; i < list->grid()->count(); ++i)
            out << list->grid()->productAt(i)->productName.value_or(QStringLiteral("-"));
        return out;
    }

    // Real key events make the field report each change as it would for a user. Clearing first
    // keeps the old query out of the new one.
    static void type(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

    // The rectangles are in viewport coordinates, so the click goes to the viewport and not to the
    // grid itself. A card is hit 40 pixels below its centre, the menu button at its centre.
    static void clickCard(ProductListScreen* list, int card, bool onMenu = false)
    {
        ProductGridView* grid = list->grid();
        const QRect box = onMenu ? grid->menuButtonRect(card) : grid->cardRect(card);
        QTest::mouseClick(
            grid->viewport(), Qt::LeftButton, {}, onMenu ? box.center() : box.center() + QPoint(0, 40));
    }

    // Null covers both a closed menu and a missing entry, so the absence of an entry only means
    // something while a menu is open.
    static QPushButton* menuEntry(const char* name)
    {
        ProductPopupMenu* menu = ProductPopupMenu::open();
        return menu ? menu->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    }
};

// Builds the card texts without a screen. The label handed in for variants is "Variationen", so
// the rows can tell when it is used: in English the badge says "Variant" instead.
ProductCardValues card(const QByteArray& json, const QString& language = QStringLiteral("en"))
{
    return productCardValues(stock_samples::product(json), QStringLiteral("$"), language,
        { QStringLiteral("Single"), QStringLiteral("Variationen"), QStringLiteral("Combo") },
        QStringLiteral("http://shop.example/"));
}

} // namespace

class TestProductListScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The texts compared below are the English ones, and Qt Test runs this before the first test.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // Each limit is tested on both sides: 639 gives two columns and 640 three, 919 three and 920
    // four, 1199 four and 1200 five. A width of 300 still gives two, the fewest in these rows.
    void gridColumnsByWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("639") << 639.0 << 2;
        QTest::newRow("640") << 640.0 << 3;
        QTest::newRow("919") << 919.0 << 3;
        QTest::newRow("920") << 920.0 << 4;
        QTest::newRow("1199") << 1199.0 << 4;
        QTest::newRow("1200") << 1200.0 << 5;
        QTest::newRow("300") << 300.0 << 2;
    }
    void gridColumnsByWidth()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(productGridColumns(width), columns);
    }

    void cardTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("shown"); // name, code, price, stock, in stock, badge, initial

        // The first batch sets the price, 99.5 and not 10. The total arrives as text and keeps its
        // fraction.
        QTest::newRow("variant: its first batch's price") << QByteArray(
            R"({"productName":"Milk","productCode":"M1","product_type":"variant","stocks_sum_product_stock":"2.5",
                             "stocks":[{"productSalePrice":99.5},{"productSalePrice":10}]})")
                                                          << "en"
                                                          << QStringList { "Milk", "#M1", "$99.5", "2.5",
                                                                 "true", "Variant", "M" };
        QTest::newRow("variant without batches, other language")
            << QByteArray(R"({"productName":"milk","product_type":"variant"})") << "de"
            << QStringList { "milk", "", "$0", "Out of Stock", "false", "Variationen", "M" };
        // A combo uses its own price of 250 even though it has a batch priced at 1. Its stock text
        // is "Combo" in place of the quantity 3.
        QTest::newRow("combo: its own price and the Combo pill") << QByteArray(
            R"({"productName":"Box","product_type":"combo","productSalePrice":"250","stocks_sum_product_stock":3,
                             "stocks":[{"productSalePrice":1}]})")
                                                                 << "en"
                                                                 << QStringList { "Box", "", "$250", "Combo",
                                                                        "true", "Combo", "B" };
        // An empty combo still reads "Combo", so only the in stock flag tells it apart from one
        // that can be sold.
        QTest::newRow("combo out of stock")
            << QByteArray(R"({"productName":"Box","product_type":"combo"})") << "en"
            << QStringList { "Box", "", "$0", "Combo", "false", "Combo", "B" };
        // A batch without a price counts as $0, the same as having no batch.
        QTest::newRow("single at 0") << QByteArray(
            R"({"productName":"Salt","product_type":"single","stocks_sum_product_stock":0,
                                                     "stocks":[{}]})")
                                     << "en"
                                     << QStringList { "Salt", "", "$0", "Out of Stock", "false", "Single",
                                            "S" };
        // The price keeps the form it has in the JSON, so 120.0 is not shortened to 120. Without a
        // type the badge stays empty.
        QTest::newRow("real price kept")
            << QByteArray(R"({"productName":"Salt","stocks":[{"productSalePrice":120.0}],
                                                          "stocks_sum_product_stock":7})")
            << "en" << QStringList { "Salt", "", "$120.0", "7", "true", "", "S" };
        // An unknown type is shown as it came. The initial is "P", not the "U" of the text shown
        // for the missing name.
        QTest::newRow("no name") << QByteArray(R"({"product_type":"gift"})") << "en"
                                 << QStringList { "Unnamed Product", "", "$0", "Out of Stock", "false",
                                        "gift", "P" };
        // Blanks before the name stay in the text but are skipped for the initial, which is put in
        // upper case. An empty code gives no lone "#".
        QTest::newRow("name after blanks")
            << QByteArray(R"({"productName":"  apple","productCode":""})") << "en"
            << QStringList { "  apple", "", "$0", "Out of Stock", "false", "", "A" };
    }
    void cardTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, language);
        QFETCH(QStringList, shown);
        const ProductCardValues c = card(json, language);
        QCOMPARE((QStringList { c.name, c.code, c.price, c.stock, c.inStock ? "true" : "false", c.typeBadge,
                     QString(c.initial) }),
            shown);
    }

    void pictureAddress()
    {
        // The stored path is relative and is put behind the shop's address. An empty path must
        // give an empty address, not that of the shop itself.
        QCOMPARE(
            card(R"({"productPicture":"uploads/p.png"})").picture, QUrl("http://shop.example/uploads/p.png"));
        QVERIFY(card(R"({"productPicture":""})").picture.isEmpty());
    }

    void listShowsCardsAndSearches()
    {
        ListScreen s;
        ProductListScreen* list = s.openList();
        QCOMPARE(ListScreen::body(list), QStringLiteral("grid"));
        QCOMPARE(ListScreen::names(list), (QStringList { "Green tea", "Milk", "Gift box", "-" }));
        QCOMPARE(list->findChild<QLabel*>("productListTitle")->text(), QStringLiteral("Product List"));
        // The column count comes from the viewport's width, not the window's, so the expectation
        // is worked out from the same width.
        QCOMPARE(list->grid()->columns(), productGridColumns(list->grid()->viewport()->width()));
        s.shot(QStringLiteral("product_list"));

        auto* search = list->findChild<QLineEdit*>("productSearchField");
        ListScreen::type(search, QStringLiteral("TEA"));
        // Upper or lower case makes no difference to the search. Only the first product has "tea"
        // in its name or code.
        QCOMPARE(ListScreen::names(list), QStringList { "Green tea" });
        QVERIFY(list->findChild<QToolButton*>("productSearchClear")->isVisible());
        ListScreen::type(search, QStringLiteral("mlk"));
        QCOMPARE(ListScreen::names(list), QStringList { "Milk" }); // by code
        // The query is not trimmed.
        ListScreen::type(search, QStringLiteral("milk "));
        // The trailing blank is part of the query, so "milk " does not find "Milk".
        QCOMPARE(ListScreen::body(list), QStringLiteral("productListNoMatch"));
        click(list->findChild<QToolButton*>("productSearchClear"));
        // The clear button empties the query as well as the field, which brings all four cards
        // back.
        QCOMPARE(list->searchQuery(), QString());
        QCOMPARE(list->grid()->count(), 4);
    }

    // An empty list has two faces: without a query there are no products, with one there is no
    // match. A missing read right wins over both, even when the query would find a product.
    void emptyAndRefusedStates_data()
    {
        QTest::addColumn<QByteArray>("visibility");
        QTest::addColumn<QByteArray>("products");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("state");
        QTest::newRow("no products") << QByteArray() << QByteArray() << ""
                                     << "productListNoProducts";
        QTest::newRow("no products, searching") << QByteArray() << QByteArray() << "x"
                                                << "productListNoMatch";
        QTest::newRow("no read right") << QByteArray(R"({"products":{"create":"1"}})") << kProducts << ""
                                       << "productListDenied";
        QTest::newRow("no read right, searching")
            << QByteArray(R"({"products":{"create":"1"}})") << kProducts << "tea"
            << "productListDenied";
    }
    void emptyAndRefusedStates()
    {
        QFETCH(QByteArray, visibility);
        QFETCH(QByteArray, products);
        QFETCH(QString, search);
        QFETCH(QString, state);
        ListScreen s(visibility, products);
        // The list is opened before the query is typed, so each state is reached by filtering what
        // was loaded.
        ProductListScreen* list = s.openList();
        if (!search.isEmpty())
            ListScreen::type(list->findChild<QLineEdit*>("productSearchField"), search);
        QCOMPARE(ListScreen::body(list), state);
    }

    void loadFailuresNameWhatFailed()
    {
        ListScreen s;
        // Takes the place of the constructor's answer with a status of 500. It has to come before
        // openList(), which starts the load.
        s.answerProducts("", 0, 500);
        ProductListScreen* list = s.openList();
        QCOMPARE(ListScreen::body(list), QStringLiteral("productListError"));
        QVERIFY(list->findChild<QLabel*>("productListErrorText")
                    ->text()
                    .startsWith(QStringLiteral("Error loading products: ")));
        // The header stays usable.
        QVERIFY(list->findChild<QLineEdit*>("productSearchField")->isEnabled());
    }

    // Two presses within 500 ms reload the list once.
    void refreshRunsOnceWithinItsGuard()
    {
        ListScreen s;
        ProductListScreen* list = s.openList();
        // Opening the list accounts for the first load, so the counts below start from one.
        QCOMPARE(s.requestsTo("GET", "/api/v1/products"), 1);
        auto* refresh = list->findChild<QToolButton*>("productRefreshButton");
        click(refresh);
        click(refresh);
        QVERIFY(list->findChild<QWidget*>("productRefreshSpinner")->isVisible());
        QVERIFY(waitUntil([&] { return s.requestsTo("GET", "/api/v1/products") == 2; }));
        // Without this barrier a second reload could still be on its way when the count is
        // compared with 2.
        QVERIFY(orvella::test::sentRequestsArrived(s.server));
        QCOMPARE(s.requestsTo("GET", "/api/v1/products"), 2);
        // The third press has to wait until the refresher has finished, or the guard would swallow
        // it like the second one.
        QVERIFY(waitUntil([&] { return !list->refresher()->isRefreshing(); }));
        QVERIFY(!list->findChild<QWidget*>("productRefreshSpinner")->isVisible());
        click(refresh);
        QVERIFY(waitUntil([&] { return s.requestsTo("GET", "/api/v1/products") == 3; }));
    }

    void scanFiltersOrOpensTheProductPage()
    {
        ListScreen s;
        s.fakes.cameraFrames->available = false; // the scanner offers a field for the code
        ProductListScreen* list = s.openList();
        // Types a code into the scanner's own field and confirms it with Return. The dialog is
        // awaited on each call because the button opens a new one.
        auto scanCode = [&](const QString& code) {
            click(list->findChild<QToolButton*>("scanBarcodeButton"));
            QVERIFY(waitUntil(
                [&] { return s.dialog() && s.dialog()->findChild<QLineEdit*>("scannerManualCode"); }));
            auto* field = s.dialog()->findChild<QLineEdit*>("scannerManualCode");
            QTest::keyClicks(field, code);
            QTest::keyClick(field, Qt::Key_Return);
        };
        // A code a product has, in another case and with blanks: the grid shows it, nothing opens.
        scanCode(QStringLiteral("  tea-01 "));
        // A scanned code loses its outer blanks but keeps its case. Text typed into the search
        // field keeps its blanks, as listShowsCardsAndSearches shows.
        QVERIFY(waitUntil([&] { return list->searchQuery() == QStringLiteral("tea-01"); }));
        QCOMPARE(ListScreen::names(list), QStringList { "Green tea" });
        // Gives a page that was queued to open the chance to do so; otherwise the empty route list
        // below would prove little.
        orvella::test::drainEvents();
        QVERIFY(s.routes.isEmpty());
        QCOMPARE(s.nav->currentPage(), list);

        // A code no product has: the notice, then the product page with the code.
        scanCode(QStringLiteral("NEW-9"));
        QVERIFY(waitUntil([&] { return !s.routes.isEmpty(); }));
        QCOMPARE(s.overlayNotice(), QStringLiteral("Product not found. Opening Add Product screen..."));
        QCOMPARE(s.routes.last().route, QStringLiteral("/AddProducts"));
        // No product but a code: the page is opened to add a new product, with the scanned code
        // filled in.
        QVERIFY(!s.routes.last().arguments.product);
        QCOMPARE(s.routes.last().arguments.initialCode, QStringLiteral("NEW-9"));
        QCOMPARE(s.pageName(), QStringLiteral("addProductPage"));
        // Counted while the add page is still on top, so the + 1 belongs to the return to the
        // list.
        const qsizetype loads = s.requestsTo("GET", "/api/v1/products");
        s.nav->pop();
        QVERIFY(waitUntil([&] { return s.requestsTo("GET", "/api/v1/products") == loads + 1; }));
    }

    void cardsOpenDetailsAndTheirMenu()
    {
        ListScreen s;
        // Card 1 is product 2, and the details screen it opens loads that product by its id.
        s.server.on(
            "GET", "/api/v1/products/2", FakeResponse::json(R"({"data":{"id":2,"productName":"Milk"}})"));
        ProductListScreen* list = s.openList();
        ListScreen::clickCard(list, 1);
        auto* details = s.top<ProductDetailsScreen>();
        QVERIFY(details);
        QCOMPARE(details->productId(), QStringLiteral("2"));
        // Back to the list, so that the next click lands on the grid and not on the details
        // screen.
        s.nav->pop();

        ListScreen::clickCard(list, 0, true);
        QVERIFY(waitUntil([] { return ProductPopupMenu::open() != nullptr; }));
        QCOMPARE(ProductPopupMenu::open()->objectName(), QStringLiteral("productCardMenu"));
        click(ListScreen::menuEntry("productCardEdit"));
        QVERIFY(waitUntil([&] { return !s.routes.isEmpty(); }));
        QCOMPARE(s.routes.last().route, QStringLiteral("/AddProducts"));
        // Card 0 hands on its own product, so the page is opened to edit it rather than to add
        // one.
        QCOMPARE(*s.routes.last().arguments.product->id, 1);
    }

    // A refused delete shows the server's reason and keeps the product; an accepted one
    // reloads the list.
    void deleteWaitsForTheServer()
    {
        ListScreen s;
        // The first delete fails and the second succeeds, in the order queued. The snack shows "In
        // use", so the leading "Exception: " is taken off the server's text.
        s.server.enqueue(
            "DELETE", "/api/v1/products/1", FakeResponse::json(500, R"({"error":"Exception: In use"})"));
        s.server.enqueue("DELETE", "/api/v1/products/1", FakeResponse::json(R"({"message":"Deleted"})"));
        ProductListScreen* list = s.openList();
        // Runs the whole path twice: the card's menu, its delete entry and the confirmation. Each
        // step waits for the widget the next one clicks.
        auto deleteFirst = [&] {
            ListScreen::clickCard(list, 0, true);
            QVERIFY(waitUntil([] { return ProductPopupMenu::open() != nullptr; }));
            click(ListScreen::menuEntry("productCardDelete"));
            QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
            click(s.dialog()->findChild<QWidget*>("deleteYesButton"));
        };
        deleteFirst();
        QVERIFY(waitUntil([&] { return s.snackText() == QStringLiteral("In use"); }));
        QCOMPARE(ListScreen::names(list).first(), QStringLiteral("Green tea"));
        // Still the one load from opening the list: a refused delete does not reload it.
        QCOMPARE(s.requestsTo("GET", "/api/v1/products"), 1);
        // The busy overlay has to be released after a failure too, or the second attempt could not
        // be made.
        QVERIFY(!s.overlay.isBusy());

        deleteFirst();
        QVERIFY(waitUntil([&] { return s.snackText() == QStringLiteral("Product deleted successfully"); }));
        QVERIFY(waitUntil([&] { return s.requestsTo("GET", "/api/v1/products") == 2; }));
    }

    // The add button floats at the body's lower right corner, also after the window is resized.
    void addButtonFloatsInTheCorner()
    {
        ListScreen s;
        ProductListScreen* list = s.openList();
        auto* body = list->findChild<QStackedWidget*>("productListBody");
        auto* fab = list->findChild<QToolButton*>("addProductFab");
        // The button's geometry is relative to its parent and is compared here with the body's own
        // rectangle, so it has to be placed in the body's coordinates. Both corners come from
        // bottomRight(), so the distance is exactly 24 pixels each way.
        const auto inCorner = [&] {
            return fab->geometry().bottomRight() == body->rect().bottomRight() - QPoint(24, 24);
        };
        // The button is placed only once the layout has run, so the position is awaited both here
        // and after the resize.
        QVERIFY(waitUntil(inCorner));
        s.window.resize(1100, 700);
        QVERIFY(waitUntil(inCorner));
        QVERIFY(fab->isVisible());
    }

    void optionsMenuOpensTheCatalogue()
    {
        ListScreen s;
        ProductListScreen* list = s.openList();
        click(list->findChild<QToolButton*>("productOptionsButton"));
        QVERIFY(waitUntil([] { return ProductPopupMenu::open() != nullptr; }));
        // Without the label generator and the field settings in this build, their entries are
        // left out.
        QCOMPARE(ProductPopupMenu::open()->entryCount(), 8);
        QVERIFY(!ListScreen::menuEntry("optionsBarcodeGenerator"));
        click(ListScreen::menuEntry("optionsCategory"));
        QVERIFY(waitUntil([&] { return s.nav->currentPage() != list; }));
        QCOMPARE(s.pageName(), QStringLiteral("catalogueListPage"));
        s.nav->pop();

        QStringList used;
        // Starting from hooks() keeps the routePage that records routes. The two added hooks bring
        // the menu from 8 to 10 entries.
        ProductScreenHooks hooks = s.hooks();
        // This hook returns a page for the navigator to show, while productSettings below is only
        // called. That is why one is checked by the page's name and the other by the list of used
        // hooks.
        hooks.barcodeGenerator = [&]() -> QWidget* {
            used << "labels";
            return orvella::test::standInPage(QStringLiteral("labelsPage"));
        };
        hooks.productSettings = [&](QWidget*) { used << "settings"; };
        auto* second = new ProductListScreen(s.context, hooks);
        s.nav->push(second);
        // The options button belongs to the header and works without waiting for the products to
        // load.
        click(second->findChild<QToolButton*>("productOptionsButton"));
        QVERIFY(waitUntil([] { return ProductPopupMenu::open() != nullptr; }));
        QCOMPARE(ProductPopupMenu::open()->entryCount(), 10);
        click(ListScreen::menuEntry("optionsProductSettings"));
        QVERIFY(waitUntil([&] { return used == QStringList { "settings" }; }));
        click(second->findChild<QToolButton*>("productOptionsButton"));
        QVERIFY(waitUntil([] { return ProductPopupMenu::open() != nullptr; }));
        click(ListScreen::menuEntry("optionsBarcodeGenerator"));
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("labelsPage"); }));
    }

    // A catalogue of thousands of products paints only the cards in view.
    void gridPaintsOnlyWhatIsInView()
    {
        QByteArray many;
        // Both places in the text take the same number, so the first object is
        // {"id":1,"productName":"Item 1"}. The comma goes in front of each object but the first.
        for (int i = 1; i <= 3000; ++i)
            many += (i > 1 ? "," : "")
                + QStringLiteral(R"({"id":%1,"productName":"Item %1"})").arg(i).toUtf8();
        ListScreen s({}, many);
        ProductListScreen* list = s.openList();
        QCOMPARE(list->grid()->count(), 3000);
        // repaint() paints before it returns, so paintedCards() can be read on the next line.
        list->grid()->viewport()->repaint();
        QVERIFY(list->grid()->paintedCards() > 0);
        // Six rows is the upper limit for what fits into view. With four columns that allows 24
        // cards out of 3000.
        QVERIFY2(list->grid()->paintedCards() <= 6 * list->grid()->columns(),
            qPrintable(QString::number(list->grid()->paintedCards())));
        // The last index, so the limit is also checked at the far end and not only at the top.
        list->grid()->showCard(2999);
        list->grid()->viewport()->repaint();
        QVERIFY(list->grid()->paintedCards() <= 6 * list->grid()->columns());
    }

    // --- Bulk upload ----------------------------------------------------------------------------

    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("812") << qint64(812) << "812 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("2.5 KB") << qint64(2560) << "2.5 KB";
        QTest::newRow("just over 1.05 KB rounds up") << qint64(1076) << "1.1 KB";
        QTest::newRow("just under 1.05 KB") << qint64(1075) << "1.0 KB";
        QTest::newRow("just under a MB") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("1.2 MB") << qint64(1258291) << "1.2 MB";
    }
    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(bulkUploadSizeText(bytes), text);
        // Only the last part of the path is kept, the name the upload screen shows for a picked
        // file.
        QCOMPARE(
            bulkUploadFileName(QStringLiteral("/Users/a/Desktop/items.xlsx")), QStringLiteral("items.xlsx"));
    }

    void templateDownloadSendsNoToken()
    {
        ListScreen s;
        s.server.on("GET", "/assets/Tolvane_bulk_product_upload.xlsx",
            FakeResponse::text(200, "PK-template", "application/octet-stream"));
        auto* screen = new BulkUploadScreen(s.context);
        s.nav->push(screen);
        click(screen->findChild<QPushButton*>("bulkDownloadButton"));
        QVERIFY(waitUntil([&] { return s.snackText().startsWith(QStringLiteral("File saved to: ")); }));
        const auto requests = s.server.requestsTo("GET", "/assets/Tolvane_bulk_product_upload.xlsx");
        QCOMPARE(requests.size(), 1);
        // The template is a plain file under /assets, fetched without the session token and the
        // Accept header.
        QVERIFY(!requests.first().hasHeader("Authorization"));
        QVERIFY(!requests.first().hasHeader("Accept"));
        // The file keeps its name and goes to the downloads folder, which the fake paths supply.
        const QString saved
            = QDir(s.fakes.standardPaths->downloads()).filePath("Tolvane_bulk_product_upload.xlsx");
        QCOMPARE(s.snackText(), QStringLiteral("File saved to: ") + saved);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("PK-template"));

        // From here on the same address fails. The snack then gives a general text, not the
        // server's answer.
        s.server.on("GET", "/assets/Tolvane_bulk_product_upload.xlsx", FakeResponse::json(404, "{}"));
        click(screen->findChild<QPushButton*>("bulkDownloadButton"));
        QVERIFY(waitUntil([&] { return s.snackText() == QStringLiteral("Failed to download file!"); }));
    }

    // The status decides, not the body: a 200 counts as accepted even if the answer is no JSON. A
    // refusal shows the server's message, or "Unknown error" when there is none.
    void uploadSendsTheFileAndReloads_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << 200 << QByteArray(R"({"message":"ok"})") << "Added successful!";
        QTest::newRow("accepted, body not JSON") << 200 << QByteArray("done") << "Added successful!";
        QTest::newRow("refused with a message")
            << 422 << QByteArray(R"({"message":"Row 3: no name"})") << "Failed: Row 3: no name";
        QTest::newRow("refused without one")
            << 500 << QByteArray(R"({"ok":false})") << "Failed: Unknown error";
    }
    void uploadSendsTheFileAndReloads()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        ListScreen s;
        s.server.on("POST", "/api/v1/bulk-uploads", FakeResponse::text(status, answer, "application/json"));
        // The folder and the file in it are removed when this object goes out of scope, so it has
        // to live until the upload is done.
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("items.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 2560 bytes are 2560 / 1024 = 2.5 KB, the size the screen must show, and also the length
        // the uploaded part must have.
        file.write(QByteArray(2560, 'x'));
        // Closing writes the buffered bytes out, so the upload reads the full file.
        file.close();
        s.fakes.filePicker->answer = path;

        // The list is opened first so that it lies below the upload screen and is there to return
        // to and to reload.
        auto* list = s.openList();
        auto* screen = new BulkUploadScreen(s.context);
        s.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->findChild<QWidget*>("bulkDropArea")->isVisible(); }));
        QCOMPARE(screen->findChild<QPushButton*>("bulkMainButton")->text(),
            QStringLiteral("Pick and Upload File"));
        click(screen->findChild<QWidget*>("bulkDropArea"));
        QVERIFY(waitUntil([&] { return screen->selectedFile().has_value(); }));
        // The picker is asked for these endings in this order; the list is compared as a whole.
        QCOMPARE(s.fakes.filePicker->requests.last(), (QStringList { "xlsx", "xls", "csv" }));
        QCOMPARE(screen->findChild<QLabel*>("bulkFileName")->text(), QStringLiteral("items.xlsx"));
        QCOMPARE(screen->findChild<QLabel*>("bulkFileSize")->text(), QStringLiteral("2.5 KB"));
        // The same button picks a file first and uploads it once one is selected, so its text has
        // to change in between.
        QCOMPARE(screen->findChild<QPushButton*>("bulkMainButton")->text(), QStringLiteral("Upload"));
        s.shot(QStringLiteral("bulk_upload"));

        // The list has already loaded once, so the count is noted just before the upload.
        const qsizetype loads = s.requestsTo("GET", "/api/v1/products");
        click(screen->findChild<QPushButton*>("bulkMainButton"));
        QVERIFY(waitUntil([&] { return s.snackText() == message; }));
        const auto upload = s.server.requestsTo("POST", "/api/v1/bulk-uploads");
        QCOMPARE(upload.size(), 1);
        QCOMPARE(upload.first().parts.size(), 1);
        // The server gets one part named "file", with the bare file name and not the local path.
        QCOMPARE(upload.first().parts.first().name, QByteArray("file"));
        QCOMPARE(upload.first().parts.first().filename, QByteArray("items.xlsx"));
        QCOMPARE(upload.first().parts.first().body.size(), 2560);
        QCOMPARE(upload.first().header("Authorization"), QByteArray("Bearer tok"));
        // Holds for accepted and refused uploads alike, since every row passes through here.
        QVERIFY(!s.overlay.isBusy());
        if (status == 200) {
            QVERIFY(waitUntil([&] { return s.nav->currentPage() == list; }));
            // Exactly one reload of the list is expected. For the other three lists at least one
            // request is enough, as no count was noted for them beforehand.
            QVERIFY(waitUntil([&] { return s.requestsTo("GET", "/api/v1/products") == loads + 1; }));
            for (const char* endpoint : { "/api/v1/categories", "/api/v1/brands", "/api/v1/units" })
                QVERIFY2(waitUntil([&] { return s.requestsTo("GET", QString::fromLatin1(endpoint)) >= 1; }),
                    endpoint);
        } else {
            // After a refusal the screen stays open and keeps the picked file, so the user can try
            // again without picking it anew.
            QCOMPARE(s.nav->currentPage(), screen);
            QCOMPARE(screen->selectedFile(), std::optional<QString>(path));
        }
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to follow it
// here. Without that include the class would have no meta-object and the program would not link.
QTEST_MAIN(TestProductListScreens)
#include "test_product_list_screens.moc"
