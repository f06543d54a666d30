/*
 * Runs the sale edit form against a scripted server and checks the text it shows, the cart it
 * fills and the requests it sends. EditScreen prepares the routes, the user, the parties and the
 * hooks, then pushes the form for one sale onto the navigator. The tests drive its widgets by
 * object name, and read results back from the widgets, from the cart in the container and from the
 * requests the server recorded. Replies arrive through the event loop, so a check that depends on
 * one first waits for its effect. Each test builds its own EditScreen, so edits don't carry over
 * from one test to the next.
 */
#include "sales_screen_fixture.h"

#include "core/platform/fakes/fake_camera_frames.h"
#include "core/platform/fakes/fake_image_picker.h"
#include "core/widgets/pos_date_picker.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "products/logic/add_product_arguments.h"
#include "sales/logic/cart_provider.h"
#include "sales/ui/add_sales_screen.h"
#include "sales/ui/product_card.h"
#include "sales/ui/sale_picture_box.h"
#include "sales/ui/sale_products_list.h"
#include "sales/ui/sales_screens.h"
#include "support/request_barrier.h"
#include "support/wait.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace orvella;
using namespace orvella::sales;
using namespace sales_test;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// The picker tests address cards by position, so the order matters: 0 is the combo, 1 the tea with
// no stock, 2 the kettle, 3 the rice. The kettle's stock 50 is also a line of the default sale,
// which makes it the "already added" case. The rice gives its stock sum as the text "12" where the
// others give a number, so both forms get read.
const QByteArray kProducts = R"({"message":"ok","data":[
  {"id":3,"productName":"Breakfast Combo","productCode":"C-3","product_type":"combo","productSalePrice":20.0,
   "stocks_sum_product_stock":0,"stocks":[]},
  {"id":4,"productName":"Green Tea","productCode":"T-4","product_type":"single","stocks_sum_product_stock":0,
   "stocks":[{"id":41,"productStock":0,"productSalePrice":3.5}]},
  {"id":5,"productName":"Kettle","productCode":"K-1","product_type":"single","stocks_sum_product_stock":4,
   "stocks":[{"id":50,"productStock":4,"productSalePrice":100,"productWholeSalePrice":90}]},
  {"id":7,"productName":"Rice","productCode":"R-7","product_type":"single","stocks_sum_product_stock":"12",
   "stocks":[{"id":70,"productStock":12,"productSalePrice":12,"productWholeSalePrice":11}]}
]})";

// Opens the form the way the tests need it: signed in, parties loaded, a list page underneath and
// the sale's lines in the cart. The constructor returns only after waiting for the form to become
// visible, so a test can use the widgets at once.
struct EditScreen : SalesScreen {
    // Null until the end of the constructor. child() and the helpers built on it go through this
    // pointer, so they can't be used before it is set.
    AddSalesScreen* screen = nullptr;
    // Written by the popup and route hooks in call order, as "popup name type" or "route code".
    // The tests compare the whole list, so an empty list shows that neither hook ran.
    QStringList hookCalls;
    SalesScreenHooks hooks;

    // The defaults give a taxed sale and an owner. Pass another user to test rights, or false for
    // withHooks to leave every hook empty and see what the form does without them.
    explicit EditScreen(const QByteArray& sale = sales_test::kTaxedSale, const QByteArray& user = kOwner, bool withHooks = true)
        : SalesScreen(user)
    {
        // The product and sales replies are registered before sign-in, so they are in place for
        // whatever asks for them first.
        server.on("GET", "/api/v1/products", FakeResponse::json(kProducts));
        server.on("GET", "/api/v1/sales", FakeResponse::json(R"({"data":[]})"));
        signedIn();
        container.read(parties::partiesProvider);
        // The phone test expects a party to be matched right after the tenth digit, without
        // waiting, so the parties have to be there before the form opens.
        waitUntil([&] { return container.read(parties::partiesProvider).hasData(); });
        if (withHooks) {
            hooks.home = [](navigation::Navigator*) { return orvella::test::standInPage(QStringLiteral("home")); };
            hooks.showAddItemPopup = [this](QWidget*, const products::Product& product,
                                         const std::optional<QString>& type, std::function<void()> closePicker) {
                hookCalls << QStringLiteral("popup %1 %2").arg(product.productName.value_or(QString()), type.value_or(QStringLiteral("-")));
                closePicker();
            };
            hooks.routePage = [this](const QString& route, std::any arguments) -> QWidget* {
                // The pointer form of any_cast gives null for another type instead of throwing.
                // The entry then ends after the route and a space.
                const auto* args = std::any_cast<products::AddProductArguments>(&arguments);
                hookCalls << route + u' ' + (args ? args->initialCode : QString());
                return orvella::test::standInPage(QStringLiteral("addProduct"));
            };
        }
        // This page lies under the form, so a form that closes after saving has somewhere to
        // return to. The save test recognises the close by this page's name.
        nav->push(orvella::test::standInPage(QStringLiteral("salesList")));
        container.refresh(cartNotifier);
        const Json body = parseJson(sale);
        // The cast gives access to the form's own state, such as selectedDate() and isSaving(),
        // which a plain widget pointer doesn't offer.
        screen = qobject_cast<AddSalesScreen*>(makeAddSales(context, SalesTransactionModel::fromJson(JsonView(body)), hooks));
        nav->push(screen);
        waitUntil([&] { return child<QWidget>("editSaleForm")->isVisible(); });
    }

    // Searches the form's whole widget tree by object name and gives null if the name or the type
    // doesn't match. Dialogs and the picker are reached through dialog() and top() instead.
    template <class T = QWidget> T* child(const QString& name) const { return screen->findChild<T*>(name); }
    // A missing label reads as "-" rather than crashing the test, so comparing with "-" is how a
    // test checks that a label isn't there.
    QString label(const QString& name) const
    {
        auto* l = child<QLabel>(name);
        return l ? l->text() : QStringLiteral("-");
    }
    PosModernTextField* field(const QString& name) const { return child<PosModernTextField>(name); }
    // Some inputs are a PosModernTextField around a line edit and others are a bare QLineEdit. The
    // wrapper is tried first, so tests can use one call for both.
    QLineEdit* edit(const QString& name) const
    {
        if (auto* f = field(name))
            return f->lineEdit();
        return child<QLineEdit>(name);
    }
    // Asks whether the row would be visible if the form were, so the answer doesn't depend on the
    // window's own state. The named widget must exist, even when it is expected to be hidden.
    bool rowShown(const QString& name) const { return child<QWidget>(name)->isVisibleTo(screen); }
    // A read-only view for checks, read from the container on each call. The save test takes its
    // own mutable reference because it has to call methods that change the cart.
    const CartNotifier& cart() { return container.read(cartNotifier); }
};

} // namespace

class TestEditSaleScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first test. The expected texts are English, so the
    // language must be loaded by then.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // Checks the form as loaded, before any input, and then how the due and change rows swap as
    // the received amount changes.
    void opensWithTheSaleAndItsTotals()
    {
        EditScreen e;
        QCOMPARE(e.label("editSaleTitle"), QStringLiteral("Edit Sales Invoice"));
        QCOMPARE(e.field("editSaleInvoice")->text(), QStringLiteral("S-00041"));
        QCOMPARE(e.field("editSaleDate")->text(), QStringLiteral("2025-03-01"));
        QCOMPARE(e.field("editSaleCustomerName")->text(), QStringLiteral("Rahim"));
        QCOMPARE(e.field("editSaleCustomerPhone")->text(), QStringLiteral("0171234567"));
        QCOMPARE(e.edit("editSaleReceived")->text(), QStringLiteral("300"));
        QCOMPARE(e.child<QComboBox>("editSaleDiscountType")->currentText(), QStringLiteral("Flat"));
        QCOMPARE(e.edit("editSaleDiscount")->text(), QStringLiteral("10"));
        QCOMPARE(e.edit("editSaleShipping")->text(), QStringLiteral("5"));
        QCOMPARE(e.child<QPlainTextEdit>("editSaleNote")->toPlainText(), QStringLiteral("deliver"));
        // The field shows the day alone, but the form keeps the time of the sale as well, and that
        // time is sent again on saving.
        QCOMPARE(e.screen->selectedDate(), QDateTime(QDate(2025, 3, 1), QTime(10, 15)));
        QVERIFY(!e.rowShown("editSaleDueBadge")); // the sale's party carries no due

        // Every line is there, the emptied batches and both batches of the kettle included.
        QCOMPARE(e.label("cartLineName_0"), QStringLiteral("Kettle"));
        QCOMPARE(e.label("cartLineSubtitle_0"), QStringLiteral("2 X 100.0 = 200"));
        QCOMPARE(e.label("cartLineSubtitle_1"), QStringLiteral("1 X 100.0 = 100"));
        // The line shows its whole discount: 5 off each of 2 cups is 10, so 100 becomes 90. The
        // request in the save test carries the 5 per unit.
        QCOMPARE(e.label("cartLineSubtitle_2"), QStringLiteral("2 X 50.0 - 10 (Disc) = 90"));
        // Two batches of one product are told apart by their batch.
        QCOMPARE(e.label("cartLineBatch_0"), QStringLiteral("[A-1]"));
        QCOMPARE(e.label("cartLineBatch_1"), QStringLiteral("[A-2]"));
        QCOMPARE(e.label("cartLineBatch_2"), QStringLiteral("-"));
        // The three lines add up to 200 + 100 + 90 = 390, with line discounts already taken off.
        QCOMPARE(e.label("editSaleSubTotal"), QStringLiteral("$390"));
        QVERIFY(e.rowShown("editSaleVatRow"));
        QCOMPARE(e.label("editSaleVat"), QStringLiteral("30"));
        // 390 less the flat discount of 10, plus 30 VAT and 5 shipping, is 415.
        QCOMPARE(e.label("editSaleTotal"), QStringLiteral("415"));
        QCOMPARE(e.label("editSaleRounding"), QStringLiteral("0"));
        QCOMPARE(e.label("editSaleRoundedTotal"), QStringLiteral("415"));
        QVERIFY(!e.rowShown("editSaleChangeRow"));
        QVERIFY(e.rowShown("editSaleDueRow"));
        // 415 less the 300 received leaves 115. The due and change rows exclude each other, so the
        // change row is hidden here.
        QCOMPARE(e.label("editSaleDue"), QStringLiteral("115"));
        QVERIFY(e.rowShown("editSaleAddItemsBelow"));
        QCOMPARE(e.child<SalePictureBox>("editSalePicture")->shown(), SalePictureBox::Shown::Stored);
        QVERIFY(e.notices.isEmpty()); // no line was refused
        e.shot(QStringLiteral("edit_sale"));

        // Paying more shows the change instead of the due; exactly the total shows a due of 0.
        retype(e.edit("editSaleReceived"), QStringLiteral("500"));
        QVERIFY(e.rowShown("editSaleChangeRow"));
        // 500 received for a total of 415 gives 85 back.
        QCOMPARE(e.label("editSaleChange"), QStringLiteral("85"));
        QVERIFY(!e.rowShown("editSaleDueRow"));
        retype(e.edit("editSaleReceived"), QStringLiteral("415"));
        QVERIFY(!e.rowShown("editSaleChangeRow"));
        QVERIFY(e.rowShown("editSaleDueRow"));
        QCOMPARE(e.label("editSaleDue"), QStringLiteral("0"));
    }

    // Follows one save from the click to the closed form, and compares the sent body part by part.
    void saveSendsOneUpdateAndCloses()
    {
        EditScreen e;
        // The delay keeps the request under way while the checks below run. With an instant reply
        // the form could be finished before the locked state was looked at.
        e.server.on("POST", "/api/v1/sales/41", FakeResponse::json(R"({"message":"ok"})").withDelay(150));
        click(e.child<QPushButton>("editSaleSave"));
        QVERIFY(e.screen->isSaving());
        QVERIFY(!e.child<QPushButton>("editSaleSave")->isEnabled());
        // Called directly, because the button is disabled by now and a click on it would do
        // nothing. The count of one request further down shows that this call was ignored.
        e.screen->save(); // a second press while the first runs
        // While it saves the form takes no input and the cart no change.
        QVERIFY(!e.child<QWidget>("editSaleContent")->isEnabled());
        CartNotifier& shown = e.container.read(cartNotifier);
        // These calls go straight to the cart, past the disabled form, so they test the cart's own
        // lock. The line must stay at 2 and the third line must remain.
        shown.quantityIncrease(0);
        shown.deleteToCart(2);
        QCOMPARE(e.cart().cartItemList.size(), 3);
        QCOMPARE(e.cart().cartItemList.at(0).quantity.toString(), QStringLiteral("2"));
        QVERIFY(waitUntil([&] { return e.pageName() == QStringLiteral("salesList"); }));
        const auto posts = e.server.requestsTo("POST", "/api/v1/sales/41");
        QCOMPARE(posts.size(), 1);
        // The order of the parts and the way numbers are written both count here: 10 and 415.0 are
        // compared as text. The extra parentheses keep the commas inside the braces from being
        // read as macro arguments. The update goes out as a POST whose last part is _method=put.
        QCOMPARE(partsOf(posts[0]),
            (QStringList {
                "saleDate=2025-03-01 10:15:00",
                "discountAmount=10",
                "discount_percent=0",
                "totalAmount=415.0",
                "dueAmount=115.0",
                "paidAmount=300.0",
                "change_amount=0",
                "vat_amount=30.0",
                "vat_percent=0",
                "isPaid=false",
                R"(payments=[{"type":"Cash","amount":300.0}])",
                "discount_type=flat",
                "shipping_charge=5",
                "rounding_option=none",
                "rounding_amount=0.00",
                "actual_total_amount=415.0",
                "note=deliver",
                R"(products=[{"stock_id":50,"product_id":5,"product_name":"Kettle","price":100,"quantities":2,"discount":0},)"
                R"({"stock_id":51,"product_id":5,"product_name":"Kettle","price":100,"quantities":1,"discount":0},)"
                R"({"stock_id":60,"product_id":6,"product_name":"Cup","price":50,"quantities":2,"discount":5}])",
                "party_id=12",
                "_method=put",
            }));
        QVERIFY(e.notices.contains(QStringLiteral("success:Updated successful!")));
    }

    // A sale paid by bank and cash is saved with its own payments, and the screen shows them.
    void aBankPaidSaleKeepsItsPayments()
    {
        EditScreen e(sales_test::taxedSaleWithPayments(sales_test::kBankAndCash));
        // The screen names the bank, while the request below identifies it by its type "3". The
        // two amounts add up to the 300 sent as paidAmount.
        QCOMPARE(e.label("editSalePayments"), QStringLiteral("City Bank: $200\nCash: $100"));
        e.server.on("POST", "/api/v1/sales/41", FakeResponse::json(R"({"message":"ok"})"));
        click(e.child<QPushButton>("editSaleSave"));
        QVERIFY(waitUntil([&] { return e.server.requestsTo("POST", "/api/v1/sales/41").size() == 1; }));
        const QStringList parts = partsOf(e.server.requestsTo("POST", "/api/v1/sales/41").first());
        QVERIFY2(parts.contains(QStringLiteral(R"(payments=[{"type":"3","amount":200,"cheque_number":""},)"
                                               R"({"type":"Cash","amount":100,"cheque_number":""}])")),
                 qPrintable(parts.join(u'\n')));
        QVERIFY(parts.contains(QStringLiteral("paidAmount=300.0")));
        // The request reaches the server before the form has handled the reply. Waiting for the
        // cart to unlock lets the save finish before the fixture is destroyed.
        QVERIFY(waitUntil([&] { return !e.cart().isLocked(); }));
    }

    // A refused save must leave the user where they were, with the form open, the button usable
    // again and the cart's three lines intact.
    void aRefusedSaveKeepsTheEdits()
    {
        EditScreen e;
        // The message sits in a list under the field's name, and the snack bar must show that text
        // itself.
        e.server.on("POST", "/api/v1/sales/41", FakeResponse::json(422, R"({"errors":{"saleDate":["The date is closed."]}})"));
        // An empty field rather than a typed 0, so this also checks that no input counts as
        // nothing received.
        retype(e.edit("editSaleReceived"), QString());
        click(e.child<QPushButton>("editSaleSave"));
        QVERIFY(waitUntil([&] { return !e.screen->isSaving(); }));
        QCOMPARE(e.snackText(), QStringLiteral("The date is closed."));
        QCOMPARE(e.nav->currentPage(), e.screen);
        QVERIFY(e.child<QPushButton>("editSaleSave")->isEnabled());
        QCOMPARE(e.cart().cartItemList.size(), 3);
        QVERIFY(!e.overlay.isBusy());
        // Nothing received: no payment row and a sale that is all due.
        const auto posts = e.server.requestsTo("POST", "/api/v1/sales/41");
        QCOMPARE(posts.size(), 1);
        const QStringList parts = partsOf(posts[0]);
        QVERIFY(parts.contains(QStringLiteral("payments=[]")));
        QVERIFY(parts.contains(QStringLiteral("paidAmount=0.0")));
        QVERIFY(parts.contains(QStringLiteral("isPaid=false")));
    }

    // This user may read sales but has no right to update them, so the refusal has to come from
    // the form, before a request is made.
    void saveWithoutTheRightSendsNothing()
    {
        EditScreen e(kTaxedSale, R"({"id":3,"visibility":{"sales":{"read":"1"}}})");
        click(e.child<QPushButton>("editSaleSave"));
        QVERIFY(waitUntil([&] { return !e.snackText().isEmpty(); }));
        QCOMPARE(e.snackText(), QStringLiteral("You do not have permission to update sale."));
        // Comes before the count, because a count of zero would prove little while a request might
        // still be on its way.
        QVERIFY(orvella::test::sentRequestsArrived(e.server));
        QCOMPARE(e.server.requestsTo("POST", "/api/v1/sales/41").size(), 0);
        QVERIFY(!e.screen->isSaving());
    }

    // Runs through the ways to change the customer in sequence, each step starting from the party
    // the last one left: 12 from the sale, 20 by phone, 21 from the sheet, then none.
    void phoneLookupAndTheCustomerSheet()
    {
        EditScreen e;
        QLineEdit* phone = e.edit("editSaleCustomerPhone");
        retype(phone, QStringLiteral("555000111"));
        QCOMPARE(e.label("editSalePhoneCounter"), QStringLiteral("9/10"));
        // Nine digits are not enough for a lookup, so the sale's own party 12 stays selected. The
        // tenth digit switches to party 20, whose name and due then appear.
        QCOMPARE(e.screen->selectedCustomer()->id, std::optional<JsonNumber>(JsonNumber::integer(12)));
        QTest::keyClicks(phone, QStringLiteral("1"));
        QCOMPARE(e.screen->selectedCustomer()->id, std::optional<JsonNumber>(JsonNumber::integer(20)));
        QCOMPARE(e.field("editSaleCustomerName")->text(), QStringLiteral("Asha Stores"));
        QCOMPARE(phone->text(), QStringLiteral("5550001111"));
        QVERIFY(e.rowShown("editSaleDueBadge"));
        QCOMPARE(e.label("editSaleDueBadge"), QStringLiteral("Due: $25"));
        // Digits only, ten at most.
        QTest::keyClicks(phone, QStringLiteral("9a"));
        // The number already has ten digits, so the 9 is dropped for length and the letter for not
        // being a digit.
        QCOMPARE(phone->text(), QStringLiteral("5550001111"));

        // The sheet: a search in capitals finds the party; the walk-in row clears everything.
        click(e.child<QPushButton>("editSaleSelectCustomer"));
        QVERIFY(e.dialog());
        auto* search = e.dialog()->findChild<QLineEdit*>("customerSearch");
        QTest::keyClicks(search, QStringLiteral("  KOFI "));
        QVERIFY(waitUntil([&] { return e.dialog()->findChild<QWidget*>("customerSuggestion_0") != nullptr; }));
        // With a single suggestion, the click below can't pick the wrong party. The spaces around
        // the search text don't prevent the match.
        QVERIFY(!e.dialog()->findChild<QWidget*>("customerSuggestion_1"));
        e.shot(QStringLiteral("edit_sale_customer_sheet"));
        click(e.dialog()->findChild<QWidget*>("customerSuggestion_0"));
        QVERIFY(waitUntil([&] { return !e.dialog(); }));
        QCOMPARE(e.screen->selectedCustomer()->id, std::optional<JsonNumber>(JsonNumber::integer(21)));
        QCOMPARE(phone->text(), QStringLiteral("5552220000"));
        QVERIFY(!e.rowShown("editSaleDueBadge"));

        // The search stays for the next opening.
        click(e.child<QPushButton>("editSaleSelectCustomer"));
        // The text is kept exactly as typed, spaces and capitals included, not in the form used
        // for matching.
        QCOMPARE(e.dialog()->findChild<QLineEdit*>("customerSearch")->text(), QStringLiteral("  KOFI "));
        click(e.dialog()->findChild<QWidget*>("walkInClear"));
        QVERIFY(waitUntil([&] { return !e.dialog(); }));
        QVERIFY(!e.screen->selectedCustomer());
        QCOMPARE(e.field("editSaleCustomerName")->text(), QString());
        QCOMPARE(phone->text(), QString());

        // A walk-in sale may not stay due.
        click(e.child<QPushButton>("editSaleSave"));
        // 300 of 415 is received at this point, so 115 is due. The refusal comes during the click
        // itself, so there is nothing to wait for.
        QCOMPARE(e.notices.last(), QStringLiteral("error:Sales on due are not allowed for walk-in customers."));
        // Paid in full it goes without a party.
        e.server.on("POST", "/api/v1/sales/41", FakeResponse::json(R"({"message":"ok"})"));
        retype(e.edit("editSaleReceived"), QStringLiteral("415"));
        click(e.child<QPushButton>("editSaleSave"));
        QVERIFY(e.server.waitForRequests(e.server.requestCount() + 1));
        QVERIFY(waitUntil([&] { return e.server.requestsTo("POST", "/api/v1/sales/41").size() == 1; }));
        const QStringList parts = partsOf(e.server.requestsTo("POST", "/api/v1/sales/41").first());
        // Searches the joined parts, so an empty party_id would fail the test too: the part has to
        // be left out altogether.
        QVERIFY(!parts.join(u'|').contains(QStringLiteral("party_id")));
        QVERIFY(parts.contains(QStringLiteral("isPaid=true")));
    }

    void datePickerKeepsTheTime()
    {
        EditScreen e;
        click(e.child<QToolButton>("editSaleDateButton"));
        QVERIFY(waitUntil([&] { return e.dialog() != nullptr; }));
        auto* calendar = e.dialog()->findChild<QCalendarWidget*>("datePickerCalendar");
        QCOMPARE(calendar->selectedDate(), QDate(2025, 3, 1));
        calendar->setSelectedDate(QDate(2025, 3, 20));
        click(e.dialog()->findChild<QPushButton*>("datePickerOk"));
        QVERIFY(waitUntil([&] { return e.field("editSaleDate")->text() == QStringLiteral("2025-03-20"); }));
        // Only the day moves from the 1st to the 20th. The calendar has no time of its own, so
        // 10:15 has to be carried over from the earlier value.
        QCOMPARE(e.screen->selectedDate(), QDateTime(QDate(2025, 3, 20), QTime(10, 15)));
    }

    // Takes one picture through picking, sending, vanishing from disk and removal, on the same
    // open form.
    void pictureIsPickedSentAndRemoved()
    {
        EditScreen e;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("receipt photo.png"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
        // The fake picker returns this path when the gallery is chosen, so no system file dialog
        // opens. The space in the file name checks that it is sent unchanged.
        e.fakes.imagePicker->answer = path;
        click(e.child<SalePictureBox>("editSalePicture"));
        QVERIFY(e.dialog());
        e.shot(QStringLiteral("edit_sale_picture_dialog"));
        click(e.dialog()->findChild<QToolButton*>("imageSourceGallery"));
        QVERIFY(waitUntil([&] { return e.screen->pickedImage() == std::optional<QString>(path); }));
        QVERIFY(waitUntil([&] { return !e.dialog(); }));
        QCOMPARE(e.child<SalePictureBox>("editSalePicture")->shown(), SalePictureBox::Shown::Picked);

        // The server refuses on purpose: a successful save would close the form, and the steps
        // below need it open for a second save.
        e.server.on("POST", "/api/v1/sales/41", FakeResponse::json(422, R"({"message":"no"})"));
        click(e.child<QPushButton>("editSaleSave"));
        QVERIFY(waitUntil([&] { return e.server.requestsTo("POST", "/api/v1/sales/41").size() == 1; }));
        QVERIFY(waitUntil([&] { return !e.screen->isSaving(); }));
        const auto& sent = e.server.requestsTo("POST", "/api/v1/sales/41").first();
        QCOMPARE(sent.parts.last().name, QByteArray("image"));
        QCOMPARE(sent.parts.last().filename, QByteArray("receipt photo.png"));

        // A picture deleted since is not sent.
        QFile::remove(path);
        // The form still holds the path of the deleted file. The save must go out all the same,
        // just without the image part.
        click(e.child<QPushButton>("editSaleSave"));
        QVERIFY(waitUntil([&] { return e.server.requestsTo("POST", "/api/v1/sales/41").size() == 2; }));
        QVERIFY(!partsOf(e.server.requestsTo("POST", "/api/v1/sales/41").last()).join(u'|').contains(QStringLiteral("image=")));
        QVERIFY(waitUntil([&] { return !e.screen->isSaving(); }));

        click(e.child<QToolButton>("editSalePictureRemove"));
        QVERIFY(!e.screen->pickedImage());
        // Removing drops the picked file, and the box falls back to the picture stored with the
        // sale.
        QCOMPARE(e.child<SalePictureBox>("editSalePicture")->shown(), SalePictureBox::Shown::Stored);
    }

    // Changes lines through the list's buttons and through the line form, then empties the cart.
    void cartListStepsAndTheLineForm()
    {
        EditScreen e;
        click(e.child<QToolButton>("cartLinePlus_0"));
        QVERIFY(waitUntil([&] { return e.label("cartLineQuantity_0") == QStringLiteral("3"); }));
        // The kettle line goes from 2 to 3, so the subtotal rises by 100: 300 + 100 + 90 = 490.
        QCOMPARE(e.label("editSaleSubTotal"), QStringLiteral("$490"));
        click(e.child<QToolButton>("cartLineMinus_1"));
        // The quantity is already 1 and minus must not lower it. No change is expected, so there
        // is nothing to wait for, and pending events are run instead to let a wrong change show
        // up.
        orvella::test::drainEvents();
        QCOMPARE(e.label("cartLineQuantity_1"), QStringLiteral("1"));

        // The second line's form changes the second line only.
        QTest::mouseClick(e.child<QLabel>("cartLineName_1"), Qt::LeftButton);
        QVERIFY(e.dialog());
        auto* form = e.dialog()->findChild<QWidget*>("salesAddToCartForm");
        auto* quantity = form->findChild<PosModernTextField*>("lineQuantity");
        auto* price = form->findChild<PosModernTextField*>("lineSalePrice");
        auto* discount = form->findChild<PosModernTextField*>("lineDiscount");
        QCOMPARE(quantity->text(), QStringLiteral("1"));
        QCOMPARE(price->text(), QStringLiteral("100"));
        e.shot(QStringLiteral("edit_sale_line_form"));
        retype(discount->lineEdit(), QStringLiteral("120"));
        click(form->findChild<QPushButton*>("lineSave"));
        // A discount of 120 exceeds the price of 100. The error belongs to the discount field, and
        // the quantity field must stay without one.
        QCOMPARE(discount->errorText(), QStringLiteral("Discount > Sale Price"));
        QCOMPARE(quantity->errorText(), QString());
        // The line may hold what it sold (1) and what its batch has left (0).
        retype(quantity->lineEdit(), QStringLiteral("2"));
        retype(discount->lineEdit(), QStringLiteral("10"));
        click(form->findChild<QPushButton*>("lineSave"));
        // 2 is more than the 1 this line already sold plus the 0 left in its batch. Going back to
        // 1 is accepted.
        QCOMPARE(quantity->errorText(), QStringLiteral("Out Of Stock"));
        retype(quantity->lineEdit(), QStringLiteral("1"));
        click(form->findChild<QPushButton*>("lineSave"));
        QVERIFY(waitUntil([&] { return !e.dialog(); }));
        // Both lines are the same product from different batches, so this checks that the edit
        // went to the clicked line and left the first at 3.
        QCOMPARE(e.cart().cartItemList[0].quantity, JsonNumber::integer(3));
        QCOMPARE(e.cart().cartItemList[1].lineDiscount, std::optional<JsonNumber>(JsonNumber::integer(10)));
        QVERIFY(waitUntil([&] { return e.label("cartLineSubtitle_1") == QStringLiteral("1 X 100.0 - 10 (Disc) = 90"); }));

        // Deleting every line hides the list; then nothing can be saved.
        for (int i = 0; i < 3; ++i) {
            // Index 0 each time, because the remaining lines move up after a deletion. The wait
            // below expects 2, 1 and then 0 lines before going on.
            click(e.child<QToolButton>(QStringLiteral("cartLineDelete_0")));
            QVERIFY(waitUntil([&, i] { return e.cart().cartItemList.size() == 2 - i; }));
        }
        QVERIFY(!e.rowShown("salesCartList"));
        QVERIFY(!e.rowShown("editSaleAddItemsBelow"));
        click(e.child<QPushButton>("editSaleSave"));
        QCOMPARE(e.notices.last(), QStringLiteral("error:Add product first"));
        QCOMPARE(e.server.requestsTo("POST", "/api/v1/sales/41").size(), 0);
    }

    // Walks through the picker's cards, its search and the outcome of a click: refused, sent to
    // the batch popup or added directly.
    void productPicker()
    {
        EditScreen e;
        // The customer is a wholesaler now: the picker shows wholesale prices.
        retype(e.edit("editSaleCustomerPhone"), QStringLiteral("5550001111"));
        click(e.child<QPushButton>("editSaleAddItems"));
        auto* picker = e.top<SaleProductsList>();
        QVERIFY(picker);
        // The cards appear once the products have arrived, so reading them by position has to wait
        // for all four.
        QVERIFY(waitUntil([&] { return picker->findChildren<ProductCard*>().size() == 4; }));
        // Looks the cards up again on each call instead of keeping pointers, so it reads the cards
        // that exist at that moment.
        const auto cardText = [&](int row, const char* name) {
            return picker->findChildren<ProductCard*>().at(row)->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        // A combo shows its kind in place of a stock figure. Its stock sum is 0 too, yet it isn't
        // marked as out of stock like the tea.
        QCOMPARE(cardText(0, "productCardStock"), QStringLiteral("Combo"));
        QCOMPARE(cardText(1, "productCardStock"), QStringLiteral("Out Of Stock"));
        QCOMPARE(cardText(3, "productCardStock"), QStringLiteral("Stock: 12"));
        // The wholesale price of 11, not the sale price of 12, because the phone lookup above
        // changed the customer's type.
        QCOMPARE(cardText(3, "productCardPrice"), QStringLiteral("$11"));
        // The name takes the row's free width and the price sits at the row's end.
        QVERIFY(waitUntil([&] {
            // The check runs inside a wait because the layout may not have settled when the cards
            // first exist. The name must take more than half the card, and the price must end
            // within 40 pixels of its right side.
            ProductCard* card = picker->findChildren<ProductCard*>().at(0);
            auto* name = card->findChild<QLabel*>("productCardName");
            auto* price = card->findChild<QLabel*>("productCardPrice");
            return name->width() > card->width() / 2 && price->geometry().right() > card->width() - 40;
        }));
        e.shot(QStringLiteral("sale_products_list"));

        // Search by name, case-blind.
        QTest::keyClicks(picker->findChild<PosModernTextField*>("saleProductSearch")->lineEdit(), QStringLiteral("RI"));
        QCOMPARE(picker->shownProducts().size(), 1);
        retype(picker->findChild<PosModernTextField*>("saleProductSearch")->lineEdit(), QString());
        QCOMPARE(picker->shownProducts().size(), 4);

        // An empty product, a product already in the cart.
        click(picker->findChildren<ProductCard*>().at(1));
        QCOMPARE(e.notices.last(), QStringLiteral("error:Out Of Stock"));
        click(picker->findChildren<ProductCard*>().at(2));
        QCOMPARE(e.notices.last(), QStringLiteral("info:Item already added"));
        // Neither refused click may reach the popup. Checking before the next click keeps its
        // entry out of this comparison.
        QCOMPARE(e.hookCalls, QStringList {});
        // Another product goes to the batch popup, which closes the picker.
        click(picker->findChildren<ProductCard*>().at(3));
        // The hook gets the customer's type along with the product, so the popup can price by it.
        QCOMPARE(e.hookCalls, QStringList { "popup Rice Wholesaler" });
        QVERIFY(waitUntil([&] { return e.nav->currentPage() == e.screen; }));

        // A combo goes straight into the cart and the picker closes.
        click(e.child<QPushButton>("editSaleAddItems"));
        // The earlier picker was closed, so its pointer must not be used again and the new one is
        // fetched.
        picker = e.top<SaleProductsList>();
        QVERIFY(waitUntil([&] { return picker->findChildren<ProductCard*>().size() == 4; }));
        click(picker->findChildren<ProductCard*>().at(0));
        QVERIFY(waitUntil([&] { return e.nav->currentPage() == e.screen; }));
        QCOMPARE(e.cart().cartItemList.size(), 4);
        QCOMPARE(e.cart().cartItemList.last().productName, std::optional<QString>(QStringLiteral("Breakfast Combo")));
        // The combo has no batches and no wholesale price, so its own sale price of 20 is used
        // even for a wholesaler.
        QCOMPARE(e.cart().cartItemList.last().unitPrice, std::optional<JsonNumber>(JsonNumber::real(20.0)));
    }

    void scanningAnUnknownCodeOpensAddProduct()
    {
        EditScreen e;
        // With no camera the scanner offers a field for typing the code, which lets the test
        // supply one.
        e.fakes.cameraFrames->available = false;
        click(e.child<QPushButton>("editSaleAddItems"));
        auto* picker = e.top<SaleProductsList>();
        QVERIFY(waitUntil([&] { return picker->findChildren<ProductCard*>().size() == 4; }));
        picker->scan();
        QVERIFY(waitUntil([&] { return e.dialog() != nullptr; }));
        QTest::keyClicks(e.dialog()->findChild<QLineEdit*>("scannerManualCode"), QStringLiteral(" NEW-1 "));
        click(e.dialog()->findChild<QPushButton*>("scannerManualSubmit"));
        QVERIFY(waitUntil([&] { return e.pageName() == QStringLiteral("addProduct"); }));
        // The spaces typed around the code are gone, both here and in the picker's search text
        // below.
        QCOMPARE(e.hookCalls, QStringList { "/AddProducts NEW-1" });
        QVERIFY(e.notices.contains(QStringLiteral("info:Product not found. Opening Add Product screen...")));
        QCOMPARE(picker->searchText(), QStringLiteral("NEW-1"));

        // A known code, any case, opens nothing.
        e.nav->pop();
        QVERIFY(waitUntil([&] { return e.nav->currentPage() == picker; }));
        // Forgets the first scan's entry, so the empty list expected below speaks for the second
        // scan alone.
        e.hookCalls.clear();
        picker->scan();
        QVERIFY(waitUntil([&] { return e.dialog() != nullptr; }));
        QTest::keyClicks(e.dialog()->findChild<QLineEdit*>("scannerManualCode"), QStringLiteral("r-7"));
        click(e.dialog()->findChild<QPushButton*>("scannerManualSubmit"));
        QVERIFY(waitUntil([&] { return !e.dialog(); }));
        // The scan should lead nowhere, so there is no event to wait for. Running the pending ones
        // gives an unwanted page the chance to open before the checks.
        orvella::test::drainEvents();
        QCOMPARE(e.hookCalls, QStringList {});
        QCOMPARE(e.nav->currentPage(), picker);
    }

    void withoutTheBatchPopupAPageNamesIt()
    {
        EditScreen e(kTaxedSale, kOwner, false);
        click(e.child<QPushButton>("editSaleAddItems"));
        auto* picker = e.top<SaleProductsList>();
        QVERIFY(waitUntil([&] { return picker->findChildren<ProductCard*>().size() == 4; }));
        click(picker->findChildren<ProductCard*>().at(3));
        // With no popup hook set, a click on the rice opens a placeholder page whose name says
        // which step would have come here.
        QCOMPARE(e.pageName(), QStringLiteral("salesStandIn-Batch Selection"));
    }

    void cancelGoesHomeAndKeepsTheCart()
    {
        EditScreen e;
        click(e.child<QPushButton>("editSaleCancel"));
        QVERIFY(waitUntil([&] { return e.pageName() == QStringLiteral("home"); }));
        // Home replaces the whole stack. Had it been pushed on top, the list page and the form
        // would still be counted.
        QCOMPARE(e.nav->depth(), 1);
        // Leaving the form doesn't empty the cart: the sale's three lines stay in it, and no
        // update is sent.
        QCOMPARE(e.cart().cartItemList.size(), 3);
        QCOMPARE(e.server.requestsTo("POST", "/api/v1/sales/41").size(), 0);
    }
};

// Generates main() with a widget application. The moc include after it is needed because the
// Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(TestEditSaleScreens)
#include "test_edit_sale_screens.moc"
