/*
 * Runs the point-of-sale state through whole checkouts against a fake HTTP server and checks the
 * requests sent, the signals raised and what is left on screen. A Fixture registers the server's
 * answers first, then its open() builds a PosSaleState and waits until products, parties and taxes
 * are loaded, so the tests can index those lists directly. The state and the tests share one cart
 * through the provider container, which is how a test can see or change it from outside. Sales and
 * refreshes are coroutines: a test either awaits them or holds the task to look at the state in
 * mid-flight. Registering a path again replaces its answer, so a test changes the server's
 * behaviour simply by calling on() once more.
 */
#include "pos_fixtures.h"

#include "core/json/number_math.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "pos/logic/pos_sale_state.h"
#include "products/logic/product_providers.h"
#include "sales/logic/cart_notifier.h"
#include "sales/logic/cart_provider.h"
#include "support/await_task.h"
#include "support/recording_feedback.h"
#include "support/signed_in_fixture.h"
#include "tax/logic/tax_providers.h"

#include <QSignalSpy>
#include <QtTest>

using namespace orvella;
using namespace orvella::pos;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::waitUntil;

namespace {

// Shared by three requests: GET lists sales to find the next invoice number, POST records a sale,
// and GET with "/41" appended reads the recorded sale back.
const QString kSales = QStringLiteral("/api/v1/sales");

// The two products differ where the tests need it: rice has a dealer price of 11 and an exclusive
// 5 % tax, tea has neither. Both are in category 1, so choosing category 2 filters out everything.
const QByteArray kProducts = pos_test::productList({
    R"({"id":1,"productName":"Basmati Rice","productCode":"RICE5","category_id":1,"productSalePrice":12,
        "productDealerPrice":11,"vat_id":1,"vat_type":"exclusive","vat":{"id":1,"name":"Vat 5%","rate":5},
        "stocks_sum_product_stock":40,"stocks":[{"id":11,"batch_no":"R-1","productStock":40,"productSalePrice":12}]})",
    R"({"id":2,"productName":"Green Tea","productCode":"TEA","category_id":1,"productSalePrice":100,
        "stocks_sum_product_stock":9,"stocks":[{"id":21,"batch_no":"T-1","productStock":9,"productSalePrice":100}]})",
});

// Party 2 is the dealer, and party 3 has no type and a phone with punctuation, which must still
// match the typed digits 5550003333. Tests pick parties by position, so the order matters.
const QByteArray kParties = R"({"data":[{"id":1,"name":"Asha Stores","type":"Retailer","phone":"5550001111"},
  {"id":2,"name":"Dee","type":"Dealer","phone":"5550002222"},{"id":3,"name":"Kofi","phone":"(555) 000-3333"}]})";

// The extra text is spliced in unchanged after the invoice number, so it must be empty or start
// with a comma for the answer to stay valid JSON.
QByteArray saleAnswer(int id, const QByteArray& invoice, const QByteArray& extra = {})
{
    return "{\"message\":\"ok\",\"data\":{\"id\":" + QByteArray::number(id) + ",\"invoiceNumber\":\"" + invoice + "\""
        + extra + "}}";
}

// Keeps the parts in the order they were sent, so comparing the whole list also pins the order of
// the form fields.
QStringList fieldsOf(const RecordedRequest& request)
{
    QStringList out;
    for (const auto& part : request.parts)
        out.append(QString::fromUtf8(part.name) + u'=' + part.text());
    return out;
}

QString field(const RecordedRequest& request, const char* name)
{
    const auto* part = request.part(name);
    return part ? part->text() : QStringLiteral("<none>");
}

// Each test builds its own, so the server's answers, the recorded requests and the cart do not
// carry over from one test to the next.
struct Fixture : orvella::test::SignedInFixture
{
    // The default user has no visibility block; the test about rights passes one with limited
    // rights instead.
    explicit Fixture(const QByteArray& user = R"({"id":1,"name":"Owner"})")
        : SignedInFixture(user)
    {
        server.on("GET", "/api/v1/products", FakeResponse::json(kProducts));
        server.on("GET", "/api/v1/vats", FakeResponse::json(R"({"data":[{"id":1,"name":"Vat 5%","rate":5}]})"));
        server.on("GET", "/api/v1/parties", FakeResponse::json(kParties));
        server.on("GET", "/api/v1/categories", FakeResponse::json(R"({"data":[{"id":1,"categoryName":"Grocery"}]})"));
        // The listed sale INV-0007 makes the next number #INV-0008.
        server.on("GET", kSales, FakeResponse::json(R"({"data":[{"id":7,"invoiceNumber":"INV-0007"}]})"));
        server.on("POST", kSales, FakeResponse::json(saleAnswer(41, "INV-0099")));
        // The total of 24 differs from the 25.2 the rice cart sends, so a test can tell the sale
        // that was read back from one built out of the cart.
        server.on("GET", kSales + QStringLiteral("/41"),
                  FakeResponse::json(saleAnswer(41, "INV-0099", R"(,"totalAmount":24,"dueAmount":0,"isPaid":true)")));
    }

    // A state over a loaded catalogue, party list and tax list.
    std::unique_ptr<PosSaleState> open(std::optional<parties::Party> customer = std::nullopt)
    {
        // The optional customer is handed to the constructor, the way a sale is opened for a known
        // party.
        auto state = std::make_unique<PosSaleState>(container, std::move(customer));
        // The first port, a yes-or-no check before the sale, stays empty here and sales go through
        // without it. The second captures this fixture, so the fixture must outlive the state; the
        // tests declare it first for that reason.
        state->setPorts({{}, [this] { return feedback; }});
        // Waits for all three lists and not only for the Ready body, because tests call
        // parties().at(1) and products().at(1) straight away.
        waitUntil([&] {
            return state->catalogue().size() == 2 && container.read(parties::partiesProvider).hasData()
                && container.read(tax::taxProvider).hasData() && state->body() == PosBody::Ready;
        });
        return state;
    }

    // The state gets this same object through its port, so notices it shows during a sale can be
    // read here afterwards.
    std::shared_ptr<RecordingFeedback> feedback = std::make_shared<RecordingFeedback>();
};

// Puts the first product (12 with an exclusive 5 %) into the cart twice: total 25.2.
void addRice(PosSaleState& state)
{
    // The second add raises the quantity of the existing line to 2 and makes no new line, which is
    // why tests expect a cart of one item. The sum is 2 x 12 = 24 plus 5 % of 24 = 1.2.
    state.directAdd(state.catalogue().products().at(0));
    state.directAdd(state.catalogue().products().at(0));
}

} // namespace

class TestPosState final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Titles and error messages are compared word for word, so the English texts must be loaded
    // before the first test.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void openingEmptiesTheCartAndKeepsTheCustomer()
    {
        Fixture f;
        sales::CartNotifier& cart = f.container.read(sales::cartNotifier);
        // Stands for a line left in the shared cart before the screen opens.
        sales::SaleCartModel old;
        old.productId = 5;
        old.quantity = num(1);
        old.availableStock = num(3);
        cart.addToCart(old);
        auto state = f.open(pos_test::party(R"({"id":1,"name":"Asha Stores","phone":"5550001111","type":"Retailer"})"));
        // Building the state leaves the cart alone; it is start() that empties it.
        QCOMPARE(cart.cartItemList.size(), 1);
        state->start();
        QVERIFY(cart.cartItemList.isEmpty());
        QCOMPARE(state->customerNameController.text(), QStringLiteral("Asha Stores"));
        QCOMPARE(state->customerPhoneController.text(), QStringLiteral("5550001111"));
        // The invoice lookup has not answered yet at this point, so the title falls back to the
        // general text.
        QCOMPARE(state->orderTitle(), QStringLiteral("New Order"));
        // The next number is the latest sale's plus one, with its zeros kept and a # in front:
        // INV-0007 gives #INV-0008.
        QVERIFY(waitUntil([&] { return state->nextInvoiceNumber() == std::optional<QString>("#INV-0008"); }));
        QCOMPARE(state->orderTitle(), QStringLiteral("Invoice #INV-0008"));
        QCOMPARE(state->refreshTimer().interval().count(), 12000);
        QVERIFY(state->refreshTimer().isActive());
    }

    void catalogueFiltersAndPrices()
    {
        Fixture f;
        auto state = f.open();
        QCOMPARE(state->filteredCount(), 2);
        // The spaces around the text must be ignored, or nothing would match.
        state->searchController.setText(QStringLiteral(" TEA "));
        QCOMPARE(state->filteredCount(), 1);
        // Filters add up: the search still holds the tea, but the tea is in category 1, so nothing
        // is left.
        state->selectCategory(2);
        QCOMPARE(state->filteredCount(), 0);
        state->selectPriceFilter(QString::fromLatin1(kHighToLowValue));
        // One call must drop the search, the category and the price order together.
        state->resetFilters();
        QCOMPARE(state->filteredCount(), 2);
        QVERIFY(!state->selectedCategory());
        QVERIFY(!state->selectedPriceFilter());
        QCOMPARE(state->searchController.text(), QString());
        // Shows that the price order is gone too: with high to low still on, the tea at 100 would
        // come before the rice at 12.
        QCOMPARE(state->filteredProduct(0).productName, std::optional<QString>("Basmati Rice"));
        // A dealer pays the dealer price on the card.
        state->chooseCustomer(state->parties().at(1));
        // Party 2 is a dealer, so the card shows 11 and not the sale price of 12.
        QCOMPARE(state->cardPrice(state->filteredProduct(0)).toString(), QStringLiteral("11"));
        // A code is found whatever its case and the spaces around it: " rice5" finds RICE5.
        QCOMPARE(state->productWithCode(QStringLiteral(" rice5"))->id, std::optional<qint64>(1));
        QVERIFY(!state->productWithCode(QStringLiteral("nothing")));
    }

    void aCashWalkInSale()
    {
        Fixture f;
        auto state = f.open();
        state->start();
        // Waits for the first lookup to finish, so that the slow answer set next is met only by
        // the lookup that follows the sale.
        QVERIFY(waitUntil([&] { return state->nextInvoiceNumber().has_value(); }));
        // The lookup after the sale answers later than the check below: the number shown at
        // once is the one that follows the created sale's.
        f.server.on("GET", kSales, FakeResponse::json(R"({"data":[{"id":7,"invoiceNumber":"INV-0007"}]})").withDelay(1000));
        addRice(*state);
        state->customerNameController.setText(QStringLiteral("Rahim"));
        state->customerPhoneController.setText(QStringLiteral("5559990000"));
        // The spy must exist before the sale starts, since it records only signals sent after it
        // was made.
        QSignalSpy done(state.get(), &PosSaleState::saleCompleted);
        awaitTask(state->handleCompleteSale());
        QCOMPARE(done.count(), 1);

        const auto posts = f.server.requestsTo("POST", kSales);
        QCOMPARE(posts.size(), 1);
        // The date depends on when the test runs, so only its name, nine characters with the
        // equals sign, is compared. All the other fields must match exactly and in order.
        const QStringList fields = fieldsOf(posts.at(0));
        QCOMPARE(fields.at(0).left(9), QStringLiteral("saleDate="));
        // No amount was typed, so a cash sale counts as paid in full: 24 + 1.2 tax = 25.2 paid, 0
        // due, 0 change. The product line carries the price before tax, 12.
        QCOMPARE(fields.mid(1),
                 QStringList({"discountAmount=0", "discount_percent=0", "totalAmount=25.2", "dueAmount=0",
                              "paidAmount=25.2", "change_amount=0", "vat_amount=1.2", "vat_percent=0", "isPaid=true",
                              R"(payments=[{"type":"Cash","amount":25.2}])", "discount_type=flat", "shipping_charge=0",
                              "rounding_option=none", "rounding_amount=0.00", "actual_total_amount=25.2", "note=",
                              R"(products=[{"stock_id":11,"product_id":1,"product_name":"Basmati Rice","price":12,"quantities":2,"discount":null}])",
                              "customer_phone=5559990000", "customer_name=Rahim"}));
        // A walk-in customer is sent by the typed name and phone alone, without a party.
        QVERIFY(!posts.at(0).part("party_id"));

        // The sale was read back, the screen reset, the next number shown at once.
        QCOMPARE(f.server.requestsTo("GET", kSales + QStringLiteral("/41")).size(), 1);
        // The signal carries the finished sale as its single argument, so it still holds the
        // details after the screen has been reset.
        const CompletedSale sale = done.at(0).at(0).value<CompletedSale>();
        // 24 comes from the read-back answer; the cart's own total was 25.2.
        QCOMPARE(sale.sale.totalAmount->toString(), QStringLiteral("24"));
        QVERIFY(!sale.customer);
        QVERIFY(state->cart().cartItemList.isEmpty());
        QCOMPARE(state->customerNameController.text(), QString());
        // Derived from the created sale: INV-0099 gives #INV-0100. The delayed lookup would give
        // #INV-0008, so this value cannot have come from it.
        QCOMPARE(state->nextInvoiceNumber().value_or("<none>"), QStringLiteral("#INV-0100"));
        QVERIFY(!state->isProcessing());
        QVERIFY(!state->isCompleting());
    }

    // Each row pays part, too much or nothing towards a cart of 200 and gives the form fields
    // expected for it.
    void dueSales_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("payments");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("isPaid");
        QTest::newRow("50 of 200") << "50" << R"([{"type":"Cash","amount":50}])" << "150" << "0" << "false";
        // The recorded payment is capped at the total: of 250 handed over, 200 is the payment and
        // 50 the change, leaving 0 due.
        QTest::newRow("250 of 200") << "250" << R"([{"type":"Cash","amount":200}])" << "0" << "50" << "true";
        // An empty amount counts as 0 here, unlike in a cash sale, and still sends one Cash
        // payment of 0 with the whole 200 due.
        QTest::newRow("nothing paid") << "" << R"([{"type":"Cash","amount":0}])" << "200" << "0" << "false";
    }

    void dueSales()
    {
        QFETCH(QString, paid);
        QFETCH(QString, payments);
        QFETCH(QString, due);
        QFETCH(QString, change);
        QFETCH(QString, isPaid);
        Fixture f;
        auto state = f.open();
        state->directAdd(state->catalogue().products().at(1));
        state->directAdd(state->catalogue().products().at(1)); // 2 x 100
        QCOMPARE(state->cart().totalPayableAmount.toString(), QStringLiteral("200"));
        // The mode setter reports whether the mode was accepted. Cash needs no party, while Due is
        // refused until one is chosen, as someone has to owe the money.
        QVERIFY(state->choosePaymentMode(PaymentMode::Cash));
        QVERIFY(!state->choosePaymentMode(PaymentMode::Due)); // no party yet
        // The tea has no dealer price, so the total stays 200 with a dealer chosen: the first
        // row's 50 paid leaves 150 due.
        state->chooseCustomer(state->parties().at(1));
        QVERIFY(state->choosePaymentMode(PaymentMode::Due));
        state->partialPaymentController.setText(paid);
        awaitTask(state->handleCompleteSale());

        const auto posts = f.server.requestsTo("POST", kSales);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(field(posts.at(0), "payments"), payments);
        QCOMPARE(field(posts.at(0), "dueAmount"), due);
        QCOMPARE(field(posts.at(0), "change_amount"), change);
        QCOMPARE(field(posts.at(0), "isPaid"), isPaid);
        // For a chosen party the id is sent together with the party's own name and phone, without
        // anything being typed.
        QCOMPARE(field(posts.at(0), "party_id"), QStringLiteral("2"));
        QCOMPARE(field(posts.at(0), "customer_name"), QStringLiteral("Dee"));
        QCOMPARE(field(posts.at(0), "customer_phone"), QStringLiteral("5550002222"));
        // After the sale the party is gone, so the mode is back to Cash.
        QCOMPARE(state->paymentMode(), PaymentMode::Cash);
        QVERIFY(!state->selectedCustomer());
    }

    // Each row breaks a single rule, so the message can be tied to it. The first has a valid
    // ten-digit phone, the second a valid name and eleven digits.
    void checksSendNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "" << "5550009999" << "Customer Name is required";
        QTest::newRow("11 digits") << "Rahim" << "55500099991" << "Please enter a valid 10-digit mobile number";
    }

    void checksSendNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        Fixture f;
        auto state = f.open();
        addRice(*state);
        state->customerNameController.setText(name);
        state->customerPhoneController.setText(phone);
        // Failed checks are reported by this signal, before any request is made.
        QSignalSpy errors(state.get(), &PosSaleState::floatingError);
        awaitTask(state->handleCompleteSale());
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), message);
        QVERIFY(f.server.requestsTo("POST", kSales).isEmpty());
        // The completing flag must be lowered on this early way out as well, or the sale could not
        // be tried again.
        QVERIFY(!state->isCompleting());
        // One line of quantity 2: a failed check leaves the cart as it was.
        QCOMPARE(state->cart().cartItemList.size(), 1);
    }

    void withoutTheRightNothingIsSent()
    {
        // This user may read inventory and create sales and is still refused with the inventory
        // message, so those two rights are not enough to sell.
        Fixture f(R"({"id":3,"visibility":{"inventory":{"read":"1"},"sales":{"create":"1"}}})");
        auto state = f.open();
        addRice(*state);
        // Choosing a party fills in a valid name and phone, so the missing right is what stops the
        // sale and not the customer checks.
        state->chooseCustomer(state->parties().at(0));
        QSignalSpy errors(state.get(), &PosSaleState::floatingError);
        awaitTask(state->handleCompleteSale());
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("You don't have inventory permission"));
        QVERIFY(f.server.requestsTo("POST", kSales).isEmpty());
    }

    void aRefusedBranchStopsSilently()
    {
        Fixture f;
        auto state = f.open();
        addRice(*state);
        state->chooseCustomer(state->parties().at(0));
        // Replaces the ports set by open(). The first now answers no, which must end the sale
        // before anything is posted.
        state->setPorts({[]() -> QCoro::Task<bool> { co_return false; }, {}});
        QSignalSpy errors(state.get(), &PosSaleState::floatingError);
        awaitTask(state->handleCompleteSale());
        // The refusal raises no error signal, unlike a failed check or a missing right.
        QCOMPARE(errors.count(), 0);
        QVERIFY(f.server.requestsTo("POST", kSales).isEmpty());
        QVERIFY(!state->isCompleting());
    }

    void aSecondPressWhileTheServerIsSlowSendsNothing()
    {
        Fixture f;
        // The delay keeps the first sale waiting for its answer while the second press is made.
        f.server.on("POST", kSales, FakeResponse::json(saleAnswer(41, "INV-0099")).withDelay(600));
        auto state = f.open();
        addRice(*state);
        state->chooseCustomer(state->parties().at(0));
        QSignalSpy done(state.get(), &PosSaleState::saleCompleted);
        // The task starts running when it is called, not when it is awaited, so the completing
        // flag is already up on the next line. Holding the task lets the test act in between.
        auto first = state->handleCompleteSale();
        QVERIFY(state->isCompleting());
        QVERIFY(!state->canCheckout());
        // This call must see the flag and end without posting; otherwise the same cart would be
        // recorded twice.
        auto second = state->handleCompleteSale();
        awaitTask(std::move(second));
        awaitTask(std::move(first));
        QCOMPARE(f.server.requestsTo("POST", kSales).size(), 1);
        QCOMPARE(done.count(), 1);
    }

    void aServerErrorKeepsEverything()
    {
        Fixture f;
        // Replaces the fixture's good answer, so the sale fails at the post itself and nothing is
        // recorded.
        f.server.on("POST", kSales, FakeResponse::json(500, R"({"message":"Database is down"})"));
        auto state = f.open();
        addRice(*state);
        state->chooseCustomer(state->parties().at(0));
        QVERIFY(state->choosePaymentMode(PaymentMode::Due));
        state->partialPaymentController.setText(QStringLiteral("10"));
        QSignalSpy done(state.get(), &PosSaleState::saleCompleted);
        awaitTask(state->handleCompleteSale());
        QCOMPARE(done.count(), 0);
        // The server's own message is shown through the feedback port, not through floatingError.
        QCOMPARE(f.feedback->notices(), QStringList{"snack-error:Database is down"});
        // From here on the test checks that cart, party, mode and typed amount are all untouched,
        // so the same sale can be sent again without entering it anew.
        QCOMPARE(state->cart().cartItemList.size(), 1);
        QCOMPARE(state->cart().cartItemList.at(0).quantity.toString(), QStringLiteral("2"));
        QCOMPARE(state->selectedCustomer()->name, std::optional<QString>("Asha Stores"));
        QCOMPARE(state->paymentMode(), PaymentMode::Due);
        QCOMPARE(state->partialPaymentController.text(), QStringLiteral("10"));
        // The completing flag is down again and the cart still filled, so checkout is open for
        // another try.
        QVERIFY(state->canCheckout());
    }

    void aRecordedSaleIsFinishedEvenWhenItCannotBeReadBack()
    {
        Fixture f(R"({"id":1,"name":"Owner"})");
        // Only the read-back fails; the post before it has already recorded the sale.
        f.server.on("GET", kSales + QStringLiteral("/41"), FakeResponse::json(500, R"({"message":"oops"})"));
        auto state = f.open();
        addRice(*state);
        state->chooseCustomer(state->parties().at(0));
        QSignalSpy done(state.get(), &PosSaleState::saleCompleted);
        QSignalSpy errors(state.get(), &PosSaleState::floatingError);
        awaitTask(state->handleCompleteSale());
        QCOMPARE(done.count(), 1);
        // An error here would suggest that the sale had failed, although the server holds it.
        QCOMPARE(errors.count(), 0);
        const CompletedSale sale = done.at(0).at(0).value<CompletedSale>();
        // With no read-back, the sale is built from the answer to the post, which carries the
        // invoice number.
        QCOMPARE(sale.sale.invoiceNumber, std::optional<QString>("INV-0099"));
        QCOMPARE(sale.customer->name, std::optional<QString>("Asha Stores"));
        QVERIFY(state->cart().cartItemList.isEmpty());
    }

    void aRecordedSaleIsFinishedWithoutABusinessRecord()
    {
        Fixture f;
        auto state = f.open();
        addRice(*state);
        state->chooseCustomer(state->parties().at(0));
        // Set after open(), so the failure meets the sale and not the loading of the screen.
        f.server.on("GET", "/api/v1/business", FakeResponse::json(500, R"({"message":"down"})"));
        // Makes the provider load again, so the sale runs into the failing answer and not a record
        // already held.
        f.container.invalidate(businessInfoProvider);
        QSignalSpy done(state.get(), &PosSaleState::saleCompleted);
        awaitTask(state->handleCompleteSale());
        QCOMPARE(done.count(), 1);
        QVERIFY(state->cart().cartItemList.isEmpty());
    }

    void customerChoiceAndPhoneMatch()
    {
        Fixture f;
        auto state = f.open();
        state->customerNameController.setText(QStringLiteral("typed"));
        // Typed text alone counts as an entry; no party has to be chosen.
        QVERIFY(state->customerCardHasEntry());
        // Nine digits match no party, so typing on towards a full number selects nobody too early.
        state->customerPhoneController.setText(QStringLiteral("555000333"));
        QVERIFY(!state->selectedCustomer());
        // Matches party 3 by digits alone, as its phone is stored as (555) 000-3333. The match
        // also replaces the typed name with the party's.
        state->customerPhoneController.setText(QStringLiteral("5550003333"));
        QCOMPARE(state->selectedCustomer()->id->toString(), QStringLiteral("3"));
        QCOMPARE(state->customerNameController.text(), QStringLiteral("Kofi"));
        QCOMPARE(state->customerPhoneController.text(), QStringLiteral("5550003333"));
        // With a party chosen, another party's phone changes nothing.
        state->customerPhoneController.setText(QStringLiteral("5550002222"));
        QCOMPARE(state->selectedCustomer()->id->toString(), QStringLiteral("3"));

        QVERIFY(state->choosePaymentMode(PaymentMode::Due));
        // Due needs a party, so clearing the customer must also put the mode back to Cash, besides
        // emptying the fields.
        state->clearCustomer();
        QCOMPARE(state->paymentMode(), PaymentMode::Cash);
        QCOMPARE(state->customerPhoneController.text(), QString());
        QVERIFY(!state->customerCardHasEntry());

        state->setCustomerPanel(true);
        state->setShowAddCustomerForm(true);
        // Choosing inside the panel closes it and leaves the party's name in the search field.
        state->chooseCustomerInPanel(state->parties().at(1));
        QVERIFY(!state->showCustomerPanel());
        QCOMPARE(state->customerSearchController.text(), QStringLiteral("Dee"));
        // Choosing nobody empties the search field and the name together.
        state->chooseCustomer(std::nullopt);
        QCOMPARE(state->customerSearchController.text(), QString());
        QCOMPARE(state->customerNameController.text(), QString());
        state->setCustomerPanel(true);
        state->setShowAddCustomerForm(true);
        // Closing the panel must also forget the open add form, so that the panel opens on its
        // list the next time.
        state->setCustomerPanel(false);
        state->setCustomerPanel(true);
        QVERIFY(!state->showAddCustomerForm());

        const int loads = int(f.server.requestsTo("GET", "/api/v1/parties").size());
        // The new party is selected from the record passed in. The server's list has no party 9,
        // so waiting for a reload could not find it.
        state->partyCreated(pos_test::party(R"({"id":9,"name":"New One","phone":"5551112222"})"));
        QCOMPARE(state->selectedCustomer()->id->toString(), QStringLiteral("9"));
        QCOMPARE(state->customerPhoneController.text(), QStringLiteral("5551112222"));
        QVERIFY(!state->showCustomerPanel());
        // The party list must be asked for again. That request may still be under way or may
        // already have reached the server, so either one counts.
        QVERIFY(f.container.read(parties::partiesProvider).isLoading() || f.server.requestsTo("GET", "/api/v1/parties").size() > loads);
    }

    void shippingGoesToTheCart()
    {
        Fixture f;
        auto state = f.open();
        addRice(*state);
        state->shippingController.setText(QStringLiteral("15.5"));
        state->applyShipping();
        QCOMPARE(state->cart().shippingCharge.toString(), QStringLiteral("15.5"));
        // Text that is not a number sets the charge to 0 and does not keep the earlier 15.5.
        state->shippingController.setText(QStringLiteral("abc"));
        state->applyShipping();
        QCOMPARE(state->cart().shippingCharge.toString(), QStringLiteral("0"));
        // The 4 is typed but not applied, so removing has to empty the field as well as the cart's
        // charge.
        state->shippingController.setText(QStringLiteral("4"));
        state->removeShipping();
        QCOMPARE(state->shippingController.text(), QString());
        QCOMPARE(state->cart().shippingCharge.toString(), QStringLiteral("0"));
    }

    void silentRefreshRunsOneAtATime()
    {
        Fixture f;
        auto state = f.open();
        // The requests made by open() must not count in the numbers below.
        f.server.clear();
        // Slow enough for the second refresh to be asked for while the first is still waiting.
        f.server.on("GET", "/api/v1/products", FakeResponse::json(kProducts).withDelay(400));
        auto first = state->silentRefreshData();
        QVERIFY(state->isSilentRefreshing());
        auto second = state->silentRefreshData(); // a tick while one runs does nothing
        awaitTask(std::move(second));
        awaitTask(std::move(first));
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/products").size(), 1);
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/vats").size(), 1);
        QVERIFY(!state->isSilentRefreshing());
        // Once a refresh has ended, the next one must run again; a flag left up would stop
        // refreshing for good.
        awaitTask(state->silentRefreshData());
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/products").size(), 2);
    }

    void silentRefreshChangesNothingUnlessBothArrive()
    {
        Fixture f;
        auto state = f.open();
        const QByteArray three = pos_test::productList({pos_test::simpleProduct(1), pos_test::simpleProduct(2),
                                                        pos_test::simpleProduct(3)});
        // Products arrive but taxes fail, so the three new products must not be taken over.
        f.server.on("GET", "/api/v1/products", FakeResponse::json(three));
        f.server.on("GET", "/api/v1/vats", FakeResponse::json(500, R"({"message":"no"})"));
        awaitTask(state->silentRefreshData());
        QCOMPARE(state->catalogue().size(), 2);
        // Now both requests succeed, but the product list is empty. That is not taken over either,
        // while the empty tax list does not stop the last refresh below from going through.
        f.server.on("GET", "/api/v1/vats", FakeResponse::json(R"({"data":[]})"));
        f.server.on("GET", "/api/v1/products", FakeResponse::json(R"({"data":[]})"));
        awaitTask(state->silentRefreshData());
        QCOMPARE(state->catalogue().size(), 2);
        f.server.on("GET", "/api/v1/products", FakeResponse::json(three));
        const qsizetype asked = f.server.requestsTo("GET", "/api/v1/products").size();
        awaitTask(state->silentRefreshData());
        QCOMPARE(state->catalogue().size(), 3);
        QCOMPARE(state->filteredCount(), 3);
        // The product list of the other screens took the same answer: one set of records, and
        // no request of its own.
        const auto provided = f.container.read(products::productProvider);
        QVERIFY(provided.hasData());
        // Compares addresses, not contents: both lists must share the same storage.
        QCOMPARE(provided.value()->constData(), state->catalogue().products().constData());
        // The one extra request is the refresh's own.
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/products").size(), asked + 1);
        // The same answer again is not decoded: the catalogue stays the very same list, and the
        // cart still follows its products' taxes.
        const products::Product* before = state->catalogue().products().constData();
        state->directAdd(state->catalogue().products().at(0));
        // Puts a tax on the line by hand that its product does not have, to show whether the next
        // refresh touches the cart.
        state->cart().updateItemVat(0, pos_test::vat(R"({"id":9,"name":"Hand","rate":3})"), QStringLiteral("exclusive"));
        awaitTask(state->silentRefreshData());
        QCOMPARE(state->catalogue().products().constData(), before);
        // The hand-set 3 % is gone, so the cart is brought in line with its products even when the
        // product answer has not changed.
        QVERIFY(!state->cart().cartItemList.at(0).vat);
    }

    void refreshedProductsGiveTheCartTheirTax()
    {
        Fixture f;
        auto state = f.open();
        state->directAdd(state->catalogue().products().at(0)); // Vat 5 % exclusive
        state->directAdd(state->catalogue().products().at(1)); // no tax
        // A line whose product, 77, is in neither the old nor the new list, with a 10 % tax of its
        // own.
        sales::SaleCartModel gone;
        gone.productId = 77;
        gone.quantity = num(1);
        gone.availableStock = num(5);
        tax::VatModel kept;
        kept.id = num(4);
        kept.rate = num(10);
        gone.vat = kept;
        gone.vatType = QStringLiteral("exclusive");
        state->cart().addToCart(gone);
        QCOMPARE(state->cart().cartItemList.at(0).vat->rate->toString(), QStringLiteral("5"));

        // Rice comes back without a tax and with an untidy type. Tea has just a tax id, with no
        // tax record and no type, so its tax has to be looked up in the tax list.
        f.server.on("GET", "/api/v1/products", FakeResponse::json(pos_test::productList({
            R"({"id":1,"productName":"Basmati Rice","productSalePrice":12,"vat_type":" Inclusive ",
                "stocks":[{"id":11,"productStock":40}]})",
            R"({"id":2,"productName":"Green Tea","productSalePrice":100,"vat_id":1,"stocks":[{"id":21,"productStock":9}]})",
        })));
        awaitTask(state->silentRefreshData());
        const QList<sales::SaleCartModel>& lines = state->cart().cartItemList;
        QVERIFY(!lines.at(0).vat); // its product has no tax any more
        // The type is trimmed and put in lower case: " Inclusive " becomes "inclusive".
        QCOMPARE(lines.at(0).vatType, std::optional<QString>("inclusive"));
        // Found by id 1 in the loaded tax list, as the product itself names no tax.
        QCOMPARE(lines.at(1).vat->name, std::optional<QString>("Vat 5%"));
        // A product with a tax but no type counts as exclusive.
        QCOMPARE(lines.at(1).vatType, std::optional<QString>("exclusive"));
        QCOMPARE(lines.at(2).vat->rate->toString(), QStringLiteral("10")); // not in the list: kept
        // The line for product 77 was given no price, so its 10 % adds nothing to the 5 % of 100.
        QCOMPARE(state->cart().vatAmount.toString(), QStringLiteral("5.0")); // recomputed: 5 % of the tea alone
    }
};

// Runs without a window system but still with an application object, which the timers and network
// answers need for their event loop.
QTEST_GUILESS_MAIN(TestPosState)
#include "test_pos_state.moc"
