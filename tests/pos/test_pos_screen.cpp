/*
 * Drives the point-of-sale screen from the outside: tests click, type and scan as a cashier would,
 * then compare labels, sale state and the requests that reached a fake server. Screen prepares the
 * server's answers, the session and the window, and its open functions push the sale screen and
 * wait until its first reads are in, so a test body starts from a loaded screen. Small helpers
 * find widgets by object name and click the painted cards of the product grid. Waits and expected
 * amounts rest on the JSON constants at the top, so changing a price, stock or tax there changes
 * results in many tests.
 */
#include "pos_fixtures.h"

#include "core/crud/client_session_provider.h"
#include "core/platform/fakes/fake_app_lifecycle.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/s.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/cart_line_tile.h"
#include "pos/ui/catalogue_panel.h"
#include "pos/ui/checkout_column.h"
#include "pos/ui/customer_card.h"
#include "pos/ui/customer_panel.h"
#include "pos/ui/pos_sale_screen.h"
#include "pos/ui/product_grid.h"
#include "products/logic/add_product_arguments.h"
#include "sales/logic/sale_repo.h"
#include "sales/logic/cart_notifier.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"
#include "support/system_mouse.h"
#include "support/wait.h"
#include "tax/logic/tax_providers.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::pos;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// One path serves three routes: GET lists sales, POST records one, and GET with "/41" appended
// reads the recorded sale back.
const QString kSales = QStringLiteral("/api/v1/sales");

// Each product stands for one case: rice has a single batch and an exclusive tax, the shirt has
// two batches at different prices, the combo has no batches and no tax, and the tea has a batch
// with no stock. Their order matters, because tests address cards by row: 0 rice, 1 shirt, 2
// combo, 3 tea.
const QByteArray kProducts = pos_test::productList({
    R"({"id":1,"productName":"Basmati Rice 5kg","productCode":"100001","category_id":1,"productSalePrice":12,
        "vat_id":1,"vat_type":"exclusive","productManufacturer":"1006.30","category":{"id":1,"categoryName":"Grocery"},
        "stocks_sum_product_stock":40,"stocks":[{"id":11,"batch_no":"R-1","productStock":40,"productSalePrice":12}]})",
    R"({"id":2,"productName":"Cotton T-Shirt","productCode":"100002","product_type":"variant","category_id":2,
        "productSalePrice":15,"vat_id":3,"vat_type":"inclusive","category":{"id":2,"categoryName":"Clothing"},
        "stocks_sum_product_stock":12,"stocks":[{"id":21,"batch_no":"M","productStock":8,"productSalePrice":15},
        {"id":22,"batch_no":"L","productStock":4,"productSalePrice":16}]})",
    R"({"id":3,"productName":"Breakfast Combo","productCode":"100003","product_type":"combo","productSalePrice":20,
        "stocks_sum_product_stock":0,"stocks":[]})",
    R"({"id":4,"productName":"Green Tea 100g","productCode":"100004","category_id":1,"productSalePrice":3.5,
        "stocks_sum_product_stock":0,"stocks":[{"id":41,"productStock":0,"productSalePrice":3.5}]})",
});

const QByteArray kParties = R"({"data":[{"id":1,"name":"Asha Stores","type":"Retailer","phone":"5550001111"},
  {"id":2,"name":"Kofi Mensah","type":"Wholesaler","phone":"5550002222"}]})";

// Two flat rates and one group. The group's two halves of 6 add up to its 12, and a line taxed
// with it shows both parts in its breakdown. The sheet's chips are numbered by position here, not
// by id.
const QByteArray kTaxes = R"({"data":[{"id":1,"name":"Vat 5%","rate":5},{"id":2,"name":"IGST","rate":18},
  {"id":3,"name":"GST","rate":12,"sub_vat":[{"id":1,"name":"CGST","rate":6},{"id":2,"name":"SGST","rate":6}]}]})";

// A window wired to a fake server whose default answers let a sale succeed. Tests replace single
// routes afterwards by calling server.on again for the same method and path, so a test needs to
// state just the answer that differs.
struct Screen : orvella::test::ScreenWindowFixture
{
    // The party list's body and status are parameters because the list is read while the screen
    // opens; a test that wants that read to fail has to say so before the screen exists.
    explicit Screen(int width = 1440, const QByteArray& partiesAnswer = kParties, int partiesStatus = 200)
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        // The session is put in place before the window shows, as are the token and the routes
        // below, so nothing that starts reading on show finds them absent.
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        server.on("GET", "/api/v1/business",
                  FakeResponse::json(R"({"message":"ok","data":{"companyName":"Corner Shop","user":{"id":1,"name":"Owner",
                      "active_branch":{"id":2,"name":"High Street"}}}})"));
        server.on("GET", "/api/v1/products", FakeResponse::json(kProducts));
        server.on("GET", "/api/v1/vats", FakeResponse::json(kTaxes));
        server.on("GET", "/api/v1/parties", FakeResponse::json(partiesStatus, partiesAnswer));
        server.on("GET", "/api/v1/categories",
                  FakeResponse::json(R"({"data":[{"id":1,"categoryName":"Grocery"},{"id":2,"categoryName":"Clothing"}]})"));
        // The newest listed invoice gives the next number: INV-0040 here makes the screen's title
        // read INV-0041, which is also the number the POST answers with.
        server.on("GET", kSales, FakeResponse::json(R"({"data":[{"id":40,"invoiceNumber":"INV-0040"}]})"));
        server.on("POST", kSales, FakeResponse::json(R"({"message":"ok","data":{"id":41,"invoiceNumber":"INV-0041"}})"));
        // The recorded sale as read back. Its two details are deliberately independent of the cart
        // a test sells, so the success dialog's item count shows which of the two it was taken
        // from.
        server.on("GET", kSales + QStringLiteral("/41"),
                  FakeResponse::json(R"({"data":{"id":41,"invoiceNumber":"INV-0041","totalAmount":27.6,"dueAmount":0,
                      "paidAmount":27.6,"isPaid":true,"details":[{"id":1},{"id":2}]}})"));
        window.resize(width, 900);
        show();
    }

    // Pushes the screen as a page of the navigator and returns it loaded. A customer passed in is
    // the chosen one from the start; "with" replaces the fixture's context, for example by one
    // without device services.
    PosSaleScreen* open(std::optional<parties::Party> customer = std::nullopt, PosScreenHooks hooks = {},
                        AppContext* with = nullptr)
    {
        auto* screen = new PosSaleScreen(with ? *with : context, std::move(customer), std::move(hooks));
        nav->push(screen);
        return ready(screen);
    }

    // The screen as Home holds it: the first of a stack of tabs, on a page of the navigator.
    PosSaleScreen* openInTabs(QStackedWidget*& tabs)
    {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        tabs = new QStackedWidget(page);
        layout->addWidget(tabs);
        auto* screen = new PosSaleScreen(context, std::nullopt);
        tabs->addWidget(screen);
        tabs->addWidget(orvella::test::standInPage(QStringLiteral("Dashboard")));
        nav->push(page);
        return ready(screen);
    }

    // Waits for the four products, the taxes and the next invoice number, so cards, tax badges and
    // the order title can be checked straight away. The 4 is the length of kProducts and has to
    // follow it. The party list is not waited for, which lets a test open the screen with that
    // read failing.
    PosSaleScreen* ready(PosSaleScreen* screen)
    {
        frames.flush();
        waitUntil([&] {
            return screen->state().body() == PosBody::Ready && screen->state().catalogue().size() == 4
                && container.read(tax::taxProvider).hasData();
        });
        waitUntil([&] { return screen->state().nextInvoiceNumber().has_value(); });
        orvella::test::drainEvents();
        return screen;
    }

    // Saves a picture of the window when ORVELLA_SHOTS names a folder, and otherwise returns at
    // once. The pump runs just in the first case, so a test must not count on a shot to let the
    // screen settle.
    void shot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        orvella::test::pump(250);
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    // Null while no dialog is open; tests use that both to wait for a dialog and to check that one
    // has closed.
    OverlayDialog* dialog() { return OverlayDialog::topmost(&window); }
};

// Clicks the centre of a widget after checking that it exists and is shown. By default a failed
// QVERIFY in a helper marks the test failed and returns from the helper alone, so the calling test
// goes on with its next line.
void click(QWidget* widget)
{
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// What covers the point of sale, and takes the cover away again.
enum class Cover { PagePushedOverIt, PageOverItsTabs, OtherTab, WindowMinimised, ApplicationPaused };

// Searches the whole tree below root by object name and type. It returns null when nothing
// matches, and a hidden widget is found as well, so tests that care about visibility ask for it
// separately.
template <class T = QWidget>
T* child(QWidget* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

// Counts the presses that reach a widget or any widget inside it (the second press of a double
// click reaches widgets as its double-click event).
class PressCounter final : public QObject
{
public:
    explicit PressCounter(QWidget* root)
        : m_root(root)
    {
        // A filter on the application sees events for widgets anywhere in it before they are
        // delivered, so presses on children created later are counted too without a filter on
        // each.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PressCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    // Counts and passes the event on: the base implementation returns false, so the widget still
    // gets its press. The cast to QWidget leaves out presses sent to other objects, such as the
    // native window's QWindow, which would otherwise count the same press twice.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        if (press && widget && m_root
            && (widget == m_root || m_root->isAncestorOf(widget)))
            ++count;
        return QObject::eventFilter(watched, event);
    }
    int count = 0;

private:
    // Turns null when the watched widget is destroyed, after which eventFilter counts nothing
    // instead of comparing against a dangling pointer.
    QPointer<QWidget> m_root;
};

// Clicks the "Add" of the card in row of the filtered list.
void addCard(PosSaleScreen* screen, int row)
{
    // The cards are no child widgets, so the click goes to the grid's viewport at a point worked
    // out from the card's rectangle. The row is a position in the list as it is filtered at that
    // moment: after a search, row 0 is the first match.
    ProductGridView* grid = screen->catalogue()->grid();
    const CardGeometry g = CardGeometry::of(grid->cardRect(row));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, g.add.center());
}

QString labelText(QWidget* root, const char* name)
{
    auto* label = child<QLabel>(root, name);
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

// The test cases. Each builds its own Screen, so no cart, server answer or request count carries
// over from one to the next; the loaded language is what they share.
class TestPosScreen final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other slots. The expected texts are English, so the
    // strings have to be loaded before a screen is built.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // Walks one sale on a wide window from the empty cart to a part payment: cards, the tax sheet,
    // the batch sheet, a customer and the due amount. The steps build on each other, since later
    // totals include the lines and taxes set earlier.
    void wideLayoutWithACart()
    {
        Screen s;
        PosSaleScreen* screen = s.open();
        QVERIFY(screen->isWide());
        QCOMPARE(screen->checkout()->width(), 380);
        QVERIFY(!child(screen, "posMobileTabs")->isVisible());
        // The search field holds the focus on opening, so a scanner that types like a keyboard can
        // start at once.
        QCOMPARE(QApplication::focusWidget(), screen->catalogue()->searchField());
        QCOMPARE(labelText(screen, "posBusinessName"), QStringLiteral("Corner Shop"));
        QCOMPARE(labelText(screen, "posBranchName"), QStringLiteral("High Street"));
        QCOMPARE(labelText(screen, "posOrderTitle"), QStringLiteral("Invoice #INV-0041"));
        QVERIFY(child(screen, "posCartEmpty")->isVisible());
        QVERIFY(!child(screen, "posClearCart")->isVisible());
        QCOMPARE(child<QPushButton>(screen, "posCheckoutButton")->text(), QStringLiteral("Pay $0.00"));
        // With nothing to sell the button still shows an amount, but it is disabled.
        QVERIFY(!child<QPushButton>(screen, "posCheckoutButton")->isEnabled());
        s.shot(QStringLiteral("pos_wide_empty"));

        addCard(screen, 0); // rice
        addCard(screen, 2); // combo without stock is still sold
        // The tea's batch holds 0, so it is refused with a message and the cart stays at two
        // lines. The combo also reports a stock of 0 but is accepted, because it is of the combo
        // type.
        addCard(screen, 3); // tea: out of stock
        QCOMPARE(s.snackText(), QStringLiteral("Green Tea 100g is Out of Stock!"));
        QCOMPARE(screen->state().cart().cartItemList.size(), 2);
        // The card of a product in the cart carries a stepper: plus raises the line.
        ProductGridView* grid = screen->catalogue()->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CardGeometry::of(grid->cardRect(0)).plus.center());
        QCOMPARE(screen->state().cart().cartItemList.at(0).quantity.toString(), QStringLiteral("2"));
        // The count is of lines, not units: the cart holds two of the rice and one combo, which is
        // three units on two lines.
        QCOMPARE(labelText(screen, "posItemsCount"), QStringLiteral("2"));
        // 2 × 12 for the rice plus 20 for the combo is 44.00. The rice's 5% is exclusive, so 24 ×
        // 0.05 = 1.20 comes on top and the payable total is 45.20.
        QCOMPARE(labelText(screen, "posSubTotal"), QStringLiteral("$44.00"));
        QCOMPARE(labelText(screen, "posTotalPayable"), QStringLiteral("$45.20"));
        QCOMPARE(child<QLabel>(screen, "posCartBadge")->text(), QStringLiteral("2"));

        const QList<CartLineTile*> tiles = screen->checkout()->tiles();
        QCOMPARE(tiles.size(), 2);
        QCOMPARE(labelText(tiles.at(0), "posLineTaxBadge"), QStringLiteral("Vat 5% (Excl.) \u2022 +$1.20"));
        // This rate has no parts of its own in kTaxes, so the breakdown halves it: 2.5% of 24.00
        // is 0.60 for each half, together the 1.20 of the badge.
        QCOMPARE(labelText(tiles.at(0), "posLineTaxBreakdown"), QStringLiteral("CGST 2.5%: $0.60  |  SGST 2.5%: $0.60"));
        // The code shown here comes from the product's productManufacturer value.
        QCOMPARE(labelText(tiles.at(0), "posLineHsn"), QStringLiteral("HSN: 1006.30"));
        QCOMPARE(labelText(tiles.at(0), "posLineBatch"), QStringLiteral("Batch: R-1"));
        QCOMPARE(child<QLabel>(tiles.at(0), "posLineAmounts")->accessibleName(), QStringLiteral("$12.00 \u00d7 2 = $24.00"));
        QVERIFY(waitUntil([&] { return child(tiles.at(1), "posLineAddTax")->isVisible(); }));

        // The tax sheet of the combo line: the group, inclusive.
        click(child(tiles.at(1), "posLineAddTax"));
        QVERIFY(s.dialog());
        click(child(s.dialog(), "posTaxInclusive"));
        // The suffix is the position in the tax list counted from 0, so 2 is the group of 12%,
        // whose id is 3. The tax with id 2 is the one of 18%.
        click(child(s.dialog(), "posTaxChip-2"));
        s.shot(QStringLiteral("pos_tax_sheet"));
        click(child(s.dialog(), "posTaxApply"));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        // An inclusive tax is taken out of the price: 20 − 20 / 1.12 = 2.14, so the line stays at
        // 20.00 and the payable total does not move. The tiles are asked for again here instead of
        // using the list taken before the tax changed.
        QCOMPARE(labelText(screen->checkout()->tiles().at(1), "posLineTaxBadge"), QStringLiteral("GST 12% (Incl.) \u2022 $2.14"));
        QCOMPARE(labelText(screen->checkout()->tiles().at(1), "posLineTaxBreakdown"),
                 QStringLiteral("CGST 6%: $1.07  |  SGST 6%: $1.07"));

        // The variant through its sheet, second batch.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CardGeometry::of(grid->cardRect(1)).name.center());
        QVERIFY(s.dialog());
        QVERIFY(child(s.dialog(), "posSheetMultipleBatches"));
        // Batches are numbered from 0 as well: 1 is the shirt's second batch, stock id 22 at 16.
        // One press of plus makes it two, hence the 32.00 on the button.
        click(child(s.dialog(), "posSheetBatch-1"));
        click(child(s.dialog(), "posSheetPlus"));
        QCOMPARE(child<QPushButton>(s.dialog(), "posSheetAdd")->text(), QStringLiteral("Add  \u2022  $32.00"));
        s.shot(QStringLiteral("pos_product_sheet"));
        click(child(s.dialog(), "posSheetAdd"));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        QCOMPARE(screen->state().cart().cartItemList.size(), 3);
        QCOMPARE(screen->state().cart().cartItemList.at(2).stockId, 22);

        // A due sale needs a chosen customer, so one is set before the Due mode is clicked;
        // without it the mode would stay at Cash.
        screen->state().chooseCustomer(screen->state().parties().at(0));
        s.shot(QStringLiteral("pos_wide_cart"));
        click(child(screen, "posModeDue"));
        child<QLineEdit>(screen, "posPaidAmount")->setFocus();
        // The keys are typed one at a time, so the field can refuse the third decimal: the last 5
        // is dropped, not rounded, and 20.55 remains.
        QTest::keyClicks(child<QLineEdit>(screen, "posPaidAmount"), QStringLiteral("20.555"));
        QCOMPARE(child<QLineEdit>(screen, "posPaidAmount")->text(), QStringLiteral("20.55"));
        // The total is now 45.20 plus 32.00 for the shirts, whose tax is inclusive, so 77.20. Less
        // the 20.55 paid, 56.65 is due.
        QCOMPARE(child<QPushButton>(screen, "posCheckoutButton")->text(),
                 QStringLiteral("Pay $20.55 \u2022 Due $56.65"));
        QCOMPARE(labelText(screen, "posRemainingDue"), QStringLiteral("$56.65"));
        s.shot(QStringLiteral("pos_wide_due"));
        // Taking the customer away also ends the due sale: the mode falls back to Cash and the due
        // section is hidden, so no debt is left without somebody who owes it.
        click(child(screen, "posCustomerClear"));
        QCOMPARE(screen->state().paymentMode(), PaymentMode::Cash);
        QVERIFY(!child(screen, "posDueSection")->isVisible());
    }

    // Small windows: the checkout column keeps every part at its natural height and scrolls
    // as a whole, so the customer's fields, a line's stepper and the checkout stay usable; the
    // search keeps a usable width.
    void smallWindowsKeepTheCheckoutUsable_data()
    {
        // The second column is the layout expected at that width. The rows place the change from
        // tabs to two columns somewhere above 820 and not above 1024.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("wide");
        QTest::newRow("1024 x 600") << QSize(1024, 600) << true;
        QTest::newRow("820 x 640") << QSize(820, 640) << false;
        QTest::newRow("800 x 600") << QSize(800, 600) << false;
        QTest::newRow("1366 x 768") << QSize(1366, 768) << true;
    }
    void smallWindowsKeepTheCheckoutUsable()
    {
        QFETCH(QSize, size);
        QFETCH(bool, wide);
        Screen s(size.width());
        // The fixture opens at a height of 900, so the row's own height is set before the screen
        // is pushed and lays itself out.
        s.window.resize(size);
        PosSaleScreen* screen = s.open();
        orvella::test::drainEvents();
        // The screen fits the window: it does not make the window taller than the screen.
        QVERIFY2(screen->minimumSizeHint().height() <= size.height() - 150,
                 qPrintable(QString::number(screen->minimumSizeHint().height())));
        QCOMPARE(s.window.size(), size);
        QCOMPARE(screen->isWide(), wide);
        QVERIFY(screen->catalogue()->searchField()->width() >= 200);
        addCard(screen, 0);
        addCard(screen, 2);
        // In the narrow layout the checkout sits behind its own tab and is hidden until that tab
        // is clicked, so its fields could not be shown by scrolling alone.
        if (!wide)
            click(child(screen, "posTabCart"));
        orvella::test::drainEvents();
        s.shot(QStringLiteral("pos_small_") + QString::number(size.width()) + u'x' + QString::number(size.height()));
        QScrollArea* column = screen->checkout()->columnScroll();
        // Scrolls the widget into view and measures what is really showing. visibleRegion leaves
        // out whatever the scroll area cuts off, so a widget that has its full height but is half
        // hidden fails. For the width 60 is enough, or the whole widget if it is narrower.
        const auto usable = [&](QWidget* widget, int height) {
            column->ensureWidgetVisible(widget, 0, 0);
            orvella::test::drainEvents();
            const QRect shown = widget->visibleRegion().boundingRect();
            return widget->isVisible() && widget->height() >= height && shown.height() >= height
                && shown.width() >= std::min(widget->width(), 60);
        };
        auto* name = screen->checkout()->customerCard()->nameField();
        auto* phone = screen->checkout()->customerCard()->phoneField();
        QVERIFY(usable(name, 36));
        QVERIFY(usable(phone, 36));
        QVERIFY(name->width() >= 120);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Ravi Kumar"));
        QCOMPARE(name->text(), QStringLiteral("Ravi Kumar"));
        CartLineTile* tile = screen->checkout()->tiles().at(0);
        // A tile squeezed below its own minimum would overlap its parts, so the column has to
        // scroll instead of shrinking its lines.
        QVERIFY(tile->height() >= tile->minimumSizeHint().height());
        auto* plus = child<QToolButton>(tile, "posLinePlus");
        QVERIFY(usable(plus, 26));
        QVERIFY(usable(child(tile, "posLineAmounts"), 10));
        QVERIFY(usable(child(tile, "posLineDelete"), 28));
        click(plus);
        QCOMPARE(screen->state().cart().cartItemList.at(0).quantity.toString(), QStringLiteral("2"));
        QVERIFY(usable(screen->checkout()->checkoutButton(), 42));
    }

    // The keyboard follows the screen: Tab goes down the catalogue (search, filters, pills,
    // cards), then down the sale's column (customer, phone, lines, checkout), never up a row or
    // back left in one, and round to the search; F2 goes to the name from anywhere.
    void tabFollowsTheScreen()
    {
        // Collects the widgets that Tab visits in one full round, then compares the places of
        // neighbours on screen and finally the order of four named ones. One product is in the
        // cart so that the checkout column has a line and an enabled button to visit.
        Screen s;
        PosSaleScreen* screen = s.open();
        addCard(screen, 0);
        QCoreApplication::processEvents(); // the order is set again once the layout settles
        auto* search = screen->catalogue()->searchField();
        search->setFocus(Qt::TabFocusReason);
        QList<QWidget*> round{search};
        // The limit ends the loop if Tab never comes back to the search field; the comparison
        // after the loop then fails.
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            // Focus leaving the screen, or none at all, stops the test here, before the next key
            // would go to a widget outside it.
            QVERIFY(at && screen->isAncestorOf(at));
            if (at == search)
                break;
            round.append(at);
        }
        QCOMPARE(QApplication::focusWidget(), search);
        // Maps into the screen's coordinates, since widgets with different parents cannot be
        // compared by their own positions.
        auto place = [screen](QWidget* w) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); };
        // The columns: the catalogue, the sale's column, then (round to the top) the header.
        auto column = [screen](QWidget* w) {
            return screen->catalogue()->isAncestorOf(w) ? 0 : screen->checkout()->isAncestorOf(w) ? 1 : 2;
        };
        int changes = 0;
        for (qsizetype i = 1; i < round.size(); ++i) {
            QWidget* before = round.at(i - 1);
            QWidget* after = round.at(i);
            const QString step = before->objectName() + QStringLiteral(" -> ") + after->objectName();
            // Moving to the next column goes back up the screen by design, so a change of column
            // is checked by its number alone and skips the comparison of rows.
            if (column(before) != column(after)) {
                QVERIFY2(column(after) > column(before), qPrintable(step)); // each column once, in order
                ++changes;
                continue;
            }
            const QRect a = place(before);
            const QRect b = place(after);
            // The next widget may start a little higher, as neighbours of different heights in one
            // row do, but must not end above the top of the one before. After a widget from 100 to
            // 139, one that ends at 95 fails and one from 96 to 143 passes.
            QVERIFY2(b.bottom() >= a.top(), qPrintable(step)); // never up a row
            // Two widgets whose vertical spans overlap count as one row. There the next one has to
            // lie no further left, unless it starts lower: after one at left 300 and top 100, left
            // 200 passes with top 110 and fails with top 100.
            if (b.top() <= a.bottom() && a.top() <= b.bottom() && b.top() < a.bottom() && a.top() < b.bottom())
                QVERIFY2(b.left() >= a.left() || b.top() > a.top(), qPrintable(step)); // never back left in a row
        }
        QVERIFY(changes >= 1);
        QStringList names;
        for (QWidget* w : round)
            names << w->objectName();
        const qsizetype grid = names.indexOf(QStringLiteral("posProductGrid"));
        const qsizetype name = names.indexOf(QStringLiteral("posCustomerName"));
        const qsizetype phone = names.indexOf(QStringLiteral("posCustomerPhone"));
        const qsizetype checkout = names.indexOf(QStringLiteral("posCheckoutButton"));
        // indexOf gives -1 for a name that was not visited and the search field is at 0, so "grid
        // > 0" rules out both. The others are chained from it and need no check of their own.
        QVERIFY2(grid > 0 && name > grid && phone > name && checkout > phone, qPrintable(names.join(u',')));
        search->setFocus(Qt::OtherFocusReason);
        // The focus is put back on the search first, so F2 has to cross from the catalogue to the
        // other column to reach the name.
        QTest::keyClick(search, Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), screen->checkout()->customerCard()->nameField());
    }

    // At 820 wide the catalogue and the checkout take turns behind two tabs, which carry the
    // number of products and of cart lines.
    void narrowLayoutHasTabs()
    {
        Screen s(820);
        PosSaleScreen* screen = s.open();
        QVERIFY(!screen->isWide());
        QCOMPARE(child<QPushButton>(screen, "posTabProducts")->text(), QStringLiteral("Products (4)"));
        addCard(screen, 0);
        addCard(screen, 2);
        QCOMPARE(child<QPushButton>(screen, "posTabCart")->text(), QStringLiteral("Cart && Bill (2)")); // "&&" shows one "&"
        QVERIFY(!screen->checkout()->isVisible());
        s.shot(QStringLiteral("pos_narrow_products"));
        click(child(screen, "posTabCart"));
        QVERIFY(screen->checkout()->isVisible());
        QVERIFY(!screen->catalogue()->isVisible());
        s.shot(QStringLiteral("pos_narrow_cart"));
        // A narrow window picks the customer in a sheet.
        click(child(screen, "posCustomerSelect"));
        QVERIFY(s.dialog());
        auto* list = child<QListWidget>(s.dialog(), "posCustomerSuggestions");
        // The sheet's list may still be filling when the dialog appears, so its two parties are
        // waited for before a row is clicked.
        QVERIFY(waitUntil([&] { return list->count() == 2; }));
        s.shot(QStringLiteral("pos_narrow_customer_sheet"));
        // List rows are drawn in the viewport, so the click goes to the middle of the item's
        // rectangle. Item 1 is the second party, which means the list itself holds no walk-in
        // entry.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        QCOMPARE(screen->state().selectedCustomer()->name, std::optional<QString>("Kofi Mensah"));
        QCOMPARE(child<QLineEdit>(screen, "posCustomerPhone")->text(), QStringLiteral("5550002222"));
    }

    // On a wide window the customer is picked in a panel that takes the place of the checkout
    // column, not in a dialog. The test goes into the new-customer form and back, then leaves
    // through the walk-in row.
    void theCustomerPanel()
    {
        Screen s;
        PosSaleScreen* screen = s.open();
        click(child(screen, "posCustomerSelect"));
        QVERIFY(screen->customerPanel()->isVisible());
        QVERIFY(!screen->checkout()->isVisible());
        QCOMPARE(labelText(screen, "posCustomerPanelTitle"), QStringLiteral("Select Customer"));
        QTest::keyClicks(child<QLineEdit>(screen, "posCustomerSearch"), QStringLiteral("kofi"));
        auto* list = child<QListWidget>(screen, "posCustomerSuggestions");
        // The filter ignores case and works as the keys arrive, so the single match is checked
        // without a wait.
        QCOMPARE(list->count(), 1);
        click(child(screen, "posCreateCustomer"));
        QCOMPARE(labelText(screen, "posCustomerPanelTitle"), QStringLiteral("New Customer"));
        QVERIFY(child(screen, "pos_inline_add_party_form"));
        s.shot(QStringLiteral("pos_customer_panel_form"));
        click(child(screen, "posCustomerPanelBack"));
        QCOMPARE(labelText(screen, "posCustomerPanelTitle"), QStringLiteral("Select Customer"));
        // Choosing walk-in closes the panel, leaves no customer selected and empties the search,
        // so the next opening starts with the full list.
        click(child(screen, "posWalkInRow"));
        QVERIFY(!screen->customerPanel()->isVisible());
        QVERIFY(screen->checkout()->isVisible());
        QVERIFY(!screen->state().selectedCustomer());
        QCOMPARE(screen->state().customerSearchController.text(), QString());
    }

    void aFailedPartyListOffersRetry()
    {
        // Party reads are answered with status 500 from the start. The screen still opens, because
        // its catalogue, taxes and invoice number do not depend on them.
        Screen s(1440, R"({"message":"down"})", 500);
        PosSaleScreen* screen = s.open();
        click(child(screen, "posCustomerSelect"));
        QVERIFY(waitUntil([&] { return child(screen, "posCustomersError")->isVisible(); }));
        QVERIFY(labelText(screen, "posCustomersErrorText").contains(QStringLiteral("Status code: 500")));
        // The walk-in row stays on offer beside the error, so a failed list does not stop a sale.
        QVERIFY(child(screen, "posWalkInRow")->isVisible());
        s.shot(QStringLiteral("pos_customers_failed"));
        // The good answer has to be in place before Retry is clicked, since the click sends the
        // new read.
        s.server.on("GET", "/api/v1/parties", FakeResponse::json(kParties));
        click(child(screen, "posCustomersRetry"));
        auto* list = child<QListWidget>(screen, "posCustomerSuggestions");
        QVERIFY(waitUntil([&] { return list->count() == 2; }));
        QVERIFY(!child(screen, "posCustomersError")->isVisible());
    }

    void aScannedCodeAndReturnAddTheProduct()
    {
        Screen s;
        PosSaleScreen* screen = s.open();
        QLineEdit* search = screen->catalogue()->searchField();
        // A scanner acts as a keyboard that ends with Return. The rice has one batch, so its code
        // goes straight into the cart, and the emptied field is ready for the next scan.
        QTest::keyClicks(search, QStringLiteral("100001"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(screen->state().cart().cartItemList.size(), 1);
        QCOMPARE(search->text(), QString());
        QTest::keyClicks(search, QStringLiteral("100001"));
        QTest::keyClick(search, Qt::Key_Return);
        // The same code again raises the line already there; it does not add a second one.
        QCOMPARE(screen->state().cart().cartItemList.at(0).quantity.toString(), QStringLiteral("2"));
        // A product of several batches opens its batch popup.
        QTest::keyClicks(search, QStringLiteral("100002"));
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(s.dialog());
        QCOMPARE(s.dialog()->objectName(), QStringLiteral("posBatchPopup"));
        s.shot(QStringLiteral("pos_batch_popup"));
        // Return goes to whatever holds the focus in the popup, and the shirt's first batch, stock
        // id 21, is what gets added. A cashier can thus accept the first batch without the mouse.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        QCOMPARE(screen->state().cart().cartItemList.size(), 2);
        QCOMPARE(screen->state().cart().cartItemList.at(1).stockId, 21);

        // Arrows move in the cards, Return adds the focused one.
        QTest::keyClicks(search, QStringLiteral("Breakfast"));
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), screen->catalogue()->grid());
        QTest::keyClick(screen->catalogue()->grid(), Qt::Key_Return);
        QCOMPARE(screen->state().cart().cartItemList.size(), 3);
        QCOMPARE(screen->state().cart().cartItemList.at(2).productId, 3);
    }

    // A code that no product carries leads to the page for adding one, with the code filled in.
    // The route hook stands in for that page and notes the route and the arguments it was given.
    void aScanOfAnUnknownCodeOpensTheProductPage()
    {
        Screen s;
        PosScreenHooks hooks;
        QStringList opened;
        QString code;
        bool editing = false;
        hooks.routePage = [&](const QString& route, std::any arguments) -> QWidget* {
            opened.append(route);
            // The pointer form of any_cast gives null for arguments of another type instead of
            // throwing, so other routes would just leave code and editing as they were.
            if (const auto* args = std::any_cast<products::AddProductArguments>(&arguments)) {
                code = args->initialCode;
                editing = args->product.has_value();
            }
            return orvella::test::standInPage(QStringLiteral("addProductPage"));
        };
        // Without a camera the scanner takes a typed code.
        AppContext noCamera = s.context;
        // The services are taken out of a copy, so the fixture's own context keeps them.
        noCamera.services = nullptr;
        PosSaleScreen* screen = s.open(std::nullopt, hooks, &noCamera);
        click(child(screen, "posScanButton"));
        QVERIFY(s.dialog());
        auto* manual = child<QLineEdit>(s.dialog(), "scannerManualCode");
        QVERIFY(manual);
        // The leading space is typed on purpose: the code handed to the product page has to arrive
        // without it.
        QTest::keyClicks(manual, QStringLiteral(" 999-NEW"));
        QTest::keyClick(manual, Qt::Key_Return);
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("addProductPage"); }));
        QCOMPARE(opened, QStringList{"/AddProducts"});
        QCOMPARE(code, QStringLiteral("999-NEW"));
        QVERIFY(!editing); // a new product
        // Counted while the product page is still open, so the larger count afterwards proves that
        // coming back reads the products again, as it must for a product just added to appear.
        const qsizetype fetched = s.server.requestsTo("GET", "/api/v1/products").size();
        s.nav->pop();
        QVERIFY(waitUntil([&] { return s.server.requestsTo("GET", "/api/v1/products").size() > fetched; }));

        // A known code opens the product's batch popup.
        click(child(screen, "posScanButton"));
        manual = child<QLineEdit>(s.dialog(), "scannerManualCode");
        QTest::keyClicks(manual, QStringLiteral("100001"));
        QTest::keyClick(manual, Qt::Key_Return);
        // The scanner opens the batch popup even for the rice with its single batch, whereas the
        // same code typed in the search field adds it directly.
        QVERIFY(waitUntil([&] { return s.dialog() && s.dialog()->objectName() == QStringLiteral("posBatchPopup"); }));
    }

    void oneSaleForADoubleClick()
    {
        Screen s;
        // The delay keeps the first request unanswered while the further presses arrive; with an
        // instant answer they would meet a sale that is already over.
        s.server.on("POST", kSales, FakeResponse::json(R"({"message":"ok","data":{"id":41,"invoiceNumber":"INV-0041"}})")
                                        .withDelay(700));
        PosSaleScreen* screen = s.open(pos_test::party(R"({"id":1,"name":"Asha Stores","phone":"5550001111","type":"Retailer"})"));
        // Once the sale is recorded the sales list holds it.
        s.server.on("GET", kSales, [&s](const orvella::test::RecordedRequest&) {
            return FakeResponse::json(s.server.requestsTo("POST", kSales).isEmpty()
                                          ? QByteArray(R"({"data":[{"id":40,"invoiceNumber":"INV-0040"}]})")
                                          : QByteArray(R"({"data":[{"id":41,"invoiceNumber":"INV-0041"},{"id":40,"invoiceNumber":"INV-0040"}]})"));
        });
        addCard(screen, 0);
        auto* pay = child<QPushButton>(screen, "posCheckoutButton");
        QCOMPARE(pay->text(), QStringLiteral("Pay $12.60"));
        // A double click, another click and the F12 key all ask for the same sale. The button is
        // disabled before control returns here, and the server must see a single POST.
        QTest::mouseDClick(pay, Qt::LeftButton);
        QTest::mouseClick(pay, Qt::LeftButton);
        QTest::keyClick(screen, Qt::Key_F12);
        QVERIFY(!pay->isEnabled());
        QVERIFY(waitUntil([&] { return screen->state().isProcessing(); }));
        QVERIFY(child(screen, "posCheckoutBusy")->isVisible());
        s.shot(QStringLiteral("pos_processing"));
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        QCOMPARE(s.server.requestsTo("POST", kSales).size(), 1);
        QCOMPARE(labelText(s.dialog(), "posSuccessTitle"), QStringLiteral("Payment Successful!"));
        QCOMPARE(labelText(s.dialog(), "posSuccessInvoice"), QStringLiteral("Invoice: INV-0041"));
        QCOMPARE(labelText(s.dialog(), "posSuccessCustomer"), QStringLiteral("Asha Stores"));
        // The cart held one line of one unit, so the two come from the details of the sale read
        // back from the server.
        QCOMPARE(labelText(s.dialog(), "posSuccessItems"), QStringLiteral("2 items"));
        // Without hooks these buttons are not created at all, so the lookup gives null; a hidden
        // button would still be found.
        QVERIFY(!child(s.dialog(), "posSuccessViewInvoice"));
        QVERIFY(!child(s.dialog(), "posSuccessPrint"));
        s.shot(QStringLiteral("pos_success"));
        click(child(s.dialog(), "posSuccessNewSale"));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        QVERIFY(screen->state().cart().cartItemList.isEmpty());
        QVERIFY(waitUntil([&] { return labelText(screen, "posOrderTitle") == QStringLiteral("Invoice #INV-0042"); }));
        // The focus returns to the search, so the next customer's goods can be scanned without a
        // click.
        QVERIFY(waitUntil([&] { return QApplication::focusWidget() == screen->catalogue()->searchField(); }));
    }

    // A sale whose connection broke once it was out may have been recorded: the sentence stays
    // over Pay with the cart as it was, and the next Pay asks before it sends the sale again.
    // The server gets the second sale only once the cashier says so.
    void aSaleThatMayHaveBeenRecordedAsksBeforeItGoesAgain_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1440x900") << QSize(1440, 900);
        QTest::newRow("1024x600") << QSize(1024, 600);
    }
    // Follows the number of POSTs through three presses of Pay: the first sends and loses its
    // connection, the second is cancelled at the question, the third is confirmed. The count goes
    // 1, 1, 2, so a press alone never repeats the sale.
    void aSaleThatMayHaveBeenRecordedAsksBeforeItGoesAgain()
    {
        QFETCH(QSize, size);
        Screen s(size.width());
        s.window.resize(size);
        s.server.on("POST", kSales, FakeResponse::droppedConnection());
        PosSaleScreen* screen = s.open(pos_test::party(R"({"id":1,"name":"Asha Stores","phone":"5550001111","type":"Retailer"})"));
        addCard(screen, 0);
        auto* pay = child<QPushButton>(screen, "posCheckoutButton");
        const auto sales = [&s] { return s.server.requestsTo("POST", kSales).size(); };
        // Treats a notice that exists but is hidden as absent, so the same call serves to wait for
        // it and to check that it has gone.
        const auto notice = [screen]() -> QWidget* {
            QWidget* shown = child(screen, "unconfirmedWriteNotice");
            return shown && shown->isVisible() ? shown : nullptr;
        };
        click(pay);
        // Pay has to be enabled again along with the notice; otherwise the cashier could not get
        // to the question.
        QVERIFY(waitUntil([&] { return notice() && pay->isEnabled(); }));
        QCOMPARE(sales(), 1);
        const QString sentence = labelText(screen, "unconfirmedWriteText");
        // The expected text is taken from the sale repository's own constant, and just the end is
        // compared, so words may stand before it.
        QVERIFY2(sentence.endsWith(QString::fromLatin1(sales::SaleRepo::kCreateUnconfirmed)), qPrintable(sentence));
        // It stands over Pay, on the cart that was sent.
        QVERIFY(notice()->mapTo(screen, QPoint(0, 0)).y() < pay->mapTo(screen, QPoint(0, 0)).y());
        QCOMPARE(screen->state().cart().cartItemList.size(), 1);
        s.shot(QStringLiteral("pos_unconfirmed_%1x%2").arg(size.width()).arg(size.height()));

        // The next Pay asks; "Cancel" sends nothing and leaves the sentence.
        click(pay);
        QVERIFY(waitUntil([&] { return s.dialog() && child(s.dialog(), "resendWriteText"); }));
        QCOMPARE(labelText(s.dialog(), "resendWriteText"),
                 QStringLiteral("This sale may already be recorded. Check the sales list, or send it again?"));
        s.shot(QStringLiteral("pos_resend_question_%1x%2").arg(size.width()).arg(size.height()));
        click(child(s.dialog(), "resendWriteCancel"));
        QVERIFY(waitUntil([&] { return !s.dialog() && pay->isEnabled(); }));
        QCOMPARE(sales(), 1);
        QVERIFY(notice());
        QCOMPARE(screen->state().cart().cartItemList.size(), 1);

        // "Send Again" sends it, and its answer tells the rest.
        s.server.on("POST", kSales, FakeResponse::json(R"({"message":"ok","data":{"id":41,"invoiceNumber":"INV-0041"}})"));
        click(pay);
        QVERIFY(waitUntil([&] { return s.dialog() && child(s.dialog(), "resendWriteConfirm"); }));
        QCOMPARE(sales(), 1);
        click(child(s.dialog(), "resendWriteConfirm"));
        QVERIFY(waitUntil([&] { return s.dialog() && child(s.dialog(), "posSuccessTitle"); }));
        QCOMPARE(sales(), 2);
        QVERIFY(!notice());
    }

    // A double click on "Start New Sale" closes "Payment Successful!" with its first click; its
    // second press does nothing on the catalogue that was under the dialog.
    void aDoubleClickThatClosesTheSuccessDialogStaysOffTheCatalogue()
    {
        // Uses the simulated system mouse rather than QTest clicks on a widget: after the dialog
        // closes, the second press has to go to whatever lies at that point in the window.
        Screen s;
        PosSaleScreen* screen = s.open(pos_test::party(R"({"id":1,"name":"Asha Stores","phone":"5550001111","type":"Retailer"})"));
        addCard(screen, 0);
        click(child(screen, "posCheckoutButton"));
        QVERIFY(waitUntil([&] { return s.dialog() && child(s.dialog(), "posSuccessNewSale"); }));
        QWidget* again = child(s.dialog(), "posSuccessNewSale");
        orvella::test::SystemMouse mouse(&s.window);
        // The point is taken while the button still exists, because the dialog and its button go
        // away with the first click.
        const QPoint at = mouse.centreOf(again);

        mouse.press(at);
        mouse.release(at);
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        // The screen the dialog covered takes no press.
        QWidget* below = s.window.childAt(at);
        QVERIFY(below && screen->isAncestorOf(below));
        // Created after the first click, so the count covers just what follows the closing of the
        // dialog.
        PressCounter presses(screen);
        mouse.press(at);
        mouse.release(at);
        QCOMPARE(presses.count, 0);
        QVERIFY(!s.dialog());
        QVERIFY(screen->state().cart().cartItemList.isEmpty());

        // A moment later it takes its click.
        mouse.pause();
        mouse.press(at);
        mouse.release(at);
        QCOMPARE(presses.count, 1);
    }

    // From the press until the answer is handled the cart takes no change: what the server
    // records is what was on screen, and nothing is emptied away unseen after the sale.
    void theCartTakesNoChangeWhileTheSaleCompletes()
    {
        Screen s;
        // The checks up to the wait for the dialog have to run while this answer is still held
        // back. Added waits there could let the sale finish first, and the cart would then be
        // emptied and unlocked.
        s.server.on("POST", kSales, FakeResponse::json(R"({"message":"ok","data":{"id":41,"invoiceNumber":"INV-0041"}})")
                                        .withDelay(800));
        PosSaleScreen* screen = s.open(pos_test::party(R"({"id":1,"name":"Asha Stores","phone":"5550001111","type":"Retailer"})"));
        addCard(screen, 0);
        QCOMPARE(labelText(screen, "posTotalPayable"), QStringLiteral("$12.60"));
        click(child(screen, "posCheckoutButton"));
        // The state is completing as soon as the click returns, before the request has been
        // answered, so there is no gap in which a line could still change.
        QVERIFY(screen->state().isCompleting());

        // A scan is refused with a notice; the code leaves the field.
        QLineEdit* search = screen->catalogue()->searchField();
        QTest::keyClicks(search, QStringLiteral("100001"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(s.snackText(), PosSaleState::completingNotice());
        QCOMPARE(search->text(), QString());
        // The card's Add and stepper, the line's "+" and delete, Clear and shipping take nothing.
        addCard(screen, 0);
        ProductGridView* grid = screen->catalogue()->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CardGeometry::of(grid->cardRect(0)).plus.center());
        // value(0) gives null for an empty list where at(0) would assert, so a tile that has gone
        // is reported by the check below.
        CartLineTile* tile = screen->checkout()->tiles().value(0);
        QVERIFY(tile && !tile->isEnabled());
        QTest::mouseClick(child(tile, "posLinePlus"), Qt::LeftButton);
        // These calls go past the widgets to the cart and the state directly. Disabled buttons
        // alone would not stop them, so they show that the refusal is kept in the state as well.
        screen->state().cart().quantityIncrease(0);
        screen->state().cart().deleteToCart(0);
        QVERIFY(!child(screen, "posClearCart")->isEnabled());
        QVERIFY(!child(screen, "posShippingButton")->isEnabled());
        screen->state().resetCartState();
        // The customer stays who it was.
        QVERIFY(child<QLineEdit>(screen, "posCustomerName")->isReadOnly());
        QVERIFY(!child(screen, "posCustomerClear")->isEnabled());
        screen->state().clearCustomer();
        // The refusal is told by the false return; the customer chosen at the start would
        // otherwise allow Due.
        QVERIFY(!screen->state().choosePaymentMode(PaymentMode::Due));
        QCOMPARE(screen->state().cart().cartItemList.size(), 1);
        QCOMPARE(screen->state().cart().cartItemList.at(0).quantity.toString(), QStringLiteral("1"));
        QCOMPARE(labelText(screen, "posTotalPayable"), QStringLiteral("$12.60"));
        QVERIFY(screen->state().selectedCustomer().has_value());

        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        const QList<orvella::test::RecordedRequest> posted = s.server.requestsTo("POST", kSales);
        QCOMPARE(posted.size(), 1);
        // Checked first because the lines below dereference both parts of the request.
        QVERIFY(posted.at(0).part("totalAmount") && posted.at(0).part("products"));
        // The request carries the plain number 12.6, while the screen shows the same amount as
        // $12.60.
        QCOMPARE(posted.at(0).part("totalAmount")->text(), QStringLiteral("12.6"));
        const QString products = posted.at(0).part("products")->text();
        // One "stock_id" means one product line was sent, and its quantity is the 1 that was on
        // screen, in spite of the presses of plus in between.
        QVERIFY2(products.count(QStringLiteral("\"stock_id\"")) == 1 && products.contains(QStringLiteral("\"quantities\":1")),
                 qPrintable(products));
        // Handled: the cart is empty for the next customer and takes lines again.
        click(child(s.dialog(), "posSuccessNewSale"));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        QVERIFY(screen->state().cart().cartItemList.isEmpty());
        // The lock ends once the sale has been handled. A lock that stayed on would refuse the
        // next customer's goods, so a card is added once more to show that lines are taken again.
        QVERIFY(!screen->state().cart().isLocked());
        addCard(screen, 0);
        QCOMPARE(screen->state().cart().cartItemList.size(), 1);
        QVERIFY(screen->checkout()->tiles().value(0)->isEnabled());
        QVERIFY(!child<QLineEdit>(screen, "posCustomerName")->isReadOnly());
    }

    // Given the hooks, the success dialog offers printing and viewing. The test sells twice
    // because either button closes the dialog that holds it.
    void theInvoiceAndPrintHooksShowTheirButtons()
    {
        Screen s;
        PosScreenHooks hooks;
        int printed = 0;
        hooks.viewInvoice = [](const sales::SalesTransactionModel&, const std::optional<BusinessInformationModel>& business) {
            auto* page = orvella::test::standInPage(QStringLiteral("invoicePage"));
            // The page's text tells whether the business details reached the hook, which the last
            // check of the test reads back.
            page->setText(business ? QStringLiteral("with business") : QStringLiteral("no business"));
            return page;
        };
        hooks.printSale = [&printed](QWidget*, const sales::SalesTransactionModel& sale,
                                     const std::optional<BusinessInformationModel>&) {
            // Counts just a call that carries the recorded sale, so a hook called with some other
            // or empty sale leaves the count at 0.
            if (sale.invoiceNumber == QStringLiteral("INV-0041"))
                ++printed;
        };
        PosSaleScreen* screen = s.open(std::nullopt, hooks);
        addCard(screen, 0);
        // A typed name and phone are enough for a paid sale; no customer has to be chosen from the
        // list.
        child<QLineEdit>(screen, "posCustomerName")->setText(QStringLiteral("Rahim"));
        child<QLineEdit>(screen, "posCustomerPhone")->setText(QStringLiteral("5559990000"));
        click(child(screen, "posCheckoutButton"));
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        click(child(s.dialog(), "posSuccessPrint"));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        QCOMPARE(printed, 1);

        addCard(screen, 0);
        child<QLineEdit>(screen, "posCustomerName")->setText(QStringLiteral("Rahim"));
        child<QLineEdit>(screen, "posCustomerPhone")->setText(QStringLiteral("5559990000"));
        click(child(screen, "posCheckoutButton"));
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        click(child(s.dialog(), "posSuccessViewInvoice"));
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("invoicePage"); }));
        QCOMPARE(qobject_cast<QLabel*>(s.nav->currentPage())->text(), QStringLiteral("with business"));
    }

    // An answer with status 500 shows the server's own message and leaves the cart, the typed
    // customer and the Pay button as they were, so the cashier can try again without entering
    // anything twice.
    void aServerErrorKeepsTheCart()
    {
        Screen s;
        s.server.on("POST", kSales, FakeResponse::json(500, R"({"message":"Server Error"})"));
        PosSaleScreen* screen = s.open();
        addCard(screen, 0);
        child<QLineEdit>(screen, "posCustomerName")->setText(QStringLiteral("Rahim"));
        child<QLineEdit>(screen, "posCustomerPhone")->setText(QStringLiteral("5559990000"));
        click(child(screen, "posCheckoutButton"));
        QVERIFY(waitUntil([&] { return s.snackText() == QStringLiteral("Server Error"); }));
        QVERIFY(!s.dialog());
        QCOMPARE(screen->checkout()->tiles().size(), 1);
        QCOMPARE(child<QLineEdit>(screen, "posCustomerName")->text(), QStringLiteral("Rahim"));
        QVERIFY(child<QPushButton>(screen, "posCheckoutButton")->isEnabled());
    }

    void theSilentRefreshRunsOnlyWhileShown_data()
    {
        QTest::addColumn<Cover>("cover");
        QTest::newRow("a page pushed over it") << Cover::PagePushedOverIt;
        QTest::newRow("a section over the page of its tab") << Cover::PageOverItsTabs;
        QTest::newRow("another tab") << Cover::OtherTab;
        QTest::newRow("the window minimised") << Cover::WindowMinimised;
        QTest::newRow("the application paused") << Cover::ApplicationPaused;
    }

    // Measures the background refresh by counting reads at the server in three phases: shown,
    // covered, and shown again. The same checks run for the five ways of covering the screen.
    void theSilentRefreshRunsOnlyWhileShown()
    {
        QFETCH(Cover, cover);
        Screen s;
        QStackedWidget* tabs = nullptr;
        // Two of the covers need the screen inside a stack of tabs; for the others it is a page of
        // the navigator itself.
        const bool inTabs = cover == Cover::PageOverItsTabs || cover == Cover::OtherTab;
        PosSaleScreen* screen = inTabs ? s.openInTabs(tabs) : s.open();
        PosSaleState& state = screen->state();
        // Time for the refresh moves by advancing this clock, so the test covers over a minute
        // without waiting for it.
        fakes::FakeClock& clock = *s.fakes.clock;
        // The reads of products and of taxes the server has received.
        auto reads = [&] {
            return std::pair(s.server.requestsTo("GET", "/api/v1/products").size(),
                             s.server.requestsTo("GET", "/api/v1/vats").size());
        };
        auto refreshed = [&] { return waitUntil([&] { return !state.isSilentRefreshing(); }); };
        // The reads made while opening are the base; plus(n) is that base with n further reads of
        // both lists, so the later checks do not depend on how many opening took.
        const auto opened = reads();
        auto plus = [&](qsizetype n) { return std::pair(opened.first + n, opened.second + n); };

        // Shown: both lists every 12 seconds.
        clock.advance(std::chrono::milliseconds(11999));
        QVERIFY(!state.isSilentRefreshing());
        clock.advance(std::chrono::milliseconds(1));
        QVERIFY(state.isSilentRefreshing());
        QVERIFY(refreshed());
        QCOMPARE(reads(), plus(1));

        switch (cover) {
        case Cover::PagePushedOverIt:
        // Both cases push a page, but here the screen sits in a tab of the page below, so it has
        // to notice that the page holding it was covered and not itself.
        case Cover::PageOverItsTabs:
            s.nav->push(orvella::test::standInPage(QStringLiteral("Product List")));
            break;
        case Cover::OtherTab:
            tabs->setCurrentIndex(1);
            break;
        case Cover::WindowMinimised:
            s.window.setWindowState(Qt::WindowMinimized);
            break;
        case Cover::ApplicationPaused:
            s.fakes.appLifecycle->setState(AppLifecycle::State::Paused);
            break;
        }
        // The timer itself is stopped; it does not keep running with its ticks ignored.
        QVERIFY(!state.refreshTimer().isActive());
        // Covered: a minute goes by without a read.
        clock.advance(std::chrono::seconds(60));
        QVERIFY(!state.isSilentRefreshing());

        switch (cover) {
        case Cover::PagePushedOverIt:
        case Cover::PageOverItsTabs:
            QVERIFY(s.nav->pop());
            break;
        case Cover::OtherTab:
            tabs->setCurrentIndex(0);
            break;
        case Cover::WindowMinimised:
            s.window.setWindowState(Qt::WindowNoState);
            break;
        case Cover::ApplicationPaused:
            s.fakes.appLifecycle->setState(AppLifecycle::State::Resumed);
            break;
        }
        // Shown again: one refresh at once, then the 12 seconds from then.
        QVERIFY(state.isSilentRefreshing());
        QVERIFY(refreshed());
        // One more read of each list than before the cover: the intervals that passed meanwhile
        // are not made up for.
        QCOMPARE(reads(), plus(2));
        // The interval starts afresh on return. Had the old one run on, the refresh would come at
        // some other moment than exactly 12 seconds from now.
        clock.advance(std::chrono::milliseconds(11999));
        QVERIFY(!state.isSilentRefreshing());
        clock.advance(std::chrono::milliseconds(1));
        QVERIFY(state.isSilentRefreshing());
        QVERIFY(refreshed());
        QCOMPARE(reads(), plus(3));
    }

    // Due needs a customer from the list; a name typed in the field is still a walk-in, so the
    // mode stays at Cash and a message says why.
    void dueIsRefusedForAWalkIn()
    {
        Screen s;
        PosSaleScreen* screen = s.open();
        child<QLineEdit>(screen, "posCustomerName")->setText(QStringLiteral("Typed Only"));
        click(child(screen, "posModeDue"));
        QCOMPARE(s.snackText(),
                 QStringLiteral("Cannot make due payment for Walk-in customer. Please select or add a customer first."));
        QCOMPARE(screen->state().paymentMode(), PaymentMode::Cash);
        QCOMPARE(labelText(screen, "posCustomerTitle"), QStringLiteral("Customer Details"));
        // The typed name can still be cleared, though no customer is selected.
        QVERIFY(child(screen, "posCustomerClear")->isVisible());

        click(child(screen, "posShippingButton"));
        // With an empty cart shipping answers with a message instead of opening its dialog.
        QCOMPARE(s.snackText(), QStringLiteral("Cart is empty! Add product to apply shipping."));
        QVERIFY(!s.dialog());
    }
};

// Supplies main with the application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPosScreen)
#include "test_pos_screen.moc"
