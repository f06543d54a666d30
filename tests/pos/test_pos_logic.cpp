/*
 * Checks the point-of-sale logic without any window: prices by customer type, VAT lookup,
 * catalogue filtering, invoice numbers, checkout wording and requests, customer search, and the
 * states behind the detail sheet and the batch popup. Products, parties, taxes and sales are built
 * from small JSON texts, so each case shows the very fields it depends on. Table-driven tests take
 * their rows from the slot of the same name ending in _data, while the cart tests run as a
 * sequence in which later checks rely on what earlier steps left in the cart. The expected strings
 * are the English ones, so the language has to be loaded before the first test.
 */
#include "pos_fixtures.h"

#include "core/json/number_math.h"
#include "core/records/sales_transaction_model.h"
#include "core/l10n/s.h"
#include "pos/logic/batch_popup_state.h"
#include "pos/logic/cart_tax_texts.h"
#include "pos/logic/catalogue_filter.h"
#include "pos/logic/checkout_texts.h"
#include "pos/logic/customer_search.h"
#include "pos/logic/next_invoice_number.h"
#include "pos/logic/pos_cart_lines.h"
#include "pos/logic/pos_pricing.h"
#include "pos/logic/product_detail_state.h"
#include "pos/logic/sale_checkout.h"
#include "pos/logic/sale_success_summary.h"
#include "sales/logic/cart_notifier.h"

#include <QSignalSpy>
#include <QtTest>

using namespace orvella;
using namespace orvella::pos;
using pos_test::party;
using pos_test::product;
using pos_test::vat;

namespace {

// Data columns hold plain strings, so a null QString stands for "no type given". An empty but
// non-null string would still be passed on as a type.
std::optional<QString> typeOf(const QString& text)
{
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

// A party without a name appears as "-", so it still takes a place in the compared list.
QStringList names(const QList<parties::Party>& list)
{
    QStringList out;
    for (const parties::Party& p : list)
        out.append(p.name.value_or(QStringLiteral("-")));
    return out;
}

// The filter returns positions in index.products(), not products. The name is dereferenced
// unchecked, so every product put in the index needs a productName.
QStringList shownNames(const CatalogueIndex& index, const std::vector<int>& shown)
{
    QStringList out;
    for (int i : shown)
        out.append(*index.products().at(i).productName);
    return out;
}

// Goes through the same JSON reading as a server answer, so absent members stay unset instead of
// being given test defaults.
sales::SalesTransactionModel sale(const QByteArray& json)
{
    return sales::SalesTransactionModel::fromJson(JsonView(parseJson(json)));
}

// A cart of one line of the given price, so that the total payable is that price.
void fillCart(sales::CartNotifier& cart, const JsonNumber& price)
{
    // The line carries no VAT and no discount, as either could move the total away from the price.
    sales::SaleCartModel line;
    line.productId = 1;
    line.stockId = 10;
    line.productName = QStringLiteral("Rice");
    line.unitPrice = price;
    line.quantity = JsonNumber::integer(1);
    // A stock of 9 leaves room for the quantity of 1.
    line.availableStock = JsonNumber::integer(9);
    cart.addToCart(line);
}

// The batches differ on purpose: B10 has no wholesale price and the third has no batch number.
// Their stocks 5, 4 and 3 add up to the 12 of the product. Tests address them by position 0 to 2,
// so their order matters.
const QByteArray kBatches = R"({"id":7,"productName":"Shirt","productCode":"SH","product_type":"variant",
  "productSalePrice":10,"stocks_sum_product_stock":12,"stocks":[
  {"id":71,"batch_no":"A2","productStock":5,"productSalePrice":11,"productWholeSalePrice":9},
  {"id":72,"batch_no":"B10","productStock":4,"productSalePrice":12},
  {"id":73,"productStock":3,"productSalePrice":13,"productWholeSalePrice":10}]})";

} // namespace

// QtTest runs the private slots in the order they are declared and calls a test once for each row
// of its _data slot. QFETCH finds a column by name and type, so both must agree with addColumn.
class TestPosLogic final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this slot before all the tests; the texts compared below are the English ones.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // --- Prices by customer type -------------------------------------------------------------

    void effectivePrices_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("customerType");
        QTest::addColumn<QString>("price");
        // Every price is different, so the result tells which field it came from: 21 and 19 are
        // the batch's, 20, 17 and 12 the product's.
        const QByteArray shirt = R"({"id":1,"productSalePrice":20,"productDealerPrice":17,"productPurchasePrice":12,
          "stocks":[{"id":11,"productSalePrice":21,"productWholeSalePrice":19}]})";
        QTest::newRow("walk-in: the batch's sale price") << shirt << QString() << "21";
        QTest::newRow("retailer: the sale price") << shirt << "Retailer" << "21";
        // The batch has no dealer price, so the search goes on to the product's 17 before any sale
        // price is considered.
        QTest::newRow("dealer: the product's dealer price when the batch has none") << shirt << "Dealer" << "17";
        QTest::newRow("wholesaler: the batch's price") << shirt << "Wholesaler" << "19";
        QTest::newRow("supplier: the purchase price") << shirt << "Supplier" << "12";
        // Types are compared with their case, so "dealer" falls through to the batch's sale price
        // of 21 instead of 17.
        QTest::newRow("lower-case dealer is not a dealer") << shirt << "dealer" << "21";
        // The base price is the batch's 21, not the product's 20.
        QTest::newRow("dealer with no dealer price anywhere: the base price")
            << QByteArray(R"({"id":1,"productSalePrice":20,"stocks":[{"id":11,"productSalePrice":21}]})") << "Dealer"
            << "21";
        // A price that is set to 0 must not be mistaken for a missing one, which would give 20.
        QTest::newRow("a dealer price of 0 is a price")
            << QByteArray(R"({"id":1,"productSalePrice":20,"productDealerPrice":0,"stocks":[]})") << "Dealer" << "0";
        QTest::newRow("no batches: the product's price")
            << QByteArray(R"({"id":1,"productSalePrice":20.5,"stocks":[]})") << QString() << "20.5";
        QTest::newRow("nothing set: 0") << QByteArray(R"({"id":1})") << "Dealer" << "0";
        // For a combo neither the dealer price of 25 nor the batch's 21 counts, even for a dealer.
        // The type is written "Combo" here and "combo" in the cart tests.
        QTest::newRow("a combo costs its own sale price")
            << QByteArray(R"({"id":1,"product_type":"Combo","productSalePrice":30,"productDealerPrice":25,
                              "stocks":[{"id":11,"productSalePrice":21}]})")
            << "Dealer" << "30";
    }

    // The second argument is null, yet rows with a batch expect its price, such as 21 and not 20.
    // The batch is therefore taken from the product itself.
    void effectivePrices()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, customerType);
        QFETCH(QString, price);
        QCOMPARE(effectivePrice(product(json), nullptr, typeOf(customerType)).toString(), price);
    }

    void batchPopupPricesComeFromTheBatchOnly()
    {
        // Unlike effectivePrice, a missing special price does not fall back to another one: B10
        // has no wholesale price and gives 0, not its sale price of 12. A type that is not
        // recognised, such as "dealer" in lower case, or no type at all, gives the batch's sale
        // price.
        const products::Product shirt = product(kBatches);
        QCOMPARE(batchPrice(shirt.stocks->at(0), QStringLiteral("Wholesaler")).toString(), QStringLiteral("9"));
        QCOMPARE(batchPrice(shirt.stocks->at(1), QStringLiteral("Wholesaler")).toString(), QStringLiteral("0"));
        QCOMPARE(batchPrice(shirt.stocks->at(1), QStringLiteral("dealer")).toString(), QStringLiteral("12"));
        QCOMPARE(batchPrice(shirt.stocks->at(2), std::nullopt).toString(), QStringLiteral("13"));
    }

    void productVatLookup()
    {
        // The second tax has an empty member list, which is still enough to make it a group.
        const QList<tax::VatModel> taxes{vat(R"({"id":1,"name":"Vat 5%","rate":5})"),
                                         vat(R"({"id":3,"name":"Group","rate":12,"sub_vat":[]})")};
        // The product carries its own copy of VAT 3, named "Old" with rate 10. The entry in the
        // tax list wins over it.
        const auto listed = productVat(product(R"({"id":1,"vat_id":3,"vat":{"id":3,"name":"Old","rate":10}})"), taxes);
        QCOMPARE(listed->name, std::optional<QString>(QStringLiteral("Group")));
        QVERIFY(listed->isGroup());

        // Id 9 is not in the list, so the VAT is made from the product's own copy. It keeps the id
        // and the rate of 7.5, but its name becomes "GST" and not "Old".
        const auto fallback = productVat(product(R"({"id":1,"vat_id":9,"vat":{"id":9,"name":"Old","rate":7.5}})"), taxes);
        QCOMPARE(fallback->name, std::optional<QString>(QStringLiteral("GST")));
        QCOMPARE(fallback->rate->toString(), QStringLiteral("7.5"));
        QCOMPARE(fallback->id->toString(), QStringLiteral("9"));

        // With neither a listed tax nor a copy in the product there is nothing to build from, so
        // the result is empty.
        QVERIFY(!productVat(product(R"({"id":1,"vat_id":9})"), taxes));
        // The reference's id serves when the product has no VAT id.
        QCOMPARE(productVat(product(R"({"id":1,"vat":{"id":1,"rate":5}})"), taxes)->name,
                 std::optional<QString>(QStringLiteral("Vat 5%")));
        // The type is trimmed and put in lower case, so " Inclusive " becomes "inclusive". A
        // missing or blank type counts as exclusive.
        QCOMPARE(newLineVatType(product(R"({"id":1,"vat_type":" Inclusive "})")), QStringLiteral("inclusive"));
        QCOMPARE(newLineVatType(product(R"({"id":1})")), QStringLiteral("exclusive"));
        QCOMPARE(refreshedVatType(product(R"({"id":1,"vat_type":"  "})")), QStringLiteral("exclusive"));
    }

    // --- The catalogue filter ------------------------------------------------------------------

    void catalogueFilter()
    {
        // The last product has no code and no category, so it must pass through the search and the
        // counts without them. The dealer prices are chosen to give another order than the sale
        // prices.
        const CatalogueIndex index({
            product(R"({"id":1,"productName":"Basmati Rice","productCode":"RICE-5KG","category_id":1,
                        "productSalePrice":12,"productDealerPrice":30})"),
            product(R"({"id":2,"productName":"Green Tea","productCode":"tea-100","category_id":1,
                        "productManufacturer":"HSN0902","productSalePrice":3.5,"productDealerPrice":40})"),
            product(R"({"id":3,"productName":"Cotton Shirt","productCode":"SH-1","category_id":2,
                        "productSalePrice":15})"),
            product(R"({"id":4,"productName":"Loose Item","productSalePrice":1})"),
        });
        // Products without a category are left out of the counts, and an unknown category gives 0.
        QCOMPARE(index.countInCategory(1), 2);
        QCOMPARE(index.countInCategory(2), 1);
        QCOMPARE(index.countInCategory(9), 0);

        // One query is changed step by step from here on, so a condition stays in force until it
        // is cleared.
        CatalogueQuery query;
        // With nothing set, all products come back in the order they were given.
        QCOMPARE(shownNames(index, index.filter(query)),
                 QStringList({"Basmati Rice", "Green Tea", "Cotton Shirt", "Loose Item"}));
        // Blanks around the text are dropped and case is ignored, and the match may lie inside the
        // code: "5KG" is found in "RICE-5KG".
        query.search = QStringLiteral("  5KG ");
        QCOMPARE(shownNames(index, index.filter(query)), QStringList{"Basmati Rice"});
        // The search also looks at the manufacturer field: "hsn09" is the start of "HSN0902".
        query.search = QStringLiteral("hsn09");
        QCOMPARE(shownNames(index, index.filter(query)), QStringList{"Green Tea"});
        // Search and category must both hold. The shirt matches the text but is in category 2, so
        // nothing is left.
        query.search = QStringLiteral("shirt");
        query.categoryId = 1;
        QVERIFY(index.filter(query).empty());
        query.search.clear();
        QCOMPARE(shownNames(index, index.filter(query)), QStringList({"Basmati Rice", "Green Tea"}));

        // The category has to go, or the sort below would see two products instead of four.
        query.categoryId.reset();
        // Without a customer type the sale prices decide: 1, 3.5, 12, 15.
        query.priceFilter = QString::fromLatin1(kLowToHighValue);
        QCOMPARE(shownNames(index, index.filter(query)),
                 QStringList({"Loose Item", "Green Tea", "Basmati Rice", "Cotton Shirt"}));
        // Sorting uses the price this customer would pay: dealer prices 40 and 30, then the sale
        // prices 15 and 1 of the products without a dealer price. By sale price alone the shirt
        // would come first.
        query.priceFilter = QString::fromLatin1(kHighToLowValue);
        query.customerType = QStringLiteral("Dealer");
        QCOMPARE(shownNames(index, index.filter(query)),
                 QStringList({"Green Tea", "Basmati Rice", "Cotton Shirt", "Loose Item"}));
    }

    // --- Next invoice number --------------------------------------------------------------------

    void nextInvoiceAfterASale_data()
    {
        // A null string in the second column means that no number can be proposed.
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("next");
        // The run of digits keeps its width: 0099 becomes 0100, not 100.
        QTest::newRow("padded") << "INV-0099" << "#INV-0100";
        // The width is a minimum, so 999 may grow to 1000.
        QTest::newRow("grows a digit") << "S-999" << "#S-1000";
        // Earlier digits belong to the prefix: 2024 stays and 15 becomes 16.
        QTest::newRow("only the trailing run") << "2024/15" << "#2024/16";
        QTest::newRow("digits only") << "0009" << "#0010";
        QTest::newRow("no trailing digit") << "INV-A" << QString();
        // The run does not fit an integer and is read as 0, so the next number is 1, filled up
        // with zeros.
        QTest::newRow("too long for a number counts as 0") << "X99999999999999999999" << "#X00000000000000000001";
    }

    void nextInvoiceAfterASale()
    {
        QFETCH(QString, invoice);
        QFETCH(QString, next);
        // An absent result is turned into a null string. QString treats null and empty as equal,
        // so an empty text would also match the row without digits.
        QCOMPARE(nextInvoiceAfter(invoice).value_or(QString()), next);
    }

    void nextInvoiceFromTheSalesList_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("next");
        // Trailing numbers are compared by value: 12 beats 7, and its prefix and width carry over
        // to give B-0013.
        QTest::newRow("highest trailing number") << QByteArray(R"([{"id":1,"invoiceNumber":"A-7"},
            {"id":2,"invoiceNumber":"B-0012"},{"id":5,"invoiceNumber":"none"}])") << "#B-0013";
        // No invoice ends in a digit, so the ids stand in: the highest is 9, which gives a bare 10
        // without a prefix.
        QTest::newRow("ids of invoices without digits")
            << QByteArray(R"([{"id":5,"invoiceNumber":"x"},{"id":9,"invoiceNumber":"y"}])") << "#10";
        // 05 and 5 are both 5. The first one stays, which also decides the prefix and the width:
        // A-06, not B-6.
        QTest::newRow("ties keep the first") << QByteArray(R"([{"id":1,"invoiceNumber":"A-05"},
            {"id":2,"invoiceNumber":"B-5"}])") << "#A-06";
        // DRAFT has no digits and no id, and X-0 ends in 0, so no number is above 0. The first
        // invoice is then proposed as it is, with only the # put in front.
        QTest::newRow("nothing above 0: the first number unchanged")
            << QByteArray(R"([{"invoiceNumber":"DRAFT"},{"invoiceNumber":"X-0"}])") << "#DRAFT";
        // A sale with neither invoice nor id still means the list is not empty, so counting starts
        // at 1. An empty list gives no proposal.
        QTest::newRow("nothing at all: 1") << QByteArray(R"([{}])") << "#1";
        QTest::newRow("empty list") << QByteArray("[]") << QString();
    }

    void nextInvoiceFromTheSalesList()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, next);
        // The rows hold just the array, so it is wrapped in a data member before it is read as a
        // sales list.
        const QList<sales::SalesTransactionModel> sales
            = sales::salesListFromJson(JsonView(parseJson("{\"data\":" + list + "}"))).records;
        QCOMPARE(nextInvoiceFromSales(sales).value_or(QString()), next);
    }

    // --- Checkout texts --------------------------------------------------------------------------

    void checkoutLabels_data()
    {
        QTest::addColumn<bool>("due");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("label");
        // A cash sale is for the whole total, so the 200 left in the paid field is ignored.
        QTest::newRow("cash") << false << 500.0 << "200" << "Pay $500.00";
        QTest::newRow("cash, empty cart") << false << 0.0 << "" << "Pay $0.00";
        QTest::newRow("due, nothing paid") << true << 500.0 << "" << "Save as Full Due ($500.00)";
        // A lone point is what a half-typed number looks like. It counts as nothing paid.
        QTest::newRow("due, a lone point") << true << 500.0 << "." << "Save as Full Due ($500.00)";
        QTest::newRow("due, empty cart") << true << 0.0 << "" << "Save as Full Due ($0.00)";
        // The part still owed is the total less the typed amount: 500 - 200 = 300.
        QTest::newRow("due, part paid") << true << 500.0 << "200" << "Pay $200.00 \u2022 Due $300.00";
        QTest::newRow("due, all paid") << true << 500.0 << "500" << "Pay Full $500.00";
        // An amount above the total shows the total, not the 650 typed.
        QTest::newRow("due, more than the total") << true << 500.0 << "650" << "Pay Full $500.00";
    }

    void checkoutLabels()
    {
        QFETCH(bool, due);
        QFETCH(double, total);
        QFETCH(QString, paid);
        QFETCH(QString, label);
        QCOMPARE(checkoutLabel(due ? PaymentMode::Due : PaymentMode::Cash, total, paid, QStringLiteral("$")), label);
    }

    void remainingDueStaysWithinTheTotal()
    {
        // The result is held at 0 or above: 500 - 650 would be -150, and a negative total of -20
        // also leaves nothing due.
        QCOMPARE(remainingDue(500, 200), 300.0);
        QCOMPARE(remainingDue(500, 650), 0.0);
        QCOMPARE(remainingDue(500, 0), 500.0);
        QCOMPARE(remainingDue(-20, 0), 0.0);
        // The text has two decimals, as money is shown, so 99.5 becomes 99.50.
        QCOMPARE(payFullText(99.5), QStringLiteral("99.50"));
    }

    // --- Cart line tax texts ------------------------------------------------------------------------

    void taxBadges_data()
    {
        QTest::addColumn<QByteArray>("vatJson");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("vatType");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("breakdown");
        // Exclusive tax comes on top, hence the plus sign: 18% of 1000 is 180, shown as two halves
        // of 90. The name already has a %, so the rate is not added again.
        QTest::newRow("name with %") << QByteArray(R"({"id":1,"name":"GST 18%","rate":18})") << 1000.0 << "exclusive"
                                     << "GST 18% (Excl.) \u2022 +$180.00"
                                     << "CGST 9%: $90.00  |  SGST 9%: $90.00";
        // Inclusive tax is already part of the amount: 102.5 × 2.5 / 102.5 = 2.50, shown without a
        // plus. A tax without a name is called GST.
        QTest::newRow("no name, inclusive") << QByteArray(R"({"id":1,"rate":2.5})") << 102.5 << "inclusive"
                                            << "GST 2.5% (Incl.) \u2022 $2.50"
                                            << "CGST 1.25%: $1.25  |  SGST 1.25%: $1.25";
        // The type is read without regard to case. 200 × 5 / 105 is 9.5238, shown as 9.52, and
        // each half of 4.7619 as 4.76.
        QTest::newRow("capital Inclusive") << QByteArray(R"({"id":1,"name":"VAT","rate":5})") << 200.0 << "Inclusive"
                                           << "VAT 5% (Incl.) \u2022 $9.52"
                                           << "CGST 2.5%: $4.76  |  SGST 2.5%: $4.76";
        // The name is trimmed before the rate is added, and a missing type counts as exclusive.
        QTest::newRow("no type is exclusive") << QByteArray(R"({"id":1,"name":" VAT ","rate":5})") << 200.0 << QString()
                                              << "VAT 5% (Excl.) \u2022 +$10.00"
                                              << "CGST 2.5%: $5.00  |  SGST 2.5%: $5.00";
        // The halves keep two decimals in the rate: 6.25%, not 6.3%.
        QTest::newRow("12.5 splits in 6.25") << QByteArray(R"({"id":1,"name":"Combined","rate":12.5})") << 100.0
                                             << "exclusive" << "Combined 12.5% (Excl.) \u2022 +$12.50"
                                             << "CGST 6.25%: $6.25  |  SGST 6.25%: $6.25";
        // A group lists its own members, each with its share of the tax, in place of the CGST and
        // SGST halves.
        QTest::newRow("a group shows its members")
            << QByteArray(R"({"id":3,"name":"GST","rate":18,"sub_vat":[{"name":"CGST","rate":9},{"name":"SGST","rate":9}]})")
            << 200.0 << "exclusive" << "GST 18% (Excl.) \u2022 +$36.00" << "CGST 9%: $18.00  |  SGST 9%: $18.00";
        // A member whose name is missing or empty is shown as GST. The one without a rate shows
        // 4%, which together with 6% and 2% makes up the 12% of the group.
        QTest::newRow("a member without rate or name")
            << QByteArray(R"({"id":3,"name":"Trio","rate":12,"sub_vat":[{"name":"A","rate":6},{},{"name":"","rate":2}]})")
            << 100.0 << "exclusive" << "Trio 12% (Excl.) \u2022 +$12.00"
            << "A 6%: $6.00  |  GST 4%: $4.00  |  GST 2%: $2.00";
    }

    void taxBadges()
    {
        QFETCH(QByteArray, vatJson);
        QFETCH(double, amount);
        QFETCH(QString, vatType);
        QFETCH(QString, badge);
        QFETCH(QString, breakdown);
        const tax::VatModel model = vat(vatJson);
        const std::optional<QString> type = typeOf(vatType);
        // The badge works out the tax from the line amount, while the breakdown is handed a tax
        // already worked out by lineVat. Both need the same type, or the two texts would not
        // agree.
        QCOMPARE(taxBadgeText(model, amount, type, QStringLiteral("$")), badge);
        QCOMPARE(taxBreakdownText(model, lineVat(amount, model, type), QStringLiteral("$")), breakdown);
    }

    void lineTotalsAndTaxChips()
    {
        // The discount applies to each unit before the quantity: (100 - 30) × 2 = 140, not 200 -
        // 30 = 170.
        sales::SaleCartModel line;
        line.unitPrice = num(100);
        line.lineDiscount = num(30);
        line.quantity = num(2);
        QCOMPARE(lineTotal(line), 140.0);
        // A discount above the unit price would give (100 - 150) × 2 = -100, so the total stops at
        // 0.
        line.lineDiscount = num(150);
        QCOMPARE(lineTotal(line), 0.0);
        // The tax contained in an inclusive amount is 118 × 18 / 118 = 18, not 18% of 118, which
        // is 21.24.
        QCOMPARE(lineVat(118, vat(R"({"rate":18})"), QStringLiteral("inclusive")), 18.0);
        // A rate of 0 is treated like no tax at all.
        QVERIFY(!hasRatedTax(vat(R"({"id":1,"rate":0})")));
        QVERIFY(!hasRatedTax(std::nullopt));

        // As in the badge, a name with a % stands alone and another gets its rate added. A tax
        // without a name is called "Tax" here, where the badge says GST.
        QCOMPARE(taxChipText(vat(R"({"id":1,"name":"Vat 5%","rate":5})")), QStringLiteral("Vat 5%"));
        QCOMPARE(taxChipText(vat(R"({"id":2,"name":"Service","rate":7.5})")), QStringLiteral("Service 7.5%"));
        QCOMPARE(taxChipText(vat(R"({"id":2,"rate":5})")), QStringLiteral("Tax 5%"));
        // Another id with the same name and rate is the same choice.
        QVERIFY(sameTaxChoice(vat(R"({"id":2,"name":"GST","rate":5})"), vat(R"({"id":9,"name":"GST","rate":5})")));
        // The rate is part of the comparison, so an equal name is not enough, and no tax differs
        // from a tax.
        QVERIFY(!sameTaxChoice(vat(R"({"id":2,"name":"GST","rate":5})"), vat(R"({"id":9,"name":"GST","rate":12})")));
        QVERIFY(!sameTaxChoice(vat(R"({"id":2,"name":"GST","rate":5})"), std::nullopt));
        // Case is ignored and more text may follow, but a plain GST does not count.
        QVERIFY(isIgst(QStringLiteral("igst 18")));
        QVERIFY(!isIgst(QStringLiteral("GST")));
    }

    // --- The success dialog's wording ------------------------------------------------------------------

    void successWordings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("amount");
        // For a paid sale the amount shown is the total.
        QTest::newRow("paid") << QByteArray(R"({"id":4,"totalAmount":200,"dueAmount":0,"isPaid":true})")
                              << "Payment Successful!" << "Total Amount Paid" << "Paid" << 200.0;
        // With 50 of 200 paid the dialog shows what is owed, 150, and not the total.
        QTest::newRow("partial due") << QByteArray(R"({"id":4,"totalAmount":200,"dueAmount":150,"paidAmount":50,"isPaid":false})")
                                     << "Partial Due Sale Recorded!" << "Total Amount Due" << "Partial Due" << 150.0;
        QTest::newRow("all due") << QByteArray(R"({"id":4,"totalAmount":200,"dueAmount":200,"paidAmount":0,"isPaid":false})")
                                 << "Sale Saved as Due!" << "Total Amount Due" << "Due" << 200.0;
        // The sale is marked unpaid but names no due amount, so the whole 80 is taken as due
        // instead of 0.
        QTest::newRow("not paid, no due: all of it due")
            << QByteArray(R"({"id":4,"totalAmount":80,"isPaid":false})") << "Sale Saved as Due!" << "Total Amount Due"
            << "Due" << 80.0;
    }

    void successWordings()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QString, status);
        QFETCH(double, amount);
        const SaleSuccessSummary s = SaleSuccessSummary::of(sale(json), std::nullopt);
        QCOMPARE(s.title(), title);
        QCOMPARE(s.amountLabel(), label);
        QCOMPARE(s.status(), status);
        QCOMPARE(s.shownAmount(), amount);
    }

    void successNamesAndInvoices()
    {
        // Without a party the customer is "Guest", and without an invoice number the id is shown
        // after a #. The item count is the number of detail entries, even empty ones.
        const SaleSuccessSummary walkIn = SaleSuccessSummary::of(sale(R"({"id":41,"details":[{},{}]})"), std::nullopt);
        QCOMPARE(walkIn.customerName, QStringLiteral("Guest"));
        QCOMPARE(walkIn.invoice, QStringLiteral("#41"));
        QCOMPARE(walkIn.items, 2);
        // The customer chosen at the checkout goes before the party inside the sale. A real
        // invoice number is shown as it is, without a #.
        const SaleSuccessSummary chosen = SaleSuccessSummary::of(
            sale(R"({"invoiceNumber":"S-9","party":{"name":"Someone"}})"), party(R"({"id":1,"name":"Asha"})"));
        QCOMPARE(chosen.customerName, QStringLiteral("Asha"));
        QCOMPARE(chosen.invoice, QStringLiteral("S-9"));
        // With neither number nor id, a dash takes the place of the number.
        QCOMPARE(SaleSuccessSummary::of(sale("{}"), std::nullopt).invoice, QStringLiteral("#\u2014"));
    }

    // --- The checks and the request of a sale -----------------------------------------------------------

    void customerChecks_data()
    {
        QTest::addColumn<bool>("withParty");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("failure");
        // The phone is valid here, so the blank name alone causes the failure.
        QTest::newRow("walk-in without a name") << false << "  " << "5550001111" << kNameRequired;
        QTest::newRow("walk-in, 11 digits") << false << "Rahim" << "55500011112" << kPhoneInvalid;
        // For a walk-in the phone is required, and it must have exactly 10 digits: 11 fail in the
        // row above.
        QTest::newRow("walk-in, no phone") << false << "Rahim" << "" << kPhoneInvalid;
        // Blanks around the phone are ignored. A null string in the last column means that the
        // check passes.
        QTest::newRow("walk-in, 10 digits") << false << "Rahim" << " 5550001111 " << QString();
        // With a chosen party both fields may stay empty.
        QTest::newRow("party, empty phone") << true << "" << "" << QString();
        // Once something is typed for a party, the 10 digits are demanded again.
        QTest::newRow("party, 9 digits") << true << "Asha" << "555000111" << kPhoneInvalid;
    }

    void customerChecks()
    {
        QFETCH(bool, withParty);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, failure);
        // The name and phone are the typed fields. They are set in both cases, so the party is
        // what makes the difference.
        CheckoutEntry entry;
        if (withParty)
            entry.customer = party(R"({"id":1,"name":"Asha"})");
        entry.name = name;
        entry.phone = phone;
        QCOMPARE(customerCheckFailure(entry).value_or(QString()), failure);
    }

    void saleRequests_data()
    {
        // Amounts are compared as text, which tells an integer 0 from a real 0.0. A change in the
        // kind of number sent would therefore fail here even if the value stayed the same.
        QTest::addColumn<bool>("due");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("payments");
        QTest::addColumn<QString>("dueAmount");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("isPaid");
        // In cash mode the empty paid field does not matter: the payment is the total, and due and
        // change are a plain 0.
        QTest::newRow("cash 120.5") << false << 120.5 << "" << R"([{"type":"Cash","amount":120.5}])" << "0" << "0" << true;
        // 200 - 50 leaves 150.0 due, so the sale is not paid.
        QTest::newRow("due, 50 of 200") << true << 200.0 << "50" << R"([{"type":"Cash","amount":50}])" << "150.0" << "0"
                                        << false;
        // The payment is held to the total of 200.0 and the other 50.0 goes out as change. Nothing
        // is left due, so a sale in due mode can still be paid.
        QTest::newRow("due, 250 of 200") << true << 200.0 << "250" << R"([{"type":"Cash","amount":200.0}])" << "0.0"
                                         << "50.0" << true;
        // A payment entry is sent even when nothing was paid, with the amount 0.
        QTest::newRow("due, nothing paid") << true << 200.0 << "" << R"([{"type":"Cash","amount":0}])" << "200.0" << "0"
                                           << false;
    }

    void saleRequests()
    {
        QFETCH(bool, due);
        QFETCH(double, total);
        QFETCH(QString, paid);
        QFETCH(QString, payments);
        QFETCH(QString, dueAmount);
        QFETCH(QString, change);
        QFETCH(bool, isPaid);
        sales::CartNotifier cart;
        fillCart(cart, JsonNumber::real(total));
        CheckoutEntry entry;
        entry.mode = due ? PaymentMode::Due : PaymentMode::Cash;
        entry.paidText = paid;
        entry.customer = party(R"({"id":12,"name":"Asha","phone":"5550001111"})");
        // The time is fixed and has one-digit parts, so the zero padding of the date text is
        // checked as well.
        const SaleCheckout c = buildSaleCheckout(cart, entry, QDateTime(QDate(2025, 3, 1), QTime(9, 5, 7)));
        QCOMPARE(c.request.payments, payments);
        QCOMPARE(c.request.dueAmount.toString(), dueAmount);
        QCOMPARE(c.request.changeAmount.toString(), change);
        QCOMPARE(c.request.isPaid, isPaid);
        QCOMPARE(c.request.saleDate, QStringLiteral("2025-03-01 09:05:07"));
        QCOMPARE(c.request.discountType, QStringLiteral("flat"));
        QCOMPARE(c.request.partyId->toString(), QStringLiteral("12"));
        QCOMPARE(c.customerName, std::optional<QString>(QStringLiteral("Asha")));
        QCOMPARE(c.request.products.size(), 1);
    }

    void aWalkInSendsTheTypedCustomer()
    {
        sales::CartNotifier cart;
        fillCart(cart, num(40));
        // The mode is left at its default, as the customer fields are what is tested here.
        CheckoutEntry entry;
        entry.name = QStringLiteral(" Rahim ");
        entry.phone = QStringLiteral("5550009999");
        const SaleCheckout c = buildSaleCheckout(cart, entry, QDateTime::currentDateTime());
        // A walk-in has no party id, so the trimmed name and the phone are all that identifies the
        // customer.
        QVERIFY(!c.request.partyId);
        QCOMPARE(c.customerName, std::optional<QString>(QStringLiteral("Rahim")));
        QCOMPARE(c.customerPhone, std::optional<QString>(QStringLiteral("5550009999")));
        // A party without a phone sends the typed one.
        entry.customer = party(R"({"id":3,"name":"Lena"})");
        QCOMPARE(buildSaleCheckout(cart, entry, QDateTime::currentDateTime()).customerPhone,
                 std::optional<QString>(QStringLiteral("5550009999")));
    }

    // --- Customer search ---------------------------------------------------------------------------------

    void customerSuggestions_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        // An empty query does not filter, so even the party without a name is offered.
        QTest::newRow("empty: everyone") << "" << QStringList({"Asha Stores", "Kofi", "Metro Supply", "-"});
        // The match ignores case and may lie inside a word: "TOR" is in "Stores".
        QTest::newRow("three letters inside a word") << "TOR" << QStringList{"Asha Stores"};
        // The query is reduced to digits and so is the phone: 555222 is found in 5552220000.
        QTest::newRow("digits with a dash match a spaced phone") << "555-222" << QStringList{"Metro Supply"};
        // Here 5550001 is left after the plus and the blank are dropped, which is the start of
        // 5550001111.
        QTest::newRow("plus, digits and a blank") << "+555 0001" << QStringList{"Asha Stores"};
        QTest::newRow("a supplier is offered") << "metro" << QStringList{"Metro Supply"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }

    void customerSuggestions()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        const QList<parties::Party> list{party(R"({"id":1,"name":"Asha Stores","phone":"5550001111"})"),
                                         party(R"({"id":2,"name":"Kofi"})"),
                                         party(R"({"id":3,"name":"Metro Supply","type":"Supplier","phone":"555 2220000"})"),
                                         party(R"({"id":4,"phone":"123"})")};
        QCOMPARE(names(parties::suggestCustomers(list, query)), found);
    }

    void phoneMatchTakesTheFirstParty()
    {
        // Both phones have the same digits once the brackets, the blank and the dash are gone, so
        // the order of the list decides.
        const QList<parties::Party> list{party(R"({"id":1,"name":"First","phone":"(555) 000-1111"})"),
                                         party(R"({"id":2,"name":"Second","phone":"5550001111"})")};
        QCOMPARE(partyWithPhone(list, QStringLiteral("5550001111"))->name, std::optional<QString>(QStringLiteral("First")));
        // The whole number must match here. These nine digits are the start of both phones, which
        // would do for a suggestion but not for this lookup.
        QVERIFY(!partyWithPhone(list, QStringLiteral("555000111")));
        // A party without a type is shown as a retailer.
        QCOMPARE(suggestionSubtitle(party(R"({"id":1})")), QStringLiteral("No phone \u2022 Retailer"));
        // The initial is put in upper case, and a party without a name gets "C".
        QCOMPARE(partyInitial(party(R"({"id":1,"name":"asha"})")), QStringLiteral("A"));
        QCOMPARE(partyInitial(party(R"({"id":1})")), QStringLiteral("C"));
    }

    // --- Putting products into the cart ---------------------------------------------------------------------

    void directAdd()
    {
        sales::CartNotifier cart;
        // The spy counts the refusals the cart itself announces. The check at the end expects
        // none, so the out-of-stock answer below came as a return value without this signal.
        QSignalSpy refusals(&cart, &sales::CartNotifier::overlayError);
        const products::Product combo
            = product(R"({"id":3,"productName":"Box","product_type":"combo","productSalePrice":20,"stocks_sum_product_stock":0,"stocks":[]})");
        // A combo can be sold with a stock sum of 0 and no batches.
        QVERIFY(!cardOutOfStock(combo));
        QCOMPARE(handleDirectAdd(cart, combo, {}, std::nullopt), DirectAdd::Added);
        QCOMPARE(cart.cartItemList.size(), 1);
        // A line without a batch has stock id 0 and an empty batch number.
        QCOMPARE(cart.cartItemList.at(0).stockId, 0);
        QCOMPARE(cart.cartItemList.at(0).batchNo, QString());

        // The card goes by the stock sum of 6, but a direct add looks at the first batch, which
        // has 0. The second batch with 6 is not tried, so the product looks available and is still
        // refused.
        const products::Product emptyBatch = product(
            R"({"id":4,"productName":"Tea","stocks_sum_product_stock":6,"stocks":[{"id":41,"productStock":0},{"id":42,"productStock":6}]})");
        QVERIFY(!cardOutOfStock(emptyBatch));
        QCOMPARE(handleDirectAdd(cart, emptyBatch, {}, std::nullopt), DirectAdd::OutOfStock);
        QCOMPARE(outOfStockText(emptyBatch), QStringLiteral("Tea is Out of Stock!"));

        // Without batches the stock sum becomes the limit of the line, even when it arrives as the
        // string "3".
        const products::Product noBatches
            = product(R"({"id":5,"productName":"Oil","productSalePrice":8,"stocks_sum_product_stock":"3","vat_type":"Inclusive",
                          "vat_id":1})");
        const QList<tax::VatModel> taxes{vat(R"({"id":1,"name":"Vat 5%","rate":5})")};
        QCOMPARE(handleDirectAdd(cart, noBatches, taxes, QStringLiteral("Retailer")), DirectAdd::Added);
        // Index 1 is right because the refused tea left no line behind the combo. The reference is
        // last used before the next add, which may change the list.
        const sales::SaleCartModel& oil = cart.cartItemList.at(1);
        QCOMPARE(oil.stockId, 0);
        QCOMPARE(oil.availableStock->toString(), QStringLiteral("3"));
        QCOMPARE(oil.unitPrice->toString(), QStringLiteral("8"));
        QCOMPARE(oil.vat->name, std::optional<QString>(QStringLiteral("Vat 5%")));
        QCOMPARE(oil.vatType, std::optional<QString>(QStringLiteral("inclusive")));
        // Its batch already in the cart: one more.
        QCOMPARE(handleDirectAdd(cart, noBatches, taxes, std::nullopt), DirectAdd::Increased);
        // The combo at index 0 also has stock id 0, so the match must take in the product as well
        // as the batch.
        QCOMPARE(cart.cartItemList.at(1).quantity.toString(), QStringLiteral("2"));
        QCOMPARE(refusals.count(), 0);
    }

    void detailSheet()
    {
        sales::CartNotifier cart;
        const products::Product five = product(pos_test::simpleProduct(1));
        ProductDetailState sheet(five, cart, std::nullopt);
        QCOMPARE(sheet.quantity(), 1);
        // Starting from 1, four steps reach the batch's stock of 5. The next step is refused and
        // leaves the sheet as it is.
        for (int i = 0; i < 4; ++i)
            QVERIFY(sheet.increase());
        QCOMPARE(sheet.quantity(), 5);
        QVERIFY(!sheet.increase());
        // The button shows price times quantity: 100 × 5 = 500.
        QCOMPARE(sheet.addButtonText(QStringLiteral("$")), QStringLiteral("Add  \u2022  $500.00"));
        sheet.addTo(cart, {});
        QCOMPARE(cart.cartItemList.at(0).quantity.toString(), QStringLiteral("5"));

        // Opened again with the line in the cart: its quantity, replaced rather than added to.
        ProductDetailState again(five, cart, std::nullopt);
        QCOMPARE(again.quantity(), 5);
        // Three steps down from 5 give 2, and adding sets the line to 2. Were it added to the old
        // line, the quantity would be 7.
        again.decrease();
        again.decrease();
        again.decrease();
        again.addTo(cart, {});
        QCOMPARE(cart.cartItemList.size(), 1);
        QCOMPARE(cart.cartItemList.at(0).quantity.toString(), QStringLiteral("2"));

        // The cart still holds the first product, so the new line is expected at index 1.
        ProductDetailState shirt(product(kBatches), cart, std::nullopt);
        QVERIFY(shirt.severalBatches());
        QVERIFY(shirt.showsMultipleBatches());
        // The batch has no number, so the text falls back to the word "Batch" with its price.
        QCOMPARE(shirt.batchChoiceText(shirt.product().stocks->at(2), QStringLiteral("$")), QStringLiteral("Batch ($13)"));
        // The selection moves price and limit to batch B10, and the added line takes over its id
        // and number.
        shirt.selectBatch(1);
        QCOMPARE(shirt.price().toString(), QStringLiteral("12"));
        QCOMPARE(shirt.stockLimit(), 4.0);
        shirt.addTo(cart, {});
        QCOMPARE(cart.cartItemList.size(), 2);
        QCOMPARE(cart.cartItemList.at(1).stockId, 72);
        QCOMPARE(cart.cartItemList.at(1).batchNo, QStringLiteral("B10"));

        const products::Product bare = product(R"({"id":9,"productName":"Loose","productSalePrice":2,"productCode":"L9",
            "brand":{"brandName":"Acme"},"category":{"categoryName":"Misc"},"productManufacturer":""})");
        // With no stock given the limit is 999, but that does not make the product available: it
        // still cannot be added. The empty manufacturer is left out of the detail line.
        ProductDetailState loose(bare, cart, std::nullopt);
        QCOMPARE(loose.stockLimit(), 999.0);
        QVERIFY(!loose.canAdd());
        QCOMPARE(loose.addButtonText(QStringLiteral("$")), QStringLiteral("Out of Stock"));
        QCOMPARE(loose.detailLine(), QStringLiteral("Acme \u2022 Misc \u2022 Code: L9"));

        // The two questions differ: a variant shows the batch section by its type even with one
        // batch, while severalBatches needs more than one.
        const products::Product variant = product(R"({"id":8,"product_type":"variant","stocks":[{"id":81,"productStock":2}]})");
        ProductDetailState single(variant, cart, std::nullopt);
        QVERIFY(single.showsMultipleBatches());
        QVERIFY(!single.severalBatches());
        // A combo needs no stock to be added, here without any stock member.
        ProductDetailState combo(product(R"({"id":3,"product_type":"combo","productSalePrice":20})"), cart, std::nullopt);
        QVERIFY(combo.canAdd());
    }

    void batchPopup()
    {
        sales::CartNotifier cart;
        QSignalSpy refusals(&cart, &sales::CartNotifier::overlayError);
        const products::Product shirt = product(kBatches);
        {
            // The popup takes its quantities from the cart when it is made, so each block below
            // starts a new one. With none of its batches in the cart, the first row starts at 1
            // and the others at 0.
            BatchPopupState popup(shirt, cart, std::nullopt);
            QCOMPARE(popup.quantityText(0), QStringLiteral("1"));
            QCOMPARE(popup.quantityText(1), QStringLiteral("0"));
            QCOMPARE(popup.quantityText(2), QStringLiteral("0"));
            QVERIFY(popup.showsBatchDetails());
            // The filter is part of the batch number without regard to case: "b1" fits B10 but not
            // A2.
            QVERIFY(!popup.rowShown(0, QStringLiteral("b1")));
            QVERIFY(popup.rowShown(1, QStringLiteral("b1")));
            QVERIFY(popup.rowShown(2, QStringLiteral("b1"))); // no batch number
            // The result counts the batches added. Rows with quantity 0 are skipped.
            QCOMPARE(popup.addTo(cart), 1);
            QCOMPARE(cart.cartItemList.size(), 1);
            QCOMPARE(cart.cartItemList.at(0).stockId, 71);
        }
        // Changed directly in the cart, so that the next popup has to pick up 2 instead of its
        // starting value of 1.
        cart.cartItemList[0].quantity = num(2);
        {
            BatchPopupState popup(shirt, cart, QStringLiteral("Wholesaler"));
            QCOMPARE(popup.quantityText(0), QStringLiteral("2"));
            QCOMPARE(popup.line(0).unitPrice->toString(), QStringLiteral("9"));
            // B10 has no wholesale price, so its line costs 0, the rule that batchPrice follows.
            QCOMPARE(popup.line(1).unitPrice->toString(), QStringLiteral("0"));
            // An empty answer means the text was refused: too much, not a whole number, or
            // negative. Accepted text is returned.
            QCOMPARE(popup.setQuantityText(0, QStringLiteral("6")), QString()); // above the stock of 5
            QCOMPARE(popup.setQuantityText(0, QStringLiteral("1.5")), QString());
            QCOMPARE(popup.setQuantityText(0, QStringLiteral("-1")), QString());
            QCOMPARE(popup.setQuantityText(0, QStringLiteral("4")), QStringLiteral("4"));
            // Steps stay between 0 and the batch's stock: 4 goes to 5 and stays there, and an
            // empty row does not go below 0.
            popup.step(0, +1);
            QCOMPARE(popup.quantityText(0), QStringLiteral("5"));
            popup.step(0, +1);
            QCOMPARE(popup.quantityText(0), QStringLiteral("5"));
            popup.step(1, -1);
            QCOMPARE(popup.quantityText(1), QStringLiteral("0"));
            // The cart line held 2, and 4 afterwards shows that the quantity is replaced; adding
            // would have made 6.
            popup.setQuantityText(0, QStringLiteral("4"));
            popup.addTo(cart);
            QCOMPARE(cart.cartItemList.at(0).quantity.toString(), QStringLiteral("4"));
        }
        {
            BatchPopupState popup(shirt, cart, std::nullopt);
            // A row set to 0 is skipped and not removed: nothing is added and the cart line keeps
            // its 4.
            popup.setQuantityText(0, QStringLiteral("0"));
            QCOMPARE(popup.addTo(cart), 0);
            QCOMPARE(cart.cartItemList.at(0).quantity.toString(), QStringLiteral("4"));
        }
        // The spy has been counting since the start, so this must hold before the refusal below
        // can be counted as the first.
        QCOMPARE(refusals.count(), 0);
        // The first row opens with 1 even though its batch has no stock. The refusal then comes
        // from the cart when the line is added, as one signal, and the cart keeps its single line.
        const products::Product empty = product(R"({"id":6,"productName":"Dry","stocks":[{"id":61,"productStock":0},{"id":62,"productStock":3}]})");
        BatchPopupState popup(empty, cart, std::nullopt);
        QCOMPARE(popup.quantityText(0), QStringLiteral("1"));
        popup.addTo(cart);
        QCOMPARE(refusals.count(), 1);
        QCOMPARE(refusals.at(0).at(0).toString(), QStringLiteral("Out of stock"));
        QCOMPARE(cart.cartItemList.size(), 1);
    }
};

// Supplies a main function with a QCoreApplication, enough for signals and the spy without a
// display. The moc file included after it is needed because the Q_OBJECT class is declared in this
// source and not in a header.
QTEST_GUILESS_MAIN(TestPosLogic)
#include "test_pos_logic.moc"
