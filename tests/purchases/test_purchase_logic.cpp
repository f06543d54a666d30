/*
 * Checks the purchase rules that work without a screen: the sheet for one line, the product
 * picker, the bulk upload, the pre-fill for an edit, and the texts of lists and cards. Records are
 * built from JSON and spreadsheet cells, and whole lines are flattened to one text by lineText, so
 * that a single comparison covers eleven fields. The edit test goes the full way from a stored
 * purchase through fillCartFromPurchase into a cart and on to purchaseRequest. Tests share the
 * products in kProducts by index, while forms and carts are built new where they are used.
 */
#include "purchase_fixtures.h"

#include "core/documents/xlsx/workbook.h"
#include "core/documents/xlsx/xlsx_reader.h"
#include "core/l10n/s.h"
#include "products/logic/product.h"
#include "purchases/logic/bulk_purchase.h"
#include "purchases/logic/cart_notifier_purchase.h"
#include "purchases/logic/purchase_browse_rules.h"
#include "purchases/logic/purchase_line_form.h"
#include "purchases/logic/purchase_prefill.h"
#include "purchases/logic/purchase_save.h"

#include <QtTest>

using namespace orvella;
using namespace orvella::purchases;
using Field = PurchaseLineForm::Field;

namespace {

products::Product product(const QByteArray& json)
{
    return products::Product::fromJson(parseJson(json));
}

products::Stock stock(const QByteArray& json)
{
    return products::Stock::fromJson(parseJson(json));
}

// Makes a single, unvaried line with quantity 1 and no sale price, so a test that validates with
// prices must add one. An empty price text leaves the purchase price fields of the sheet empty,
// which sheetValidation relies on.
CartProductModelPurchase sheetLine(const QString& vatType, const QString& price, const QString& rate)
{
    CartProductModelPurchase line;
    line.productId = JsonNumber::integer(5);
    line.productType = QStringLiteral("single");
    line.vatType = vatType;
    line.vatRate = JsonNumber::parse(rate);
    line.productPurchasePrice = JsonNumber::parse(price);
    line.quantities = JsonNumber::integer(1);
    return line;
}

// An unset field prints as a dash and a field set to an empty text prints as nothing, so "batch=-"
// and "batch=" are different results. The picker leaves a batch unset, while the bulk upload sets
// it to an empty text.
QString lineText(const CartProductModelPurchase& l)
{
    const auto n = [](const std::optional<JsonNumber>& v) { return v ? v->toString() : QStringLiteral("-"); };
    const auto t = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("-"); };
    // The first arg call fills the nine lowest markers, and the second takes the two that are
    // left, %10 and %11.
    return QStringLiteral(
        "id=%1 qty=%2 buy=%3 sale=%4 whole=%5 dealer=%6 profit=%7 batch=%8 mfg=%9 exp=%10 type=%11")
        .arg(n(l.productId), n(l.quantities), n(l.productPurchasePrice), n(l.productSalePrice),
            n(l.productWholeSalePrice), n(l.productDealerPrice), n(l.profitPercent), t(l.batchNo),
            t(l.mfgDate))
        .arg(t(l.expireDate), t(l.vatType));
}

// The tests use these by index, so the order matters: 0 has a VAT rate and one batch with prices,
// 1 is a variant with neither batches nor a rate, and 2 is a combo that can't be purchased. To add
// a product for one test, append it to a copy, as bulkRowsByCode does.
const QList<products::Product> kProducts = {
    product(
        R"({"id":5,"productName":"Kettle","productCode":"K-100","product_type":"single","vat_type":"exclusive",
               "vat":{"id":4,"rate":18},"vat_amount":0,"brand":{"id":1,"brandName":"Brew"},
               "stocks":[{"id":77,"batch_no":"B-7","productPurchasePrice":100,"productSalePrice":150,
                          "productWholeSalePrice":130,"productDealerPrice":120,"profit_percent":50,
                          "mfg_date":"2023-12-01","warehouse_id":1}],"stocks_sum_product_stock":12})"),
    product(
        R"({"id":6,"productName":"Shirt","productCode":"SH-1","product_type":"variant","vat_type":"inclusive"})"),
    product(R"({"id":7,"productName":"Gift Box","productCode":"GB","product_type":"Combo"})"),
};

} // namespace

class TestPurchaseLogic final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before the other tests, because several of them compare messages with their English
    // wording.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // --- The line sheet -------------------------------------------------------------------

    void sheetOpensWithBothPrices_data()
    {
        QTest::addColumn<QString>("vatType");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("ex");
        QTest::addColumn<QString>("inc");
        QTest::addColumn<QString>("saved");
        // The stored price already contains VAT: 120 / 1.20 = 100.0 is shown as the price without
        // it. Saving turns it back into 120.0, so an inclusive line keeps its meaning through the
        // sheet.
        QTest::newRow("inclusive 120 at 20 %") << "inclusive"
                                               << "120"
                                               << "100.0"
                                               << "120.00"
                                               << "120.0";
        // The stored price is without VAT, so it is shown and saved as it is, and 120 x 1.20 =
        // 144.00 is just displayed.
        QTest::newRow("exclusive 120 at 20 %") << "exclusive"
                                               << "120"
                                               << "120"
                                               << "144.00"
                                               << "120";
        QTest::newRow("an inclusive type in capitals") << "Inclusive"
                                                       << "120"
                                                       << "100.0"
                                                       << "120.00"
                                                       << "120.0";
        QTest::newRow("no type is exclusive") << ""
                                              << "120"
                                              << "120"
                                              << "144.00"
                                              << "120";
    }
    void sheetOpensWithBothPrices()
    {
        QFETCH(QString, vatType);
        QFETCH(QString, price);
        CartProductModelPurchase line = sheetLine(vatType, price, QStringLiteral("20"));
        // sheetLine sets no sale price, and validate(true) would report that as a problem.
        line.productSalePrice = JsonNumber::integer(200);
        PurchaseLineForm form(line, {});
        QTEST(form.text(Field::PurchaseEx), "ex");
        // The constructor leaves the price with VAT empty, and firstDisplay fills it in.
        // Validation has to come after that, since it asks for this field too.
        QCOMPARE(form.text(Field::PurchaseInc), QString());
        form.firstDisplay();
        QTEST(form.text(Field::PurchaseInc), "inc");
        QVERIFY(form.validate(true).isEmpty());
        QTEST(form.buildLine().productPurchasePrice->toString(), "saved");
    }

    void sheetRecalculatesPrices_data()
    {
        QTest::addColumn<QString>("vatType");
        QTest::addColumn<QString>("changed"); // ex, inc or mrp
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected"); // ex inc profit sale
        // The base is 100 and the margin 20 percent. VAT of 10 percent makes 110.00, but the sale
        // price is built on the price without VAT: 100 x 1.20 = 120.00.
        QTest::newRow("exclusive: price without VAT") << "exclusive"
                                                      << "ex"
                                                      << "100"
                                                      << "100 110.00 20 120.00";
        // For an inclusive product the margin is put on the price with VAT instead: 110 x 1.20 =
        // 132.00.
        QTest::newRow("inclusive: price without VAT") << "inclusive"
                                                      << "ex"
                                                      << "100"
                                                      << "100 110.00 20 132.00";
        // Worked backwards: 220 / 1.10 = 200.00, and 20 percent on top gives 240.00. The field
        // that was typed in keeps its text, while the calculated ones get two decimals.
        QTest::newRow("exclusive: price with VAT") << "exclusive"
                                                   << "inc"
                                                   << "220"
                                                   << "200.00 220 20 240.00";
        // Here the margin is the result: (150 - 100) / 100 = 50.00 percent.
        QTest::newRow("exclusive: sale price gives the margin") << "exclusive"
                                                                << "mrp"
                                                                << "150"
                                                                << "100 110.00 50.00 150";
        // A margin on 0 can't be worked out, as it would divide by 0, so the 20 stays as it was.
        QTest::newRow("a base of 0 keeps the margin") << "exclusive"
                                                      << "mrp"
                                                      << "150"
                                                      << "0 0.00 20 150";
    }
    void sheetRecalculatesPrices()
    {
        QFETCH(QString, vatType);
        QFETCH(QString, changed);
        QFETCH(QString, value);
        PurchaseLineForm form(sheetLine(vatType, QStringLiteral("100"), QStringLiteral("10")), {});
        form.firstDisplay();
        // Set after firstDisplay, so that the calculations below start from a margin of 20
        // whatever the sheet opened with.
        form.setText(Field::Profit, QStringLiteral("20"));
        // The start of the row's name switches this step on. Renaming that row would leave the
        // base at 100 and change the expected text.
        if (QString::fromLatin1(QTest::currentDataTag()).startsWith("a base of 0"))
            form.setText(Field::PurchaseEx, QStringLiteral("0"));
        if (changed == QLatin1String("ex")) {
            form.setText(Field::PurchaseEx, value);
            form.recalculatePrices();
        } else if (changed == QLatin1String("inc")) {
            form.setText(Field::PurchaseInc, value);
            form.recalculatePrices(PurchaseLineForm::From::PurchaseInc);
        } else {
            form.recalculatePrices(); // the price without VAT as opened
            // Typed after the first calculation, which has already written a sale price of its own
            // from the margin. In the opposite order the 150 would be overwritten.
            form.setText(Field::Sale, value);
            form.recalculatePrices(PurchaseLineForm::From::Mrp);
        }
        const QString shown = QStringList { form.text(Field::PurchaseEx), form.text(Field::PurchaseInc),
            form.text(Field::Profit), form.text(Field::Sale) }
                                  .join(u' ');
        QTEST(shown, "expected");
    }

    void sheetTakesAChosenBatch()
    {
        // The two batches are opposites: the first has a number, prices, a warehouse and a variant
        // name, while the second has a purchase price of 0 and none of the others.
        const QList<products::Stock> stocks = { stock(R"({"id":1,"batch_no":"A","productPurchasePrice":100,
              "productSalePrice":132,"warehouse_id":2,"variant_name":"XL"})"),
            stock(R"({"id":2,"productPurchasePrice":0,"variant_name":""})") };
        CartProductModelPurchase line
            = sheetLine(QStringLiteral("inclusive"), QStringLiteral("50"), QStringLiteral("10"));
        line.productType = QStringLiteral("variant");
        line.batchNo = QStringLiteral("A");
        line.variantName = QStringLiteral("M");
        // The line is inclusive at 50 with 10 percent VAT and brings no warehouse of its own, so
        // the 2 checked below can come from the matching batch alone.
        PurchaseLineForm form(line, stocks);
        form.firstDisplay();
        QCOMPARE(form.chosenStock, std::optional<qsizetype>(0)); // by the line's batch number
        QCOMPARE(form.warehouseId, std::optional(JsonNumber::integer(2)));
        // With both texts known the label is the variant name followed by the batch number in
        // brackets. With neither, the caller's fallback text is used.
        QCOMPARE(form.stockLabel(0, QStringLiteral("No Batch")), QStringLiteral("XL (A)"));
        QCOMPARE(form.stockLabel(1, QStringLiteral("No Batch")), QStringLiteral("No Batch"));

        // With VAT the batch price of 100 becomes 110.00, and its sale price of 132 gives (132 -
        // 110) / 110 = 20.00 percent. The batch has no wholesale price, so that field shows 0 and
        // is not left with an old value.
        form.applyStock(0);
        QCOMPARE(form.text(Field::PurchaseEx), QStringLiteral("100")); // not divided, whatever the type
        QCOMPARE(form.text(Field::PurchaseInc), QStringLiteral("110.00"));
        QCOMPARE(form.text(Field::Profit), QStringLiteral("20.00")); // on the price with VAT
        QCOMPARE(form.text(Field::Wholesale), QStringLiteral("0"));
        QCOMPARE(form.buildLine().variantName, std::optional<QString>(QStringLiteral("XL")));
        // The purchase price is 0 here, so the margin is set to 0 and not divided out. Fields of
        // the first batch must not linger: its number is gone, and the variant name goes back to
        // the line's own M.
        form.applyStock(1);
        QCOMPARE(form.text(Field::Profit), QStringLiteral("0"));
        QCOMPARE(form.text(Field::BatchNo), QString());
        QCOMPARE(
            form.buildLine().variantName, std::optional<QString>(QStringLiteral("M"))); // the batch has none
        QCOMPARE(form.warehouseId, std::optional(JsonNumber::integer(2))); // choosing a batch keeps it
    }

    void sheetValidation()
    {
        CartProductModelPurchase line
            = sheetLine(QStringLiteral("exclusive"), QString(), QStringLiteral("0"));
        // A quantity of 1 comes from sheetLine and has to be taken out for the required message to
        // appear.
        line.quantities.reset();
        PurchaseLineForm form(line, {});
        form.firstDisplay();
        QHash<Field, QString> problems = form.validate(true);
        QCOMPARE(problems.value(Field::Quantity), QStringLiteral("Purchase quantity required"));
        QCOMPARE(problems.value(Field::PurchaseEx), QStringLiteral("Purchase price Ex. required"));
        QCOMPARE(problems.value(Field::PurchaseInc), QStringLiteral("Purchase price Inc. required"));
        QCOMPARE(problems.value(Field::Sale), QStringLiteral("Sales price required"));
        problems = form.validate(false);
        QCOMPARE(problems.size(), 2); // without the right the prices are not asked for
        // A quantity of 0 is refused as well as a missing one, and this holds without the right to
        // see prices.
        form.setText(Field::Quantity, QStringLiteral("0"));
        QVERIFY(form.validate(false).contains(Field::Quantity));
    }

    void sheetDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("sent");
        // The locale decides the order of day and month: in en_US this is 7 December, not 12 July.
        QTest::newRow("picked in English") << "12/7/2026"
                                           << "en_US"
                                           << "2026-12-07";
        // The server's form has the year first and is read without regard to the locale, so a date
        // that nobody touched in the sheet is sent back as it came.
        QTest::newRow("as the server sent it") << "2026-12-07"
                                               << "en_US"
                                               << "2026-12-07";
        QTest::newRow("a server date and time") << "2026-12-07T00:00:00.000000Z"
                                                << "en_US"
                                                << "2026-12-07";
        QTest::newRow("picked in German") << "07.12.2026"
                                          << "de_DE"
                                          << "2026-12-07";
        // Dashes alone don't make it a server date. The day stands first here, so the text has to
        // be read by the locale.
        QTest::newRow("picked in Dutch, with dashes") << "07-12-2026"
                                                      << "nl_NL"
                                                      << "2026-12-07";
        QTest::newRow("empty") << "  "
                               << "en_US"
                               << "";
        // Text that can't be read as a date gives an empty result, the same as an empty field,
        // with no error raised.
        QTest::newRow("no date") << "soon"
                                 << "en_US"
                                 << "";
    }
    void sheetDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        const QLocale loc(locale);
        QTEST(PurchaseLineForm::dateFormateChange(text, loc), "sent");
        // Rows named "picked" are also checked in the other direction: the same day, written by
        // pickedDateText, must give back the text that was read. The server forms are left out, as
        // the picker doesn't write them.
        if (QString::fromLatin1(QTest::currentDataTag()).startsWith("picked")) {
            QCOMPARE(PurchaseLineForm::pickedDateText(QDate(2026, 12, 7), loc), text);
        }
    }

    // --- The product picker ---------------------------------------------------------------

    void pickerRules()
    {
        QVERIFY(isPurchasable(kProducts[0]));
        QVERIFY(!isPurchasable(kProducts[2])); // "Combo" in any case
        // Neither this text nor the next is in the product's name or equal to its code, yet both
        // let the product through.
        QVERIFY(matchesProductFilter(kProducts[0], QStringLiteral("0000")));
        QVERIFY(matchesProductFilter(kProducts[0], QStringLiteral("-1")));
        QVERIFY(matchesProductFilter(kProducts[0], QStringLiteral("K-100"))); // the code, exactly
        // The filter compares a code with its exact case but finds part of a name in any case, as
        // KETT in Kettle shows.
        QVERIFY(!matchesProductFilter(kProducts[0], QStringLiteral("k-100")));
        QVERIFY(matchesProductFilter(kProducts[0], QStringLiteral("KETT")));
        QVERIFY(matchesProductFilter(kProducts[0], QString()));
        // Unlike the filter, the lookup by code drops blanks at the ends and ignores case. It
        // returns a pointer into the list it was given, so that list must outlive the result.
        QCOMPARE(findProductByCode(kProducts, QStringLiteral("  k-100 ")), &kProducts[0]);
        // The lookup says nothing about whether a product may be bought. A caller has to ask
        // isPurchasable itself.
        QCOMPARE(
            findProductByCode(kProducts, QStringLiteral("gb")), &kProducts[2]); // exists, though not listed
        QVERIFY(!findProductByCode(kProducts, QStringLiteral("X")));

        // Prices and the production date are copied from the product's batch, but its number B-7
        // and its warehouse are not: a new line starts with quantity 1 and both of those unset.
        const CartProductModelPurchase line = newPurchaseLine(kProducts[0]);
        QCOMPARE(lineText(line),
            QStringLiteral("id=5 qty=1 buy=100 sale=150 whole=130 dealer=120 profit=50 batch=- "
                           "mfg=2023-12-01 exp=- type=exclusive"));
        QCOMPARE(line.brandName, std::optional<QString>(QStringLiteral("Brew")));
        QCOMPARE(line.vatRate, std::optional(JsonNumber::integer(18)));
        QVERIFY(!line.warehouseId);
        // Without any batch the prices become 0 and not unset, so sums can be made at once, while
        // the dates stay unset.
        QCOMPARE(lineText(newPurchaseLine(kProducts[1])),
            QStringLiteral(
                "id=6 qty=1 buy=0 sale=0 whole=0 dealer=0 profit=0 batch=- mfg=- exp=- type=inclusive"));
    }

    void batchEditLine()
    {
        // The same product and batch as in pickerRules, but here an existing batch is edited: its
        // number and warehouse are kept, and the quantity starts at 0 where a new purchase starts
        // at 1.
        const CartProductModelPurchase line = purchaseLineFromStock(kProducts[0], kProducts[0].stocks->at(0));
        QCOMPARE(lineText(line),
            QStringLiteral("id=5 qty=0 buy=100 sale=150 whole=130 dealer=120 profit=50 batch=B-7 "
                           "mfg=2023-12-01 exp=- type=exclusive"));
        QCOMPARE(line.warehouseId, std::optional(JsonNumber::integer(1)));
        const products::StockBatchUpdate update = line.toStockBatchUpdate();
        QCOMPARE(products::lineValueText(*update.quantities), QStringLiteral("0"));
        QCOMPARE(products::lineValueText(*update.batchNo), QStringLiteral("B-7"));
        // A date the batch doesn't have stays unset in the update too, and doesn't become an empty
        // text.
        QVERIFY(!update.expireDate);
    }

    // --- Bulk purchase ----------------------------------------------------------------------

    void bulkTemplateReadsBack()
    {
        // The template is written, encoded and read back with the program's own reader, so writer
        // and reader are checked against each other.
        xlsx::Workbook workbook;
        bulk::writeTemplate(workbook);
        const std::optional<QByteArray> bytes = workbook.encode();
        QVERIFY(bytes);
        const xlsx::SheetData sheet = xlsx::XlsxReader::readFirstSheet(*bytes);
        QCOMPARE(sheet.name, QStringLiteral("Sheet1"));
        QCOMPARE(sheet.rows.size(), std::size_t(1));
        QStringList headers;
        for (const xlsx::CellValue& cell : sheet.rows[0])
            headers << bulk::cellText(cell);
        QCOMPARE(headers, bulk::templateHeaders());
        // The upload finds its values by column position. The row in bulkRowsByCode that fills
        // every column has the same eleven cells, so a new column needs changes in both tests.
        QCOMPARE(headers.size(), 11);
    }

    void bulkRowsByCode_data()
    {
        using Row = std::vector<xlsx::CellValue>;
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("skipped");
        const xlsx::CellValue none;
        const auto t = [](const char* s) { return xlsx::CellValue(QString::fromUtf8(s)); };
        const auto d = [](double v) { return xlsx::CellValue(v); };
        // The columns are a running number, code, quantity and purchase price, then profit, sale,
        // wholesale and dealer price, batch and two dates. This row ends after the purchase price:
        // numbers that are missing become 0 and texts become empty, not unset.
        QTest::newRow("one filled row") << QList<Row> { { d(1), t("K-100"), d(5), d(10) } }
                                        << QStringList { "id=5 qty=5 buy=10 sale=0 whole=0 dealer=0 profit=0 "
                                                         "batch= mfg= exp= type=exclusive" }
                                        << 0;
        // Numbers may also be stored as text cells, and the code is matched with blanks dropped
        // and case ignored.
        QTest::newRow("code in another case with blanks, every column")
            << QList<Row> { { none, t(" k-100 "), t("2.5"), t("12.5"), t("20"), t("15"), t("14"), t("13"),
                   t("B1"), t("2024-03-05"), t("2025-03-05") } }
            << QStringList { "id=5 qty=2.5 buy=12.5 sale=15 whole=14 dealer=13 profit=20 batch=B1 "
                             "mfg=2024-03-05 exp=2025-03-05 type=exclusive" }
            << 0;
        // The two kinds of bad number are treated differently. A quantity of "five" drops its row
        // and counts as skipped, while a price of "12,5" becomes 0 and its row is kept.
        QTest::newRow("letters for a quantity, a decimal comma for a price")
            << QList<Row> { { none, t("K-100"), t("five"), d(10) }, { none, t("SH-1"), d(0), t("12,5") } }
            << QStringList { "id=6 qty=0 buy=0 sale=0 whole=0 dealer=0 profit=0 batch= mfg= exp= "
                             "type=inclusive" }
            << 1;
        // The first two rows count as skipped. The empty row and the one with nothing but blanks
        // are passed over without being counted, hence 2 and not 4.
        QTest::newRow("unknown code, missing code, empty rows")
            << QList<Row> { { d(1), t("NOPE"), d(5) }, { d(2), none, d(5) }, {}, { none, t("  ") } }
            << QStringList {} << 2;
        // This row is too short to have a quantity cell and is kept with 0. The next case has the
        // cell, but empty, and is dropped.
        QTest::newRow("a row that ends before the quantity column gives 0")
            << QList<Row> { { d(1), t("K-100") } }
            << QStringList { "id=5 qty=0 buy=0 sale=0 whole=0 dealer=0 profit=0 batch= mfg= exp= "
                             "type=exclusive" }
            << 0;
        QTest::newRow("an empty quantity cell drops the row")
            << QList<Row> { { d(1), t("K-100"), none, d(4) } } << QStringList {} << 1;
        // The cell holds the number 4711, which has to turn into "4711" without decimals to equal
        // the product's code. The product has no VAT type, so the line gets an empty one.
        QTest::newRow("a numeric code matches a code of digits")
            << QList<Row> { { none, d(4711), d(1) } }
            << QStringList { "id=8 qty=1 buy=0 sale=0 whole=0 dealer=0 profit=0 batch= mfg= exp= type=" }
            << 0;
    }
    void bulkRowsByCode()
    {
        using Row = std::vector<xlsx::CellValue>;
        QFETCH(QList<Row>, rows);
        xlsx::SheetData sheet;
        sheet.name = QStringLiteral("Items");
        // The header holds a code that exists and a quantity of 9. If it were read as data, an
        // extra line would show up in every case.
        sheet.rows.push_back(
            { xlsx::CellValue(QStringLiteral("SL")), xlsx::CellValue(QStringLiteral("K-100")),
                xlsx::CellValue(9.0) }); // the header row is never data, whatever it holds
        for (const Row& row : rows)
            sheet.rows.push_back(row);
        QList<products::Product> list = kProducts;
        list.append(product(R"({"id":8,"productName":"Numbered","productCode":"4711"})"));
        const bulk::UploadSummary summary = bulk::linesFromSheet(list, sheet);
        QStringList lines;
        for (const CartProductModelPurchase& line : summary.lines)
            lines << lineText(line);
        QTEST(lines, "lines");
        QTEST(summary.skipped, "skipped");
    }

    // --- The edit pre-fill ----------------------------------------------------------------------

    void editKeepsTaxDateAndBothLines()
    {
        // A taxed purchase with two batches of one product (not a variant).
        Json purchase = parseJson(purchases_test::kPurchase);
        // The second line of the fixture is turned into the same product as the first. Lines added
        // in the picker's way would replace each other; here both must survive, or an edit would
        // lose a batch.
        purchase["details"][1]["product_id"] = 5;
        purchase["details"][1]["product"]["product_type"] = "single";
        purchase["discount_type"] = "percent";
        purchase["discount_percent"] = 2;
        const PurchaseTransaction record = PurchaseTransaction::fromJson(purchase);

        CartNotifierPurchase cart;
        QSignalSpy changed(&cart, &CartNotifierPurchase::changed);
        // The server's "percent" comes back as "Percent", the spelling that the cart's discount
        // and the save input use.
        QCOMPARE(fillCartFromPurchase(cart, record), QStringLiteral("Percent"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(cart.cartItemList.size(), 2);
        QCOMPARE(cart.cartItemList.at(1).productPurchasePrice, std::optional(JsonNumber::real(20.25)));
        // The second stock of the fixture has no batch number, and the pre-fill puts "N/A" in its
        // place.
        QCOMPARE(cart.cartItemList.at(1).batchNo, std::optional<QString>(QStringLiteral("N/A")));
        QCOMPARE(cart.subTotal.toString(), QStringLiteral("320.25")); // 3 x 100 + 1 x 20.25
        QCOMPARE(cart.discountController.text(), QStringLiteral("2"));
        // 320.25 x 2 / 100 = 6.405. The amount of 10 stored with the purchase is not used when a
        // percentage is known.
        QCOMPARE(cart.discountAmount.toString(), QStringLiteral("6.405")); // 2 % of the lines
        QVERIFY(cart.selectedVat);
        QCOMPARE(cart.selectedVat->id, std::optional(JsonNumber::integer(4)));
        // 320.25 - 6.405 = 313.845, and 18 percent of that is about 56.49. The stored VAT amount
        // of 36 is replaced. The expected text is calculated the same way, as the last digits of a
        // floating-point result can't well be written by hand.
        QCOMPARE(
            cart.vatAmount.toString(), realQString((320.25 - 6.405) * 18 / 100)); // recomputed from the rate
        QCOMPARE(cart.vatAmountController.text(), QStringLiteral("56.49"));
        QCOMPARE(cart.shippingChargeController.text(), QStringLiteral("12.5"));
        QCOMPARE(cart.receivedAmount.toString(), QStringLiteral("400"));

        // The purchase date is kept to the minute.
        QCOMPARE(purchaseDateTime(*record.purchaseDate),
            std::optional(QDateTime(QDate(2024, 1, 15), QTime(15, 4))));
        // The date and the discount type are not held in the cart and have to be handed over
        // separately. Lines and VAT are read from the cart.
        PurchaseSaveInput input;
        input.editing = record;
        input.selectedDate = *purchaseDateTime(*record.purchaseDate);
        input.selectedDiscountType = QStringLiteral("Percent");
        const PurchaseRequest request = purchaseRequest(cart, input);
        QCOMPARE(request.purchaseDate, QStringLiteral("2024-01-15 15:04:00.000"));
        QCOMPARE(request.vatId, std::optional(JsonNumber::integer(4)));
        QCOMPARE(request.vatPercent, JsonNumber::integer(18));
        QCOMPARE(request.products.size(), 2);
    }

    void editOfAFlatDiscountAndOfOneWithoutItsPercentage()
    {
        Json purchase = parseJson(purchases_test::kPurchase);
        CartNotifierPurchase flat;
        QCOMPARE(fillCartFromPurchase(flat, PurchaseTransaction::fromJson(purchase)), QStringLiteral("Flat"));
        QCOMPARE(flat.discountController.text(), QStringLiteral("10"));
        QCOMPARE(flat.discountAmount, JsonNumber::integer(10));

        // A percentage discount without its percentage can't be recalculated, so the edit falls
        // back to a flat discount with the stored amount of 10.
        purchase["discount_type"] = "percent";
        purchase.erase("discount_percent");
        CartNotifierPurchase lost;
        QCOMPARE(fillCartFromPurchase(lost, PurchaseTransaction::fromJson(purchase)), QStringLiteral("Flat"));
        QCOMPARE(lost.discountAmount, JsonNumber::integer(10)); // kept, not worked out to nothing
    }

    void purchaseDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        QTest::newRow("server form") << "2024-01-15T15:04:00.000000Z"
                                     << "2024-01-15 15:04:00.000";
        // Seconds and milliseconds are kept when the text has them; a date alone is read as
        // midnight.
        QTest::newRow("with a blank") << "2024-01-15 09:30:45.123"
                                      << "2024-01-15 09:30:45.123";
        QTest::newRow("date only") << "2024-01-15"
                                   << "2024-01-15 00:00:00.000";
        QTest::newRow("no date") << "yesterday"
                                 << "none";
        // February has no 30th day. The text is refused and not rolled over into March.
        QTest::newRow("impossible date") << "2024-02-30"
                                         << "none";
    }
    void purchaseDates()
    {
        QFETCH(QString, text);
        const std::optional<QDateTime> date = purchaseDateTime(text);
        QTEST(date ? purchaseDateText(*date, true) : QStringLiteral("none"), "read");
    }

    // --- Lists ------------------------------------------------------------------------------

    void supplierRules()
    {
        const auto party = [](const QByteArray& json) { return parties::Party::fromJson(parseJson(json)); };
        // The second party's type differs from the first one's in its capital letter alone, and
        // the last party has no name.
        const QList<parties::Party> parties
            = { party(R"({"id":1,"name":"Acme Traders","type":"Supplier","due":-50})"),
                  party(R"({"id":2,"name":"Low Case","type":"supplier"})"),
                  party(R"({"id":3,"name":"Bea","type":"Retailer"})"),
                  party(R"({"id":4,"type":"Supplier","due":0})") };
        // The type must be spelled exactly "Supplier", so the first and the last party count and
        // the lower-case one doesn't.
        QCOMPARE(supplierList(parties, QString()).size(), 2);
        QCOMPARE(supplierList(parties, QStringLiteral("acme")).size(), 1); // the screen trims and lower-cases
        QCOMPARE(supplierList(parties, QStringLiteral("zzz")).size(), 0);
        QVERIFY(hasSuppliers(parties));
        // mid(1, 2) leaves the lower-case supplier and the retailer, and neither counts.
        QVERIFY(!hasSuppliers(parties.mid(1, 2)));
        // The first letters of the first two words are used, and a third word is ignored. Without
        // a name the result is S.
        QCOMPARE(supplierInitials(QStringLiteral("mary ann lee")), QStringLiteral("MA"));
        QCOMPARE(supplierInitials(std::nullopt), QStringLiteral("S"));
        QCOMPARE(supplierInitials(QStringLiteral(" acme ")), QStringLiteral("A"));
        // A negative balance of -50 counts as a due too; 0 and a missing value don't.
        QVERIFY(supplierHasDue(parties[0]));
        QVERIFY(!supplierHasDue(parties[3]));
        QVERIFY(!supplierHasDue(parties[1]));
    }

    void purchaseCardTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("texts");
        // Paid is not in the data but worked out: 1000 - 250.5 = 749.50, with two decimals. The
        // total and the due amount keep the form in which they arrived.
        QTest::newRow("unpaid") << QByteArray(R"({"totalAmount":1000,"dueAmount":250.5,"party":{"name":"zed"},
            "invoiceNumber":"P-1","purchaseDate":"2024-01-05T10:00:00Z"})")
                                << "Z|zed|#P-1|05 Jan 24|unpaid|1000|749.50|250.5";
        // Missing values must still give a full card: a null due amount counts as paid, missing
        // sums show as 0, and missing texts as a dash.
        QTest::newRow("paid, nothing known")
            << QByteArray(R"({"dueAmount":null})") << "S|\u2014|#\u2014|\u2014|paid|0|0.00|0";
        // A due of -1 raises the paid amount: 10.5 - (-1) = 11.50. A date that can't be read is
        // shown as it came, and an empty name is treated like a missing one.
        QTest::newRow("overpaid, a date that is no date")
            << QByteArray(R"({"totalAmount":10.5,"dueAmount":-1,"party":{"name":""},"purchaseDate":"soon"})")
            << "S|\u2014|#\u2014|soon|paid|10.5|11.50|-1";
    }
    void purchaseCardTexts()
    {
        QFETCH(QByteArray, json);
        const PurchaseTransaction p = PurchaseTransaction::fromJson(parseJson(json));
        // The order here is the order of the expected texts: letter, supplier, invoice, date,
        // state, total, paid, due. The locale is fixed to English so that the month's name doesn't
        // depend on the machine.
        const QString texts
            = QStringList { purchaseAvatarLetter(p), purchaseSupplierName(p), purchaseInvoiceText(p),
                  purchaseDateChip(p, QLocale(QLocale::English)), isPurchasePaid(p) ? "paid" : "unpaid",
                  purchaseTotalText(p), purchasePaidText(p), purchaseDueText(p) }
                  .join(u'|');
        QTEST(texts, "texts");
    }
};

QTEST_GUILESS_MAIN(TestPurchaseLogic)
#include "test_purchase_logic.moc"
