/*
 * Drives the payment section as a user would, with keys and clicks on shown widgets, and compares
 * the rows, the owner's amount field and the payments JSON. PaymentForm fixes the bank answer,
 * then builds the window; a test waits in banksLoaded, acts through retype, addRow and chooseType,
 * and reads the widgets back. With one row the amount flows both ways between the owner's field
 * and the row; with more rows just their sum flows, towards the owner. The last test checks the
 * summing and pre-filling rules without a window.
 */
#include "core/crud/client_session_provider.h"
#include "core/l10n/s.h"
#include "core/records/payment_entry.h"
#include "core/payments/multi_payment_widget.h"
#include "support/json_parsers.h"
#include "support/recording_feedback.h"
#include "support/signed_in_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace orvella;
using namespace orvella::sales;
using orvella::test::FakeResponse;
using orvella::test::SignedInFixture;

namespace {

// One bank for each case the type list must handle: 7 is shown by name, 9 has a null name and
// shows as "Unknown Bank", and the entry without an id is left out because a row would have
// nothing to store as its type.
const QByteArray kBanks = R"({"data":[{"id":7,"name":"City Bank"},{"id":9,"name":null},{"name":"No id"}]})";

// A form with its amount field and the payment section under it, over a signed-in session
// whose bank list answers `banks`.
struct PaymentForm {
    // Member order matters here. Members die in reverse, so the window, which owns the amount
    // field and the section, goes before the overlay and the session that the section was built
    // on.
    SignedInFixture f;
    RecordingFeedback overlay;
    QWidget window;
    QLineEdit* total = new QLineEdit(&window);
    MultiPaymentWidget* section = nullptr;
    int changes = 0;

    // The bank answer, the overlay and the starting text are set before the section exists, so it
    // meets them from its first moment. A start text that is still there afterwards proves that
    // building the section wrote nothing.
    explicit PaymentForm(MultiPaymentOptions options = {},
        const FakeResponse& banks = FakeResponse::json(kBanks), const QString& startTotal = {})
    {
        f.server.on("GET", "/api/v1/banks", banks);
        f.container.read(crud::loadingOverlayPortProvider).setState(&overlay);
        total->setObjectName(QStringLiteral("paidAmount"));
        total->setText(startTotal);
        // A test's own callback wins and then the counter stays 0. The default one captures this,
        // so a form must stay where it was built.
        if (!options.onPaymentsChanged)
            options.onPaymentsChanged = [this] { ++changes; };
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(total);
        section = new MultiPaymentWidget(f.container, total, std::move(options), &window);
        layout->addWidget(section);
        layout->addStretch(1);
        window.resize(560, 480);
        window.show();
    }

    // Ends on success or on failure: either the add button may show or the error label is up. True
    // therefore means the bank request is over, not that banks arrived. It does not suit single
    // payment mode, where the add button stays hidden.
    bool banksLoaded()
    {
        return orvella::test::waitUntil([&] {
            return section->findChild<QWidget*>("addPaymentButton")->isVisibleTo(&window)
                || !section->findChild<QLabel*>("paymentBanksError")->isHidden();
        });
    }

    // Gives null when no widget of that type has the name; the helpers below dereference the
    // result directly, so a wrong row number crashes the test instead of failing it.
    template <typename T = QLineEdit> T* child(const QString& name) const
    {
        return section->findChild<T*>(name);
    }
    QLineEdit* amount(int row) const { return child(QStringLiteral("paymentAmount_%1").arg(row)); }
    QComboBox* type(int row) const { return child<QComboBox>(QStringLiteral("paymentType_%1").arg(row)); }
    QToolButton* remove(int row) const
    {
        return child<QToolButton>(QStringLiteral("paymentRemove_%1").arg(row));
    }
    QLineEdit* cheque(int row) const { return child(QStringLiteral("paymentCheque_%1").arg(row)); }

    // Replaces a field's text as a user would: select all, type.
    static void retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        // Real key events make the line edit emit textEdited, which setText does not. The field
        // passes through empty and then each prefix, so typing 250 is seen as "", "2", "25",
        // "250".
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void addRow()
    {
        QTest::mouseClick(child<QPushButton>(QStringLiteral("addPaymentButton")), Qt::LeftButton);
    }
    // Steps count from the current choice, not from the top. A new row stands at -1, so one step
    // lands on the first entry and three steps on the third.
    void chooseType(int row, int steps)
    {
        QComboBox* combo = type(row);
        combo->setFocus();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }
};

PaymentsTransaction payment(const QByteArray& json)
{
    return PaymentsTransaction::fromJson(parseJson(json));
}

} // namespace

class TestMultiPayment final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { S::load(QStringLiteral("en")); }

    void startsWithOneCashRowAndLeavesTheOwnersField()
    {
        // The delay holds the bank answer back long enough to look at the loading state before
        // banksLoaded is called.
        PaymentForm form({}, FakeResponse::json(kBanks).withDelay(150), QStringLiteral("55"));
        // While the bank list loads: no rows and no button.
        QVERIFY(form.child<QWidget>(QStringLiteral("paymentBanksLoading"))->isVisible());
        // The row already exists while the list loads, otherwise amount(0) would be null here; it
        // is merely not shown.
        QVERIFY(!form.amount(0)->isVisible());
        QVERIFY(form.banksLoaded());
        QVERIFY(!form.child<QWidget>(QStringLiteral("paymentBanksLoading"))->isVisible());
        QCOMPARE(form.section->rowCount(), 1);
        QCOMPARE(form.type(0)->currentText(), QStringLiteral("Cash"));
        // Opening copies nothing in either direction: the owner's 55 does not reach the row, and
        // the empty row does not clear the 55.
        QCOMPARE(form.amount(0)->text(), QString());
        QCOMPARE(form.total->text(), QStringLiteral("55"));
        QVERIFY(!form.remove(0)->isVisible());
        QStringList labels;
        for (int i = 0; i < form.type(0)->count(); ++i)
            labels.append(form.type(0)->itemText(i));
        QCOMPARE(labels, QStringList({ "Cash", "City Bank", "Unknown Bank" })); // no id: no choice
    }

    // The two directions differ in form. The owner's text reaches the row as typed, while the
    // row's value comes back with two decimals, and that write must not return to the row and
    // change what the user is typing.
    void oneRowFollowsTheOwnerAndFeedsItBack()
    {
        PaymentForm form;
        QVERIFY(form.banksLoaded());
        PaymentForm::retype(form.total, QStringLiteral("250"));
        QCOMPARE(form.amount(0)->text(), QStringLiteral("250"));
        PaymentForm::retype(form.amount(0), QStringLiteral("120.5"));
        QCOMPARE(form.total->text(), QStringLiteral("120.50"));
        QCOMPARE(form.amount(0)->text(), QStringLiteral("120.5")); // the row keeps what was typed

        // Merely placing the cursor in the row writes the two-decimal form.
        PaymentForm::retype(form.total, QStringLiteral("100"));
        QCOMPARE(form.amount(0)->text(), QStringLiteral("100"));
        // Focus is put on the owner's field first, so that the click really moves it into the row.
        form.total->setFocus();
        QTest::mouseClick(form.amount(0), Qt::LeftButton);
        QCOMPARE(form.total->text(), QStringLiteral("100.00"));
        // Amount edits do not count as a change of payments; adding and removing a row do, as the
        // next test shows.
        QCOMPARE(form.changes, 0);
    }

    void severalRowsAreSummed()
    {
        PaymentForm form;
        QVERIFY(form.banksLoaded());
        PaymentForm::retype(form.total, QStringLiteral("100"));
        form.addRow();
        QCOMPARE(form.changes, 1);
        QCOMPARE(form.section->rowCount(), 2);
        // The new row is empty and counts 0, so the sum is still 100, now rewritten with two
        // decimals.
        QCOMPARE(form.total->text(), QStringLiteral("100.00"));
        QCOMPARE(form.type(1)->currentIndex(), -1); // no type yet: the hint shows
        QCOMPARE(form.type(1)->placeholderText(), QStringLiteral("Select type"));
        QVERIFY(form.remove(0)->isVisible() && form.remove(1)->isVisible());

        PaymentForm::retype(form.amount(0), QStringLiteral("60"));
        PaymentForm::retype(form.amount(1), QStringLiteral("40.5"));
        QCOMPARE(form.total->text(), QStringLiteral("100.50"));
        PaymentForm::retype(form.total, QStringLiteral("999"));
        QCOMPARE(form.amount(0)->text(), QStringLiteral("60")); // with two rows the owner feeds none
        QCOMPARE(form.amount(1)->text(), QStringLiteral("40.5"));

        // Down to one row: no delete button, and the owner's field feeds the row again.
        QTest::mouseClick(form.remove(1), Qt::LeftButton);
        // Polled, because the row may leave the list after the click has returned. The sum then
        // falls from 100.50 to the 60 of the row that is left, and this also replaces the 999
        // typed above.
        QTRY_COMPARE(form.section->rowCount(), 1);
        QCOMPARE(form.changes, 2);
        QCOMPARE(form.total->text(), QStringLiteral("60.00"));
        QVERIFY(!form.remove(0)->isVisible());
        PaymentForm::retype(form.total, QStringLiteral("75"));
        QCOMPARE(form.amount(0)->text(), QStringLiteral("75"));

        // The last row stays.
        form.section->removePaymentRow(0);
        // The last row has no visible delete button, so the rule is tried through the method
        // itself. The refusal shows a notice and leaves the change count at 2.
        QCOMPARE(form.section->rowCount(), 1);
        QCOMPARE(
            form.overlay.notices(), QStringList { "toast-error:At least one payment method is required" });
        QCOMPARE(form.changes, 2);
    }

    void rowsAsJson()
    {
        PaymentForm form({ .showChequeOption = true });
        QVERIFY(form.banksLoaded());
        PaymentForm::retype(form.amount(0), QStringLiteral("250"));
        form.addRow();
        form.chooseType(1, 3); // Cash, Cheque, City Bank
        QCOMPARE(form.type(1)->currentText(), QStringLiteral("City Bank"));
        PaymentForm::retype(form.amount(1), QStringLiteral("19.99"));
        form.addRow(); // no type, no amount
        // Cash is sent as its word and a bank as its id in text form, so City Bank becomes "7". A
        // row without a type sends null, and an empty amount sends the number 0, so an unfinished
        // row still has its place in the array.
        QCOMPARE(form.section->paymentsJsonText(),
            QStringLiteral(R"([{"type":"Cash","amount":250,"cheque_number":""},)"
                           R"({"type":"7","amount":19.99,"cheque_number":""},)"
                           R"({"type":null,"amount":0,"cheque_number":""}])"));
        QCOMPARE(form.total->text(), QStringLiteral("269.99"));

        // A cheque row shows its number field; switching away hides it but keeps the number.
        form.chooseType(2, 2);
        // The third row had no type, so two steps reach the second entry, Cheque; one more step
        // below reaches City Bank.
        QCOMPARE(form.type(2)->currentText(), QStringLiteral("Cheque"));
        QVERIFY(form.cheque(2)->isVisible());
        QVERIFY(!form.cheque(1)->isVisible());
        PaymentForm::retype(form.cheque(2), QStringLiteral("12345689"));
        form.chooseType(2, 1);
        QCOMPARE(form.type(2)->currentText(), QStringLiteral("City Bank"));
        QVERIFY(!form.cheque(2)->isVisible());
        // The hidden number is still part of the row's data and goes out with the bank type as
        // well.
        QVERIFY(form.section->paymentsJsonText().endsWith(
            QStringLiteral(R"({"type":"7","amount":0,"cheque_number":"12345689"}])")));
    }

    void prefilledFromRecordedPayments()
    {
        // The four records cover the reading rules. The cheque has mixed case in its type, its
        // amount as text and a bank id that must not turn it into a bank row; then come a plain
        // bank payment, a wallet payment whose amount is no number and becomes 0, and a bank id
        // missing from the list.
        PaymentForm form(
            { .showChequeOption = true,
                .showWalletOption = true,
                .initialPayments = { payment(R"({"transaction_type":"Cheque_Payment","amount":"120.5",)"
                                             R"("payment_type_id":7,"meta":{"cheque_number":"CH-1"}})"),
                    payment(R"({"transaction_type":"bank_payment","amount":80,"payment_type_id":7})"),
                    payment(R"({"transaction_type":"wallet_payment","amount":"n/a"})"),
                    payment(R"({"transaction_type":"bank_payment","amount":5,"payment_type_id":44})") } },
            FakeResponse::json(kBanks), QStringLiteral("1"));
        QVERIFY(form.banksLoaded());
        QCOMPARE(form.section->rowCount(), 4);
        // The rows add up to 205.5, so any write during pre-filling would replace this 1.
        QCOMPARE(form.total->text(), QStringLiteral("1")); // pre-filling writes nothing
        QCOMPARE(form.type(0)->currentText(), QStringLiteral("Cheque"));
        QCOMPARE(form.cheque(0)->text(), QStringLiteral("CH-1"));
        QCOMPARE(form.amount(0)->text(), QStringLiteral("120.5"));
        QCOMPARE(form.type(1)->currentText(), QStringLiteral("City Bank"));
        QCOMPARE(form.type(2)->currentText(), QStringLiteral("Wallet")); // a wallet payment stays a wallet payment
        QCOMPARE(form.amount(2)->text(), QStringLiteral("0"));
        // An account no longer listed: the hint shows, the row keeps its type.
        QCOMPARE(form.type(3)->currentIndex(), -1);
        // The combo box cannot show account 44, yet the JSON still carries it. The row's type is
        // held apart from the combo's index, so saving unchanged rows does not lose the account.
        QVERIFY(form.section->paymentsJsonText().endsWith(
            QStringLiteral(R"({"type":"44","amount":5,"cheque_number":""}])")));
        QStringList labels;
        for (int i = 0; i < form.type(0)->count(); ++i)
            labels.append(form.type(0)->itemText(i));
        QCOMPARE(labels, QStringList({ "Cash", "Wallet", "Cheque", "City Bank", "Unknown Bank" }));

        // A choice the owner switches off: the row keeps its type and shows the hint.
        form.section->setShowChequeOption(false);
        QCOMPARE(form.type(0)->currentIndex(), -1);
        QCOMPARE(form.section->payments().at(0).type, std::optional<QString>(QStringLiteral("Cheque")));
    }

    void amountFilterAndValidation()
    {
        PaymentForm form;
        QVERIFY(form.banksLoaded());
        PaymentForm::retype(form.amount(0), QStringLiteral("12.345"));
        // The third decimal is refused as a key, so the value is cut and not rounded to 12.35.
        QCOMPARE(form.amount(0)->text(), QStringLiteral("12.34"));
        PaymentForm::retype(form.amount(0), QStringLiteral("12a5"));
        QCOMPARE(form.amount(0)->text(), QStringLiteral("125")); // typed keys: the letter is dropped
        // setText brings the whole text at once, unlike typing, so the filter has to cut at the
        // first bad character instead of refusing one key.
        form.amount(0)->setText(QStringLiteral("7.5kg"));
        QCOMPARE(form.amount(0)->text(), QStringLiteral("7.5")); // pasted: everything from the letter on
        PaymentForm::retype(form.amount(0), QStringLiteral("."));
        QVERIFY(form.section->validate()); // a lone point passes and counts 0
        QCOMPARE(form.total->text(), QStringLiteral("0.00"));

        form.addRow();
        form.amount(0)->clear();
        // Row 0 has its Cash type but no amount, and row 1 has no type. Each fault must appear
        // under its own row and field, so row 0 shows no type error.
        QVERIFY(!form.section->validate());
        QCOMPARE(
            form.child<QLabel>(QStringLiteral("paymentAmountError_0"))->text(), QStringLiteral("Required"));
        QCOMPARE(
            form.child<QLabel>(QStringLiteral("paymentTypeError_1"))->text(), QStringLiteral("Required"));
        QVERIFY(form.child<QLabel>(QStringLiteral("paymentTypeError_1"))->isVisible());
        QVERIFY(!form.child<QLabel>(QStringLiteral("paymentTypeError_0"))->isVisible());
    }

    void singlePaymentModeAndLockedTypes()
    {
        PaymentForm form({ .showWalletOption = true, .singlePaymentMode = true, .lockPaymentType = true });
        // banksLoaded would wait in vain here, since the add button is hidden in this mode; the
        // visible amount field marks the end of loading instead.
        QVERIFY(orvella::test::waitUntil([&] { return form.amount(0)->isVisible(); }));
        QVERIFY(!form.child<QWidget>(QStringLiteral("addPaymentButton"))->isVisible());
        QVERIFY(form.amount(0)->isReadOnly());
        QVERIFY(!form.type(0)->isEnabled());
        PaymentForm::retype(form.total, QStringLiteral("42.5"));
        // Read-only stops the user's keys but not the section's own writes, so the row still
        // follows the owner's field.
        QCOMPARE(form.amount(0)->text(), QStringLiteral("42.5"));
        QTest::keyClicks(form.amount(0), QStringLiteral("9"));
        QCOMPARE(form.amount(0)->text(), QStringLiteral("42.5"));
    }

    void bankListErrorHidesTheRows()
    {
        PaymentForm form({}, FakeResponse::json(500, R"({"message":"down"})"));
        // True here by way of the error label, as the add button does not appear after a failed
        // fetch.
        QVERIFY(form.banksLoaded());
        auto* error = form.child<QLabel>(QStringLiteral("paymentBanksError"));
        QVERIFY(error->isVisible());
        QCOMPARE(
            error->text(), QStringLiteral("Error loading banks: Failed to fetch bank list. Status: 500"));
        QVERIFY(!form.amount(0)->isVisible());
        QCOMPARE(form.section->rowCount(), 1); // the rows keep their values for the owner
        QCOMPARE(form.section->payments().at(0).type, std::optional<QString>(QStringLiteral("Cash")));
        // The picture is a by-product of this test: its save is not checked, so a folder that
        // cannot be made does not fail the run.
        QDir().mkpath(QStringLiteral("/work/shots/18"));
        form.window.grab().save(QStringLiteral("/work/shots/18/multi_payment_error.png"));
    }

    void snapshot()
    {
        PaymentForm form({ .showChequeOption = true, .showWalletOption = true });
        QVERIFY(form.banksLoaded());
        PaymentForm::retype(form.amount(0), QStringLiteral("100"));
        form.addRow();
        // With both options on, the list starts Cash, Wallet, Cheque, so three steps reach Cheque
        // and the number field typed into below is shown.
        form.chooseType(1, 3);
        PaymentForm::retype(form.amount(1), QStringLiteral("50.25"));
        PaymentForm::retype(form.cheque(1), QStringLiteral("12345689"));
        form.addRow();
        QDir().mkpath(QStringLiteral("/work/shots/18"));
        QVERIFY(form.window.grab().save(QStringLiteral("/work/shots/18/multi_payment.png")));
        QCOMPARE(form.total->text(), QStringLiteral("150.25"));
    }

    void pureRules()
    {
        // Texts that hold no number count 0 and do not spoil the sum: 100 + 50.25 + 0 + 0 + 0.
        QCOMPARE(paymentsSumText({ "100", "50.25", "", "x", "." }),
            std::optional<QString>(QStringLiteral("150.25")));
        // A half rounds up. 0.125 is exact in binary, so rounding half to even would give 0.12.
        QCOMPARE(paymentsSumText({ "0.125" }), std::optional<QString>(QStringLiteral("0.13")));
        // The sum exceeds the range of a double and becomes infinite; no text is returned, so
        // "inf" cannot end up in an amount field.
        QCOMPARE(paymentsSumText({ "1e308", "1e308" }), std::nullopt);
        // No recorded payments still give one Cash row with nothing filled in, which keeps the
        // rule of at least one row from the start.
        QCOMPARE(initialPaymentEntries({}),
            QList<PaymentEntry>({ PaymentEntry { QStringLiteral("Cash"), {}, {} } }));
    }
};

// The test class has Q_OBJECT in a .cpp file, so moc's output must be included after the class;
// without it the meta-object is undefined at link time.
QTEST_MAIN(TestMultiPayment)
#include "test_multi_payment.moc"
