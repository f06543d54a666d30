/*
 * Drives the product details screen against a fake server and checks both what it shows and which
 * requests it sends. A DetailsScreen registers the answer for product 5 and shows the window;
 * open() then pushes the real screen and waits until its load has ended. Answers for writes and
 * failures have to be registered before the load or click that uses them. After that the tests
 * find labels, tiles and buttons by object name, click them, and wait for a dialog, a snack text
 * or a request count. Batches are addressed by their zero-based place in the product's stocks
 * list.
 */
#include "support/request_barrier.h"
#include "product_screen_fixture.h"

#include "core/json/json.h"
#include "core/l10n/s.h"
#include "products/logic/add_product_arguments.h"
#include "products/ui/batch_actions.h"
#include "products/ui/batch_tiles.h"
#include "products/ui/product_details_screen.h"
#include "products/ui/widgets/product_popup_menu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace orvella;
using namespace orvella::products;
using namespace product_screens_test;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// The values tell their sources apart: the sale price is 140 on the product but 120 on its first
// batch, the total 2.5 comes as text, and there is a shelf but no rack. Batch 51 is filled in, 52
// has no stock left, and 53 has only an id and a quantity, so it brings out the fallback texts.
// Several tests rely on this order of batches.
const QByteArray kVariant = R"({"id":5,"productName":"Milk","product_type":"variant","productCode":"MLK",
  "productManufacturer":"0401","alert_qty":5,"stocks_sum_product_stock":"2.5","vat_type":"inclusive","vat_amount":5,
  "vat":{"id":1,"name":"VAT","rate":5},"profit_percent":12,"productSalePrice":140,
  "category":{"id":1,"categoryName":"Dairy"},"brand":{"id":2,"brandName":"Farm"},"unit":{"id":3,"unitName":"Litre"},
  "shelf":{"id":4,"name":"S-2"},
  "warranty_guarantee_info":{"warranty_duration":"6","guarantee_unit":"Months"},
  "stocks":[
    {"id":51,"batch_no":"B1","productStock":2.5,"productPurchasePrice":105,"productSalePrice":120,
     "productWholeSalePrice":110,"mfg_date":"2025-01-02","expire_date":"2025-03-05","variant_name":"1 L"},
    {"id":52,"batch_no":"B2","productStock":0,"productSalePrice":60,"expire_date":"2025-06-01"},
    {"id":53,"productStock":4}]})";

// The lookups are static because they need only the widget they search, so the same ones read the
// screen and the dialogs opened from it.
struct DetailsScreen : ProductScreen {
    // Filled by the routePage hook that open() installs; it stays empty when a test passes a
    // routePage of its own.
    QList<AddProductArguments> opened;

    // The product's answer is registered before open() can start a load. A test may register
    // another one for the same path afterwards, as failuresAndRights does.
    explicit DetailsScreen(const QByteArray& product = kVariant, const QByteArray& visibility = {})
        : ProductScreen(visibility)
    {
        answerDetails(product);
        answerProducts("");
        show();
    }

    // The text is pasted in as the value of "data", so it must be one complete JSON object.
    void answerDetails(const QByteArray& product)
    {
        server.on(
            "GET", "/api/v1/products/5", FakeResponse::json(R"({"message":"ok","data":)" + product + "}"));
    }

    // Hooks from a test are kept and only an absent routePage is filled in, so a test can pass
    // editBatch alone. The hook installed here captures this fixture, which therefore has to
    // outlive the screen.
    ProductDetailsScreen* open(ProductScreenHooks hooks = {})
    {
        if (!hooks.routePage) {
            hooks.routePage = [this](const QString&, const std::any& arguments) -> QWidget* {
                // Arguments of another type are recorded as default ones, so a test still sees
                // that a page was asked for.
                opened << navigation::resultAs<AddProductArguments>(arguments).value_or(
                    AddProductArguments {});
                return orvella::test::standInPage(QStringLiteral("addProductPage"));
            };
        }
        // The screen stands over the list it was opened from.
        if (nav->depth() == 0)
            nav->push(orvella::test::standInPage(QStringLiteral("productListPage")));
        // Only the id is set. The name, prices and batches the tests read must therefore come from
        // the server's answer.
        Product product;
        product.id = 5;
        auto* details = new ProductDetailsScreen(context, product, hooks);
        nav->push(details);
        // Leaving the loading state is enough, so open() returns on the error page as well as on
        // the content. The result of the wait is not checked here: if the load never ends, the
        // caller gets a screen still in productDetailsLoading and its own comparisons fail.
        waitUntil([&] { return state(details) != QStringLiteral("productDetailsLoading"); });
        return details;
    }

    static QString state(ProductDetailsScreen* details)
    {
        return details->findChild<QStackedWidget*>("productDetailsState")->currentWidget()->objectName();
    }
    // A missing label gives "-" instead of a null dereference, so a comparison fails with a
    // readable value. pricesAndBanner also uses "-" to expect that there is no banner price.
    static QString text(QWidget* root, const QString& name)
    {
        auto* label = root->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("-");
    }
    // Tiles are named after their visible label, so a changed English label shows up here as "-".
    static QString tile(QWidget* root, const QString& label)
    {
        auto* t = root->findChild<BatchInfoTile*>(QStringLiteral("tile-") + label);
        return t ? t->value() : QStringLiteral("-");
    }
    // The colour comes from a property on the label, not from painted pixels. QColor::name() gives
    // "#rrggbb" without the alpha part, and a missing label gives an empty string.
    static QString badgeColor(QWidget* root, const QString& name)
    {
        auto* label = root->findChild<QLabel*>(name);
        return label ? label->property("badgeColor").value<QColor>().name() : QString();
    }

    // The menu is awaited because it need not be open when the click returns. A QVERIFY that fails
    // in here leaves only this helper; the calling test runs on to its next check.
    void openBatchMenu(ProductDetailsScreen* details, int position)
    {
        click(details->findChild<QToolButton*>(QStringLiteral("batchMenu-%1").arg(position)));
        QVERIFY(waitUntil([] { return ProductPopupMenu::open() != nullptr; }));
    }
    // Null means either that no menu is open or that the menu lacks this entry. A test for an
    // absent entry therefore has to open the menu first.
    static QPushButton* menuEntry(const char* name)
    {
        ProductPopupMenu* menu = ProductPopupMenu::open();
        return menu ? menu->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    }
};

// The extra text lands just before the closing brace, so it must be empty or begin with a comma.
// For example, ,"alert_qty":5 follows "product_type":"single" as one more member.
QByteArray withStock(const QByteArray& extra)
{
    return R"({"id":5,"productName":"Tea","product_type":"single")" + extra + "}";
}

} // namespace

class TestProductDetailsScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test. The texts compared below are the English
    // ones.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void detailsShowTheLoadedProduct()
    {
        DetailsScreen s;
        ProductDetailsScreen* details = s.open();
        QCOMPARE(DetailsScreen::state(details), QStringLiteral("productDetailsContent"));
        QCOMPARE(DetailsScreen::text(details, "productDetailsTitle"), QStringLiteral("Product Details"));
        QCOMPARE(DetailsScreen::text(details, "productTypeBadge"), QStringLiteral("VARIANT"));
        QCOMPARE(DetailsScreen::text(details, "heroName"), QStringLiteral("Milk"));
        // A fractional total is a decimal: 2.5 is stock, and under the alert of 5.
        QCOMPARE(DetailsScreen::text(details, "heroStock"), QStringLiteral("2.5 Litre"));
        QCOMPARE(DetailsScreen::text(details, "heroStatus"), QStringLiteral("Low Stock"));
        QVERIFY(!details->findChild<QWidget*>("heroBanner")); // variants have no banner
        QCOMPARE(DetailsScreen::text(details, "heroCategory"), QStringLiteral("Dairy"));

        QCOMPARE(DetailsScreen::tile(details, "SKU / Code"), QStringLiteral("MLK"));
        QCOMPARE(DetailsScreen::tile(details, "HSN Code"), QStringLiteral("0401"));
        QCOMPARE(DetailsScreen::tile(details, "Model"), QStringLiteral("N/A"));
        QCOMPARE(DetailsScreen::tile(details, "Rack"), QStringLiteral("S-2")); // no rack: the shelf
        QCOMPARE(DetailsScreen::tile(details, "Shelf"), QStringLiteral("S-2"));
        QCOMPARE(DetailsScreen::tile(details, "Low Stock Alert"), QStringLiteral("5"));
        // With inclusive tax the purchase price of 105 already holds the tax of 5, so the cost
        // without it is 105 - 5 = 100.
        QCOMPARE(DetailsScreen::tile(details, "Cost exc. tax"), QStringLiteral("$100"));
        QCOMPARE(DetailsScreen::tile(details, "Cost inc. tax"), QStringLiteral("$105"));
        QCOMPARE(DetailsScreen::tile(details, "Profit Margin (%)"), QStringLiteral("12%"));
        // The price tiles read the first batch: 120 is the price of batch 51, while the product
        // itself says 140. A price the batch does not have, such as the dealer price below, reads
        // as $0.
        QCOMPARE(DetailsScreen::tile(details, "MRP/Sales Price"), QStringLiteral("$120"));
        QCOMPARE(DetailsScreen::tile(details, "WholeSale Price"), QStringLiteral("$110"));
        QCOMPARE(DetailsScreen::tile(details, "Dealer price"), QStringLiteral("$0"));
        QCOMPARE(DetailsScreen::tile(details, "Tax Type"), QStringLiteral("inclusive"));
        QCOMPARE(DetailsScreen::tile(details, "Tax"), QStringLiteral("$5 (5%)"));
        // The tiles spell dates out, 2025-01-02 as 2 January 2025, while the batch lines further
        // down keep the stored form.
        QCOMPARE(DetailsScreen::tile(details, "Manufacture Date"), QStringLiteral("2 January 2025"));
        QCOMPARE(DetailsScreen::tile(details, "Expire Date"), QStringLiteral("5 March 2025"));
        // The two halves are filled separately. The warranty has a duration of 6 but no unit,
        // hence N/A; the guarantee has only its unit, and no placeholder stands in for the missing
        // duration.
        QCOMPARE(DetailsScreen::tile(details, "Warranty"), QStringLiteral("6 N/A"));
        QCOMPARE(DetailsScreen::tile(details, "Guarantee"), QStringLiteral("Months"));

        QCOMPARE(
            DetailsScreen::text(details, "variantSectionTitle"), QStringLiteral("Variation Products (3)"));
        QCOMPARE(DetailsScreen::text(details, "batchName-0"), QStringLiteral("1 L"));
        QCOMPARE(
            DetailsScreen::text(details, "batchLine-0"), QStringLiteral("Batch: B1 \u2022 Exp: 2025-03-05"));
        // Without a variant name the row is numbered from one, so index 2 becomes "Variant 3".
        QCOMPARE(DetailsScreen::text(details, "batchName-2"), QStringLiteral("Variant 3"));
        QCOMPARE(DetailsScreen::text(details, "batchLine-2"), QStringLiteral("Batch: N/A \u2022 Exp: N/A"));
        QCOMPARE(DetailsScreen::text(details, "batchStock-1"), QStringLiteral("Stock: 0"));
        // An empty batch gets the red badge. Batch 51 stays green with 2.5 in stock, although the
        // product's total of 2.5 is under its alert.
        QCOMPARE(DetailsScreen::badgeColor(details, "batchStock-1"), QColor(0xFFDC2626).name());
        QCOMPARE(DetailsScreen::badgeColor(details, "batchStock-0"), QColor(0xFF16A34A).name());
        QVERIFY(!details->findChild<QWidget*>("comboSection"));
        QVERIFY(details->isTwoColumns());
        s.shot(QStringLiteral("product_details"));
    }

    // Qt Test runs stockStatus() once per row, each time with a fresh fixture. The rows pin the
    // limits: a total equal to the alert is already low (5 at 5), one above it is in stock (6 at
    // 5), and zero is out of stock with or without an alert.
    void stockStatus_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("redTotal");
        // These products have no unit, so the total is followed by "Units" instead of a unit name.
        QTest::newRow("alert 5, total 5")
            << QByteArray(R"(,"alert_qty":5,"stocks_sum_product_stock":5)") << "5 Units"
            << "Low Stock" << true;
        QTest::newRow("alert 5, total 6")
            << QByteArray(R"(,"alert_qty":5,"stocks_sum_product_stock":6)") << "6 Units"
            << "In Stock" << false;
        QTest::newRow("alert 5, total 0")
            << QByteArray(R"(,"alert_qty":5,"stocks_sum_product_stock":0)") << "0 Units"
            << "Out of Stock" << true;
        QTest::newRow("no alert, total 0") << QByteArray(R"(,"stocks_sum_product_stock":0)") << "0 Units"
                                           << "Out of Stock" << true;
        QTest::newRow("no alert, total 1") << QByteArray(R"(,"stocks_sum_product_stock":1)") << "1 Units"
                                           << "In Stock" << false;
        // A total sent as text is read as a number and keeps its fraction; it is not cut to 2.
        QTest::newRow("no alert, 2.5 as text")
            << QByteArray(R"(,"stocks_sum_product_stock":"2.5")") << "2.5 Units"
            << "In Stock" << false;
    }
    void stockStatus()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QString, total);
        QFETCH(QString, status);
        QFETCH(bool, redTotal);
        DetailsScreen s(withStock(extra));
        ProductDetailsScreen* details = s.open();
        QCOMPARE(DetailsScreen::text(details, "heroStock"), total);
        QCOMPARE(DetailsScreen::text(details, "heroStatus"), status);
        // Low and empty stock share the red total, so the style is compared with a flag of its own
        // rather than derived from the status.
        QCOMPARE(details->findChild<QLabel*>("heroStock")->styleSheet().contains(QStringLiteral("#dc2626")),
            redTotal);
    }

    void pricesAndBanner_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QStringList>("tiles"); // exc, inc, MRP, banner ("-" without)
        // The purchase price is without tax here, so 100 stays as it is and 100 + 5 = 105 is the
        // cost with tax. The banner repeats the batch's sale price of 130.
        QTest::newRow("exclusive adds the tax") << QByteArray(
            R"(,"vat_type":"exclusive","vat_amount":5,"stocks":[{"productPurchasePrice":100,"productSalePrice":130}])")
                                                << QStringList { "$100", "$105", "$130", "$130" };
        // Without a tax amount both costs are equal. A batch without a sale price shows $0 in the
        // tile and leaves the banner out.
        QTest::newRow("no tax") << QByteArray(
            R"(,"vat_type":"exclusive","stocks":[{"productPurchasePrice":100}])")
                                << QStringList { "$100", "$100", "$0", "-" };
        // With no batch to read, the costs are $0 and the sale price tile falls back to the
        // product's 90, yet no banner appears.
        QTest::newRow("no batches: the product's own sale price")
            << QByteArray(R"(,"productSalePrice":90)") << QStringList { "$0", "$0", "$90", "-" };
    }
    void pricesAndBanner()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QStringList, tiles);
        DetailsScreen s(withStock(extra));
        ProductDetailsScreen* details = s.open();
        QCOMPARE((QStringList { DetailsScreen::tile(details, "Cost exc. tax"),
                     DetailsScreen::tile(details, "Cost inc. tax"),
                     DetailsScreen::tile(details, "MRP/Sales Price"),
                     DetailsScreen::text(details, "heroBannerPrice") }),
            tiles);
        // This picks out the row without batches. It is a plain substring test, so a new row with
        // stocks_sum_product_stock would count as having batches too.
        if (!extra.contains("stocks"))
            QCOMPARE(DetailsScreen::tile(details, "Warehouse"), QStringLiteral("N/A"));
    }

    void comboComponentsAndNoType()
    {
        // The banner of a combo takes the product's own 250, while the 20 belongs to the
        // component's line alone. The second component has only a stock id and no nested stock, so
        // its name, code and batch number fall back.
        DetailsScreen s(
            R"({"id":5,"productName":"Box","product_type":"combo","productSalePrice":250,"combo_products":[
            {"stock_id":7,"quantity":2,"stock":{"id":7,"batch_no":"C1","productSalePrice":20,"variant_name":"Red",
              "product":{"id":9,"productName":"Pen","productCode":"PEN"}}},
            {"stock_id":8}]})");
        ProductDetailsScreen* details = s.open();
        QCOMPARE(DetailsScreen::text(details, "heroBannerPrice"), QStringLiteral("$250"));
        QCOMPARE(DetailsScreen::text(details, "comboSectionTitle"), QStringLiteral("Combo Products (2)"));
        // The component's name joins the product name and the variant name of its batch, "Pen" and
        // "Red".
        QCOMPARE(DetailsScreen::text(details, "comboName-0"), QStringLiteral("Pen Red"));
        QCOMPARE(
            DetailsScreen::text(details, "comboLine-0"), QStringLiteral("Code: PEN \u2022 Batch No.: C1"));
        QCOMPARE(DetailsScreen::text(details, "comboPrice-0"), QStringLiteral("$20"));
        QCOMPARE(DetailsScreen::text(details, "comboQty-0"), QStringLiteral("Qty: 2"));
        QCOMPARE(DetailsScreen::text(details, "comboName-1"), QStringLiteral("Product"));
        QCOMPARE(
            DetailsScreen::text(details, "comboLine-1"), QStringLiteral("Code: N/A \u2022 Batch No.: N/A"));

        // A product without a type is treated as a single one. It has no price or batches either,
        // so the banner and both sections are left out.
        DetailsScreen bare(R"({"id":5,"productName":"Thing"})");
        ProductDetailsScreen* plain = bare.open();
        QCOMPARE(DetailsScreen::text(plain, "productTypeBadge"), QStringLiteral("SINGLE"));
        QVERIFY(!plain->findChild<QWidget*>("variantSection"));
        QVERIFY(!plain->findChild<QWidget*>("comboSection"));
        QVERIFY(!plain->findChild<QWidget*>("heroBanner"));
    }

    void columnsByWidth()
    {
        DetailsScreen s;
        ProductDetailsScreen* details = s.open();
        s.window.resize(900 + 100, 900);
        // The new window size reaches the screen through events, so they are handled before its
        // width is read. The expected result is worked out from the width the screen really got.
        orvella::test::drainEvents();
        const int inner = details->width() - 100;
        QCOMPARE(details->isTwoColumns(), inner > 900);
        // resize() on a visible widget delivers its event at once, so the layout can be checked on
        // the next line.
        details->resize(1000, 800); // 900 inside the margins
        QVERIFY(!details->isTwoColumns());
        // One pixel more leaves 1001 - 100 = 901, which is over 900. Exactly 900 still counts as
        // one column.
        details->resize(1001, 800);
        QVERIFY(details->isTwoColumns());
    }

    void failuresAndRights()
    {
        DetailsScreen s;
        // This takes the place of the constructor's answer and has to come before open(), which
        // starts the load.
        s.server.on("GET", "/api/v1/products/5", FakeResponse::json(404, R"({"message":"Not found"})"));
        ProductDetailsScreen* details = s.open();
        QCOMPARE(DetailsScreen::state(details), QStringLiteral("productDetailsError"));
        QVERIFY(
            DetailsScreen::text(details, "productDetailsErrorText").contains(QStringLiteral("Not found")));

        // The only right given is update. The content is refused, but the edit and delete buttons
        // in the header stay visible.
        DetailsScreen denied(kVariant, R"({"products":{"update":"1"}})");
        ProductDetailsScreen* refused = denied.open();
        QVERIFY(refused->findChild<QWidget*>("productDetailsDenied"));
        QVERIFY(refused->findChild<QPushButton*>("productDetailsEdit")->isVisible());
        QVERIFY(refused->findChild<QPushButton*>("productDetailsDelete")->isVisible());
    }

    void editOpensTheProductPage()
    {
        DetailsScreen s;
        ProductDetailsScreen* details = s.open();
        click(details->findChild<QPushButton*>("productDetailsEdit"));
        QVERIFY(waitUntil([&] { return !s.opened.isEmpty(); }));
        // This has to pass before the product is dereferenced, since a failed QVERIFY ends the
        // test. The name and the three batches then show that the loaded product is handed on, not
        // the one with only an id that open() started from.
        QVERIFY(s.opened.first().product);
        QCOMPARE(*s.opened.first().product->productName, QStringLiteral("Milk"));
        QCOMPARE(s.opened.first().product->stocks->size(), 3);
    }

    // The screen closes only once the server has deleted the product.
    void deleteClosesOnlyWhenDeleted()
    {
        DetailsScreen s;
        // Queued answers are used up in order, so the first attempt is refused and the second
        // accepted.
        s.server.enqueue("DELETE", "/api/v1/products/5", FakeResponse::json(422, R"({"error":"Has sales"})"));
        s.server.enqueue("DELETE", "/api/v1/products/5", FakeResponse::json(R"({"message":"ok"})"));
        ProductDetailsScreen* details = s.open();
        // Both attempts go through the same path. The dialog is awaited because the next step
        // looks up a button inside it.
        auto confirmDelete = [&] {
            click(details->findChild<QPushButton*>("productDetailsDelete"));
            QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
            click(s.dialog()->findChild<QWidget*>("deleteYesButton"));
        };
        confirmDelete();
        QVERIFY(waitUntil([&] { return s.snackText() == QStringLiteral("Has sales"); }));
        QCOMPARE(s.nav->currentPage(), details);
        QCOMPARE(DetailsScreen::text(details, "heroName"), QStringLiteral("Milk"));
        confirmDelete();
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("productListPage"); }));
        QCOMPARE(s.snackText(), QStringLiteral("Product deleted successfully"));
    }

    void batchMenuAndDetailsSheet()
    {
        DetailsScreen s;
        ProductDetailsScreen* details = s.open();
        // Position 2 is batch 53, which has neither a batch number nor a variant name.
        s.openBatchMenu(details, 2);
        // Without the purchase line sheet the batch cannot be edited: no entry for it.
        QVERIFY(!DetailsScreen::menuEntry("batchEdit"));
        QCOMPARE(ProductPopupMenu::open()->entryCount(), 3);
        click(DetailsScreen::menuEntry("batchView"));
        QVERIFY(waitUntil([&] { return s.dialog() && s.dialog()->findChild<QLabel*>("batchSheetTitle"); }));
        // The sheet does not use the row's number: the same batch is "Variant 3" in the list and
        // "Variant Details" here.
        QCOMPARE(DetailsScreen::text(s.dialog(), "batchSheetTitle"), QStringLiteral("Variant Details"));
        QCOMPARE(DetailsScreen::text(s.dialog(), "batchTile-batchNoValue"), QStringLiteral("N/A"));
        QCOMPARE(DetailsScreen::text(s.dialog(), "batchTile-qtyValue"), QStringLiteral("4"));
        click(s.dialog()->findChild<QToolButton*>("batchSheetClose"));
        // The first sheet has to be gone before the next one opens, or the later wait for a title
        // could be met by the old sheet.
        QVERIFY(waitUntil([&] { return s.dialog() == nullptr; }));

        s.openBatchMenu(details, 0);
        click(DetailsScreen::menuEntry("batchView"));
        QVERIFY(waitUntil([&] { return s.dialog() && s.dialog()->findChild<QLabel*>("batchSheetTitle"); }));
        QCOMPARE(DetailsScreen::text(s.dialog(), "batchSheetTitle"), QStringLiteral("1 L Details"));
        // Dates as stored.
        auto* expiry = s.dialog()->findChild<BatchInfoTile*>("batchTile-expiredDate");
        QCOMPARE(expiry->value(), QStringLiteral("2025-03-05"));
        QCOMPARE(
            s.dialog()->findChild<BatchInfoTile*>("batchTile-salePrice")->value(), QStringLiteral("$120"));
        // The margin shown is the batch's own. Batch 51 has none, so it reads 0%, and the
        // product's 12 is not used.
        QCOMPARE(
            s.dialog()->findChild<BatchInfoTile*>("batchTile-profitMargin")->value(), QStringLiteral("0%"));
        s.shot(QStringLiteral("batch_sheet"));
    }

    void batchEditGoesToThePurchaseSheet()
    {
        DetailsScreen s;
        QList<int> positions;
        ProductScreenHooks hooks;
        // Position 1 is batch 52. If an id does not match, QCOMPARE returns before the position is
        // recorded, so the wait at the end fails as well.
        hooks.editBatch = [&](QWidget*, const Product& product, const Stock& batch, int position) {
            QCOMPARE(*product.id, 5);
            QCOMPARE(*batch.id, 52);
            positions << position;
        };
        ProductDetailsScreen* details = s.open(hooks);
        s.openBatchMenu(details, 1);
        // The editBatch hook adds the fourth entry; batchMenuAndDetailsSheet counts three without
        // it.
        QCOMPARE(ProductPopupMenu::open()->entryCount(), 4);
        click(DetailsScreen::menuEntry("batchEdit"));
        QVERIFY(waitUntil([&] { return positions == QList<int> { 1 }; }));
    }

    void addStockDialog()
    {
        DetailsScreen s;
        s.server.enqueue("POST", "/api/v1/stocks", FakeResponse::json(422, R"({"message":"Closed batch"})"));
        s.server.enqueue("POST", "/api/v1/stocks", FakeResponse::json(R"({"message":"ok"})"));
        ProductDetailsScreen* details = s.open();
        s.openBatchMenu(details, 1);
        click(DetailsScreen::menuEntry("batchAddStock"));
        QVERIFY(waitUntil([&] { return s.dialog() && s.dialog()->findChild<AddStockDialog*>(); }));
        // The pointer stays usable through the refused saves because they leave the dialog open.
        // It is not touched again once the accepted save may have closed it.
        auto* dialog = s.dialog()->findChild<AddStockDialog*>();
        QLineEdit* quantity = dialog->quantityField();
        QCOMPARE(quantity->text(), QStringLiteral("1"));
        // The 60 is the sale price of batch 52. It is shown for information only; the quantity is
        // what the user can change.
        QCOMPARE(dialog->findChild<QLineEdit*>("addStockSalePrice")->text(), QStringLiteral("60"));
        QVERIFY(dialog->findChild<QLineEdit*>("addStockSalePrice")->isReadOnly());
        // The stepper never goes under 1; from an empty field plus gives 2.
        click(dialog->findChild<QToolButton*>("addStockMinus"));
        QCOMPARE(quantity->text(), QStringLiteral("1"));
        quantity->clear();
        click(dialog->findChild<QToolButton*>("addStockPlus"));
        QCOMPARE(quantity->text(), QStringLiteral("2"));
        // Letters never reach the field; 0 and empty fail.
        quantity->clear();
        // Key events pass through the field's input check, which setText() would bypass. Of the
        // three keys only the 0 arrives.
        QTest::keyClicks(quantity, QStringLiteral("a0b"));
        QCOMPARE(quantity->text(), QStringLiteral("0"));
        click(dialog->findChild<QPushButton*>("addStockSave"));
        QVERIFY(dialog->findChild<QLabel*>("addStockError")->isVisible());
        QCOMPARE(
            dialog->findChild<QLabel*>("addStockError")->text(), QStringLiteral("Stock must be at least 1"));
        // The quantity is checked before anything is sent, so neither queued answer has been used
        // up yet.
        QCOMPARE(s.requestsTo("POST", "/api/v1/stocks"), 0);
        s.shot(QStringLiteral("add_stock"));

        quantity->clear();
        QTest::keyClicks(quantity, QStringLiteral("3"));
        click(dialog->findChild<QPushButton*>("addStockSave"));
        QVERIFY(waitUntil([&] { return s.snackText() == QStringLiteral("Failed to update stock"); }));
        // The refusal stays readable and the dialog keeps its input.
        QCOMPARE(s.overlayNotice(), QStringLiteral("Closed batch"));
        QVERIFY(s.dialog());
        QCOMPARE(quantity->text(), QStringLiteral("3"));

        // Counted just before the accepted save, so the later + 1 measures the reload caused by
        // that save alone.
        const qsizetype detailLoads = s.requestsTo("GET", "/api/v1/products/5");
        click(dialog->findChild<QPushButton*>("addStockSave"));
        QVERIFY(waitUntil([&] { return s.snackText() == QStringLiteral("Updated Successfully"); }));
        // The refused and the accepted save make two requests; the attempt with 0 is not among
        // them.
        const auto posts = s.server.requestsTo("POST", "/api/v1/stocks");
        QCOMPARE(posts.size(), 2);
        // The bytes are compared as they are, so the order of the members matters too. Both the id
        // and the quantity are sent as text.
        QCOMPARE(posts.last().body, QByteArray(R"({"stock_id":"52","productStock":"3"})"));
        QVERIFY(waitUntil([&] { return s.dialog() == nullptr; }));
        QVERIFY(waitUntil([&] { return s.requestsTo("GET", "/api/v1/products/5") == detailLoads + 1; }));
        QVERIFY(!s.overlay.isBusy());
    }

    void deleteBatchConfirmation()
    {
        DetailsScreen s;
        // Batch 51 is at position 0, the menu opened below. Its first delete fails and the second
        // succeeds.
        s.server.enqueue("DELETE", "/api/v1/stocks/51", FakeResponse::json(404, R"({"message":"Gone"})"));
        s.server.enqueue("DELETE", "/api/v1/stocks/51", FakeResponse::json(R"({"message":"ok"})"));
        ProductDetailsScreen* details = s.open();
        s.openBatchMenu(details, 0);
        click(DetailsScreen::menuEntry("batchDelete"));
        QVERIFY(waitUntil([&] { return s.dialog() && s.dialog()->findChild<DeleteBatchDialog*>(); }));
        QCOMPARE(DetailsScreen::text(s.dialog(), "deleteBatchQuestion"),
            QStringLiteral("Are you sure you want to delete this Batch?"));
        // Taken before the first attempt, so a reload of the list after either delete would be
        // noticed at the end.
        const qsizetype productLoads = s.requestsTo("GET", "/api/v1/products");
        click(s.dialog()->findChild<QPushButton*>("deleteBatchConfirm"));
        QVERIFY(waitUntil([&] { return s.overlayNotice() == QStringLiteral("Gone"); }));
        QVERIFY(s.dialog()); // a failed delete leaves the dialog open
        const qsizetype detailLoads = s.requestsTo("GET", "/api/v1/products/5");
        click(s.dialog()->findChild<QPushButton*>("deleteBatchConfirm"));
        QVERIFY(waitUntil([&] { return s.snackText() == QStringLiteral("Deleted successfully!"); }));
        QVERIFY(waitUntil([&] { return s.dialog() == nullptr; }));
        QVERIFY(waitUntil([&] { return s.requestsTo("GET", "/api/v1/products/5") == detailLoads + 1; }));
        // The product list is not reloaded here.
        QVERIFY(orvella::test::sentRequestsArrived(s.server));
        QCOMPARE(s.requestsTo("GET", "/api/v1/products"), productLoads);
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it. QTEST_MAIN supplies main() and runs the private slots as tests.
QTEST_MAIN(TestProductDetailsScreens)
#include "test_product_details_screens.moc"
