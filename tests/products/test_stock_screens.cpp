/*
 * Drives the stock list, its filter sheet, the batch table and the low-stock screen with clicks
 * and keys, and reads the results back from widgets found by object name and from the table
 * models. The local fixture sets the products the server answers with, opens the list and waits
 * until it has left its loading page. Rights and failing answers must be in place before a screen
 * is opened. Requests, dialogs and exports finish later, so the tests wait for a visible result
 * before they compare.
 */
#include "support/request_barrier.h"
#include "product_screen_fixture.h"

#include "core/session/business_info_provider.h"
#include "core/ui/loading_overlay.h"
#include "products/stock/ui/low_stock_screen.h"
#include "products/stock/ui/stock_filter_sheet.h"
#include "products/stock/ui/stock_in_variant_list.h"
#include "products/stock/ui/stock_list_screen.h"
#include "products/stock/ui/stock_table_model.h"
#include "products/stock/ui/stock_table_view.h"
#include "products/stock/logic/stock_refresh.h"
#include "products/stock/logic/stock_rules.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

using namespace orvella;
using namespace orvella::products;
using namespace product_screens_test;
using orvella::test::waitUntil;

namespace {

// Dates are judged against 10 March 2025, 15:00. Tea is low (3 against 5) and its last batch has
// expired; Milk is a variant with one expired and one live batch; Gift box is a combo, so 0 is not
// low; Salt has no stock, alert or batches. A changed number here moves the names and totals
// expected below.
const QByteArray kProducts = R"(
  {"id":1,"productName":"Tea","productCode":"XABC1","product_type":"single","alert_qty":5,
   "stocks_sum_product_stock":3,"stocks":[{"id":11,"productPurchasePrice":7,"productSalePrice":9},
   {"id":12,"productPurchasePrice":10,"productSalePrice":12.5,"expire_date":"2025-03-05"}]},
  {"id":2,"productName":"Milk","productCode":"MLK","product_type":"variant","alert_qty":2,
   "stocks_sum_product_stock":20,"stocks":[
     {"id":21,"batch_no":"B1","productStock":8,"productPurchasePrice":4,"productSalePrice":6,"expire_date":"2025-03-09 10:00:00"},
     {"id":22,"batch_no":"B2","productStock":12,"productPurchasePrice":4.5,"productSalePrice":6,"expire_date":"2025-03-15"}]},
  {"id":3,"productName":"Gift box","product_type":"combo","alert_qty":5,"stocks_sum_product_stock":0},
  {"id":4,"productName":"Salt","product_type":"single","productPurchasePrice":2})";

struct StockScreen : ProductScreen {
    explicit StockScreen(const QByteArray& visibility = {}, const QByteArray& products = kProducts)
        : ProductScreen(visibility)
    {
        // The products are requested when a list is opened, so a test can still replace this
        // answer between the constructor and openList().
        answerProducts(products, 1234.5);
        show();
    }

    // Ends on the content page as well as on the error page. A wait that runs out is not reported
    // here: the screen then still shows its loading page and the caller's own checks have to catch
    // it.
    StockListScreen* openList(bool fromReports = false, StockScreenHooks hooks = {})
    {
        auto* list = new StockListScreen(context, fromReports, std::move(hooks));
        nav->push(list);
        waitUntil([&] { return state(list) != QStringLiteral("stockScreenLoading"); });
        return list;
    }

    // Without the stack this gives an empty text, which differs from the loading name, so a wait
    // on it ends at once and the comparison after it fails.
    static QString state(QWidget* screen)
    {
        auto* stack = screen->findChild<QStackedWidget*>("stockScreenState");
        return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
    }
    static QString body(QWidget* screen, const char* name)
    {
        auto* stack = screen->findChild<QStackedWidget*>(QString::fromLatin1(name));
        return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
    }
    static QString text(QWidget* screen, const char* name)
    {
        auto* label = screen->findChild<QLabel*>(QString::fromLatin1(name));
        // The dash tells an absent label from an empty one.
        return label ? label->text() : QStringLiteral("-");
    }
    static QStringList names(StockScreenBase* screen) { return column(screen->tableModel(), 0); }

    // Clicks a row of the stock table.
    static void tapRow(StockScreenBase* screen, int row)
    {
        QTableView* table = screen->table();
        // visualRect() answers in viewport coordinates, and a table takes its mouse events on the
        // viewport, so the click is sent there and not to the table.
        const QRect cell = table->visualRect(screen->tableModel()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    void typeSearch(QWidget* screen, const char* field, const QString& text)
    {
        auto* edit = screen->findChild<QLineEdit*>(QString::fromLatin1(field));
        // A failed check returns from this helper alone; the test itself goes on, already marked
        // as failed.
        QVERIFY(edit);
        // keyClicks() adds to what is there, so without this a second search would be appended to
        // the first.
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Chooses an entry of a drop-down with the keyboard, as a user does.
    static void choose(QComboBox* box, const QString& value)
    {
        QVERIFY(box);
        const int wanted = box->findData(value);
        // An unknown value gives -1, an index the key presses below cannot reach, so the loop
        // would never end.
        QVERIFY(wanted >= 0);
        box->setFocus();
        // The index is read again after each press, and the direction follows from it: going from
        // entry 0 to entry 2 takes two Down presses.
        while (box->currentIndex() != wanted)
            QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }
};

} // namespace

class TestStockScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other slots; the titles and messages compared below are the English
    // ones.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void listShowsEveryProductWithTheServerValue()
    {
        StockScreen s;
        StockListScreen* list = s.openList();
        QCOMPARE(StockScreen::state(list), QStringLiteral("stockListContent"));
        QCOMPARE(StockScreen::text(list, "stockListTitle"), QStringLiteral("Stock List"));
        QCOMPARE(StockScreen::names(list), (QStringList { "Tea", "Milk", "Gift box", "Salt" }));
        QCOMPARE(StockScreen::text(list, "stockListCount"), QStringLiteral("4"));
        // The server's total is shown as it came: summing the products would give 3 x 10 + 20 x
        // 4.5 = 120.
        QCOMPARE(StockScreen::text(list, "stockValueText"), QStringLiteral("$1234.50"));
        const StockTableModel* model = list->tableModel();
        QCOMPARE(model->columnCount(), 4);
        // Quantity, cost and sale of the last batch; the pill's colour; the red expired line.
        QCOMPARE(column(model, 1), (QStringList { "3", "20", "0", "0" }));
        // Whole amounts are shown without decimals, others with two. Salt shows $0 although it has
        // a purchase price of 2, because the column reads the batches and not the product's own
        // price.
        QCOMPARE(column(model, 2), (QStringList { "$10", "$4.50", "$0", "$0" }));
        QCOMPARE(column(model, 3), (QStringList { "$12.50", "$6", "$0", "$0" }));
        // Salt is red because its missing stock and alert both count as 0; the combo stays green
        // at the same quantity.
        QCOMPARE(column(model, 0, StockTableModel::ToneRole),
            (QStringList { QString::number(int(QuantityTone::Amber)),
                QString::number(int(QuantityTone::Green)), QString::number(int(QuantityTone::Green)),
                QString::number(int(QuantityTone::Red)) }));
        QCOMPARE(
            column(model, 0, StockTableModel::SkuRole), (QStringList { "SKU: XABC1", "SKU: MLK", "", "" }));
        QCOMPARE(column(model, 0, StockTableModel::VariantRole),
            (QStringList { "false", "true", "false", "false" }));
        // Tea's first batch has no date and is passed over. Milk has its line from B1 although B2
        // is still good.
        QCOMPARE(column(model, 0, StockTableModel::ExpiredRole),
            (QStringList { "05 Mar 2025", "09 Mar 2025", "", "" }));
        QVERIFY(list->findChild<QToolButton*>("stockPdfButton")->isVisible());
        // No receipt printing in this build: the button is not there.
        QVERIFY(!list->findChild<QToolButton*>("stockPrintButton")->isVisible());
        // The table fills the area it has.
        QTableView* table = list->table();
        QCOMPARE(table->horizontalHeader()->length(), table->viewport()->width());
        s.shot(QStringLiteral("stock_list"));
    }

    void searchAndFilterChangeTheValue()
    {
        StockScreen s;
        StockListScreen* list = s.openList();
        s.typeSearch(list, "stockSearchField", QStringLiteral("abc"));
        QCOMPARE(StockScreen::names(list), QStringList { "Tea" });
        QCOMPARE(StockScreen::text(list, "stockValueText"), QStringLiteral("$30")); // 3 x 10
        QVERIFY(list->findChild<QToolButton*>("stockSearchClear")->isVisible());
        click(list->findChild<QToolButton*>("stockSearchClear"));
        QCOMPARE(StockScreen::names(list).size(), 4);
        QCOMPARE(StockScreen::text(list, "stockValueText"), QStringLiteral("$1234.50"));
        QVERIFY(!list->findChild<QToolButton*>("stockSearchClear")->isVisible());

        // The filter sheet: Low Stock, then Expire with its windows.
        click(list->findChild<QToolButton*>("stockFilterButton"));
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        auto* range = s.dialog()->findChild<QComboBox*>("stockFilterRange");
        // The range belongs to "Expire", so it stays hidden until that category is chosen.
        QVERIFY(!range->isVisible());
        StockScreen::choose(
            s.dialog()->findChild<QComboBox*>("stockFilterCategory"), QStringLiteral("Low Stock"));
        click(s.dialog()->findChild<QPushButton*>("stockFilterApply"));
        QVERIFY(waitUntil([&] { return list->selectedFilter() == QStringLiteral("Low Stock"); }));
        QCOMPARE(StockScreen::names(list), (QStringList { "Tea", "Salt" }));
        QCOMPARE(StockScreen::text(list, "stockValueText"), QStringLiteral("$30")); // Tea 30, Salt 0 x 2
        QCOMPARE(list->findChild<QToolButton*>("stockFilterButton")->text(), QStringLiteral("Low Stock"));

        click(list->findChild<QToolButton*>("stockFilterButton"));
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        StockScreen::choose(
            s.dialog()->findChild<QComboBox*>("stockFilterCategory"), QStringLiteral("Expire"));
        range = s.dialog()->findChild<QComboBox*>("stockFilterRange");
        QVERIFY(range->isVisible());
        StockScreen::choose(range, QStringLiteral("Expired"));
        s.shot(QStringLiteral("stock_filter_sheet"));
        // Cancel keeps what was applied.
        click(s.dialog()->findChild<QPushButton*>("stockFilterCancel"));
        QVERIFY(waitUntil([&] { return s.dialog() == nullptr; }));
        QCOMPARE(list->selectedFilter(), QStringLiteral("Low Stock"));

        // Tea is left out: its dated batch expired 5 days 15 hours ago, which is -5 days, and its
        // other batch has no date.
        list->setChoice({ QStringLiteral("Expire"), QStringLiteral("7 Days") });
        // Milk's B1 expired 29 hours ago (-1 day); B2 in 4 days 9 hours (4 days).
        QCOMPARE(StockScreen::names(list), QStringList { "Milk" });
        list->setChoice({ QStringLiteral("Expire"), QStringLiteral("Expired") });
        QCOMPARE(StockScreen::names(list), (QStringList { "Tea", "Milk" }));
        // No rows: the empty state, and the document exports refuse.
        s.typeSearch(list, "stockSearchField", QStringLiteral("salt"));
        // The search works within the filter: Salt is in stock data but has no batch, so it is not
        // among the expired products.
        QCOMPARE(StockScreen::body(list, "stockListBody"), QStringLiteral("stockListEmpty"));
        click(list->findChild<QToolButton*>("stockPdfButton"));
        QCOMPARE(s.overlayError(), QStringLiteral("No data available for generate pdf"));
        QVERIFY(s.fakes.fileOpener->opened.isEmpty());
    }

    // The exports cover every product, whatever the search shows.
    void exportsTakeTheWholeList()
    {
        StockScreen s;
        StockListScreen* list = s.openList();
        s.typeSearch(list, "stockSearchField", QStringLiteral("tea"));
        click(list->findChild<QToolButton*>("stockExcelButton"));
        QVERIFY(waitUntil([&] { return !s.openedFile().isEmpty(); }));
        QVERIFY(s.openedFile().startsWith(QStringLiteral("Kiosk_stock_report_")));
        QCOMPARE(s.documents.events, (QStringList { "status:Generating Excel", "success:Report Generated" }));
        // Without this the next wait would end at once on the Excel file that is still recorded.
        s.fakes.fileOpener->opened.clear();
        click(list->findChild<QToolButton*>("stockPdfButton"));
        QVERIFY(waitUntil([&] { return !s.openedFile().isEmpty(); }));
        QCOMPARE(s.openedFile(), QStringLiteral("Orvella-Kiosk-stock-report.pdf"));
    }

    void printHookGetsTheWholeStock()
    {
        StockScreen s;
        QList<int> printed;
        StockScreenHooks hooks;
        // Setting the hook makes the print button appear. A failed comparison returns from the
        // lambda before the count is added, so the check of the printed list at the end fails as
        // well.
        hooks.printStockTicket = [&](QWidget*, const BusinessInformationModel& business,
                                     const QList<Product>& products, const ProductListResponse& answer) {
            QCOMPARE(*business.data->companyName, QStringLiteral("Kiosk"));
            QCOMPARE(answer.totalStockValue, 1234.5);
            printed << int(products.size());
        };
        StockListScreen* list = s.openList(false, hooks);
        s.typeSearch(list, "stockSearchField", QStringLiteral("zzz"));
        auto* print = list->findChild<QToolButton*>("stockPrintButton");
        QVERIFY(print->isVisible());
        click(print); // no check of the shown list
        QCOMPARE(printed, QList<int> { 4 });
    }

    // Listing needs "stocks.read", or the report right together with opening from the reports
    // menu. The report right does not bring the exports, and "price" adds a fourth column.
    void rightsDecideWhatIsShown_data()
    {
        QTest::addColumn<QByteArray>("visibility");
        QTest::addColumn<bool>("fromReports");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("exports");
        QTest::addColumn<int>("columns");

        QTest::newRow("stocks.read") << QByteArray(R"({"stocks":{"read":"1"}})") << false << true << true
                                     << 3;
        QTest::newRow("with prices") << QByteArray(R"({"stocks":{"read":"1","price":"1"}})") << false << true
                                     << true << 4;
        QTest::newRow("nothing") << QByteArray(R"({"sales":{"read":"1"}})") << false << false << false << 3;
        QTest::newRow("report right from the reports menu")
            << QByteArray(R"({"stock-reports":{"read":"1"}})") << true << true << false << 3;
        QTest::newRow("report right from the sidebar")
            << QByteArray(R"({"stock-reports":{"read":"1"}})") << false << false << false << 3;
    }
    void rightsDecideWhatIsShown()
    {
        QFETCH(QByteArray, visibility);
        QFETCH(bool, fromReports);
        QFETCH(bool, listed);
        QFETCH(bool, exports);
        QFETCH(int, columns);
        StockScreen s(visibility);
        StockListScreen* list = s.openList(fromReports);
        // Comparing the two conditions checks both ways: the denied page must show when listing is
        // not allowed and must not show when it is.
        QCOMPARE(StockScreen::body(list, "stockListBody") == QStringLiteral("stockListDenied"), !listed);
        QCOMPARE(list->findChild<QWidget*>("stockValueBar")->isVisible(), listed);
        QCOMPARE(list->findChild<QToolButton*>("stockPdfButton")->isVisible(), exports);
        QCOMPARE(list->findChild<QToolButton*>("stockExcelButton")->isVisible(), exports);
        QCOMPARE(list->tableModel()->columnCount(), columns);
        // The search and the filter stay.
        QVERIFY(list->findChild<QLineEdit*>("stockSearchField")->isVisible());
        QVERIFY(list->findChild<QToolButton*>("stockFilterButton")->isVisible());
    }

    void failedListsReplaceTheScreen()
    {
        StockScreen s;
        s.answerProducts("", 0, 500);
        StockListScreen* list = s.openList();
        QCOMPARE(StockScreen::state(list), QStringLiteral("stockScreenError"));
        QVERIFY(StockScreen::text(list, "stockScreenErrorText").contains(QStringLiteral("500")));
    }

    // Pulling twice within a second refreshes once: one more round of the requests. The two
    // product lists the screen reads share one request (and one decoded answer).
    void refreshRunsOnceASecond()
    {
        StockScreen s;
        StockListScreen* list = s.openList();
        QVERIFY(waitUntil([&] { return s.requestsTo("GET", "/api/v1/products") == 1; }));
        // How often the business data was read up to here is not fixed, so the test takes the
        // count it finds and expects one more.
        const qsizetype business = s.requestsTo("GET", "/api/v1/business");
        list->findChild<QTableView*>("stockTable")->setFocus();
        QTest::keyClick(list->table(), Qt::Key_F5);
        QTest::keyClick(list->table(), Qt::Key_F5);
        QVERIFY(list->refresher()->isRefreshing());
        QVERIFY(waitUntil([&] { return s.requestsTo("GET", "/api/v1/products") == 2; }));
        // A second, unwanted refresh could still be on its way when the count reaches 2. Waiting
        // for the sent requests to arrive lets the exact count below catch it.
        QVERIFY(orvella::test::sentRequestsArrived(s.server));
        QCOMPARE(s.requestsTo("GET", "/api/v1/products"), 2);
        QCOMPARE(s.requestsTo("GET", "/api/v1/business"), business + 1);
        // The refresher has to be idle before the next F5, or that key press could be dropped like
        // the second one and the count would stay at 2.
        QVERIFY(waitUntil([&] { return !list->refresher()->isRefreshing(); }));
        QTest::keyClick(list->table(), Qt::Key_F5);
        QVERIFY(waitUntil([&] { return s.requestsTo("GET", "/api/v1/products") == 3; }));
    }

    // A variant product's row opens its batch table; other rows do nothing.
    void variantRowsOpenTheirBatches()
    {
        StockScreen s(R"({"stocks":{"read":"1"}})");
        StockListScreen* list = s.openList();
        // Tea has two batches but is a single product: the product type decides, not the number of
        // batches.
        StockScreen::tapRow(list, 0);
        QCOMPARE(s.nav->currentPage(), list);
        StockScreen::tapRow(list, 1);
        auto* batches = s.top<StockInVariantList>();
        QVERIFY(batches);
        QCOMPARE(StockScreen::text(batches, "stockBatchTitle"), QStringLiteral("View Stock"));
        const StockBatchModel* model = batches->model();
        // No "stocks.price": no cost column.
        QCOMPARE(model->columnCount(), 3);
        // Without the cost column the expiry stands in column 2; with it, as in batchTableTexts(),
        // it moves to column 3.
        QCOMPARE(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Expiry"));
        QCOMPARE(column(model, 0), (QStringList { "B1", "B2" }));
        QCOMPARE(column(model, 1), (QStringList { "8", "12" }));
        QCOMPARE(column(model, 2), (QStringList { "09 Mar 2025", "15 Mar 2025" }));
        QVERIFY(model->isExpired(0));
        QVERIFY(!model->isExpired(1));
        // The colour is read from the batch number cell, so the mark of an expired batch is not
        // limited to its date.
        QCOMPARE(model->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFFDC2626));
        s.shot(QStringLiteral("stock_batches"));
    }

    void batchTableTexts()
    {
        const Product product = Product::fromJson(JsonView(parseJson(R"({"stocks":[
            {"productStock":2.5,"productPurchasePrice":4,"expire_date":"someday"},
            {"batch_no":"Z","productPurchasePrice":4.0}]})")));
        StockScreen s;
        // The cost column depends on the user's rights, so the business information must have
        // arrived before the table is built.
        QVERIFY(waitUntil([&] { return s.container.read(businessInfoProvider).hasValue(); }));
        StockInVariantList batches(
            s.container, product, nullptr, QDateTime(QDate(2025, 3, 10), QTime(12, 0)));
        const StockBatchModel* model = batches.model();
        QCOMPARE(model->columnCount(), 4); // the owner sees the cost
        QCOMPARE(column(model, 0), (QStringList { "n/a", "Z" }));
        QCOMPARE(column(model, 1), (QStringList { "2.5", "0" }));
        // The cost keeps the form it had in the JSON, 4 or 4.0, whereas a missing stock is shown
        // as 0 and a missing batch number as "n/a".
        QCOMPARE(column(model, 2), (QStringList { "4", "4.0" }));
        // A date that cannot be read is shown as it stands and does not count as expired.
        QCOMPARE(column(model, 3), (QStringList { "someday", "n/a" }));
        QVERIFY(!model->isExpired(0));
    }

    void lowStockListsValuesAndExports()
    {
        StockScreen s;
        auto* low = new LowStockScreen(s.context);
        s.nav->push(low);
        QVERIFY(waitUntil([&] { return StockScreen::state(low) != QStringLiteral("stockScreenLoading"); }));
        QCOMPARE(StockScreen::text(low, "lowStockTitle"), QStringLiteral("Low Stock"));
        // The combo is left out in spite of its stock of 0. The value is Tea's 3 x 10 plus Salt's
        // 0 x 2.
        QCOMPARE(StockScreen::names(low), (QStringList { "Tea", "Salt" }));
        QCOMPARE(StockScreen::text(low, "stockValueText"), QStringLiteral("$30"));
        // Tea has a code, which the full list shows, but this screen leaves that line empty.
        QCOMPARE(column(low->tableModel(), 0, StockTableModel::SkuRole), (QStringList { "", "" }));
        QCOMPARE(
            column(low->tableModel(), 0, StockTableModel::ExpiredRole), (QStringList { "05 Mar 2025", "" }));
        s.shot(QStringLiteral("low_stock"));

        click(low->findChild<QToolButton*>("lowStockPdfButton"));
        QVERIFY(waitUntil([&] { return !s.openedFile().isEmpty(); }));
        QCOMPARE(s.openedFile(), QStringLiteral("Orvella-Kiosk-stock-report.pdf"));

        s.typeSearch(low, "lowStockSearchField", QStringLiteral("milk"));
        // Milk exists but is not low, with 20 against an alert of 2, so the search finds nothing
        // within this list and the export is refused.
        QCOMPARE(StockScreen::body(low, "lowStockBody"), QStringLiteral("lowStockEmpty"));
        click(low->findChild<QToolButton*>("lowStockPdfButton"));
        QCOMPARE(s.overlayError(), QStringLiteral("No data available for generate pdf"));
    }
};

// The screens are widgets, so this main creates a QApplication, unlike the one for the plain
// rules.
QTEST_MAIN(TestStockScreens)
#include "test_stock_screens.moc"
