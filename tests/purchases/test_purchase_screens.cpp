/*
 * Runs the purchase screens in a real window over a fake server and works them as a user would,
 * with clicks and typed keys. Screen prepares the signed-in user, the answers and the routes, and
 * the small helpers after it find widgets by object name. A test opens a page, waits for its data,
 * acts on it and then checks three places: the widgets, the shared cart and the requests the
 * server recorded. Because loading is asynchronous, results are polled with waitUntil, and a check
 * that something was not sent first passes a request barrier. The tests follow the supplier
 * chooser, the purchase form, the line sheet, the product picker, the bulk upload and the purchase
 * list.
 */
#include "purchase_fixtures.h"

#include "core/crud/client_session_provider.h"
#include "core/documents/document_feedback.h"
#include "core/documents/xlsx/workbook.h"
#include "core/documents/xlsx/xlsx_reader.h"
#include "core/platform/fakes/fake_file_opener.h"
#include "core/platform/fakes/fake_file_picker.h"
#include "core/platform/fakes/fake_standard_paths.h"
#include "core/session/business_info_provider.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/retry_panel.h"
#include "core/l10n/s.h"
#include "products/logic/add_product_arguments.h"
#include "parties/logic/party_providers.h"
#include "products/logic/product_providers.h"
#include "purchases/logic/cart_notifier_purchase.h"
#include "purchases/logic/purchase_cart_provider.h"
#include "purchases/logic/purchase_providers.h"
#include "purchases/ui/add_and_update_purchase_screen.h"
#include "purchases/ui/bulk_purchase_uploader.h"
#include "purchases/ui/purchase_card.h"
#include "purchases/ui/purchase_contacts.h"
#include "purchases/ui/purchase_line_sheet.h"
#include "purchases/ui/purchase_list_screen.h"
#include "purchases/ui/purchase_products.h"
#include "purchases/ui/purchase_screen_hooks.h"
#include "purchases/ui/purchase_screens.h"
#include "core/payments/multi_payment_widget.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::purchases;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::waitUntil;

namespace {

// Five parties, of which three are suppliers: the type must match "Supplier" exactly, so the
// lower-case one and the retailer drop out. One supplier has no name and one owes a negative
// amount, for the fallback and sign checks.
const QByteArray kParties = R"({"message":"ok","data":[
  {"id":14,"name":"Acme Traders","type":"Supplier","due":-50,"phone":"0181"},
  {"id":15,"name":"mary ann lee","type":"Supplier","due":0},
  {"id":16,"type":"Supplier"},
  {"id":17,"name":"Lower Case","type":"supplier","due":20},
  {"id":18,"name":"Bea","type":"Retailer","due":5}
]})";

// The Kettle's price excludes its 18 % tax, so 100 becomes 118.00 with tax. The Shirt has two
// batches and an inclusive 20 % tax. The Gift Box is a combo, which a purchase does not offer.
const QByteArray kProducts = R"({"message":"ok","data":[
  {"id":5,"productName":"Kettle","productCode":"K-100","product_type":"single","vat_type":"exclusive",
   "vat":{"id":4,"name":"VAT 18%","rate":18},"brand":{"id":1,"brandName":"Brew"},"stocks_sum_product_stock":12,
   "stocks":[{"id":77,"batch_no":"B-7","productPurchasePrice":100,"productSalePrice":150,"warehouse_id":1,
              "productStock":12}]},
  {"id":6,"productName":"Shirt","productCode":"SH-1","product_type":"variant","vat_type":"inclusive",
   "vat":{"id":4,"rate":20},"stocks":[{"id":80,"batch_no":"S-M","variant_name":"M","productPurchasePrice":120,
   "productSalePrice":180,"warehouse_id":2},{"id":81,"batch_no":"S-L","variant_name":"L","productPurchasePrice":130,
   "productSalePrice":190,"warehouse_id":1}]},
  {"id":7,"productName":"Gift Box","productCode":"GB-1","product_type":"combo"}
]})";

// The inactive tax sits between the two active ones, so the position in the form's choice differs
// from the position here: GST 5% is third in this list but second in the choice.
const QByteArray kVats = R"({"data":[{"id":4,"name":"VAT 18%","rate":18,"status":true},
  {"id":5,"name":"Old tax","rate":7,"status":false},{"id":6,"name":"GST 5%","rate":5,"status":true}]})";

// The third warehouse has no name and must still be offered, as "Unknown".
const QByteArray kWarehouses
    = R"({"message":"ok","data":[{"id":1,"name":"Main store"},{"id":2,"name":"Back room"},{"id":3}]})";

const QByteArray kBanks = R"({"data":[{"id":7,"name":"City Bank"}]})";

// Serves both as the answer to the POST and, in the invoice test, as the answer when the purchase
// is read back.
QByteArray createdAnswer()
{
    return "{\"message\":\"Purchase saved\",\"data\":" + purchases_test::kPurchase + "}";
}

// The loading overlay as the repositories reach it: the fixture's overlay.
class OverlayPort final : public crud::LoadingOverlayPort, public DocumentFeedback {
public:
    // Only a reference is kept, so the overlay has to outlive the port.
    explicit OverlayPort(ui::LoadingOverlay& overlay)
        : m_overlay(overlay)
    {
    }
    void showBusy(const QString& status) override { m_overlay.show(status); }
    void dismissBusy() override { m_overlay.dismiss(); }
    void showOverlayNotice(bool success, const QString& text) override
    {
        success ? m_overlay.showSuccess(text) : m_overlay.showError(text);
    }
    void showStatus(const QString& text) override { m_overlay.show(text); }
    void showSuccess(const QString& text) override { m_overlay.showSuccess(text); }
    void showError(const QString& text) override { m_overlay.showError(text); }
    void dismiss() override { m_overlay.dismiss(); }

private:
    ui::LoadingOverlay& m_overlay;
};

// A signed-in user in a 1440 x 900 window over the fake server; visibility: the user's
// permission matrix (empty: the owner, full access).
struct Screen : orvella::test::ScreenWindowFixture {
    // Base classes are built before members, so the fixture's overlay already exists when the port
    // takes a reference to it.
    OverlayPort port { overlay };
    // Filled by the /AddProducts route: one entry for each time a page asked for the add-product
    // screen, with the arguments it passed.
    QList<products::AddProductArguments> addProductPages;

    // The order matters: token, session, overlay port, answers and routes are in place before the
    // window is shown and the first provider is read, since that read already sends a request.
    explicit Screen(const QByteArray& visibility = {})
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        // The same port serves the repositories' busy overlay and, through the context below, the
        // document feedback, so notice() sees the messages of both.
        container.read(crud::loadingOverlayPortProvider).setState(&port);
        context.documentFeedback = &port;
        // The matrix is pasted in as raw JSON and has to be a complete object. An empty one gives
        // a user without a matrix, which the tests use as full access.
        const QByteArray user = visibility.isEmpty()
            ? QByteArray(R"({"id":1})")
            : QByteArray(R"({"id":3,"visibility":)") + visibility + '}';
        server.on("GET", "/api/v1/business",
            FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":)" + user + "}}"));
        server.on("GET", "/api/v1/parties", FakeResponse::json(kParties));
        server.on("GET", "/api/v1/products", FakeResponse::json(kProducts));
        server.on("GET", "/api/v1/vats", FakeResponse::json(kVats));
        server.on("GET", "/api/v1/warehouses", FakeResponse::json(kWarehouses));
        server.on("GET", "/api/v1/banks", FakeResponse::json(kBanks));
        // This answer is a bare JSON string, not an object with "data".
        server.on("GET", "/api/v1/new-invoice", FakeResponse::json(R"("P-00082")"));
        server.on(
            "GET", "/api/v1/purchase", FakeResponse::json("{\"data\":[" + purchases_test::kPurchase + "]}"));
        server.on("GET", "/api/v1/summary", FakeResponse::json(R"({"data":{}})"));
        navigation::RouteTable routes;
        routes.insert(
            QStringLiteral("/AddProducts"), [this](const navigation::RouteSettings& settings) -> QWidget* {
                if (const auto* args = std::any_cast<products::AddProductArguments>(&settings.arguments))
                    addProductPages.append(*args);
                return orvella::test::standInPage(QStringLiteral("addProductPage"));
            });
        nav->setRoutes(routes);
        show();
        container.read(businessInfoProvider);
        // The user's rights come with the business data. Waiting for them here keeps a test from
        // opening a page before its rights are known.
        QVERIFY(waitUntil([&] { return container.read(businessInfoProvider).hasData(); }));
    }

    // Looks the cart up on each call, so it gives the provider's current one even after
    // openNewPurchase has refreshed that provider.
    CartNotifierPurchase& cart() { return container.read(cartNotifierPurchaseNew); }

    // Hands back the page with its own type, so a test can create, push and keep it in one
    // expression.
    template <class Page> Page* open(Page* page, const QString& title = QStringLiteral("page"))
    {
        nav->push(page, { title, {} });
        return page;
    }
    // Null when the current page is of another type, so it also serves as the check of which page
    // is on top.
    template <class Page> Page* top() const { return qobject_cast<Page*>(nav->currentPage()); }

    OverlayDialog* dialog() { return OverlayDialog::topmost(&window); }
    // Null while no dialog is open or the open one holds something else. Tests poll it together
    // with a widget inside, because the sheet opens before its form is ready.
    PurchaseLineSheet* sheet()
    {
        OverlayDialog* d = dialog();
        return d ? qobject_cast<PurchaseLineSheet*>(d->content()) : nullptr;
    }
    QString notice() const { return overlay.notice() ? overlay.notice()->text : QString(); }

    // Opens the form on a fresh cart, with a default supplier who has a due of -50. An empty JSON
    // text means no supplier, the walk-in case.
    AddAndUpdatePurchaseScreen* openNewPurchase(
        const QByteArray& supplierJson = R"({"id":14,"name":"Acme Traders","due":-50})")
    {
        // The refresh comes before the screen is made, so the form starts on an empty cart.
        container.refresh(cartNotifierPurchaseNew);
        std::optional<parties::Party> supplier;
        if (!supplierJson.isEmpty())
            supplier = parties::Party::fromJson(parseJson(supplierJson));
        auto* screen = open(
            new AddAndUpdatePurchaseScreen(context, supplier, std::nullopt), QStringLiteral("Add Purchase"));
        // The form gets its first payment row only after a while, and an entry without payment
        // rows is refused, so the page is handed over once a row is there.
        waitUntil([&] { return !screen->findChild<sales::MultiPaymentWidget*>()->payments().isEmpty(); });
        return screen;
    }

    // Saves what the window shows when ORVELLA_SHOTS names a folder.
    void shot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
        // In an ordinary run the variable is not set, and a shot costs neither time nor files.
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        orvella::test::pump(250);
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
};

// Sends a real mouse click to the widget's centre instead of calling its slot. A null widget fails
// the test here, before it can be dereferenced.
void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Accepts a null root and passes it on as null, so lookups can be chained while a sheet or card
// does not exist yet.
template <class W = QWidget> W* child(QWidget* root, const char* name)
{
    return root ? root->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

// Gives "-" when there is no such label, which keeps an absent label apart from one with an empty
// text.
QString labelText(QWidget* root, const char* name)
{
    auto* label = child<QLabel>(root, name);
    return label ? label->text() : QStringLiteral("-");
}

// A name may belong to the app's own text field, which wraps a line edit, or to a plain line edit.
// The wrapper is tried first; the result is null when neither is found.
QLineEdit* edit(QWidget* root, const char* name)
{
    if (auto* field = child<PosModernTextField>(root, name))
        return field->lineEdit();
    return child<QLineEdit>(root, name);
}

void typeInto(QWidget* root, const char* name, const QString& text)
{
    QLineEdit* e = edit(root, name);
    QVERIFY2(e, name);
    // Selecting the old text makes the typed keys replace it. Keys are used instead of setText
    // because they pass through validators and input masks and count as editing by the user.
    e->selectAll();
    QTest::keyClicks(e, text);
}

void choose(QComboBox* combo, int index)
{
    QVERIFY(combo);
    combo->setCurrentIndex(index);
    // setCurrentIndex reports a changed index but not an activation, which Qt sends only for a
    // choice made by the user. Screens that listen for that signal would miss the change without
    // this line.
    emit combo->activated(index);
}

// As text, both sides of a failed comparison are printed in full by QtTest.
QString js(const Json& value)
{
    return toQString(toJsonText(value));
}

// The latest POST to the path, or a null value when there was none, so the comparison fails
// instead of reading an empty list.
Json lastBody(const orvella::test::FakeServer& server, const QString& path)
{
    const QList<RecordedRequest> posts = server.requestsTo("POST", path);
    return posts.isEmpty() ? Json() : parseJson(posts.constLast().body);
}

} // namespace

// The test slots make a Screen of their own, so cart, server log and page stack start afresh for
// each slot and each data row.
class TestPurchaseScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { S::load(QStringLiteral("en")); }

    // --- The supplier chooser -----------------------------------------------------------------

    void supplierChooserListsSuppliersAndStartsAPurchase()
    {
        Screen s;
        // A line of some earlier purchase that was never saved. Choosing a supplier has to drop
        // it, which is checked after the click on the card.
        s.cart().addToCart(
            CartProductModelPurchase { .productId = JsonNumber::integer(99) }, false); // unfinished
        auto* contacts = s.open(new PurchaseContacts(s.context), QStringLiteral("Suppliers"));
        QVERIFY(waitUntil([&] { return contacts->cards().size() == 3; }));
        QCOMPARE(labelText(contacts, "purchaseContactsTitle"), QStringLiteral("Choose a Supplier"));
        QCOMPARE(labelText(contacts, "supplierCount"),
            QStringLiteral("3 Supplier")); // "supplier" in lower case is no supplier
        const QList<SupplierCard*> cards = contacts->cards();
        // The sign comes after the currency: -50 is shown as $-50. A negative balance still
        // carries the "Due" chip; only the zero of the next supplier gives "No Due".
        QCOMPARE(labelText(cards[0], "supplierCardBalance"), QStringLiteral("$-50"));
        QCOMPARE(labelText(cards[0], "supplierCardChip"), QStringLiteral("Due"));
        // The initials are taken from the first two words in capitals, so "mary ann lee" becomes
        // MA.
        QCOMPARE(labelText(cards[1], "supplierCardInitials"), QStringLiteral("MA"));
        QCOMPARE(labelText(cards[1], "supplierCardChip"), QStringLiteral("No Due"));
        // A supplier without a name keeps its card, with a dash for the name and S for the
        // initials.
        QCOMPARE(labelText(cards[2], "supplierCardName"), QStringLiteral("\u2014"));
        QCOMPARE(labelText(cards[2], "supplierCardInitials"), QStringLiteral("S"));
        // The grid places the cards once its layout has run, after they are made.
        QTRY_COMPARE_WITH_TIMEOUT(cards[1]->x() - cards[0]->x(), cards[0]->width() + 16, orvella::test::kWaitBoundMs);
        s.shot(QStringLiteral("supplier_chooser"));

        // The search ignores case and the spaces around the text, so this finds Acme Traders.
        QTest::keyClicks(child<QLineEdit>(contacts, "supplierSearch"), QStringLiteral("  ACME "));
        QCOMPARE(contacts->cards().size(), 1);
        QVERIFY(child<QToolButton>(contacts, "supplierSearchClear")->isVisible());
        // These keys are added to the text already there, and no supplier matches the result.
        QTest::keyClicks(child<QLineEdit>(contacts, "supplierSearch"), QStringLiteral("zz"));
        QCOMPARE(labelText(contacts, "supplierCount"), QStringLiteral("0 Supplier"));
        click(child<QToolButton>(contacts, "supplierSearchClear"));
        QCOMPARE(contacts->cards().size(), 3);

        click(contacts->cards().at(0));
        auto* screen = s.top<AddAndUpdatePurchaseScreen>();
        QVERIFY(screen);
        QVERIFY(s.cart().cartItemList.isEmpty()); // the unfinished purchase is gone
        QCOMPARE(edit(screen, "purchaseSupplierName")->text(), QStringLiteral("Acme Traders"));
        QVERIFY(labelText(screen, "purchaseSupplierDue").contains(QStringLiteral("$-50")));
        // The items panel stays hidden as long as the cart has no lines.
        QVERIFY(!child<QWidget>(screen, "purchaseItemsPanel")->isVisible());
        QCOMPARE(s.nav->currentRoute()->name(), QStringLiteral("Add Purchase"));
    }

    void noSupplierShowsTheEmptyState()
    {
        Screen s;
        // Takes the place of the fixture's answer before the page opens. The only party is a
        // retailer, so the list is read correctly and still has no one to show.
        s.server.on("GET", "/api/v1/parties",
            FakeResponse::json(R"({"data":[{"id":1,"name":"A","type":"Retailer"}]})"));
        auto* contacts = s.open(new PurchaseContacts(s.context));
        // Page 2 of the area is the empty state, apart from the error on page 1 and the filled
        // list at the end.
        QVERIFY(waitUntil(
            [&] { return child<QStackedWidget>(contacts, "purchaseContactsArea")->currentIndex() == 2; }));
        QVERIFY(child<QPushButton>(contacts, "addSupplierButton")->isVisible());
        click(child<QPushButton>(contacts, "addSupplierButton"));
        QCOMPARE(s.nav->currentRoute()->name(), QStringLiteral("Add Supplier"));
    }

    // --- A new purchase, end to end --------------------------------------------------------------

    void newPurchaseFromPickerToSave()
    {
        Screen s;
        auto* screen = s.openNewPurchase();
        // The number comes from the server after the form has opened, so it has to be waited for.
        QVERIFY(waitUntil(
            [&] { return edit(screen, "purchaseInvoiceField")->text() == QLatin1String("P-00082"); }));
        // The field shows the day only; the time is kept behind it and appears in the body checked
        // at the end, as 09:30.
        QCOMPARE(edit(screen, "purchaseDateField")->text(), QStringLiteral("2024-01-15"));

        // The picker: no combo products; a row opens the sheet with the product's batches.
        click(child<QPushButton>(screen, "purchaseAddItems"));
        auto* picker = s.top<PurchaseProducts>();
        QVERIFY(picker);
        // Two of the three products: the combo is left out.
        QVERIFY(waitUntil([&] { return picker->shownProducts().size() == 2; }));
        QCOMPARE(
            edit(picker, "purchaseProductCode")->placeholderText(), QStringLiteral("Scan product QR code"));
        s.shot(QStringLiteral("product_picker"));
        QListView* list = picker->list();
        click(list->viewport());
        // The rows are drawn by the view and are not widgets, so the click is aimed at the place
        // the view reports for the first row.
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        QVERIFY(waitUntil(
            [&] { return s.sheet() && s.sheet()->findChild<QWidget*>("lineSheetForm")->isVisible(); }));
        PurchaseLineSheet* sheet = s.sheet();
        // There is no stock choice at all here, and the batch number exists but is hidden; a
        // variant shows both.
        QVERIFY(!child<QWidget>(sheet, "lineStock")); // a single product: no batch choice
        QVERIFY(child<QWidget>(sheet, "lineBatchNo")->isHidden());
        QCOMPARE(edit(sheet, "lineQuantity")->text(), QStringLiteral("1"));
        QCOMPARE(edit(sheet, "linePurchaseEx")->text(), QStringLiteral("100"));
        // The tax is exclusive, so 18 % is put on top of 100.
        QCOMPARE(edit(sheet, "linePurchaseInc")->text(), QStringLiteral("118.00"));
        QCOMPARE(child<QComboBox>(sheet, "lineWarehouse")->count(), 3);
        QCOMPARE(child<QComboBox>(sheet, "lineWarehouse")->itemText(2), QStringLiteral("Unknown"));
        s.shot(QStringLiteral("line_sheet_add"));
        // The second warehouse has id 2, the value looked for in the cart line below.
        choose(child<QComboBox>(sheet, "lineWarehouse"), 1);
        typeInto(sheet, "lineQuantity", QStringLiteral("3"));
        typeInto(sheet, "lineProfit", QStringLiteral("20"));
        // The profit is reckoned on the price without tax: 100 plus 20 % is 120.00. From 118 it
        // would be 141.60.
        QCOMPARE(edit(sheet, "lineSale")->text(), QStringLiteral("120.00"));
        // The field filters the keys as they are typed: the minus and the third decimal are not
        // taken. The result is therefore cut to 2.34 and not rounded to 2.35.
        typeInto(sheet, "lineQuantity", QStringLiteral("-2.345"));
        QCOMPARE(edit(sheet, "lineQuantity")->text(), QStringLiteral("2.34")); // no sign, two decimals
        typeInto(sheet, "lineQuantity", QStringLiteral("2"));
        click(child<QPushButton>(sheet, "lineSave"));
        // Both must have happened, the sheet closed and the picker left, before the form is
        // current again.
        QVERIFY(waitUntil([&] { return s.top<AddAndUpdatePurchaseScreen>() == screen && !s.dialog(); }));
        QCOMPARE(s.cart().cartItemList.size(), 1);
        // A reference into the cart's own list, so it is read here, before the clicks below change
        // that list.
        const CartProductModelPurchase& line = s.cart().cartItemList.at(0);
        QCOMPARE(line.warehouseId, std::optional(JsonNumber::integer(2)));
        QCOMPARE(line.quantities, std::optional(JsonNumber::integer(2)));
        QCOMPARE(line.productSalePrice, std::optional(JsonNumber::real(120.0)));

        // The cart row and the summary.
        QVERIFY(waitUntil([&] { return child<QWidget>(screen, "purchaseItemsPanel")->isVisible(); }));
        // The text ends with a space because the batch in brackets would follow there;
        // editingACartLineReplacesIt shows one with a batch.
        QCOMPARE(labelText(screen, "purchaseItemSubtitle_0"), QStringLiteral("2 X 100 = 200 "));
        QCOMPARE(labelText(screen, "purchaseSubTotal"), QStringLiteral("$ 200"));
        click(child<QToolButton>(screen, "purchaseItemPlus_0"));
        QVERIFY(waitUntil([&] { return labelText(screen, "purchaseItemQuantity_0") == QLatin1String("3"); }));
        typeInto(screen, "purchaseDiscountField", QStringLiteral("10"));
        QCOMPARE(s.cart().discountAmount, JsonNumber::integer(10));
        // The 10 already typed is read anew as a percentage: 10 % of 3 x 100 is 30.0.
        choose(child<QComboBox>(screen, "purchaseDiscountType"), 1); // Percent of 300
        QCOMPARE(s.cart().discountAmount.toString(), QStringLiteral("30.0"));
        QComboBox* vat = child<QComboBox>(screen, "purchaseVatChoice");
        QCOMPARE(vat->count(), 2); // the active taxes only
        // The tax applies after the discount: 5 % of 300 - 30 = 270 is 13.50.
        choose(vat, 1); // GST 5 % of 270
        QCOMPARE(edit(screen, "purchaseVatAmount")->text(), QStringLiteral("13.50"));
        typeInto(screen, "purchaseShippingField", QStringLiteral("6.5"));
        // 270 + 13.50 + 6.50 shipping = 290.
        QCOMPARE(labelText(screen, "purchaseTotalPayable"), QStringLiteral("$ 290"));
        // 300 against 290 leaves 10 in change, and the due stops at 0 instead of going negative.
        typeInto(screen, "purchasePaidField", QStringLiteral("300"));
        QVERIFY(child<QWidget>(screen, "purchaseChangeRow")->isVisible());
        QCOMPARE(labelText(screen, "purchaseChangeAmount"), QStringLiteral("$ 10"));
        QCOMPARE(labelText(screen, "purchaseDueAmount"), QStringLiteral("$ 0"));
        s.shot(QStringLiteral("purchase_screen"));
        if (auto* scroll = screen->findChild<QScrollArea*>()) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            s.shot(QStringLiteral("purchase_screen_bottom"));
        }
        QCOMPARE(s.server.requestsTo("GET", "/api/v1/new-invoice").size(), 1); // once, not per keystroke

        // Save: one POST for two clicks; the read-back fails, so the list takes the form's place.
        s.server.on("POST", "/api/v1/purchase", FakeResponse::json(createdAnswer()).withDelay(150));
        s.server.on("GET", "/api/v1/purchase/81", FakeResponse::json(500, R"({"message":"down"})"));
        // The answer is held back by 150 ms, which leaves time to look at the form while the save
        // is under way.
        click(child<QPushButton>(screen, "purchaseSave"));
        QVERIFY(screen->isSaving());
        QVERIFY(child<QWidget>(screen, "purchaseSaveSpinner")->isVisible());
        // A second save during the first must do nothing; the number of POSTs below proves it.
        screen->save();
        // While it saves the form takes no input and the cart no change.
        QVERIFY(!child<QWidget>(screen, "purchasePaidField")->isEnabled());
        // Called straight on the cart, past the disabled widgets, because the cart has a lock of
        // its own. Without it the lines could change under a request already sent.
        s.cart().quantityIncrease(0);
        s.cart().deleteToCart(0);
        QCOMPARE(s.cart().cartItemList.size(), 1);
        QVERIFY(waitUntil([&] { return s.top<PurchaseListScreen>() != nullptr; }));
        // The lock has to be released when the save ends, also when the read-back failed, or the
        // next purchase could not be edited.
        QVERIFY(!s.cart().isLocked());
        QCOMPARE(s.server.requestsTo("POST", "/api/v1/purchase").size(), 1);
        const Json body = lastBody(s.server, QStringLiteral("/api/v1/purchase"));
        QCOMPARE(js(body["party_id"]), js(Json(14)));
        // 6 is the id of the tax chosen, not its position in the list.
        QCOMPARE(js(body["vat_id"]), js(Json(6)));
        QCOMPARE(js(body["purchaseDate"]), js(Json("2024-01-15T09:30:00.000")));
        QCOMPARE(js(body["discount_type"]), js(Json("percent")));
        // discount_percent carries the 10 that was typed, not the amount of 30 it came to.
        QCOMPARE(js(body["discount_percent"]), js(Json(10)));
        QCOMPARE(js(body["totalAmount"]), js(Json(290.0)));
        QCOMPARE(js(body["change_amount"]), js(Json(10.0)));
        QCOMPARE(js(body["isPaid"]), js(Json(true)));
        QCOMPARE(js(body["shipping_charge"]), js(Json(6.5)));
        // The payment row keeps the 300 handed over, though only 290 of it pays for the purchase.
        QCOMPARE(js(body["payments"]), js(parseJson(R"([{"type":"Cash","amount":300,"cheque_number":""}])")));
        QCOMPARE(body["products"].size(), std::size_t(1));
        QCOMPARE(s.nav->depth(), 1); // the form is gone: it cannot be saved twice
        QVERIFY(s.snackText().contains(QStringLiteral("Error fetching purchase")));
    }

    void createdPurchaseOpensItsInvoice()
    {
        Screen s;
        QList<QString> invoices;
        // Only the invoice hook is set; the other two stay empty. Without this hook there would be
        // no page to open after the save.
        s.container.read(purchaseScreenHooksProvider)
            .setState({ [&](const PurchaseTransaction& p, const BusinessInformationModel&,
                            bool afterSave) -> QWidget* {
                           // Records whether the invoice was opened right after a save, as the
                           // hook is told so by its last argument.
                           invoices.append(p.invoiceNumber.value_or(QString()) + (afterSave ? "/saved" : ""));
                           return orvella::test::standInPage(QStringLiteral("purchaseInvoice"));
                       },
                {}, {} });
        auto* screen = s.openNewPurchase();
        s.cart().addToCart(newPurchaseLine(products::Product::fromJson(parseJson(
                               R"({"id":5,"productName":"Kettle","stocks":[{"productPurchasePrice":30}]})"))),
            false);
        s.server.on("POST", "/api/v1/purchase", FakeResponse::json(createdAnswer()));
        s.server.on("GET", "/api/v1/purchase/81", FakeResponse::json(createdAnswer()));
        typeInto(screen, "purchasePaidField", QStringLiteral("0")); // all on due, with a supplier
        click(child<QPushButton>(screen, "purchaseSave"));
        QVERIFY(waitUntil([&] { return s.pageName() == QLatin1String("purchaseInvoice"); }));
        QCOMPARE(invoices, QList<QString> { "P-00081/saved" });
        // The invoice takes the form's place, so going back cannot lead to a form that was already
        // saved.
        QCOMPARE(s.nav->depth(), 1);
        QCOMPARE(js(lastBody(s.server, "/api/v1/purchase")["isPaid"]), js(Json(false)));
        QCOMPARE(s.notice(), QStringLiteral("Added successful!"));
    }

    // Two channels are told apart: an incomplete entry shows as an error on the overlay, a lack of
    // rights in the snack bar. The other channel must stay empty in each row.
    void entryChecksKeepTheForm_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<bool>("line");
        QTest::addColumn<QByteArray>("visibility");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("snack");
        QTest::newRow("no lines") << true << false << QByteArray() << "Add product first"
                                  << "";
        QTest::newRow("a due without a supplier")
            << false << true << QByteArray() << "Sales on due are not allowed for walk-in customers."
            << "";
        QTest::newRow("no right to create")
            << true << true << QByteArray(R"({"purchases":{"update":"1"}})") << ""
            << "You do not have permission to create purchases.";
    }
    void entryChecksKeepTheForm()
    {
        QFETCH(bool, supplier);
        QFETCH(bool, line);
        QFETCH(QByteArray, visibility);
        Screen s(visibility);
        auto* screen = s.openNewPurchase(supplier ? QByteArray(R"({"id":14,"name":"Acme"})") : QByteArray());
        if (!supplier) {
            QCOMPARE(edit(screen, "purchaseSupplierName")->text(), QStringLiteral("Guest"));
            QVERIFY(labelText(screen, "purchaseSupplierDue").contains(QStringLiteral("$ 0")));
        }
        // One line at 30 with nothing paid leaves 30 due. That is allowed with a supplier and
        // refused for a guest.
        if (line)
            s.cart().addToCart(newPurchaseLine(products::Product::fromJson(
                                   parseJson(R"({"id":5,"stocks":[{"productPurchasePrice":30}]})"))),
                false);
        click(child<QPushButton>(screen, "purchaseSave"));
        // Lets a request that was sent by mistake arrive before the log is searched for one.
        QVERIFY(orvella::test::sentRequestsArrived(s.server));
        // Only an error notice counts here; a busy or success notice is taken as no text and would
        // fail the comparison.
        QTEST(s.overlay.notice() && s.overlay.notice()->kind == ui::LoadingOverlay::NoticeKind::Error
                ? s.notice()
                : QString(),
            "notice");
        QTEST(s.snackText(), "snack");
        QVERIFY(s.server.requestsTo("POST", "/api/v1/purchase").isEmpty());
        QCOMPARE(s.top<AddAndUpdatePurchaseScreen>(), screen);
        QVERIFY(!screen->isSaving());
        // A refused entry leaves the cart as it was, so the user can complete it.
        QCOMPARE(s.cart().cartItemList.size(), line ? 1 : 0);
    }

    void refusedSaveKeepsScreenAndCart()
    {
        Screen s;
        auto* screen = s.openNewPurchase();
        s.cart().addToCart(newPurchaseLine(products::Product::fromJson(parseJson(R"({"id":5})"))), false);
        s.server.on(
            "POST", "/api/v1/purchase", FakeResponse::json(422, R"({"message":"Warehouse is required"})"));
        click(child<QPushButton>(screen, "purchaseSave"));
        // The save has to end by itself after a refusal: the form takes input again, the cart is
        // kept and the busy overlay is gone.
        QVERIFY(waitUntil([&] { return !screen->isSaving(); }));
        QCOMPARE(s.snackText(), QStringLiteral("Purchase creation failed: Warehouse is required"));
        QCOMPARE(s.top<AddAndUpdatePurchaseScreen>(), screen);
        QCOMPARE(s.cart().cartItemList.size(), 1);
        QVERIFY(!s.overlay.isBusy());
        QVERIFY(child<QPushButton>(screen, "purchaseSave")->isEnabled());
    }

    void secondPaymentRowLocksThePaidField()
    {
        Screen s;
        auto* screen = s.openNewPurchase();
        s.cart().addToCart(newPurchaseLine(products::Product::fromJson(parseJson(R"({"id":5})"))), false);
        QLineEdit* paid = edit(screen, "purchasePaidField");
        QVERIFY(!paid->isReadOnly());
        // With a second row the paid amount is the sum of the rows, so the field above can no
        // longer be typed into.
        click(child<QPushButton>(screen, "addPaymentButton"));
        QVERIFY(paid->isReadOnly());
        auto* second = child<QLineEdit>(screen, "paymentAmount_1");
        QVERIFY(second);
        QTest::keyClicks(second, QStringLiteral("40"));
        // The amount reaches the cart through the payment rows: an untouched first row plus 40
        // gives 40, which the locked field then shows as 40.00.
        QVERIFY(waitUntil([&] { return s.cart().receivedAmount.toDouble() == 40.0; }));
        QCOMPARE(paid->text(), QStringLiteral("40.00"));
    }

    void cancelGoesHome()
    {
        Screen s;
        // Puts a page under the form, so the test can tell going home from merely staying on the
        // form.
        s.nav->push(orvella::test::standInPage(QStringLiteral("first")));
        auto* screen = s.openNewPurchase();
        click(child<QPushButton>(screen, "purchaseCancel"));
        QVERIFY(waitUntil([&] { return s.nav->depth() == 1; }));
    }

    // --- Editing ------------------------------------------------------------------------------

    void editKeepsTaxDateAndBothLines()
    {
        Screen s;
        // The shared purchase is altered so that both details belong to product 5. Lines merged by
        // product would lose one of them, which is what this test watches for.
        Json json = parseJson(purchases_test::kPurchase);
        json["details"][1]["product_id"] = 5; // a second batch of the same (single) product
        json["details"][1]["product"]["product_type"] = "single";
        json["details"][1]["product"]["productName"] = "Kettle";
        // Without its returns the purchase is an ordinary one; the list offers no edit for a
        // returned purchase.
        json.erase("purchase_returns");
        const PurchaseTransaction purchase = PurchaseTransaction::fromJson(json);
        s.container.refresh(cartNotifierPurchaseNew);
        auto* screen = s.open(new AddAndUpdatePurchaseScreen(s.context, std::nullopt, purchase));
        // The taxes load after the form opens, and the purchase's own tax can be selected only
        // once they are there.
        QVERIFY(waitUntil([&] { return child<QComboBox>(screen, "purchaseVatChoice")->count() > 0; }));
        QCOMPARE(labelText(screen, "purchaseScreenTitle"), QStringLiteral("Update Purchase"));
        QCOMPARE(edit(screen, "purchaseInvoiceField")->text(), QStringLiteral("P-00081"));
        QCOMPARE(edit(screen, "purchaseDateField")->text(), QStringLiteral("2024-01-15"));
        QCOMPARE(edit(screen, "purchaseSupplierName")->text(), QStringLiteral("Supplies Ltd"));
        // The date field shows the day alone, but the time 15:04 must survive the edit, or saving
        // would move the purchase to another hour.
        QCOMPARE(screen->selectedDate(), QDateTime(QDate(2024, 1, 15), QTime(15, 4)));
        QVERIFY(child<QWidget>(screen, "purchaseItem_1")); // both lines of the product
        QCOMPARE(child<QComboBox>(screen, "purchaseVatChoice")->currentText(), QStringLiteral("VAT 18%"));
        QCOMPARE(edit(screen, "purchaseDiscountField")->text(), QStringLiteral("10"));
        QCOMPARE(child<QComboBox>(screen, "purchaseDiscountType")->currentText(), QStringLiteral("Flat"));
        QCOMPARE(edit(screen, "purchasePaidField")->text(), QStringLiteral("400"));
        // An edited purchase keeps its number, so no new one is asked for.
        QCOMPARE(s.server.requestsTo("GET", "/api/v1/new-invoice").size(), 0);
        const auto* payments = screen->findChild<sales::MultiPaymentWidget*>();
        // Two rows also mean that the paid field is locked, as it is on a new purchase with a
        // second row.
        QCOMPARE(payments->rowCount(), 2); // the purchase's own payments
        QVERIFY(edit(screen, "purchasePaidField")->isReadOnly());
        s.shot(QStringLiteral("purchase_edit"));

        s.server.on("POST", "/api/v1/purchase/81", FakeResponse::json(R"({"message":"Updated"})"));
        click(child<QPushButton>(screen, "purchaseSave"));
        // The list appears after an update too, this time without reading the purchase back.
        QVERIFY(waitUntil([&] { return s.top<PurchaseListScreen>() != nullptr; }));
        const Json body = lastBody(s.server, "/api/v1/purchase/81");
        QCOMPARE(js(body["_method"]), js(Json("put")));
        QCOMPARE(js(body["party_id"]), js(Json(14)));
        // An update writes the date with a space in place of the T used by a create.
        QCOMPARE(js(body["purchaseDate"]), js(Json("2024-01-15 15:04:00.000")));
        QCOMPARE(js(body["vat_id"]), js(Json(4)));
        QCOMPARE(js(body["vat_percent"]), js(Json(18)));
        QCOMPARE(body["products"].size(), std::size_t(2));
        // An update leaves out the discount type and the shipping charge, though the form shows a
        // discount type.
        QVERIFY(!body.contains("discount_type"));
        QVERIFY(!body.contains("shipping_charge"));
    }

    void editingACartLineReplacesIt()
    {
        Screen s;
        auto* screen = s.openNewPurchase();
        CartProductModelPurchase line;
        line.productId = JsonNumber::integer(6);
        line.productName = QStringLiteral("Shirt");
        line.productType = QStringLiteral("variant");
        // With an inclusive tax of 20 % the price of 120 already holds the tax, so the sheet must
        // split it: 120 / 1.2 = 100.0 without tax and 120.00 with it.
        line.vatType = QStringLiteral("inclusive");
        line.vatRate = JsonNumber::integer(20);
        line.batchNo = QStringLiteral("S-M");
        line.quantities = JsonNumber::integer(1);
        line.productPurchasePrice = JsonNumber::integer(120);
        line.productSalePrice = JsonNumber::integer(180);
        s.cart().addToCart(line, true);
        QVERIFY(waitUntil([&] { return child<QWidget>(screen, "purchaseItem_0") != nullptr; }));
        // This time the batch follows in brackets after quantity x price.
        QCOMPARE(labelText(screen, "purchaseItemSubtitle_0"), QStringLiteral("1 X 120 = 120 [S-M]"));
        click(child<QLabel>(screen, "purchaseItemName_0"));
        QVERIFY(
            waitUntil([&] { return s.sheet() && child<QWidget>(s.sheet(), "lineSheetForm")->isVisible(); }));
        PurchaseLineSheet* sheet = s.sheet();
        // A line opened from the cart carries its batch but not the product's other batches, so
        // the choice is there and empty.
        QCOMPARE(child<QComboBox>(sheet, "lineStock")->count(), 0); // no batches to choose from here
        QVERIFY(!child<QWidget>(sheet, "lineBatchNo")->isHidden());
        QCOMPARE(edit(sheet, "linePurchaseEx")->text(), QStringLiteral("100.0"));
        QCOMPARE(edit(sheet, "linePurchaseInc")->text(), QStringLiteral("120.00"));
        typeInto(sheet, "lineQuantity", QStringLiteral("4"));
        click(child<QPushButton>(sheet, "lineSave"));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        // Still one line: saving the sheet replaces the line it was opened from instead of adding
        // a second.
        QCOMPARE(s.cart().cartItemList.size(), 1);
        QCOMPARE(s.cart().cartItemList.at(0).quantities, std::optional(JsonNumber::integer(4)));
        // Split and put together again, the price is what it was. Saving the price without tax by
        // mistake would lower it with each edit.
        QCOMPARE(s.cart().cartItemList.at(0).productPurchasePrice, std::optional(JsonNumber::real(120.0)));
    }

    // --- The line sheet -------------------------------------------------------------------------

    void variantSheetOffersBatchesAndValidates()
    {
        Screen s;
        s.openNewPurchase();
        const products::Product shirt
            = products::Product::fromJson(JsonView(parseJson(kProducts)["data"][1]));
        LineSheetRequest request;
        // Builds the line and the batches by hand in place of the picker, so the sheet can be
        // tested alone.
        request.cartItem = newPurchaseLine(shirt);
        request.stocks = *shirt.stocks;
        // The task is kept but not awaited, because it ends with the sheet and the test itself
        // still has to fill that in.
        auto opened = addProductInPurchaseCartButtomSheet(s.nav->currentPage(), s.context, request);
        QVERIFY(
            waitUntil([&] { return s.sheet() && child<QWidget>(s.sheet(), "lineSheetForm")->isVisible(); }));
        PurchaseLineSheet* sheet = s.sheet();
        QComboBox* stock = child<QComboBox>(sheet, "lineStock");
        QCOMPARE(stock->count(), 2);
        // A batch is named by its variant with the batch number in brackets.
        QCOMPARE(stock->itemText(0), QStringLiteral("M (S-M)"));
        // Choosing another batch refills the fields from it: 130 without tax, and 20 % on top
        // makes 156.00.
        choose(stock, 1);
        QCOMPARE(edit(sheet, "lineBatchNo")->text(), QStringLiteral("S-L"));
        QCOMPARE(edit(sheet, "linePurchaseEx")->text(), QStringLiteral("130"));
        QCOMPARE(edit(sheet, "linePurchaseInc")->text(), QStringLiteral("156.00"));
        s.shot(QStringLiteral("line_sheet_variant"));
        // Zero counts as no quantity. The sale price is emptied as well, so that both messages are
        // expected from a single click.
        typeInto(sheet, "lineQuantity", QStringLiteral("0"));
        edit(sheet, "lineSale")->selectAll();
        // The marked text is deleted with a key, so the field is emptied the way a user would do
        // it.
        QTest::keyClick(edit(sheet, "lineSale"), Qt::Key_Backspace);
        click(child<QPushButton>(sheet, "lineSave"));
        QCOMPARE(child<PosModernTextField>(sheet, "lineQuantity")->errorText(),
            QStringLiteral("Purchase quantity required"));
        QCOMPARE(child<PosModernTextField>(sheet, "lineSale")->errorText(),
            QStringLiteral("Sales price required"));
        QVERIFY(s.dialog()); // still open
        typeInto(sheet, "lineQuantity", QStringLiteral("2"));
        typeInto(sheet, "lineSale", QStringLiteral("200"));
        click(child<QPushButton>(sheet, "lineSave"));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        QCOMPARE(s.cart().cartItemList.size(), 1);
        const CartProductModelPurchase& line = s.cart().cartItemList.at(0);
        QCOMPARE(line.batchNo, std::optional<QString>(QStringLiteral("S-L")));
        QCOMPARE(line.variantName, std::optional<QString>(QStringLiteral("L")));
        // For an inclusive product the cart takes the price with tax, 156, not the 130 shown
        // beside it.
        QCOMPARE(line.productPurchasePrice, std::optional(JsonNumber::real(156))); // inclusive: with VAT
    }

    void sheetWithoutPriceRightHidesPrices()
    {
        // The matrix grants creating and says nothing of seeing purchase prices, and that is
        // enough to hide them.
        Screen s(R"({"purchases":{"create":"1"}})");
        auto* screen = s.openNewPurchase();
        CartProductModelPurchase line = newPurchaseLine(products::Product::fromJson(parseJson(R"({"id":5,
            "vat_type":"inclusive","vat":{"rate":20},"stocks":[{"productPurchasePrice":120,"productSalePrice":150}]})")));
        LineSheetRequest request;
        request.cartItem = line;
        auto opened = addProductInPurchaseCartButtomSheet(s.nav->currentPage(), s.context, request);
        QVERIFY(
            waitUntil([&] { return s.sheet() && child<QWidget>(s.sheet(), "lineSheetForm")->isVisible(); }));
        PurchaseLineSheet* sheet = s.sheet();
        QVERIFY(child<QWidget>(sheet, "linePurchaseEx")->isHidden());
        QVERIFY(child<QWidget>(sheet, "lineProfit")->isHidden());
        click(child<QPushButton>(sheet, "lineSave"));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        // The hidden fields still take part in saving: the price of 120 reaches the cart
        // unchanged, though this user never saw it.
        QCOMPARE(s.cart().cartItemList.at(0).productPurchasePrice, std::optional(JsonNumber::real(120)));
        QVERIFY(waitUntil([&] { return child<QWidget>(screen, "purchaseItem_0") != nullptr; }));
        QVERIFY(!child<QLabel>(screen, "purchaseItemSubtitle_0")); // no quantity x price without the right
    }

    void sheetShowsAWarehouseFailure()
    {
        Screen s;
        // Set before the sheet opens, as the sheet loads the warehouses itself.
        s.server.on("GET", "/api/v1/warehouses", FakeResponse::json(500, R"({"message":"down"})"));
        s.openNewPurchase();
        LineSheetRequest request;
        request.cartItem = newPurchaseLine(products::Product::fromJson(parseJson(R"({"id":5})")));
        auto opened = addProductInPurchaseCartButtomSheet(s.nav->currentPage(), s.context, request);
        QVERIFY(
            waitUntil([&] { return s.sheet() && child<QLabel>(s.sheet(), "lineSheetError")->isVisible(); }));
        QVERIFY(
            labelText(s.sheet(), "lineSheetError").startsWith(QStringLiteral("Error loading warehouses: ")));
        // With the form never shown, closing is the way out, and it must leave the cart as it was.
        click(child<QToolButton>(s.sheet(), "lineSheetClose"));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        QVERIFY(s.cart().cartItemList.isEmpty());
    }

    void batchEditFromProductDetailsRewritesTheBatch()
    {
        Screen s;
        s.server.on("POST", "/api/v1/stocks/77", FakeResponse::json(R"({"message":"Batch saved"})"));
        s.nav->push(orvella::test::standInPage(QStringLiteral("productDetails")));
        const products::Product kettle
            = products::Product::fromJson(JsonView(parseJson(kProducts)["data"][0]));
        bool done = false;
        bool saved = false;
        // The coroutine reaches the flags through the lambda's captures, which live in the lambda
        // object and not in the coroutine. The lambda therefore has a name and stays alive until
        // the slot ends; called as a temporary, it would be gone before the coroutine resumed.
        auto run = [&]() -> QCoro::Task<void> {
            saved = co_await editStockBatch(s.nav->currentPage(), s.context, kettle, kettle.stocks->at(0));
            done = true;
        };
        auto running = run();
        QVERIFY(
            waitUntil([&] { return s.sheet() && child<QWidget>(s.sheet(), "lineSheetForm")->isVisible(); }));
        PurchaseLineSheet* sheet = s.sheet();
        QCOMPARE(child<QComboBox>(sheet, "lineWarehouse")->currentText(), QStringLiteral("Main store"));
        // For an existing batch the quantity starts at the stock of 12, not at the 1 of a new
        // purchase line.
        QCOMPARE(edit(sheet, "lineQuantity")->text(), QStringLiteral("12"));
        typeInto(sheet, "lineQuantity", QStringLiteral("15"));
        s.shot(QStringLiteral("line_sheet_batch_edit"));
        click(child<QPushButton>(sheet, "lineSave"));
        QVERIFY(waitUntil([&] { return done; }));
        QVERIFY(saved);
        const RecordedRequest post = s.server.requestsTo("POST", "/api/v1/stocks/77").at(0);
        // The batch is sent as form parts, with "put" as _method in a POST, so the fields are read
        // with part() and not as JSON.
        QCOMPARE(post.part("_method")->text(), QStringLiteral("put"));
        QCOMPARE(post.part("batch_no")->text(), QStringLiteral("B-7"));
        QCOMPARE(post.part("productStock")->text(), QStringLiteral("15"));
        QCOMPARE(post.part("productPurchasePrice")->text(), QStringLiteral("100"));
        // The batch has no expiry date, and the part is left out instead of being sent empty.
        QVERIFY(!post.part("expire_date"));
        QVERIFY(s.cart().cartItemList.isEmpty()); // the cart is not touched
        // The product is fetched again, so that the details page can show the new stock.
        QVERIFY(waitUntil([&] { return !s.server.requestsTo("GET", "/api/v1/products/5").isEmpty(); }));
    }

    // --- The product picker ---------------------------------------------------------------------

    void pickerFiltersAndScans()
    {
        Screen s;
        s.openNewPurchase();
        // The product list is still loading when the code is scanned: the scan waits for it.
        s.container.invalidate(products::productProvider);
        // The answer takes 200 ms, so the scan below starts while no fresh list is there.
        s.server.on("GET", "/api/v1/products", FakeResponse::json(kProducts).withDelay(200));
        auto* picker = s.open(new PurchaseProducts(s.context), QStringLiteral("Product List"));
        auto scanning = picker->handleScan(QStringLiteral(" k-100 "));
        QVERIFY(waitUntil([&] {
            return picker->shownProducts().size() <= 2
                && !s.server.requestsTo("GET", "/api/v1/products").isEmpty();
        }));
        // The scan's task is ready only when it has decided. Checking for the add-product page
        // earlier would prove nothing.
        QVERIFY(waitUntil([&] { return scanning.isReady(); })); // the scan has had its answer
        QVERIFY(s.addProductPages.isEmpty()); // the product exists
        QCOMPARE(picker->searchCode(), QStringLiteral("k-100"));
        // The scan finds the Kettle in spite of the lower case, while the list filter compares
        // codes as written, so "k-100" shows no row and "K-100" below shows one.
        QCOMPARE(picker->shownProducts().size(), 0); // the filter itself is exact on codes

        typeInto(picker, "purchaseProductCode", QStringLiteral("K-100"));
        QCOMPARE(picker->shownProducts().size(), 1);
        edit(picker, "purchaseProductCode")->clear();
        QTest::keyClick(edit(picker, "purchaseProductCode"), Qt::Key_Backspace);
        // Names match on a part and without regard to case: "shi" finds Shirt, whose code SH-1
        // does not contain it.
        typeInto(picker, "purchaseProductCode", QStringLiteral("shi"));
        QCOMPARE(picker->shownProducts().size(), 1);
        typeInto(picker, "purchaseProductCode", QStringLiteral("GB-1"));
        QCOMPARE(picker->shownProducts().size(), 0); // combo products never

        // A code that no product has leads to the add-product page, with the code already filled
        // in and no product to edit.
        auto unknown = picker->handleScan(QStringLiteral("NEW-1"));
        QVERIFY(waitUntil([&] { return s.pageName() == QLatin1String("addProductPage"); }));
        QCOMPARE(s.notice(), QStringLiteral("Product not found. Opening Add Product screen..."));
        QCOMPARE(s.addProductPages.size(), 1);
        QVERIFY(!s.addProductPages.at(0).product);
        QCOMPARE(s.addProductPages.at(0).initialCode, QStringLiteral("NEW-1"));
        // The count is taken before going back, since the earlier loads are in the log too.
        // Leaving the page must read the products again, or a newly added one would not be found.
        const qsizetype fetched = s.server.requestsTo("GET", "/api/v1/products").size();
        s.nav->pop();
        QVERIFY(waitUntil([&] { return s.server.requestsTo("GET", "/api/v1/products").size() > fetched; }));
    }

    // --- Bulk purchase ----------------------------------------------------------------------------

    void bulkUploadAddsRowsByCode()
    {
        Screen s;
        auto* screen = s.openNewPurchase();
        // Goes through the form's own button, so that the uploader has the form beneath it to
        // return to.
        click(child<QToolButton>(screen, "purchaseBulkUpload"));
        auto* uploader = s.top<BulkPurchaseUploader>();
        QVERIFY(uploader);
        s.shot(QStringLiteral("bulk_uploader"));

        // The template: written to the documents folder and opened.
        click(child<QPushButton>(uploader, "bulkDownloadTemplate"));
        QCOMPARE(s.fakes.fileOpener->opened.size(), 1);
        const QString templatePath = s.fakes.fileOpener->opened.at(0);
        QVERIFY(
            QFileInfo(templatePath).fileName().startsWith(QStringLiteral("Orvella_bulk_purchase_upload_")));
        // The template written to disk is read back; its heading row has eleven columns.
        QCOMPARE(xlsx::XlsxReader::readFirstSheetFile(templatePath).rows.at(0).size(), std::size_t(11));
        QCOMPARE(s.notice(), QStringLiteral("Excel template generated successfully!"));

        // A filled workbook: one known code, one unknown, one without a quantity.
        const QString filled
            = QDir(s.fakes.standardPaths->temporary()).filePath(QStringLiteral("filled.xlsx"));
        {
            // The workbook is written inside a block of its own: at its end the QFile is
            // destroyed, which flushes and closes it before the uploader reads the file.
            xlsx::Workbook workbook;
            xlsx::Worksheet& sheet = workbook.addSheet(QStringLiteral("Data"));
            sheet.appendTextRow({ "SL", "Product Code*", "Purchase Quantity*" });
            // The code is matched without its spaces and in spite of its case. The fourth cell is
            // the price although the heading above names three columns, so cells are read by
            // position: 5 x 10 gives the subtotal of 50, not 5 x 100 from the stock.
            sheet.appendRow({ 1.0, QStringLiteral(" k-100 "), 5.0, 10.0 });
            sheet.appendRow({ 2.0, QStringLiteral("NOPE"), 1.0 });
            // A known code with an empty quantity is skipped, and so is the unknown code above,
            // hence "1 added, 2 skipped".
            sheet.appendRow({ 3.0, QStringLiteral("SH-1"), QString(), 4.0 });
            QFile file(filled);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(*workbook.encode());
        }
        s.fakes.filePicker->answer = filled;
        // One button with two roles: it picks a file while none is chosen and uploads once there
        // is one. The wait in between is needed, or the second click would pick again.
        click(child<QPushButton>(uploader, "bulkPickOrUpload"));
        QVERIFY(waitUntil([&] { return uploader->chosenFile().has_value(); }));
        QCOMPARE(s.fakes.filePicker->requests.at(0), QStringList { "xlsx" });
        QCOMPARE(labelText(uploader, "bulkChosenFileName"), QStringLiteral("filled.xlsx"));
        QCOMPARE(child<QPushButton>(uploader, "bulkPickOrUpload")->text(), QStringLiteral("Upload"));
        click(child<QPushButton>(uploader, "bulkPickOrUpload"));
        // The same form is on top again, not a new one, so what was entered before stays.
        QVERIFY(waitUntil([&] { return s.top<AddAndUpdatePurchaseScreen>() == screen; }));
        QCOMPARE(s.notice(), QStringLiteral("Upload Done: 1 added, 2 skipped"));
        QCOMPARE(s.cart().cartItemList.size(), 1);
        QCOMPARE(s.cart().cartItemList.at(0).quantities, std::optional(JsonNumber::integer(5)));
        QCOMPARE(s.cart().subTotal, JsonNumber::integer(50));
    }

    void bulkUploadOfAnUnreadableFileKeepsThePage()
    {
        // The user may upload but has no right to download, so asking for the template gives a
        // message.
        Screen s("{\"bulk-uploads\":{\"create\":\"1\"},\"purchases\":{\"create\":\"1\"}}");
        s.openNewPurchase();
        auto* uploader = s.open(new BulkPurchaseUploader(s.context));
        click(child<QPushButton>(uploader, "bulkDownloadTemplate"));
        QCOMPARE(s.snackText(), QStringLiteral("You do not have permission to download file."));
        const QString broken
            = QDir(s.fakes.standardPaths->temporary()).filePath(QStringLiteral("broken.xlsx"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The name ends in .xlsx but the content is HTML, so only reading the file can show that
        // it is no workbook.
        file.write("<html>no</html>");
        // Closed by hand, because the file object lives on while the uploader reads the file.
        file.close();
        s.fakes.filePicker->answer = broken;
        click(child<QPushButton>(uploader, "bulkPickOrUpload"));
        QVERIFY(waitUntil([&] { return uploader->chosenFile().has_value(); }));
        click(child<QPushButton>(uploader, "bulkPickOrUpload"));
        QVERIFY(waitUntil(
            [&] { return s.notice() == QLatin1String("This file is not a readable spreadsheet"); }));
        QCOMPARE(s.top<BulkPurchaseUploader>(), uploader);
        // The chosen file stays after the failure, so the user can try again or remove it.
        QVERIFY(uploader->chosenFile());
        click(child<QPushButton>(uploader, "bulkRemoveFile"));
        QVERIFY(!uploader->chosenFile());
    }

    // --- The purchase list ------------------------------------------------------------------------

    void listShowsCardsWithTheirFigures()
    {
        Screen s;
        // The second purchase is paid and has no lines. The third has little more than its
        // amounts, which makes the card fall back to dashes and to S.
        const QByteArray second = R"({"id":82,"totalAmount":1000,"dueAmount":0,"invoiceNumber":"P-00082",
            "purchaseDate":"2024-02-01T09:00:00Z","details":[]})";
        const QByteArray third = R"({"id":83,"totalAmount":1000,"dueAmount":250.5})";
        s.server.on("GET", "/api/v1/purchase",
            FakeResponse::json(
                "{\"data\":[" + purchases_test::kPurchase + "," + second + "," + third + "]}"));
        auto* list = s.open(new PurchaseListScreen(s.context), QStringLiteral("Purchase List"));
        QVERIFY(waitUntil([&] { return list->cards().size() == 3; }));
        const QList<PurchaseCard*> cards = list->cards();
        QCOMPARE(labelText(cards[0], "purchaseCardName"), QStringLiteral("Supplies Ltd"));
        QCOMPARE(labelText(cards[0], "purchaseCardInvoice"), QStringLiteral("#P-00081"));
        QCOMPARE(labelText(cards[0], "purchaseCardDate"), QStringLiteral("15 Jan 24"));
        // Some of this purchase is still due, so it counts as unpaid; only a due of 0 gives the
        // paid badge, and the due column then goes away.
        QCOMPARE(labelText(cards[0], "purchaseCardPaidBadge"), QStringLiteral("UnPaid"));
        QVERIFY(child<QLabel>(cards[0], "purchaseCardReturnedBadge"));
        QVERIFY(!child<QWidget>(cards[0], "purchaseCardEdit")); // returned: no edit
        QCOMPARE(labelText(cards[1], "purchaseCardPaidBadge"), QStringLiteral("\u25CF Paid"));
        QVERIFY(!child<QWidget>(cards[1], "purchaseCardDueColumn"));
        QCOMPARE(labelText(cards[2], "purchaseCardAvatar"), QStringLiteral("S"));
        QCOMPARE(labelText(cards[2], "purchaseCardName"), QStringLiteral("\u2014"));
        QCOMPARE(labelText(cards[2], "purchaseCardInvoice"), QStringLiteral("#\u2014"));
        // The paid figure is worked out, 1000 - 250.5, and shown with two decimals as 749.50,
        // while the due is printed as it came, 250.5.
        QCOMPARE(labelText(cards[2], "purchaseCardPaid"), QStringLiteral("$ 749.50"));
        QCOMPARE(labelText(cards[2], "purchaseCardDue"), QStringLiteral("$ 250.5"));
        QCOMPARE(labelText(cards[2], "purchaseCardTotal"), QStringLiteral("$ 1000"));
        // Without the invoice, PDF and return screens their buttons are hidden.
        QVERIFY(!child<QWidget>(cards[0], "purchaseCardView"));
        QVERIFY(!child<QWidget>(cards[0], "purchaseCardPdf"));
        QVERIFY(!child<QWidget>(cards[0], "purchaseCardMenu"));
        // The grid places the cards once its layout has run, after they are made.
        QTRY_COMPARE_WITH_TIMEOUT(cards[1]->x() - cards[0]->x(), cards[0]->width() + 16, orvella::test::kWaitBoundMs);
        QCOMPARE(cards[1]->y(), cards[0]->y()); // three to a row
        s.shot(QStringLiteral("purchase_list"));

        // Edit starts from a new cart filled by the purchase.
        s.cart().addToCart(CartProductModelPurchase { .productId = JsonNumber::integer(99) }, false);
        click(child<QToolButton>(cards[1], "purchaseCardEdit"));
        QVERIFY(s.top<AddAndUpdatePurchaseScreen>());
        QVERIFY(s.cart().cartItemList.isEmpty());

        // Back from a pushed list goes home.
        s.nav->pop();
        QVERIFY(waitUntil([&] { return s.top<PurchaseListScreen>() == list; }));
        QVERIFY(!s.nav->maybePop());
    }

    void listRefreshHasItsOneSecondGuard()
    {
        Screen s;
        auto* list = s.open(new PurchaseListScreen(s.context));
        QVERIFY(waitUntil([&] { return list->cards().size() == 1; }));
        // Opening the page has already read the list, so the requests are counted from here.
        const qsizetype before = s.server.requestsTo("GET", "/api/v1/purchase").size();
        click(child<QToolButton>(list, "purchaseListRefresh"));
        // Comes within the guard's second, so it must not send another request.
        click(child<QToolButton>(list, "purchaseListRefresh"));
        // Checked before the event loop turns: on a busy machine the second may pass first.
        QVERIFY(list->isRefreshing());
        QVERIFY(
            waitUntil([&] { return s.server.requestsTo("GET", "/api/v1/purchase").size() == before + 1; }));
        // The count is checked again behind the barrier: the first match could have come before a
        // second request arrived.
        QVERIFY(orvella::test::sentRequestsArrived(s.server));
        QCOMPARE(s.server.requestsTo("GET", "/api/v1/purchase").size(), before + 1);
        // Once the guard has run out a refresh is taken again, here by a direct call instead of a
        // click.
        QVERIFY(waitUntil([&] { return !list->isRefreshing(); }));
        list->refreshData();
        QVERIFY(
            waitUntil([&] { return s.server.requestsTo("GET", "/api/v1/purchase").size() == before + 2; }));
        QCOMPARE(list->cards().size(), 1); // the cards stay while it reloads
    }

    // A reload that fails after a good read: the error and Retry replace the cards.
    void aFailedReloadReplacesTheCards()
    {
        Screen s;
        auto* list = s.open(new PurchaseListScreen(s.context));
        // A good read comes first, so there are cards that the failure has to replace.
        QVERIFY(waitUntil([&] { return list->cards().size() == 1; }));
        s.server.on("GET", "/api/v1/purchase", FakeResponse::json(500, R"({"message":"x"})"));
        list->refreshData();
        auto* area = child<QStackedWidget>(list, "purchaseListArea");
        // Page 1 of the area is the error page. Old cards left in place would look like current
        // figures.
        QVERIFY(waitUntil([&] { return area->currentIndex() == 1; }));
        QCOMPARE(labelText(list, "purchaseListErrorText"), QStringLiteral("Failed to fetch Purchase List. Status code: 500"));
    }

    // The supplier list and the product picker: a reload that fails after a good read shows its
    // error with Retry in place of the list; Retry reads it again.
    void aFailedReloadOfAPickerOffersRetry_data()
    {
        QTest::addColumn<bool>("suppliers");
        QTest::newRow("suppliers") << true;
        QTest::newRow("products") << false;
    }
    void aFailedReloadOfAPickerOffersRetry()
    {
        QFETCH(bool, suppliers);
        Screen s;
        const QString path = suppliers ? QStringLiteral("/api/v1/parties") : QStringLiteral("/api/v1/products");
        // The two branches give different page types, so one is cast to QWidget to give the
        // expression a common type.
        QWidget* page = suppliers ? static_cast<QWidget*>(s.open(new PurchaseContacts(s.context)))
                                  : s.open(new PurchaseProducts(s.context));
        auto* area = child<QStackedWidget>(page, suppliers ? "purchaseContactsArea" : "purchaseProductsArea");
        // The filled list is the last page in both areas, whatever the number of pages before it.
        const int listPage = area->count() - 1;
        QVERIFY(waitUntil([&] { return area->currentIndex() == listPage; }));
        s.server.on("GET", path, FakeResponse::json(500, R"({"message":"down"})"));
        if (suppliers)
            s.container.refresh(parties::partiesProvider);
        else
            s.container.refresh(products::productProvider);
        QVERIFY(waitUntil([&] { return area->currentIndex() == 1; }));
        // The good answer is back before the click, so the retry has something to succeed with.
        s.server.on("GET", path, FakeResponse::json(suppliers ? kParties : kProducts));
        auto* retry = page->findChild<QPushButton*>(suppliers ? "purchaseContactsErrorRetry" : "purchaseProductsErrorRetry");
        QVERIFY(retry && retry->isVisible());
        click(retry);
        QVERIFY(waitUntil([&] { return area->currentIndex() == listPage; }));
    }

    // The page column is the index in the list area: 1 is the error, 2 the empty state and 3 the
    // notice that the right to see the list is not there.
    void listStates_data()
    {
        QTest::addColumn<QByteArray>("visibility");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        // Emptiness is decided before the right: this user has no right to the list, yet an empty
        // one shows as empty.
        QTest::newRow("empty, even without the right") << QByteArray(R"({"purchases":{"create":"1"}})")
                                                       << QByteArray(R"({"data":[]})") << 200 << 2 << "";
        QTest::newRow("a list without the right")
            << QByteArray(R"({"purchases":{"create":"1"}})")
            << ("{\"data\":[" + purchases_test::kPurchase + "]}") << 200 << 3 << "";
        QTest::newRow("a failed request") << QByteArray() << QByteArray(R"({"message":"x"})") << 500 << 1
                                          << "Failed to fetch Purchase List. Status code: 500";
    }
    void listStates()
    {
        QFETCH(QByteArray, visibility);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(int, page);
        Screen s(visibility);
        s.server.on("GET", "/api/v1/purchase", FakeResponse::json(status, answer));
        auto* list = s.open(new PurchaseListScreen(s.context));
        auto* area = child<QStackedWidget>(list, "purchaseListArea");
        QVERIFY(waitUntil([&] { return area->currentIndex() == page; }));
        QFETCH(QString, text);
        // The rows with an empty text show no error, so there is nothing to compare for them.
        if (!text.isEmpty())
            QCOMPARE(labelText(list, "purchaseListErrorText"), text);
    }

    // A purchase that does not read costs that purchase only, and the list says so with Retry.
    void aPurchaseThatDoesNotReadIsCounted()
    {
        Screen s;
        int reads = 0;
        s.server.on("GET", "/api/v1/purchase", [&](const orvella::test::RecordedRequest&) {
            ++reads;
            // The second purchase has a text for its total and cannot be read; the first must
            // still get its card.
            return FakeResponse::json("{\"data\":[" + purchases_test::kPurchase + R"(,{"id":9,"totalAmount":"x"}]})");
        });
        auto* list = s.open(new PurchaseListScreen(s.context));
        QVERIFY(waitUntil([&] { return list->cards().size() == 1; }));
        auto* banner = list->findChild<RetryPanel*>("purchaseListUnreadable");
        QVERIFY(banner && banner->isVisible());
        QCOMPARE(banner->text(), QStringLiteral("1 purchase could not be read"));
        const int before = reads;
        QTest::mouseClick(banner->retryButton(), Qt::LeftButton);
        // One click on Retry leads to one more read of the list.
        QVERIFY(waitUntil([&] { return reads == before + 1; }));
    }

    void listHooksOpenTheirScreens()
    {
        Screen s;
        QStringList opened;
        PurchaseScreenHooks hooks;
        hooks.invoiceScreen
            = [&](const PurchaseTransaction& p, const BusinessInformationModel&, bool afterSave) -> QWidget* {
            opened << QStringLiteral("invoice:") + p.invoiceNumber.value_or(QString())
                    + (afterSave ? "/saved" : "");
            return orvella::test::standInPage(QStringLiteral("purchaseInvoice"));
        };
        hooks.invoicePdf = [&](QWidget*, const PurchaseTransaction&, const BusinessInformationModel&,
                               PurchaseScreenHooks::PdfAction action) {
            // The three buttons share one hook and differ only in the action, which is noted as a
            // number: 0, 1 and 2 for PDF, download and share.
            opened << QStringLiteral("pdf:%1").arg(int(action));
        };
        hooks.purchaseReturn = [&](const PurchaseTransaction&) -> QWidget* {
            opened << QStringLiteral("return");
            return orvella::test::standInPage(QStringLiteral("purchaseReturn"));
        };
        // Set before the list opens, because a card leaves out the buttons whose hook is not set.
        s.container.read(purchaseScreenHooksProvider).setState(hooks);
        auto* list = s.open(new PurchaseListScreen(s.context));
        QVERIFY(waitUntil([&] { return list->cards().size() == 1; }));
        PurchaseCard* card = list->cards().at(0);
        click(child<QToolButton>(card, "purchaseCardPdf"));
        click(child<QToolButton>(card, "purchaseCardDownload"));
        click(child<QToolButton>(card, "purchaseCardShare"));
        click(child<QToolButton>(card, "purchaseCardView"));
        QVERIFY(waitUntil([&] { return s.pageName() == QLatin1String("purchaseInvoice"); }));
        s.nav->pop();
        // The card pointer is used again after coming back, so the same list with its cards has to
        // be on top first.
        QVERIFY(waitUntil([&] { return s.top<PurchaseListScreen>() == list; }));
        click(card->findChild<QLabel*>("purchaseCardName")); // the card itself
        QVERIFY(waitUntil([&] { return s.pageName() == QLatin1String("purchaseInvoice"); }));
        s.nav->pop();
        QVERIFY(waitUntil([&] { return s.top<PurchaseListScreen>() == list; }));
        click(child<QToolButton>(card, "purchaseCardMenu"));
        auto* menu = card->findChild<QMenu*>("purchaseCardMenuPopup");
        QVERIFY(menu);
        // Triggers the action itself instead of clicking in the popup, so the test does not depend
        // on where the menu appears.
        menu->findChild<QAction*>("purchaseReturnAction")->trigger();
        QVERIFY(waitUntil([&] { return s.pageName() == QLatin1String("purchaseReturn"); }));
        QCOMPARE(opened,
            (QStringList { "pdf:0", "pdf:1", "pdf:2", "invoice:P-00081", "invoice:P-00081", "return" }));
    }
};

// Widgets need a full QApplication, so this uses QTEST_MAIN. The .moc file follows for the
// Q_OBJECT class defined above.
QTEST_MAIN(TestPurchaseScreens)
#include "test_purchase_screens.moc"
