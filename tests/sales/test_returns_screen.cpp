#include "sales_screen_fixture.h"

#include "core/json/json.h"
#include "core/records/purchase_transaction.h"
#include "core/l10n/s.h"
#include "sales/returns/logic/return_refresh_hooks.h"
#include "sales/returns/ui/invoice_return_screen.h"
#include "sales/ui/sales_screens.h"
#include "support/request_barrier.h"
#include "support/wait.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace orvella;
using namespace orvella::sales;
using namespace sales_test;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// Total 900 after 100 off: a line of 4 at 50 (45 a piece once prorated) and a line of 3 at 200.
const QByteArray kSale = R"({"id":15,"invoiceNumber":"S-00015","saleDate":"2025-03-01 10:15:00",
  "totalAmount":900,"discountAmount":100,"vat_amount":0,"shipping_charge":"0","rounding_amount":"0",
  "party":{"id":12,"name":"Rahim"},
  "details":[{"id":1,"price":50,"discount":0,"quantities":4,"product":{"productName":"Cup"}},
             {"id":2,"price":200,"discount":0,"quantities":3,"product":{"productName":"Kettle"}}]})";

// No discount here, so each piece keeps its purchase price of 50.
const QByteArray kPurchase = R"({"id":7,"invoiceNumber":"P-00007","purchaseDate":"2025-02-01 09:00:00",
  "totalAmount":200,"discountAmount":0,"vat_amount":0,"shipping_charge":0,
  "party":{"name":"Metro Supply"},
  "details":[{"id":1,"productPurchasePrice":50,"quantities":4,"product":{"productName":"Flour"}}]})";

struct ReturnScreen : SalesScreen {
    InvoiceReturnScreen* screen = nullptr;

    // An invoice passed in replaces the built-in one, and purchase decides which model reads it,
    // so the two must match.
    explicit ReturnScreen(const QByteArray& user = kOwner, bool purchase = false, const QByteArray& invoice = {})
        : SalesScreen(user)
    {
        signedIn();
        // Must be pushed before the screen under test, as this is the page that closing returns
        // to. Purchase tests use the same name.
        nav->push(standIn("salesList"));
        const Json body = parseJson(!invoice.isEmpty() ? invoice : purchase ? kPurchase : kSale);
        QWidget* page = purchase
            ? makeInvoiceReturn(context, purchases::PurchaseTransaction::fromJson(JsonView(body)))
            : makeInvoiceReturn(context, SalesTransactionModel::fromJson(JsonView(body)));
        screen = qobject_cast<InvoiceReturnScreen*>(page);
        nav->push(page);
        // Waits for the add button merely to exist, because this screen keeps it hidden; the
        // visible amount field shows that the payment section has finished loading.
        waitUntil([&] { return screen->findChild<QWidget*>("addPaymentButton") != nullptr && paymentShown(); });
    }

    static QWidget* standIn(const char* name) { return orvella::test::standInPage(QString::fromLatin1(name)); }

    bool paymentShown() const
    {
        // The field may not be built yet on the first polls, hence the null check.
        auto* amount = screen->findChild<QLineEdit*>("paymentAmount_0");
        return amount && amount->isVisible();
    }

    template <class T = QWidget> T* child(const QString& name) const { return screen->findChild<T*>(name); }
    // Lines count from 0 in the order of the invoice.
    QLineEdit* quantity(int i) const { return child<QLineEdit>(QStringLiteral("returnQuantity_%1").arg(i)); }
    QToolButton* plus(int i) const { return child<QToolButton>(QStringLiteral("returnPlus_%1").arg(i)); }
    QToolButton* minus(int i) const { return child<QToolButton>(QStringLiteral("returnMinus_%1").arg(i)); }
    QString text(const QString& name) const { return child<QLabel>(name)->text(); }
    QString payment() const { return child<QLineEdit>(QStringLiteral("paymentAmount_0"))->text(); }
};

} // namespace

class TestReturnsScreen final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { S::load(QStringLiteral("en")); }

    void showsTheInvoiceAndPricesEachPiece()
    {
        ReturnScreen r;
        QCOMPARE(r.text("returnScreenTitle"), QStringLiteral("Sales Return"));
        QCOMPARE(r.child<PosModernTextField>("returnInvoiceNumber")->text(), QStringLiteral("S-00015"));
        QCOMPARE(r.child<PosModernTextField>("returnDate")->text(), QStringLiteral("Mar 1, 2025"));
        QCOMPARE(r.child<PosModernTextField>("returnCustomerName")->text(), QStringLiteral("Rahim"));
        QCOMPARE(r.text("returnLineName_0"), QStringLiteral("Cup"));
        // The first number is what is left to return, the second the price of a piece after
        // discount. The base is 900 + 100 = 1000: this line's 200 bears 20, or 5 a piece, and the
        // other line's 600 bears 60, or 20 a piece.
        QCOMPARE(r.text("returnLineRemaining_0"), QStringLiteral("4 X 45"));
        QCOMPARE(r.text("returnLineRemaining_1"), QStringLiteral("3 X 180"));
        QCOMPARE(r.text("returnTotal"), QStringLiteral("$ 0.00"));
        QCOMPARE(r.text("returnNonRefundable"), QStringLiteral("$ 0.00"));
        QCOMPARE(r.quantity(0)->placeholderText(), QStringLiteral("0"));

        // Two of the first line: 90.00, which the single payment row follows.
        click(r.plus(0));
        click(r.plus(0));
        QCOMPARE(r.quantity(0)->text(), QStringLiteral("2"));
        // Falls from 4 as pieces are chosen, while the quantity field counts up.
        QCOMPARE(r.text("returnLineRemaining_0"), QStringLiteral("2 X 45"));
        QCOMPARE(r.text("returnTotal"), QStringLiteral("$ 90.00"));
        QCOMPARE(r.payment(), QStringLiteral("90.00"));
        // The amount follows the total and cannot be typed, so the refund always equals the goods
        // chosen.
        QVERIFY(r.child<QLineEdit>("paymentAmount_0")->isReadOnly());
        QVERIFY(!r.child<QWidget>("addPaymentButton")->isVisible());
        // The type may become the wallet or a bank account, never a cheque.
        auto* type = r.child<QComboBox>("paymentType_0");
        QStringList types;
        for (int i = 0; i < type->count(); ++i)
            types << type->itemText(i);
        QCOMPARE(types, (QStringList { "Cash", "Wallet", "City Bank" }));
        r.shot(QStringLiteral("return_screen"));
    }

    void twoBatchesOfOneProductShowTheirBatch()
    {
        ReturnScreen r(kOwner, false, sales_test::kTaxedSale);
        QCOMPARE(r.text("returnLineName_0"), QStringLiteral("Kettle"));
        QCOMPARE(r.text("returnLineBatch_0"), QStringLiteral("[A-1]"));
        QCOMPARE(r.text("returnLineName_1"), QStringLiteral("Kettle"));
        QCOMPARE(r.text("returnLineBatch_1"), QStringLiteral("[A-2]"));
        // The third line needs no tag, and its label is not created at all, so the search finds
        // null and not a hidden label.
        QVERIFY(!r.child<QLabel>(QStringLiteral("returnLineBatch_2")));
    }

    void quantitiesStayWithinTheLine()
    {
        ReturnScreen r;
        for (int i = 0; i < 3; ++i)
            click(r.plus(1));
        QCOMPARE(r.quantity(1)->text(), QStringLiteral("3"));
        click(r.plus(1));
        // The fourth press passes the line's 3 pieces: a notice appears, and quantity and total
        // keep their values, 3 x 180 = 540.
        QCOMPARE(r.notices.last(), QStringLiteral("error:Out Of Stock"));
        QCOMPARE(r.quantity(1)->text(), QStringLiteral("3"));
        QCOMPARE(r.text("returnTotal"), QStringLiteral("$ 540.00"));

        // Typing above the limit goes back to 0; 2.345 keeps 2.34.
        retype(r.quantity(1), QStringLiteral("5"));
        QCOMPARE(r.quantity(1)->text(), QStringLiteral("0"));
        QCOMPARE(r.text("returnTotal"), QStringLiteral("$ 0.00"));
        retype(r.quantity(0), QStringLiteral("2.345"));
        QCOMPARE(r.quantity(0)->text(), QStringLiteral("2.34"));
        // 2.34 x 45 = 105.30, reached while the field still has the focus; what remains of the
        // line follows on leaving it.
        QCOMPARE(r.payment(), QStringLiteral("105.30"));
        // Leaving the field brings the rest of the line up to date.
        r.quantity(1)->setFocus();
        // 4 - 2.34 = 1.66.
        QVERIFY(waitUntil([&] { return r.text("returnLineRemaining_0") == QStringLiteral("1.66 X 45"); }));
        click(r.minus(0));
        click(r.minus(0));
        click(r.minus(0));
        // The steps go 2.34, 1.34, 0.34, and the third stops at 0 instead of going below it.
        QCOMPARE(r.quantity(0)->text(), QStringLiteral("0"));
    }

    void sendsOneQuantityPerLineAndCloses()
    {
        ReturnScreen r;
        QStringList refreshed;
        r.server.on("GET", "/api/v1/sales", [&](const orvella::test::RecordedRequest&) {
            refreshed << QStringLiteral("sales");
            return FakeResponse::json(R"({"data":[]})");
        });
        // The delay keeps the first request open while the second attempt is made.
        r.server.on("POST", "/api/v1/sales-return", FakeResponse::json(R"({"message":"ok"})").withDelay(150));
        click(r.plus(1));
        click(r.child<QPushButton>("returnConfirm"));
        // A second press while the first runs sends nothing more.
        QVERIFY(r.screen->isSubmitting());
        // Called directly, so the check does not depend on the button being disabled: the screen
        // itself must refuse a second run.
        r.screen->submitReturn();
        QVERIFY(waitUntil([&] { return r.pageName() == QStringLiteral("salesList"); }));
        const auto posts = r.server.requestsTo("POST", "/api/v1/sales-return");
        QCOMPARE(posts.size(), 1);
        // The first line was not touched and still holds its place as "0". The amount is one piece
        // at 180, taken from the payment row.
        QCOMPARE(posts[0].body,
            QByteArray(R"({"sale_id":"15","return_qty":["0","1"],"payments":[{"type":"Cash","amount":180.0,"cheque_number":""}]})"));
        QVERIFY(r.notices.contains(QStringLiteral("success:Sales Return Added successfully!")));
        // The list is fetched again after the screen has closed or while it closes, so this has to
        // be waited for.
        QVERIFY(waitUntil([&] { return refreshed.size() == 1; }));
    }

    void aRefusalKeepsEverything()
    {
        ReturnScreen r;
        r.server.on("POST", "/api/v1/sales-return", FakeResponse::json(422, R"({"error":"Return window closed"})"));
        click(r.plus(0));
        click(r.child<QPushButton>("returnConfirm"));
        // Submitting has ended by now whatever the answer was, so the checks below see the final
        // state.
        QVERIFY(waitUntil([&] { return !r.screen->isSubmitting(); }));
        // Two messages come: the server's reason in the snack bar, and a general notice that the
        // return failed.
        QCOMPARE(r.snackText(), QStringLiteral("Return window closed"));
        QCOMPARE(r.notices.last(), QStringLiteral("error:Failed to process return."));
        QCOMPARE(r.nav->currentPage(), r.screen);
        QCOMPARE(r.quantity(0)->text(), QStringLiteral("1"));
        QCOMPARE(r.payment(), QStringLiteral("45.00"));
        // The button must work again, so the user can correct the entries and retry without
        // starting over.
        QVERIFY(r.child<QPushButton>("returnConfirm")->isEnabled());
    }

    void nothingChosenOrNoRightSendsNothing()
    {
        {
            ReturnScreen r;
            click(r.child<QPushButton>("returnConfirm"));
            QCOMPARE(r.notices.last(), QStringLiteral("error:Please select product for return"));
            // An empty choice is turned down before the loading overlay goes up, so there is
            // nothing to dismiss.
            QVERIFY(!r.overlay.isBusy());
        }
        {
            ReturnScreen r(R"({"id":3,"visibility":{"sales":{"read":"1"}}})");
            click(r.plus(0));
            click(r.child<QPushButton>("returnConfirm"));
            // The capital D sets this text apart from the "Permission denied" expected of the
            // repo's own check.
            QCOMPARE(r.snackText(), QStringLiteral("Permission Denied"));
            // Requests travel asynchronously, so counting at once could miss one still on its way.
            // The barrier lets it arrive first, which gives the zero below its meaning.
            QVERIFY(orvella::test::sentRequestsArrived(r.server));
            QCOMPARE(r.server.requestsTo("POST", "/api/v1/sales-return").size(), 0);
        }
    }

    void cancelSendsNothing()
    {
        ReturnScreen r;
        click(r.plus(0));
        click(r.child<QPushButton>("returnCancel"));
        // Cancelling closes at once, with no answer to wait for, even though a quantity was
        // chosen.
        QCOMPARE(r.pageName(), QStringLiteral("salesList"));
        QCOMPARE(r.server.requestsTo("POST", "/api/v1/sales-return").size(), 0);
    }

    void aPurchaseReturnGoesToThePurchases()
    {
        ReturnScreen r(kOwner, true);
        int purchasesRefreshed = 0;
        // The hook is replaced by a counter after the screen is built but before confirming, so
        // the screen has to look it up when it refreshes.
        r.container.read(returnRefreshHooksProvider).setState({ [&](state::ProviderContainer&) { ++purchasesRefreshed; } });
        r.server.on("POST", "/api/v1/purchases-return", FakeResponse::json(R"({"message":"ok"})"));
        QCOMPARE(r.text("returnScreenTitle"), QStringLiteral("Sales Return")); // the catalogue's purchaseReturn text
        QCOMPARE(r.child<PosModernTextField>("returnCustomerName")->text(), QStringLiteral("Metro Supply"));
        QCOMPARE(r.text("returnLineRemaining_0"), QStringLiteral("4 X 50"));
        click(r.plus(0));
        click(r.child<QPushButton>("returnConfirm"));
        QVERIFY(waitUntil([&] { return r.pageName() == QStringLiteral("salesList"); }));
        const auto posts = r.server.requestsTo("POST", "/api/v1/purchases-return");
        QCOMPARE(posts.size(), 1);
        // A purchase names its invoice under purchase_id, and the quantities take the same form as
        // for a sale.
        QVERIFY(posts[0].body.startsWith(R"({"purchase_id":"7","return_qty":["1"])"));
        QCOMPARE(purchasesRefreshed, 1);
        // A purchase return does not touch the sales, so their list must not be fetched again.
        QCOMPARE(r.server.requestsTo("GET", "/api/v1/sales").size(), 0);
    }
};

QTEST_MAIN(TestReturnsScreen)
#include "test_returns_screen.moc"
