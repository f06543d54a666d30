/*
 * Checks the figures and wording printed on invoices, without a screen or a server. JSON text is
 * turned into sale and purchase records by the fixtures, a math object is built on the record, and
 * its results are compared with values worked out by hand. The rule behind most figures is that an
 * invoice shows the sale as first issued: the record holds the quantities kept, and returned
 * quantities are added back by matching line ids. The remaining tests cover VAT, product names,
 * amounts in words, dates, payment labels and number texts.
 */
#include "invoice_fixtures.h"

#include "core/documents/format/server_date.h"
#include "core/documents/pdf_common_functions.h"
#include "invoices/logic/invoice_math.h"
#include "invoices/logic/invoice_texts.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

using namespace orvella;
using namespace orvella::invoices;
namespace fx = orvella::test::invoices;

namespace {

// A sale of the given lines and returns (each return a list of return lines).
Json saleWith(const Json& lines, const Json& returns = nullptr)
{
    // Starts from the fixture's complete sale, so a test spells out just the lines and returns it
    // is about.
    Json json = fx::saleJson();
    json["details"] = lines;
    // Null leaves the fixture's returns untouched; an array, even one holding an empty return,
    // replaces them.
    if (!returns.is_null()) {
        Json list = Json::array();
        int id = 1;
        // The outer array is the returns and each inner one the lines of a single return:
        // [[a],[b]] makes returns 1 and 2 with one line each.
        for (const Json& r : returns)
            list.push_back(Json { { "id", id++ }, { "return_date", "2024-03-06" }, { "details", r } });
        json["sale_returns"] = list;
    }
    return json;
}

// Line ids are optional JSON numbers, so lookups by id need the plain number wrapped.
std::optional<JsonNumber> id(int value)
{
    return JsonNumber::integer(value);
}

} // namespace

class TestInvoiceMath final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The quantity is what was kept plus what came back. Gross and item discount are taken on that
    // quantity, and the returned discount is the listed value of the returned goods less the
    // refund.
    void saleFiguresAsFirstIssued_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QByteArray>("returns");
        QTest::addColumn<double>("quantityOfLine1");
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("itemDiscount");
        QTest::addColumn<double>("oldTotal");
        QTest::addColumn<double>("returned");
        QTest::addColumn<double>("returnedDiscount");

        // price 100, 10 off each, 3 kept, 1 returned for 85: 15 of the listed value was not refunded.
        QTest::newRow("one line, one return")
            << R"([{"id":1,"price":100,"discount":10,"quantities":3}])"_ba << R"([[{"sale_detail_id":1,"return_qty":1,"return_amount":85}]])"_ba
            << 4.0 << 400.0 << 40.0 << 360.0 << 85.0 << 15.0;
        // 20 * 2 + 5.5 * 4 = 62 gross, and 0.5 * 4 = 2 of discount on the second line, which
        // leaves 60. The missing discount on the first line counts as 0.
        QTest::newRow("no returns")
            << R"([{"id":1,"price":20,"quantities":2},{"id":2,"price":5.5,"discount":0.5,"quantities":4}])"_ba << "null"_ba
            << 2.0 << 62.0 << 2.0 << 60.0 << 0.0 << 0.0;
        // 3 kept and 1 + 1 returned make 5, so the gross is 50. The refunds are 10 + 9 = 19, and
        // the returned discount is (10 - 10) + (10 - 9) = 1.
        QTest::newRow("two returns against one line add up")
            << R"([{"id":1,"price":10,"quantities":3}])"_ba
            << R"([[{"sale_detail_id":1,"return_qty":1,"return_amount":10}],[{"sale_detail_id":1,"return_qty":1,"return_amount":9}]])"_ba
            << 5.0 << 50.0 << 0.0 << 50.0 << 19.0 << 1.0;
        // A return of a line the sale does not have: price 0, so its term is -return_amount.
        QTest::newRow("return of an unknown line")
            << R"([{"id":1,"price":10,"quantities":3}])"_ba << R"([[{"sale_detail_id":9,"return_qty":2,"return_amount":18}]])"_ba
            << 3.0 << 30.0 << 0.0 << 30.0 << 18.0 << -18.0;
        // 10 - 12 = -2: a refund above the listed value gives a negative figure and is not cut off
        // at 0.
        QTest::newRow("refund above the listed value")
            << R"([{"id":1,"price":10,"quantities":1}])"_ba << R"([[{"sale_detail_id":1,"return_qty":1,"return_amount":12}]])"_ba
            << 2.0 << 20.0 << 0.0 << 20.0 << 12.0 << -2.0;
        QTest::newRow("a return without lines adds nothing")
            << R"([{"id":1,"price":10,"quantities":1}])"_ba << "[[]]"_ba << 1.0 << 10.0 << 0.0 << 10.0 << 0.0 << 0.0;
        // One id is written 1.0 and the other 1; they must still match, or the returned unit would
        // not be added back.
        QTest::newRow("ids compare by value")
            << R"([{"id":1.0,"price":10,"quantities":1}])"_ba << R"([[{"sale_detail_id":1,"return_qty":1,"return_amount":10}]])"_ba
            << 2.0 << 20.0 << 0.0 << 20.0 << 10.0 << 0.0;
    }
    void saleFiguresAsFirstIssued()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QByteArray, returns);
        // The text "null" parses to a JSON null, which makes saleWith() leave the returns alone.
        const sales::SalesTransactionModel sale = fx::sale(saleWith(Json::parse(lines.toStdString()),
                                                                    Json::parse(returns.toStdString())));
        const SaleInvoiceMath math(sale);
        QFETCH(double, quantityOfLine1);
        QCOMPARE(math.getProductQuantity(id(1)).toDouble(), quantityOfLine1);
        QFETCH(double, gross);
        QFETCH(double, itemDiscount);
        QFETCH(double, oldTotal);
        QFETCH(double, returned);
        QFETCH(double, returnedDiscount);
        QCOMPARE(math.getGrossSubtotal().toDouble(), gross);
        QCOMPARE(math.getTotalItemDiscount().toDouble(), itemDiscount);
        QCOMPARE(math.getTotalForOldInvoice().toDouble(), oldTotal);
        // Ties the three figures together: whatever the returns, gross less item discount must
        // equal the old total.
        QCOMPARE(math.getGrossSubtotal().toDouble() - math.getTotalItemDiscount().toDouble(), oldTotal);
        QCOMPARE(math.getTotalReturndAmount().toDouble(), returned);
        QCOMPARE(math.getReturndDiscountAmount().toDouble(), returnedDiscount);
    }

    // With the lines removed altogether, lookups find nothing and must give an empty name or 0,
    // and the sums must cope with an absent list.
    void aSaleWithoutLinesOrReturnsGivesZeros()
    {
        Json json = fx::saleJson();
        json.erase("details");
        const sales::SalesTransactionModel sale = fx::sale(json);
        const SaleInvoiceMath math(sale);
        QCOMPARE(math.productName(id(1)), QString());
        QCOMPARE(math.productPrice(id(1)).toDouble(), 0.0);
        QCOMPARE(math.getProductQuantity(id(1)).toDouble(), 0.0);
        QCOMPARE(math.getTotalForOldInvoice().toDouble(), 0.0);
        QCOMPARE(math.getTotalExclusiveVat().toDouble(), 0.0);
        QCOMPARE(math.getTotalCgst().toDouble(), 0.0);
        QCOMPARE(math.getTotalReturndAmount().toDouble(), 0.0);
    }

    void lineVat_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("inclusive");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("vat");
        QTest::addColumn<double>("cgst");
        QTest::addColumn<double>("sgst");

        // price 100 less 10 on 4 units (3 kept + 1 returned in the sale below): taxable 360.
        const QByteArray base = R"("id":1,"price":100,"discount":10,"quantities":3)";
        // 360 * 5 / 100 = 18, split evenly into CGST and SGST.
        QTest::newRow("exclusive rate 5") << "{" + base + R"(,"vat_rate":5,"vat_type":"exclusive"})" << false << 5.0
                                          << 18.0 << 9.0 << 9.0;
        // The price already contains the VAT, so it is taken out: 360 - 360 / 1.05, about 17.14.
        // "Inclusive" with a capital must be recognised.
        QTest::newRow("inclusive rate 5, any letter case")
            << "{" + base + R"(,"vat_rate":5,"vat_type":"Inclusive"})" << true << 5.0 << 360 - 360 / 1.05
            << (360 - 360 / 1.05) / 2 << (360 - 360 / 1.05) / 2;
        QTest::newRow("type from the product") << "{" + base + R"(,"vat_rate":5,"product":{"productName":"Tea","vat_type":"INCLUSIVE"}})"
                                               << true << 5.0 << 360 - 360 / 1.05 << (360 - 360 / 1.05) / 2
                                               << (360 - 360 / 1.05) / 2;
        QTest::newRow("no type is exclusive") << "{" + base + R"(,"vat":{"name":"VAT","rate":10}})" << false << 10.0 << 36.0
                                              << 18.0 << 18.0;
        // The rate would give 18, but the amount stored with the line takes precedence and is what
        // gets halved.
        QTest::newRow("stored amount wins") << "{" + base + R"(,"vat_rate":5,"vat_amount":20})" << false << 5.0 << 20.0
                                            << 10.0 << 10.0;
        // A stored VAT of 0 counts as not given, so the CGST of 4 becomes the VAT. SGST is then
        // half of that, 2, and not the remainder of 0.
        QTest::newRow("CGST alone: SGST is half the VAT")
            << "{" + base + R"(,"vat_amount":0,"cgst_amount":4})" << false << 0.0 << 4.0 << 4.0 << 2.0;
        // Without a VAT rate the two part rates are added: 9 + 9 = 18, and 18 percent of 360 is
        // 64.8.
        QTest::newRow("rate from CGST and SGST rates")
            << "{" + base + R"(,"cgst_rate":9,"sgst_rate":9})" << false << 18.0 << 64.8 << 32.4 << 32.4;
        QTest::newRow("rate 0, no amounts") << "{" + base + R"(,"vat_rate":0})" << false << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void lineVat()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, inclusive);
        QFETCH(double, rate);
        QFETCH(double, vat);
        QFETCH(double, cgst);
        QFETCH(double, sgst);
        Json lineJson = Json::parse(line.toStdString());
        // The one returned unit belongs to the sum: it raises the quantity from 3 to 4 and so the
        // taxable value to 360.
        const sales::SalesTransactionModel sale = fx::sale(saleWith(
            Json::array({ lineJson }), Json::parse(R"([[{"sale_detail_id":1,"return_qty":1,"return_amount":85}]])")));
        const SaleInvoiceMath math(sale);
        const sales::SalesDetails& l = sale.salesDetails->first();
        // Type and rate depend on the line alone. The amounts further down need the math object,
        // because the quantity includes returns.
        QCOMPARE(SaleInvoiceMath::isItemInclusive(l), inclusive);
        QCOMPARE(SaleInvoiceMath::itemVatRate(l).toDouble(), rate);
        QCOMPARE(math.itemVatAmount(l).toDouble(), vat);
        QCOMPARE(math.itemCgstAmount(l).toDouble(), cgst);
        QCOMPARE(math.itemSgstAmount(l).toDouble(), sgst);
        // VAT inside the price must not be added again, so an inclusive line contributes 0 to this
        // total.
        QCOMPARE(math.getTotalExclusiveVat().toDouble(), inclusive ? 0.0 : vat);
    }

    void storedTaxSums()
    {
        // Calculated from its rate, the second line would add another 1.8 and make 3.6, so a sum
        // that mixes in calculated VAT would show.
        const sales::SalesTransactionModel sale = fx::sale(saleWith(Json::parse(
            R"([{"id":1,"price":10,"quantities":1,"vat_amount":1.8,"cgst_amount":0.9,"sgst_amount":0.9,"vat_rate":18},
                {"id":2,"price":10,"quantities":1,"vat_rate":18}])")));
        const SaleInvoiceMath math(sale);
        // Only what the server stored: the second line's rate adds nothing here.
        QCOMPARE(math.getTotalItemVat().toDouble(), 1.8);
        QCOMPARE(math.getTotalCgst().toDouble(), 0.9);
        QCOMPARE(math.getTotalSgst().toDouble(), 0.9);
    }

    // A variant's name carries its batch in brackets, while a single product's name does not, even
    // when a batch was sent. An empty stock record gives "N/A", and no stock record at all gives
    // empty brackets.
    void productNames_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameOnly");
        QTest::newRow("variant with batch")
            << R"({"id":1,"product":{"productName":"Shirt","product_type":"variant"},"stock":{"batch_no":"B12"}})"_ba
            << "Shirt [B12]" << "Shirt";
        QTest::newRow("single") << R"({"id":1,"product":{"productName":"Shirt","product_type":"single"},"stock":{"batch_no":"B12"}})"_ba
                                << "Shirt" << "Shirt";
        QTest::newRow("variant, no batch sent") << R"({"id":1,"product":{"productName":"Shirt","product_type":"variant"},"stock":{}})"_ba
                                                << "Shirt [N/A]" << "Shirt";
        QTest::newRow("variant, no stock") << R"({"id":1,"product":{"productName":"Shirt","product_type":"variant"}})"_ba
                                           << "Shirt []" << "Shirt";
        QTest::newRow("no product") << R"({"id":1})"_ba << "" << "";
    }
    void productNames()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, name);
        QFETCH(QString, nameOnly);
        const sales::SalesTransactionModel sale = fx::sale(saleWith(Json::array({ Json::parse(line.toStdString()) })));
        const SaleInvoiceMath math(sale);
        QCOMPARE(math.productName(id(1)), name);
        QCOMPARE(math.productNameOnly(id(1)), nameOnly);
        QCOMPARE(math.productName(id(2)), QString());
    }

    // Compares texts, because they show whether a figure stayed a whole number or became a
    // decimal: a decimal price makes the line and the sum decimal, while whole factors stay whole.
    void purchaseFiguresKeepTheirKinds()
    {
        const purchases::PurchaseTransaction purchase = fx::purchase(Json::parse(R"({
            "id": 7, "totalAmount": 900, "details": [
                {"id": 1, "productPurchasePrice": 10.5, "quantities": 3,
                 "product": {"productName": "Rice", "product_type": "variant"}},
                {"id": 2, "productPurchasePrice": 100, "quantities": 2, "product": {"productName": "Oil"}}],
            "purchase_returns": [{"id": 1, "details": [{"purchase_detail_id": 1, "return_qty": 1, "return_amount": 9}]},
                                 {"id": 2, "details": [{"purchase_detail_id": 2, "return_qty": 1, "return_amount": 100}]}]
        })"));
        const PurchaseInvoiceMath math(purchase);
        const purchases::PurchaseDetails& rice = purchase.details->at(0);
        const purchases::PurchaseDetails& oil = purchase.details->at(1);
        QCOMPARE(math.boughtQuantity(rice).toString(), QStringLiteral("4"));
        // (3 + 1) * 10.5 = 42.0, and for the oil (2 + 1) * 100 = 300 without a decimal part.
        QCOMPARE(math.lineTotal(rice).toString(), QStringLiteral("42.0"));
        QCOMPARE(math.lineTotal(oil).toString(), QStringLiteral("300"));
        // Summed from the lines, 42.0 + 300; the record's own totalAmount of 900 plays no part.
        QCOMPARE(math.getTotalForOldInvoice().toString(), QStringLiteral("342.0"));
        QCOMPARE(math.getTotalReturndAmount().toString(), QStringLiteral("109"));
        // 10.5 - 9 for the rice, 100 - 100 for the oil.
        QCOMPARE(math.getReturndDiscountAmount().toDouble(), 1.5);
        // The purchase record fills a missing batch with "N/A".
        QCOMPARE(math.productName(rice.id), QStringLiteral("Rice []"));
        QCOMPARE(math.productPrice(id(3)).toDouble(), 0.0);
    }

    // Large amounts are grouped the Indian way: a lakh is 100,000 and a crore 10,000,000. The
    // fraction is read as cents and joined with "and"; a whole amount leaves that part out.
    void amountInWords_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << 0.0 << "Zero Only";
        QTest::newRow("hundreds") << 1250.0 << "One Thousand Two Hundred Fifty Only";
        QTest::newRow("cents") << 12.5 << "Twelve and Fifty Cents Only";
        QTest::newRow("lakh") << 250000.0 << "Two Lakh Fifty Thousand Only";
        // 12,500,000.75 is 1 crore, 25 lakh and 75 cents; the empty thousands and hundreds are
        // left unsaid.
        QTest::newRow("crore") << 12500000.75 << "One Crore Twenty Five Lakh and Seventy Five Cents Only";
    }
    void amountInWords()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(PDFCommonFunctions().numberToWords(amount), words);
    }

    void serverDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // yyyy-MM-dd HH:mm:ss, or "" for none
        QTest::newRow("as written") << "2024-03-05 14:30:00" << "2024-03-05 14:30:00";
        QTest::newRow("zulu, micro seconds") << "2024-03-05T14:30:00.000000Z" << "2024-03-05 14:30:00";
        // 20:30 at six hours ahead of UTC is 14:30 UTC, whereas a text without an offset keeps its
        // time as written.
        QTest::newRow("offset moves to UTC") << "2024-03-05T20:30:00+06:00" << "2024-03-05 14:30:00";
        QTest::newRow("date only is midnight") << "2024-03-05" << "2024-03-05 00:00:00";
        // A day that does not exist is refused and not rolled over into March.
        QTest::newRow("no such day") << "2024-02-30" << "";
        QTest::newRow("not a date") << "yesterday" << "";
    }
    void serverDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const std::optional<QDateTime> parsed = parseServerDate(text);
        QCOMPARE(parsed ? parsed->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(), shown);
    }

    // Cash and cheque have fixed labels, and a bank payment shows its account's name. These labels
    // end in a comma; a type without a label of its own becomes "n/a" with none.
    void paymentLabels()
    {
        const purchases::PurchaseTransaction purchase = fx::purchase(Json::parse(R"({"transactions": [
            {"transaction_type": "cash_payment"}, {"transaction_type": "cheque_payment"},
            {"transaction_type": "bank_payment", "payment_type": {"name": "City Bank"}},
            {"transaction_type": "bank_payment", "payment_type": {"name": "Main Account"}},
            {"transaction_type": "mobile_payment"}]})"));
        QCOMPARE(documentPaymentLabels(purchase.transactions),
                 QStringList({ "Cash,", "Cheque,", "City Bank,", "Main Account,", "n/a" }));
        // The mobile payment comes later in the list, so the last bank payment has to be searched
        // for and is not simply the last entry.
        QCOMPARE(lastBankPayment(purchase.transactions)->paymentType->name, QStringLiteral("Main Account"));
        QVERIFY(documentPaymentLabels(std::nullopt).isEmpty());
    }

    // Whole values lose their decimal part, and others get the shortest digits that read back as
    // the same double, so 0.1 + 0.2 shows its binary rounding and is not tidied to 0.3.
    void plainNumbers()
    {
        QCOMPARE(plainNumber(5), QStringLiteral("5"));
        QCOMPARE(plainNumber(2.5), QStringLiteral("2.5"));
        QCOMPARE(plainNumber(-3), QStringLiteral("-3"));
        QCOMPARE(plainNumber(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    }
};

// These tests use no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestInvoiceMath)
#include "test_invoice_math.moc"
