/*
 * Checks the dues rules as plain functions, with no screen and no server: who owes, how names,
 * dates and amounts are written, what counts as overpaying, how page width picks a layout, and
 * which records belong to a party. Parties, invoices, sales and purchases are built from small
 * JSON texts through their own fromJson, so missing, null and empty keys are tested as input.
 * Table-driven tests come in pairs: the _data slot fills the rows, and Qt Test runs the slot of
 * the same name once for each row. The tests share only the constant labels below, so their order
 * does not matter.
 */
#include "core/json/json.h"
#include "dues/logic/due_rules.h"

#include <QtTest>

using namespace orvella;
using namespace orvella::dues;

namespace {

parties::Party party(const QByteArray& json)
{
    return parties::Party::fromJson(JsonView(parseJson(json)));
}

// The first label stands for the stored type Retailer: the rows below expect "Customer" for it,
// while the other three types keep their own word as the label.
const PartyTypeLabels kLabels { QStringLiteral("Customer"), QStringLiteral("Supplier"), QStringLiteral("Dealer"),
    QStringLiteral("Wholesaler") };

} // namespace

class TestDueRules final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyOwingPartiesAreListed()
    {
        // One party for each side of the rule: due 0, no due at all, a negative due (an advance),
        // the smallest positive due and a plain one. Only a due above 0 counts, so 0.01 and 150
        // remain, in the order of the list.
        const QList<parties::Party> list { party(R"({"name":"zero","due":0})"), party(R"({"name":"none"})"),
            party(R"({"name":"advance","due":-5})"), party(R"({"name":"cent","due":0.01,"type":"Supplier"})"),
            party(R"({"name":"big","due":150})") };
        QStringList names;
        // The result holds pointers to parties, so the input is a named list that outlives this
        // loop.
        for (const parties::Party* p : partiesWithDue(list))
            names << p->name.value_or(QString());
        QCOMPARE(names, (QStringList { "cent", "big" }));
    }

    void typeLabelsAndColours_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("colour"); // empty: none
        QTest::newRow("retailer") << "Retailer" << "Customer" << "#56da87";
        // The two lookups differ on purpose in this table: RETAILER still finds the label
        // "Customer", but the colour needs the exact spelling "Retailer" and so is missing.
        QTest::newRow("label ignores case, colour does not") << "RETAILER" << "Customer" << "";
        QTest::newRow("wholesaler") << "Wholesaler" << "Wholesaler" << "#25a9e0";
        QTest::newRow("dealer") << "Dealer" << "Dealer" << "#ff5f00";
        QTest::newRow("supplier") << "Supplier" << "Supplier" << "#a569bd";
        QTest::newRow("lower-case supplier") << "supplier" << "Supplier" << "";
        QTest::newRow("another type as stored") << "Agent" << "Agent" << "";
        // A null QString, not an empty one, marks a party that has no type; the test body turns it
        // into nullopt.
        QTest::newRow("no type") << QString() << "" << "";
    }
    void typeLabelsAndColours()
    {
        QFETCH(QString, type);
        // isNull is true for QString() but false for an empty literal, which is what lets a row
        // tell "no type" from a type that is an empty text.
        const std::optional<QString> stored = type.isNull() ? std::nullopt : std::optional(type);
        QTEST(dueListTypeLabel(kLabels, stored), "label");
        const std::optional<QColor> colour = dueListTypeColor(stored);
        // QColor::name() writes lower-case #rrggbb, so the expected colours must be lower case
        // too. No colour becomes a null string, which compares equal to the empty text in the
        // table.
        QTEST(colour ? colour->name() : QString(), "colour");
    }

    void dueTextsKeepTheNumberAsSent_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("totalDue");
        QTest::newRow("integer") << QByteArray(R"({"due":150})") << "$ 150" << "$150";
        QTest::newRow("decimal") << QByteArray(R"({"due":150.5})") << "$ 150.5" << "$150.5";
        // The text of the number survives: 150.0 stays 150.0 and is not shortened to 150. Reading
        // the due as a double and printing it again would lose that.
        QTest::newRow("real kept") << QByteArray(R"({"due":150.0})") << "$ 150.0" << "$150.0";
        QTest::newRow("none") << QByteArray(R"({})") << "$ 0" << "$0";
    }
    void dueTextsKeepTheNumberAsSent()
    {
        QFETCH(QByteArray, json);
        // The same due is written in two ways: the list puts a blank after the symbol, the total
        // due figure does not.
        QTEST(dueListAmount(QStringLiteral("$"), party(json)), "listed");
        QTEST(totalDueFigure(QStringLiteral("$"), party(json)), "totalDue");
    }

    void generalDueLeavesTheInvoicesOut()
    {
        const auto invoices = [](const QByteArray& json) {
            return DueCollectionInvoice::fromJson(JsonView(parseJson(json)));
        };
        // The general due is the party's due less the dues of its invoices, and an invoice without
        // dueAmount counts as 0: 900 - (100 + 250.5 + 0) = 549.5.
        QCOMPARE(generalDue(invoices(R"({"due":900,"sales_dues":[{"dueAmount":100},{"dueAmount":250.5},{}]})")),
            549.5);
        QCOMPARE(generalDue(invoices(R"({"due":350.5,"sales_dues":[{"dueAmount":350.5}]})")), 0.0);
        // A missing due counts as 0 and the result is not held at 0, so one invoice of 10 gives
        // -10.
        QCOMPARE(generalDue(invoices(R"({"sales_dues":[{"dueAmount":10}]})")), -10.0);
        QCOMPARE(generalDue(invoices(R"({"due":40})")), 40.0);
        // What is left is the total less the paid amount, so a negative payment raises it: 100 -
        // (-20) = 120.
        QCOMPARE(calculateDueAmount(100, -20), 120.0);
        // 0.125 has an exact binary form, so it is a true tie between 0.12 and 0.13; the summary
        // must round it up.
        QCOMPARE(summaryAmount(QStringLiteral("$"), 0.125), QStringLiteral("$ 0.13"));
    }

    void paidAgainstTotal_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paid");
        QTest::addColumn<bool>("tooMuch");
        QTest::newRow("exactly the total") << "150" << 150.0 << 150.0 << false;
        QTest::newRow("a cent more") << "150.01" << 150.0 << 150.01 << true;
        QTest::newRow("anything against a total of 0") << "1" << 0.0 << 1.0 << true;
        QTest::newRow("not a number is 0") << "abc" << 150.0 << 0.0 << false;
        QTest::newRow("empty is 0") << "" << 150.0 << 0.0 << false;
        QTest::newRow("negative is taken") << "-20" << 150.0 << -20.0 << false;
        // In doubles 0.3 - 0.1 is slightly below 0.2, so a bare "paid > total" would refuse a
        // payment of the exact total. The comparison has to forgive that rounding error and still
        // catch the extra cent in the row with 150.01.
        QTest::newRow("a total made by subtraction") << "0.2" << 0.3 - 0.1 << 0.2 << false;
        // The comma makes the whole text unreadable, so the amount is 0, not 1 and not 1.5.
        QTest::newRow("a comma is no number") << "1,5" << 150.0 << 0.0 << false;
    }
    void paidAgainstTotal()
    {
        QFETCH(QString, typed);
        QFETCH(double, total);
        const double paid = paidAmountOf(typed);
        QTEST(paid, "paid");
        QTEST(paysMoreThanDue(paid, total), "tooMuch");
    }

    void paymentDateIsLocalToTheMillisecond()
    {
        // The text carries no offset and no Z, and the milliseconds take three digits even when
        // they are 0, as the midnight case shows.
        QCOMPARE(paymentDateText(QDateTime(QDate(2025, 3, 1), QTime(10, 15, 30, 250))),
            QStringLiteral("2025-03-01T10:15:30.250"));
        QCOMPARE(paymentDateText(QDateTime(QDate(2025, 12, 31), QTime(0, 0))), QStringLiteral("2025-12-31T00:00:00.000"));
    }

    void partyPageTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("billing");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("wallet");
        QTest::addColumn<bool>("supplier");
        // Whole amounts are written without decimals and others with two: 0 gives $0 and 2500.5
        // gives $2500.50.
        QTest::newRow("two letters")
            << QByteArray(R"({"name":"Bo","type":"Supplier","due":2500.5,"wallet":0,)"
                          R"("billing_address":{"city":"Pune","country":"India"}})")
            << "BO" << "Pune, India" << "$2500.50" << "$0" << true;
        // Only the exact spelling "Supplier" makes a supplier page; the lower-case type here does
        // not.
        QTest::newRow("one letter") << QByteArray(R"({"name":"a","type":"supplier","due":-20})") << "A" << "N/A"
                                    << "$-20" << "$0" << false;
        // The initials are the first two characters in upper case, not the first letter of each
        // word, so "J Smith" gives J and a blank.
        QTest::newRow("a blank counts") << QByteArray(R"({"name":"J Smith","wallet":12.5,"billing_address":{}})")
                                        << "J " << "N/A" << "$0" << "$12.50" << false;
        // Empty and null address parts are left out together with their comma, so only the city
        // and the zip code are joined. With no part left the text is N/A, as the row before shows.
        QTest::newRow("no name, empty parts")
            << QByteArray(R"({"due":1500,"billing_address":{"address":"","city":"Pune","state":null,)"
                          R"("zip_code":"411001","country":""}})")
            << "" << "Pune, 411001" << "$1500" << "$0" << false;
        QTest::newRow("every part")
            << QByteArray(R"({"name":"al amin","billing_address":{"address":"12 Road","city":"Pune",)"
                          R"("state":"MH","zip_code":"411001","country":"India"}})")
            << "AL" << "12 Road, Pune, MH, 411001, India" << "$0" << "$0" << false;
    }
    void partyPageTexts()
    {
        QFETCH(QByteArray, json);
        const parties::Party p = party(json);
        QTEST(partyInitials(p.name), "initials");
        QTEST(partyAddressText(p.billingAddress), "billing");
        QTEST(balanceText(QStringLiteral("$"), p.due), "due");
        QTEST(balanceText(QStringLiteral("$"), p.wallet), "wallet");
        QTEST(isSupplierPage(p), "supplier");
    }

    void breakpoints_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<int>("columns");
        // The widths sit on both sides of each step. The margin grows at 600, the balances move
        // beside at 480 and the cards at 900, each from that width on. The columns change one
        // pixel later: 520, 800 and 1100 still belong to the smaller count.
        QTest::newRow("479") << 479 << 16 << false << false << 1;
        QTest::newRow("480") << 480 << 16 << false << true << 1;
        QTest::newRow("520") << 520 << 16 << false << true << 1;
        QTest::newRow("521") << 521 << 16 << false << true << 2;
        QTest::newRow("599") << 599 << 16 << false << true << 2;
        QTest::newRow("600") << 600 << 50 << false << true << 2;
        QTest::newRow("800") << 800 << 50 << false << true << 2;
        QTest::newRow("801") << 801 << 50 << false << true << 3;
        QTest::newRow("899") << 899 << 50 << false << true << 3;
        QTest::newRow("900") << 900 << 50 << true << true << 3;
        QTest::newRow("1100") << 1100 << 50 << true << true << 3;
        QTest::newRow("1101") << 1101 << 50 << true << true << 4;
    }
    void breakpoints()
    {
        QFETCH(int, width);
        QTEST(pageSideMargin(width), "margin");
        QTEST(cardsSideBySide(width), "sideBySide");
        QTEST(balancesBeside(width), "beside");
        QTEST(transactionColumns(width), "columns");
    }

    void transactionCards_data()
    {
        QTest::addColumn<QByteArray>("sale");
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("returned");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("right");
        QTest::newRow("due 0") << QByteArray(R"({"invoiceNumber":"S-1","saleDate":"2024-03-05","totalAmount":120,)"
                                             R"("dueAmount":0,"details":[{"id":1},{"id":2}]})")
                               << "#S-1" << "05 Mar, 2024" << true << false << "2" << "$120";
        // A due of 0 or less, or none at all, counts as paid, and the right-hand figure is then
        // the total. With something still due it is the due amount, as 0.01 shows further down.
        QTest::newRow("negative due is paid")
            << QByteArray(R"({"saleDate":"2024-03-05T10:00:00.000000Z","totalAmount":120.5,"dueAmount":-3})")
            << "#" << "05 Mar, 2024" << true << false << "0" << "$120.50";
        // A date that is not in year-month-day form is not reformatted; the text up to the first
        // blank is shown, so the time falls away.
        QTest::newRow("no due, another date form")
            << QByteArray(R"({"saleDate":"05/03/2024 10:00","totalAmount":10})") << "#" << "05/03/2024" << true
            << false << "0" << "$10";
        QTest::newRow("a cent due, returned")
            << QByteArray(R"({"saleDate":"abc","totalAmount":10,"dueAmount":0.01,)"
                          R"("sale_returns":[{"details":[{"return_qty":1}]}]})")
            << "#" << "abc" << false << true << "0" << "$0.01";
        QTest::newRow("no date") << QByteArray(R"({"totalAmount":10,"dueAmount":10})") << "#" << "" << false
                                 << false << "0" << "$10";
    }
    void transactionCards()
    {
        QFETCH(QByteArray, sale);
        const TransactionCardTexts texts
            = saleCardTexts(sales::SalesTransactionModel::fromJson(JsonView(parseJson(sale))), QStringLiteral("$"));
        QTEST(texts.invoice, "invoice");
        QTEST(texts.date, "date");
        QTEST(texts.paid, "paid");
        QTEST(texts.returned, "returned");
        QTEST(texts.lineCount, "lines");
        QTEST(texts.right, "right");
        // The same purchase never shows a return.
        const TransactionCardTexts purchase = purchaseCardTexts(
            purchases::PurchaseTransaction::fromJson(JsonView(parseJson(R"({"totalAmount":10,"dueAmount":0.01})"))),
            QStringLiteral("$"));
        QVERIFY(!purchase.returned && !purchase.paid);
        QCOMPARE(purchase.right, QStringLiteral("$0.01"));
    }

    void recordsMatchByPartyId()
    {
        QList<sales::SalesTransactionModel> sales;
        // Covers a match, a sale without a party, an id sent as 4.0 and another party's sale. 4.0
        // must equal 4, so sales 1 and 3 are found.
        for (const char* json : { R"({"id":1,"party":{"id":4}})", R"({"id":2})", R"({"id":3,"party":{"id":4.0}})",
                 R"({"id":4,"party":{"id":5}})" })
            sales.append(sales::SalesTransactionModel::fromJson(JsonView(parseJson(json))));
        QList<qint64> ids;
        for (const auto* sale : salesOfParty(sales, party(R"({"id":4})")))
            ids << sale->id->toInteger();
        QCOMPARE(ids, (QList<qint64> { 1, 3 }));
        // A party without an id owns nothing, not even the sales without a party.
        QVERIFY(salesOfParty(sales, party(R"({"name":"x"})")).isEmpty());

        QList<purchases::PurchaseTransaction> purchases;
        for (const char* json : { R"({"id":7,"party":{"id":4}})", R"({"id":8})" })
            purchases.append(purchases::PurchaseTransaction::fromJson(JsonView(parseJson(json))));
        QCOMPARE(purchasesOfParty(purchases, party(R"({"id":4})")).size(), 1);
    }
};

// The guiless main creates no GUI application, which is enough because nothing here opens a
// window; QColor works as a plain value.
QTEST_GUILESS_MAIN(TestDueRules)
#include "test_due_rules.moc"
