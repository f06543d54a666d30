/*
 * Builds the sale, purchase and due receipts from JSON records, opens them in a fixture with fake
 * platform services, and reads back labels, geometry and what the fakes recorded. A test usually
 * adjusts a base record, turns it into a model with sale(), purchase() or due(), and passes it
 * with the shop's data to the matching make function or document entry point. Widgets are looked
 * up by object name, so renaming one in a screen breaks the tests that read it. Results that
 * arrive later, such as sharing, printing and page changes, are awaited with waitUntil before they
 * are compared. The loaded language outlives a single test, so the test that changes it has to put
 * English back.
 */
#include "support/request_barrier.h"
#include "invoice_screen_fixture.h"

#include "core/platform/fakes/fake_file_opener.h"
#include "core/platform/fakes/fake_print_dialog.h"
#include "core/platform/fakes/fake_reachability.h"
#include "core/shell/global_popup.h"
#include "core/platform/fakes/fake_share_service.h"
#include "core/platform/fakes/fake_standard_paths.h"
#include "invoices/ui/invoice_screen_kit.h"
#include "invoices/ui/invoice_screens.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

using namespace orvella;
using namespace orvella::test;
using namespace orvella::test::invoices;
using namespace Qt::StringLiterals;

namespace {

// A sale of one line (price 100, kept 2 of 3 sold: one went back for 90) in a shop with GST.
Json returnedSale()
{
    Json sale = saleJson();
    sale["details"] = Json::array({ saleLine(7, "Rice 5kg", 100, 0, 2) });
    // The 7 repeats the first argument of the sale line above, which ties the returned unit to the
    // line it came from. Without a matching line the screen could not work out that 3 were first
    // sold.
    sale["sale_returns"] = Json::array({ Json { { "id", 1 }, { "details", Json::array({ returnLine(7, 1, 90) }) } } });
    // What is left after the return: 3 x 100 sold, less 10 kept back by the shop, less 90
    // refunded, gives 200. The tests below expect the screen to undo this and show a total of 290.
    sale["totalAmount"] = 200;
    return sale;
}

// Takes the record by value, so the caller's copy stays as it was and one base record can feed
// several data rows. An existing key is overwritten and a missing one is added.
Json withSale(Json sale, const char* key, const Json& value)
{
    sale[key] = value;
    return sale;
}

// Collects texts named prefix1, prefix2 and so on, and stops at the first number that is not
// found. Comparing the result with a full list therefore checks the order, the count and the
// unbroken numbering at once. When there is no first chip the list is empty.
QStringList chipTexts(const InvoiceScreen& f, const QString& prefix)
{
    QStringList out;
    for (int i = 1; f.has(prefix + QString::number(i)); ++i)
        out.append(f.text(prefix + QString::number(i)));
    return out;
}

// Lists plain files at any depth below root, as paths relative to it. Directories are not listed,
// so an empty result means that no file was written, even if folders were created.
QStringList filesUnder(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(root).relativeFilePath(it.next()));
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, and a slot whose name ends
// in _data supplies the rows for the test of the same name. A new test must be declared in this
// list to be run. Each test makes its own InvoiceScreen, so pages, notices and recorded requests
// do not carry over from one test or row to the next.
class TestInvoiceScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // --- the sale invoice ----------------------------------------------------------------
    void saleTotals_data();
    void saleTotals();
    void saleItemsShowFirstSoldQuantities();
    void salePayments_data();
    void salePayments();
    void saleTaxSummary_data();
    void saleTaxSummary();
    void saleHeaderWithoutBusiness();
    void logos_data();
    void logos();
    void saleShare_data();
    void saleShare();
    void saleShareWithoutId();
    void saleFormatAndCancel();
    void salePrintAsksThePrinter();
    void salePrintWithoutPrinterService();

    // --- the purchase invoice ------------------------------------------------------------
    void purchasePaper_data();
    void purchasePaper();
    void purchaseFigures();
    void purchaseCancelAfterSave();
    void receiptsSitUnderTheOfflineCover();
    void labelsFollowTheLanguage();

    // --- the due receipt -----------------------------------------------------------------
    void dueAmounts_data();
    void dueAmounts();
    void dueDetails_data();
    void dueDetails();
    void dueCancelFromCollection_data();
    void dueCancelFromCollection();

    // --- the document entry points -------------------------------------------------------
    void salePdfIsWrittenAndOpened();
    void purchasePreviewGoesToThePrintDialog();
    void saleSpreadsheetStaysInTheDocumentsFolder();
};

// Each row carries a whole sale as JSON text, since a string column needs no metatype registration
// for Json. The shown and hidden lists name only the rows that matter to that case, so a row
// missing from both lists is not checked.
void TestInvoiceScreens::saleTotals_data()
{
    QTest::addColumn<QString>("saleText");
    // key=value: a row of the totals box, or a whole object name (the line amount is grouped,
    // without trailing fraction zeros; the totals are not).
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    // The first sold value is 3 x 100 = 300. The return kept 100 - 90 = 10, shown as a discount,
    // so the total is 290. Taking off the 90 that went back leaves the 200 received, which is also
    // the stored totalAmount.
    QTest::newRow("returns") << QString::fromStdString(returnedSale().dump())
                             << QStringList { u"subTotal=$300"_s, u"discount=-$10"_s, u"returned=-$90"_s,
                                              u"total=$290"_s, u"received=$200"_s }
                             << QStringList { u"due"_s, u"change"_s, u"rounding"_s, u"shipping"_s };
    Json paid = saleJson();
    paid["details"] = Json::array({ saleLine(1, "Tea", 25, 0, 2) });
    paid["totalAmount"] = 50;
    // Change is added to what was received: a total of 50 with 5 handed back means that 55 came
    // in.
    paid["change_amount"] = 5;
    QTest::newRow("paid with change") << QString::fromStdString(paid.dump())
                                      << QStringList { u"received=$55"_s, u"change=$5"_s, u"total=$50"_s }
                                      << QStringList { u"due"_s, u"discount"_s, u"returned"_s };
    // Starts from the paid sale, so the change has to be cleared again below. Received becomes 50
    // - 20 = 30. The shipping charge gets its own row and does not enter that figure.
    Json owing = withSale(paid, "dueAmount", 20);
    owing["change_amount"] = 0;
    owing["shipping_charge"] = 12.5;
    QTest::newRow("due and shipping") << QString::fromStdString(owing.dump())
                                      << QStringList { u"due=$20"_s, u"received=$30"_s, u"shipping=+$12.50"_s }
                                      << QStringList { u"change"_s };
    // The sign of a rounding amount stands after the currency symbol, unlike the discount and
    // returned rows, where it stands before it. A fraction is padded to two places, and a whole
    // amount, as in the last of these three rows, has none.
    QTest::newRow("rounding down") << QString::fromStdString(withSale(paid, "rounding_amount", -0.4).dump())
                                   << QStringList { u"rounding=$-0.40"_s } << QStringList {};
    QTest::newRow("rounding up") << QString::fromStdString(withSale(paid, "rounding_amount", 0.4).dump())
                                 << QStringList { u"rounding=$+0.40"_s } << QStringList {};
    QTest::newRow("rounding whole") << QString::fromStdString(withSale(paid, "rounding_amount", 1).dump())
                                    << QStringList { u"rounding=$+1"_s } << QStringList {};
    Json grouped = saleJson();
    // One amount in two formats: the totals box writes 1234.50 with two places and no grouping,
    // while the line's cell writes 1,234.5. The full object name in the list below is what reaches
    // that cell.
    grouped["details"] = Json::array({ saleLine(1, "Fridge", 1234.5, 0, 1) });
    grouped["totalAmount"] = 1234.5;
    QTest::newRow("no transactions, big amount") << QString::fromStdString(grouped.dump())
                                                 << QStringList { u"subTotal=$1234.50"_s, u"total=$1234.50"_s,
                                                                  u"saleInvoiceCell-1-amount=$1,234.5"_s }
                                                 << QStringList { u"discount"_s };
}

// Opens one sale and walks both lists. A key that begins with saleInvoice is taken as a complete
// object name, and any other key is put behind saleInvoiceTotal- to reach a row of the totals box.
void TestInvoiceScreens::saleTotals()
{
    QFETCH(QString, saleText);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    InvoiceScreen f;
    const auto record = sale(Json::parse(saleText.toStdString()));
    f.open(orvella::invoices::makeSaleInvoice(f.context, record, business(businessData())));
    for (const QString& entry : shown) {
        const QString key = entry.section(u'=', 0, 0);
        const QString name = key.startsWith(u"saleInvoice"_s) ? key : u"saleInvoiceTotal-"_s + key;
        // With no end given, section returns everything after the first equals sign, so the
        // expected text could itself contain one.
        QCOMPARE(f.text(name), entry.section(u'=', 1));
    }
    // Hidden keys always get the totals prefix, so a full object name in that list would look for
    // a widget that cannot exist and the check would pass for nothing.
    for (const QString& key : hidden)
        QVERIFY2(!f.has(u"saleInvoiceTotal-"_s + key), qPrintable(key));
    // The expected status comes from the parsed model and not from a column. A missing due amount
    // counts as paid, just like zero, and only an amount above zero gives DUE.
    const bool due = record.dueAmount && record.dueAmount->toDouble() > 0;
    QVERIFY(f.text(u"saleInvoiceStatus"_s).endsWith(due ? u"DUE"_s : u"PAID"_s));

    // The row's name becomes part of the shot's name, with hyphens for spaces, so the rows do not
    // share one name.
    f.shot(u"sale-invoice-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
}

// Checks one fully filled line: the quantity goes back to what was first sold, and the item
// discount and the part kept by the return meet in a single discount total. The header, customer
// and footer texts are read from the same page.
void TestInvoiceScreens::saleItemsShowFirstSoldQuantities()
{
    InvoiceScreen f;
    Json record = returnedSale();
    // A reference into record, so the edits below change the sale itself. They have to come before
    // sale(record) is called, because the screen is built from the model made there.
    Json& line = record["details"][0];
    line["discount"] = 5;
    line["product"]["product_type"] = "variant";
    line["product"]["productManufacturer"] = "HS-1006";
    line["stock"] = Json { { "batch_no", "B-12" } };
    line["warranty_guarantee_info"] = Json { { "warranty_duration", "6" }, { "warranty_unit", "Months" } };
    // A branch with its own phone takes the place of the shop's number, so the header is expected
    // to show 0199. The company name and tax number still come from the shop.
    record["branch"] = Json { { "name", "Banani" }, { "phone", "0199" } };
    f.open(orvella::invoices::makeSaleInvoice(f.context, sale(record), business(businessData())));

    QCOMPARE(f.text(u"saleInvoiceCell-1-item"_s), u"Rice 5kg"_s);
    QCOMPARE(f.text(u"saleInvoiceCell-1-hsn"_s), u"HSN: HS-1006"_s);
    QCOMPARE(f.text(u"saleInvoiceCell-1-batch"_s), u"Batch: B-12"_s);
    QCOMPARE(f.text(u"saleInvoiceCell-1-warranty"_s), u"Warranty: 6 Months"_s);
    // 2 kept plus 1 returned. The price cell below stays at 100, before any discount, while the
    // amount is 3 x (100 - 5) = 285 and the discount cell shows 3 x 5 = 15.
    QCOMPARE(f.text(u"saleInvoiceCell-1-qty"_s), u"3"_s);
    QCOMPARE(f.text(u"saleInvoiceCell-1-price"_s), u"$100"_s);
    QCOMPARE(f.text(u"saleInvoiceCell-1-amount"_s), u"$285"_s);
    QCOMPARE(f.text(u"saleInvoiceCell-1-discount"_s), u"-$15"_s);
    QCOMPARE(f.text(u"saleInvoiceReturnsTitle"_s), u"RETURNED ITEMS"_s);
    // The batch is repeated in brackets after the name, because the returned rows have no separate
    // batch cell like the one the sold line has.
    QCOMPARE(f.text(u"saleInvoiceReturn-1-name"_s), u"Rice 5kg [B-12]"_s);
    QCOMPARE(f.text(u"saleInvoiceReturn-1-qty"_s), u"Qty: 1"_s);
    QCOMPARE(f.text(u"saleInvoiceReturn-1-amount"_s), u"-$90"_s);
    // The item discount (5 on each of 3) and the part of the price the return kept (100 − 90).
    QCOMPARE(f.text(u"saleInvoiceTotal-discount"_s), u"-$25"_s);

    // The sale header writes the company in capitals. The purchase header keeps the spelling of
    // the record, as purchaseFigures checks.
    QCOMPARE(f.text(u"saleInvoiceCompany"_s), u"KIOSK TRADERS"_s);
    QCOMPARE(f.text(u"saleInvoiceBranch"_s), u"Branch: Banani"_s);
    QCOMPARE(f.text(u"saleInvoicePhone"_s), u"Mobile: 0199"_s);
    QCOMPARE(f.text(u"saleInvoiceTaxNumber"_s), u"GST: V-9"_s);
    QVERIFY(f.text(u"saleInvoiceNumber"_s).endsWith(u"Invoice: S-1001"_s));
    QVERIFY(f.text(u"saleInvoiceDate"_s).endsWith(u"05 Mar 2024, 02:30 PM"_s));
    QCOMPARE(f.text(u"saleInvoiceCustomer"_s), u"Nadia Rahman"_s);
    QCOMPARE(f.text(u"saleInvoiceCustomerAddress"_s), u"12 Lake Rd"_s);
    QCOMPARE(f.text(u"saleInvoiceContact"_s), u"01711"_s);
    QVERIFY(f.text(u"saleInvoiceNote"_s).endsWith(u"Note: Goods once sold are not taken back"_s));
    QCOMPARE(f.text(u"saleInvoiceGratitude"_s), u"Thank you for shopping"_s);
    QCOMPARE(f.text(u"saleInvoiceCredit"_s), u"Powered by Orvella"_s);
    f.shot(u"sale-invoice-items"_s);
}

// Covers where the chips come from: the transactions when there are some, the sale's own payment
// type when transactions is null, and Cash when neither says anything.
void TestInvoiceScreens::salePayments_data()
{
    QTest::addColumn<QString>("transactions");
    QTest::addColumn<QString>("paymentType");
    QTest::addColumn<QStringList>("chips");

    QTest::newRow("none at all") << u"[]"_s << QString() << QStringList { u"Cash"_s };
    QTest::newRow("sale's payment type") << u"null"_s << u"Bkash"_s << QStringList { u"Bkash"_s };
    // A cheque shows its number only when meta holds one. A bank payment shows the name of its
    // payment type, or the plain word Payment when it has none. The chips keep the order of the
    // transactions.
    QTest::newRow("every kind")
        << uR"([{"transaction_type":"cash_payment"},
                {"transaction_type":"cheque_payment","meta":{"cheque_number":"123"}},
                {"transaction_type":"cheque_payment"},
                {"transaction_type":"wallet_payment"},
                {"transaction_type":"bank_payment","payment_type":{"id":3,"name":"City Bank"}},
                {"transaction_type":"bank_payment"}])"_s
        << QString()
        << QStringList { u"Cash"_s, u"Cheque (#123)"_s, u"Cheque"_s, u"Wallet"_s, u"City Bank"_s, u"Payment"_s };
}

// Opens a sale with the row's transactions and reads the chips in order through chipTexts, so an
// extra, missing or swapped chip fails the comparison.
void TestInvoiceScreens::salePayments()
{
    QFETCH(QString, transactions);
    QFETCH(QString, paymentType);
    QFETCH(QStringList, chips);
    InvoiceScreen f;
    Json record = saleJson();
    // The text null is parsed to a JSON null and not to an empty array, which is how the second
    // row differs from the first.
    record["transactions"] = Json::parse(transactions.toStdString());
    if (!paymentType.isEmpty())
        record["payment_type"] = Json { { "id", 2 }, { "name", paymentType.toStdString() } };
    f.open(orvella::invoices::makeSaleInvoice(f.context, sale(record), business(businessData())));
    QCOMPARE(f.text(u"saleInvoicePaidVia"_s), u"Paid via:"_s);
    QCOMPARE(chipTexts(f, u"saleInvoicePayment-"_s), chips);
}

void TestInvoiceScreens::saleTaxSummary_data()
{
    QTest::addColumn<QString>("vatType");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("slab");
    QTest::addColumn<QString>("exclusiveRow"); // empty: no such row

    // A line with no rate and a stored tax of 18 on 360: the rate is implied from the amounts.
    QTest::newRow("exclusive") << u"exclusive"_s << u"saleInvoiceGstExclusive"_s << u"EXCLUSIVE GST SUMMARY"_s
                               << u"GST 5%"_s << u"GST  (Excl.):=+$18"_s;
    QTest::newRow("inclusive") << u"inclusive"_s << u"saleInvoiceGstInclusive"_s << u"INCLUSIVE GST SUMMARY"_s
                               << u"GST 5.26%"_s << QString();
}

// Sells one line with a stored tax and one without, then checks the tax card, whose object name
// depends on whether the tax is inclusive or exclusive.
void TestInvoiceScreens::saleTaxSummary()
{
    QFETCH(QString, vatType);
    QFETCH(QString, card);
    QFETCH(QString, title);
    QFETCH(QString, slab);
    QFETCH(QString, exclusiveRow);
    InvoiceScreen f;
    Json record = saleJson();
    // 4 x 90 makes the 360 that the rate is worked out from. The tax of 18 is set below as a
    // stored amount and no rate is given.
    Json line = saleLine(3, "Oil", 90, 0, 4);
    line["vat_amount"] = 18;
    line["vat_type"] = vatType.toStdString();
    record["details"] = Json::array({ line, saleLine(4, "Salt", 10, 0, 1) });
    Json shop = businessData();
    shop["vat_name"] = "GST "; // the titles trim it, the exclusive row keeps it
    f.open(orvella::invoices::makeSaleInvoice(f.context, sale(record), business(shop)));

    QCOMPARE(f.text(card + u"Title"_s), title);
    QCOMPARE(f.text(card + u"-1-slab"_s), slab);
    // The tax is split into two equal halves, 9 and 9, and the total column brings them back to
    // 18.
    QCOMPARE(f.text(card + u"-1-cgst"_s), u"$9"_s);
    QCOMPARE(f.text(card + u"-1-sgst"_s), u"$9"_s);
    QCOMPARE(f.text(card + u"-1-total"_s), u"$18"_s);
    QVERIFY2(!f.has(card + u"-2-slab"_s), "a line without tax has no slab row");
    if (exclusiveRow.isEmpty()) {
        QVERIFY(!f.has(u"saleInvoiceTotal-exclusiveTax"_s));
    } else {
        // The label has two spaces before the bracket: one is the trailing space of the tax name
        // and the other belongs to the label itself.
        QCOMPARE(f.text(u"saleInvoiceTotalLabel-exclusiveTax"_s), exclusiveRow.section(u'=', 0, 0));
        QCOMPARE(f.text(u"saleInvoiceTotal-exclusiveTax"_s), exclusiveRow.section(u'=', 1));
    }
    f.shot(u"sale-invoice-tax-"_s + vatType);
}

// Opens a sale with a default-made business model and with the number, customer name and phone
// taken away. Labels that must be there fall back to a set text, and the optional parts leave no
// widget behind at all, not even an empty one.
void TestInvoiceScreens::saleHeaderWithoutBusiness()
{
    InvoiceScreen f;
    Json record = saleJson();
    record.erase("invoiceNumber");
    // The name is emptied while the number and phone are erased, so both an empty value and a
    // missing key are covered.
    record["party"]["name"] = "";
    record["party"].erase("phone");
    f.open(orvella::invoices::makeSaleInvoice(f.context, sale(record), BusinessInformationModel {}));
    QVERIFY(f.text(u"saleInvoiceNumber"_s).endsWith(u"Invoice: INV-0000"_s));
    QCOMPARE(f.text(u"saleInvoicePhone"_s), u"Mobile: N/A"_s);
    QCOMPARE(f.text(u"saleInvoiceCustomer"_s), u"Walk-in Customer"_s);
    QCOMPARE(f.text(u"saleInvoiceCredit"_s), u"Powered by Halvarin"_s);
    for (const char* name : { "saleInvoiceLogo", "saleInvoiceCompany", "saleInvoiceTaxNumber", "saleInvoiceNote",
                              "saleInvoiceGratitude", "saleInvoiceContact", "saleInvoiceReturns" })
        QVERIFY2(!f.has(QString::fromLatin1(name)), name);
}

// The size of the logo depends on the screen and on whether the path ends in .svg. With no path,
// or with the word null as on the due receipt, the picture that comes with the application is
// used.
void TestInvoiceScreens::logos_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("path"); // empty: none
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("source"); // after the server's root address; "qrc": the application's own

    QTest::newRow("sale, none") << u"sale"_s << QString() << QSize(70, 70) << u"qrc"_s;
    QTest::newRow("sale, picture") << u"sale"_s << u"uploads/logo.png"_s << QSize(70, 70) << u"uploads/logo.png"_s;
    QTest::newRow("sale, svg") << u"sale"_s << u"uploads/logo.svg"_s << QSize(48, 48) << u"uploads/logo.svg"_s;
    QTest::newRow("purchase, svg") << u"purchase"_s << u"u/l.svg"_s << QSize(44, 46) << u"u/l.svg"_s;
    QTest::newRow("due, null") << u"due"_s << u"null"_s << QSize(50, 50) << u"qrc"_s;
    QTest::newRow("due, svg") << u"due"_s << u"u/l.svg"_s << QSize(64, 64) << u"u/l.svg"_s;
    // The ending is compared with regard to case, so L.SVG gets the 50 x 50 of an ordinary picture
    // and not the 64 x 64 of an svg.
    QTest::newRow("due, capital SVG is a picture") << u"due"_s << u"u/L.SVG"_s << QSize(50, 50) << u"u/L.SVG"_s;
}

// Turns the logo switch on, builds the page the row names and looks up the logo by the screen's
// name followed by InvoiceLogo. Any screen name other than sale or purchase gives the due receipt.
void TestInvoiceScreens::logos()
{
    QFETCH(QString, screen);
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QString, source);
    InvoiceScreen f;
    Json shop = businessData();
    shop["show_thermal_invoice_logo"] = 1;
    if (!path.isEmpty())
        shop["thermal_invoice_logo"] = path.toStdString();
    QWidget* page = screen == u"sale"_s
        ? orvella::invoices::makeSaleInvoice(f.context, sale(saleJson()), business(shop))
        : screen == u"purchase"_s ? orvella::invoices::makePurchaseInvoice(f.context, purchase(Json::object()), business(shop))
                                  : orvella::invoices::makeDueInvoice(f.context, due(Json::object()), business(shop));
    f.open(page);
    auto* logo = f.window.findChild<orvella::invoices::screen_kit::InvoicePicture*>(screen + u"InvoiceLogo"_s);
    QVERIFY(logo);
    QCOMPARE(logo->size(), size);
    // The application's own picture must really be drawn. For a server path only the address is
    // compared, so the result does not depend on a download.
    if (source == u"qrc"_s) {
        QCOMPARE(logo->source().scheme(), u"qrc"_s);
        QVERIFY2(logo->hasPicture(), "the application's own logo is drawn");
    } else {
        // The path is joined on without a slash between, so the root address has to end with one.
        QCOMPARE(logo->source().toString(), APIConfig::domain() + source);
    }
}

// The link comes from the server's answer when it holds one. An error status and an empty
// share_url both lead to the same address, built from the sale's id 41.
void TestInvoiceScreens::saleShare_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QString>("link"); // after the server's root address when relative

    QTest::newRow("server link") << 200 << QByteArray(R"({"share_url":"https://shop.test/i/abc"})") << true
                                 << u"https://shop.test/i/abc"_s;
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})") << true
                                  << u"business/get-invoice/41"_s;
    QTest::newRow("empty link, no number") << 200 << QByteArray(R"({"share_url":""})") << false
                                           << u"business/get-invoice/41"_s;
}

// Presses Share, waits until the fake share service has received a text, and then checks the one
// request that was sent as well as the message and its subject.
void TestInvoiceScreens::saleShare()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, numbered);
    QFETCH(QString, link);
    InvoiceScreen f;
    // The answer has to be in place before the click, since the click is what sends the request.
    f.server.on("GET", u"/api/v1/sales/41/invoice-html"_s, FakeResponse::json(status, answer));
    Json record = saleJson();
    if (!numbered)
        record.erase("invoiceNumber");
    f.open(orvella::invoices::makeSaleInvoice(f.context, sale(record), business(businessData())));
    f.click(u"saleInvoiceShare"_s);
    QVERIFY(waitUntil([&] { return !f.fakes.share->texts.isEmpty(); }));

    const auto asked = f.server.requestsTo("GET", u"/api/v1/sales/41/invoice-html"_s);
    // One press sends exactly one request. A failed comparison leaves the test here, so asked[0]
    // below is read only when there is an entry.
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].queryValue(u"template"_s).isEmpty(), "the share link asks for no template");
    const QString full = link.startsWith(u"http"_s) ? link : APIConfig::domain() + link;
    // The space and the hash sign belong to the number. Without a number the text is therefore
    // View Invoice: and the link, with no stray sign or double space.
    const QString number = numbered ? u" #S-1001"_s : QString();
    QCOMPARE(f.fakes.share->texts[0].text, u"View Invoice"_s + number + u": "_s + full);
    QCOMPARE(f.fakes.share->texts[0].subject, u"Invoice"_s + number);
    // The overlay must be gone by the time the text is shared, also after the server error.
    QVERIFY(!f.overlay.isVisible());
}

// A sale without an id has nothing to ask the server about: the user gets an error notice, no
// request leaves and nothing is shared.
void TestInvoiceScreens::saleShareWithoutId()
{
    InvoiceScreen f;
    Json record = saleJson();
    record.erase("id");
    f.open(orvella::invoices::makeSaleInvoice(f.context, sale(record), business(businessData())));
    f.click(u"saleInvoiceShare"_s);
    QVERIFY(waitUntil([&] { return !f.notices.isEmpty(); }));
    QCOMPARE(f.notices, QStringList { u"error:Invalid Sale ID"_s });
    // A count of zero means little while a request could still be on its way, so the barrier comes
    // before the count.
    QVERIFY(sentRequestsArrived(f.server));
    QCOMPARE(f.server.requestCount(), 0);
    QVERIFY(f.fakes.share->texts.isEmpty());
}

// Covers the Format button without and with its hook, and the way back by Cancel. The first part
// has a block of its own so that its fixture is gone before the second one is made.
void TestInvoiceScreens::saleFormatAndCancel()
{
    {
        InvoiceScreen f;
        f.open(orvella::invoices::makeSaleInvoice(f.context, sale(saleJson()), business(businessData())));
        QVERIFY2(f.button(u"saleInvoiceFormat"_s)->isHidden(), "without the format screen the button is hidden");
        f.click(u"saleInvoiceCancel"_s);
        QVERIFY(waitUntil([&] { return f.pageName() == u"opener"_s; }));
    }
    InvoiceScreen f;
    std::optional<qint64> askedId;
    std::optional<QString> askedNumber;
    orvella::invoices::InvoiceScreenHooks hooks;
    // The hook writes to locals by reference, so it may be called only while this method is
    // running. The page it returns is what the screen shows next.
    hooks.invoiceFormat = [&](std::optional<qint64> id, std::optional<QString> number) -> QWidget* {
        askedId = id;
        askedNumber = number;
        return standInPage(u"formatScreen"_s);
    };
    f.open(orvella::invoices::makeSaleInvoice(f.context, sale(saleJson()), business(businessData()), hooks));
    QCOMPARE(f.button(u"saleInvoiceFormat"_s)->text(), u"Change Format"_s);
    f.click(u"saleInvoiceFormat"_s);
    QVERIFY(waitUntil([&] { return f.pageName() == u"formatScreen"_s; }));
    QCOMPARE(askedId, std::optional<qint64>(41));
    QCOMPARE(askedNumber, std::optional<QString>(u"S-1001"_s));

    // The invoice has to be the current page again before the window is narrowed. At 420 pixels
    // the button changes from Change Format to the shorter Format, which is awaited because the
    // resize is handled later.
    QVERIFY(f.nav->pop());
    QVERIFY(waitUntil([&] { return f.pageName() == u"saleInvoice"_s; }));
    f.window.resize(420, 800);
    QVERIFY(waitUntil([&] { return f.button(u"saleInvoiceFormat"_s)->text() == u"Format"_s; }));
    f.shot(u"sale-invoice-narrow"_s);
}

// With the printer service present but no printer connected, Print must ask for one and stay on
// the invoice.
void TestInvoiceScreens::salePrintAsksThePrinter()
{
    InvoiceScreen f;
    f.open(orvella::invoices::makeSaleInvoice(f.context, sale(saleJson()), business(businessData())));
    f.click(u"saleInvoicePrint"_s);
    // No printer is connected: the printer service asks for one from this screen.
    QVERIFY(waitUntil([&] { return !f.chooserAsked.isEmpty(); }));
    QCOMPARE(f.chooserAsked.size(), 1);
    // The request names the invoice page as the object it came from, so whatever asks for a
    // printer can attach itself to the right screen.
    QCOMPARE(f.chooserAsked[0], static_cast<QObject*>(f.nav->currentPage()));
    QCOMPARE(f.pageName(), u"saleInvoice"_s);
}

// The false given to the fixture is the only difference from the test above, and here Print ends
// in an error notice. Only the beginning of the text is compared, so the reason behind it may
// change freely.
void TestInvoiceScreens::salePrintWithoutPrinterService()
{
    InvoiceScreen f(false);
    f.open(orvella::invoices::makeSaleInvoice(f.context, sale(saleJson()), business(businessData())));
    f.click(u"saleInvoicePrint"_s);
    QVERIFY(waitUntil([&] { return !f.notices.isEmpty(); }));
    QVERIFY2(f.notices[0].startsWith(u"error:Print error: "_s), qPrintable(f.notices[0]));
}

// --- the purchase invoice ----------------------------------------------------------------

namespace {

// 3 units kept of 4 bought at 10.5 (one went back), a total of 900 after a return of 100.
Json purchaseJson()
{
    // The lines come to 4 x 10.5 + 1 x 20 = 62, while the stored total is 900, so a total worked
    // out from the lines would be noticed. The returns refer to the lines by purchase_detail_id,
    // and two of their three rows return no units at all.
    return Json::parse(R"({
        "id": 9, "invoiceNumber": "P-77", "purchaseDate": "2024-03-05T09:15:00.000000Z",
        "discountAmount": 5, "vat_amount": 12, "shipping_charge": 3, "totalAmount": 900, "dueAmount": 0,
        "change_amount": 0, "vat": {"id": 1, "name": "VAT 5%", "rate": 5},
        "user": {"id": 1, "name": "Rafi", "role": "shop-owner"},
        "party": {"id": 4, "name": "Delta Supply", "phone": "0181"},
        "details": [
            {"id": 31, "productPurchasePrice": 10.5, "quantities": 3,
             "product": {"productName": "Flour", "product_type": "single"}},
            {"id": 32, "productPurchasePrice": 20, "quantities": 1,
             "product": {"productName": "Ghee", "product_type": "variant"}, "stock": {"id": 2}}
        ],
        "purchase_returns": [
            {"id": 1, "return_date": "2024-03-06", "details": [
                {"purchase_detail_id": 31, "return_qty": 1, "return_amount": 10},
                {"purchase_detail_id": 32, "return_qty": 0, "return_amount": 0}]},
            {"id": 2, "return_date": "2024-03-07", "details": [
                {"purchase_detail_id": 31, "return_qty": 0, "return_amount": 90}]}
        ],
        "transactions": [
            {"transaction_type": "cash_payment"}, {"transaction_type": "cheque_payment"},
            {"transaction_type": "bank_payment", "payment_type": {"id": 3, "name": "Main Account"}}
        ]
    })");
}

} // namespace

// A missing size takes the width of 80 mm paper, 374, but the column layout of 58 mm paper. Width
// and layout are therefore separate decisions and have separate columns here.
void TestInvoiceScreens::purchasePaper_data()
{
    QTest::addColumn<QString>("size"); // empty: none
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wide");

    QTest::newRow("58 mm") << u"2_inch_58mm"_s << 272 << false;
    QTest::newRow("80 mm") << u"3_inch_80mm"_s << 374 << true;
    QTest::newRow("no size") << QString() << 374 << false;
}

// Checks the paper's width, whether the price column is there, and where the date stands.
// Positions are measured inside the paper, so margins around it in the window do not matter.
void TestInvoiceScreens::purchasePaper()
{
    QFETCH(QString, size);
    QFETCH(int, width);
    QFETCH(bool, wide);
    InvoiceScreen f;
    Json shop = businessData();
    if (size.isEmpty())
        shop.erase("invoice_size");
    else
        shop["invoice_size"] = size.toStdString();
    f.open(orvella::invoices::makePurchaseInvoice(f.context, purchase(purchaseJson()), business(shop)));
    auto* paper = f.find<QWidget>("purchaseInvoicePaper");
    QVERIFY(paper);
    QCOMPARE(paper->width(), width);
    QCOMPARE(f.has(u"purchaseInvoiceCell-1-price"_s), wide);
    // The date, time, buyer and tax number stand in a right-hand column only on 80 mm paper.
    auto* date = f.find<QLabel>("purchaseInvoiceDate");
    auto* supplier = f.find<QLabel>("purchaseInvoiceSupplier");
    QVERIFY(date && supplier);
    const int dateLeft = date->mapTo(paper, QPoint()).x();
    QCOMPARE(dateLeft > paper->width() / 3, wide);
    // On the wide layout the date is no lower than the supplier, as it has its own column. On the
    // narrow one both share a column and the date comes below.
    QCOMPARE(date->mapTo(paper, QPoint()).y() > supplier->mapTo(paper, QPoint()).y(), !wide);
    QCOMPARE(f.text(u"purchaseInvoiceTaxNumber"_s), u"GST : V-9"_s);
    f.shot(u"purchase-invoice-"_s + (size.isEmpty() ? u"none"_s : size));
}

// Follows one purchase from header to footer. Its amounts have a space after the currency sign and
// its texts their own punctuation, unlike those of the sale invoice.
void TestInvoiceScreens::purchaseFigures()
{
    InvoiceScreen f;
    f.open(orvella::invoices::makePurchaseInvoice(f.context, purchase(purchaseJson()), business(businessData())));
    QCOMPARE(f.text(u"purchaseInvoiceTitle"_s), u"INVOICE"_s);
    QCOMPARE(f.text(u"purchaseInvoiceCompany"_s), u"Kiosk Traders"_s);
    QCOMPARE(f.text(u"purchaseInvoiceAddress"_s), u"Address: 1 Pier St"_s);
    QCOMPARE(f.text(u"purchaseInvoicePhone"_s), u"Mobile: 0171"_s);
    QCOMPARE(f.text(u"purchaseInvoiceEmail"_s), u"Email Address: owner@kiosk.test"_s);
    QCOMPARE(f.text(u"purchaseInvoiceNumber"_s), u"Invoice : P-77"_s);
    QCOMPARE(f.text(u"purchaseInvoiceSupplier"_s), u"Name : Delta Supply"_s);
    QCOMPARE(f.text(u"purchaseInvoiceSupplierPhone"_s), u"Mobile: 0181"_s);
    QCOMPARE(f.text(u"purchaseInvoiceDate"_s), u"Date : Mar 5, 2024"_s);
    QCOMPARE(f.text(u"purchaseInvoiceTime"_s), u"Time: 9:15 AM"_s);
    // The buyer's role is shop-owner, so Admin stands in place of the name Rafi. The due receipt
    // does the same for its collector.
    QCOMPARE(f.text(u"purchaseInvoiceBuyer"_s), u"Purchase By: Admin"_s);

    // Quantities as first bought, amounts as the record holds them.
    QCOMPARE(f.text(u"purchaseInvoiceCell-1-qty"_s), u"4"_s);
    QCOMPARE(f.text(u"purchaseInvoiceCell-1-price"_s), u"$ 10.5"_s);
    QCOMPARE(f.text(u"purchaseInvoiceCell-1-amount"_s), u"$ 42.0"_s);
    // A variant product gets brackets after its name. The stock here holds just an id, so N/A
    // fills them.
    QCOMPARE(f.text(u"purchaseInvoiceCell-2-product"_s), u"Ghee [N/A]"_s);
    QCOMPARE(f.text(u"purchaseInvoiceTotal-subTotal"_s), u"Sub Total : $ 62"_s);
    // The discount gives back what the returns kept: 10.5 − 10 and 0 − 90.
    QCOMPARE(f.text(u"purchaseInvoiceTotal-discount"_s), u"Discount : $ -84.50"_s);
    QCOMPARE(f.text(u"purchaseInvoiceTotal-vat"_s), u"VAT 5% : $ 12"_s);
    QCOMPARE(f.text(u"purchaseInvoiceTotal-shipping"_s), u"Shipping Charge : $ 3"_s);
    // The stored 900 is what remains after the returns, so the 100 returned is added back for the
    // total. Payable is then 1000 - 100 = 900, and with nothing due all of it counts as paid.
    QCOMPARE(f.text(u"purchaseInvoiceTotal-total"_s), u"Total Amount : $ 1000"_s);
    QCOMPARE(f.text(u"purchaseInvoiceTotal-returned"_s), u"Total Returned Amount : $ 100"_s);
    QCOMPARE(f.text(u"purchaseInvoiceTotal-payable"_s), u"Total Payable : $ 900"_s);
    QCOMPARE(f.text(u"purchaseInvoiceTotal-paid"_s), u"Paid : $ 900"_s);
    QVERIFY(!f.has(u"purchaseInvoiceTotal-due"_s));
    QVERIFY(!f.has(u"purchaseInvoiceTotal-change"_s));

    // Returned rows numbered across both returns.
    QCOMPARE(f.text(u"purchaseInvoiceReturn-1-sl"_s), u"1"_s);
    QCOMPARE(f.text(u"purchaseInvoiceReturn-1-item"_s), u"Flour"_s);
    QCOMPARE(f.text(u"purchaseInvoiceReturn-1-date"_s), u"Mar 6, 2024"_s);
    QCOMPARE(f.text(u"purchaseInvoiceReturn-1-amount"_s), u"$ 10"_s);
    // The first return has two rows and the second has one, so the second return's row is number
    // 3. The row with zero units and zero money is still listed, as number 2.
    QCOMPARE(f.text(u"purchaseInvoiceReturn-3-sl"_s), u"3"_s);
    QCOMPARE(f.text(u"purchaseInvoiceReturn-3-date"_s), u"Mar 7, 2024"_s);
    QVERIFY(!f.has(u"purchaseInvoiceReturn-4-sl"_s));

    QCOMPARE(f.text(u"purchaseInvoicePaidViaLabel"_s), u"Paid via :"_s);
    // Each chip but the last ends in a comma, so the text depends on a chip's place in the list.
    // The sale invoice has no commas.
    QCOMPARE(chipTexts(f, u"purchaseInvoicePayment-"_s), (QStringList { u"Cash,"_s, u"Cheque,"_s, u"Main Account"_s }));
    QCOMPARE(f.text(u"purchaseInvoiceCredit"_s), u"Powered by Orvella"_s);

    f.click(u"purchaseInvoicePrint"_s);
    QVERIFY(waitUntil([&] { return f.chooserAsked.size() == 1; }));
    f.shot(u"purchase-invoice-figures"_s);
}

// Cancel must lead back to the page below the purchase screen, and not to a purchase that has
// already been saved.
void TestInvoiceScreens::purchaseCancelAfterSave()
{
    InvoiceScreen f;
    // The save flow puts the invoice in place of the purchase screen.
    f.open(standInPage(u"purchaseScreen"_s));
    // The replacement takes the purchase screen off the stack, leaving opener and purchaseInvoice.
    // One step back from there reaches opener.
    [[maybe_unused]] auto replaced = f.nav->pushReplacement(
        orvella::invoices::makePurchaseInvoice(f.context, purchase(purchaseJson()), business(businessData())));
    QVERIFY(waitUntil([&] { return f.pageName() == u"purchaseInvoice"_s; }));
    f.click(u"purchaseInvoiceCancel"_s);
    QVERIFY(waitUntil([&] { return f.pageName() == u"opener"_s; }));
}

// The offline panel must appear over an open receipt when the connection is lost and go away when
// it returns. The first check makes sure that it was not already showing.
void TestInvoiceScreens::receiptsSitUnderTheOfflineCover()
{
    InvoiceScreen f;
    f.open(orvella::invoices::makePurchaseInvoice(f.context, purchase(purchaseJson()), business(businessData())));
    auto* popup = f.window.findChild<GlobalPopup*>();
    QVERIFY(popup);
    QVERIFY(!popup->isPanelShown());
    f.fakes.reachability->setOnline(false);
    QVERIFY(waitUntil([&] { return popup->isPanelShown(); }));
    f.fakes.reachability->setOnline(true);
    QVERIFY(waitUntil([&] { return !popup->isPanelShown(); }));
}

// Changes the language while the invoice is open and expects the same page to show the new words
// at once, without being opened again.
void TestInvoiceScreens::labelsFollowTheLanguage()
{
    InvoiceScreen f;
    f.open(orvella::invoices::makePurchaseInvoice(f.context, purchase(purchaseJson()), business(businessData())));
    QCOMPARE(f.text(u"purchaseInvoiceHead-lastButOne"_s), u"U.Price"_s);
    QCOMPARE(f.text(u"purchaseInvoiceReturnsHead-item"_s), u"R.Item"_s);
    S::load(u"de"_s);
    // The expected words are read from the loaded language and not written out here, so a changed
    // translation does not break the test.
    const S s = S::current();
    QCOMPARE(f.text(u"purchaseInvoiceHead-lastButOne"_s), s.unitPrice());
    QCOMPARE(f.text(u"purchaseInvoiceReturnsHead-item"_s), s.returnedItem());
    QCOMPARE(f.text(u"purchaseInvoiceTitle"_s), s.invoice().toUpper());
    QCOMPARE(f.button(u"purchaseInvoicePrint"_s)->text(), s.print());
    // Made anew, the returned rows are numbered from 1 again.
    QCOMPARE(f.text(u"purchaseInvoiceReturn-1-sl"_s), u"1"_s);
    QCOMPARE(f.text(u"purchaseInvoiceReturn-3-sl"_s), u"3"_s);
    QVERIFY(!f.has(u"purchaseInvoiceReturn-4-sl"_s));
    // The language belongs to the whole process, and the due receipt tests that run after this one
    // compare English texts, so it is set back to en.
    S::load(u"en"_s);
    QCOMPARE(f.text(u"purchaseInvoiceHead-lastButOne"_s), u"U.Price"_s);
}

// --- the due receipt ---------------------------------------------------------------------

namespace {

// payDueAmount is 999 and matches no other figure, so a receipt that used it would be noticed. The
// received amount has to come from 500 - 200 = 300.
Json dueJson()
{
    return Json::parse(R"({
        "id": 3, "invoiceNumber": "D-5", "paymentDate": "2025-03-01T14:30:00", "totalDue": 500,
        "dueAmountAfterPay": 200, "payDueAmount": 999,
        "user": {"id": 1, "name": "Rafi", "role": "shop-owner"},
        "party": {"id": 5, "name": "Nadia Rahman", "phone": "01711"},
        "transactions": [
            {"transaction_type": "cash_payment"}, {"transaction_type": "cheque_payment"},
            {"transaction_type": "bank_payment", "payment_type": {"id": 3, "name": "City Bank"}}
        ]
    })");
}

} // namespace

// Received is the total due less what remains: 500 - 200 = 300, and 120.5 - 0 = 120.50. Two
// decimals are always written in these rows, and missing amounts count as zero.
void TestInvoiceScreens::dueAmounts_data()
{
    QTest::addColumn<QString>("totalDue");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("summary");

    QTest::newRow("part paid") << u"500"_s << u"200"_s
                               << QStringList { u"1"_s, u"$500.00"_s, u"$300.00"_s, u"$200.00"_s }
                               << QStringList { u"Payable Amount: $ 500.00"_s, u"Received Amount: $ 300.00"_s,
                                                u"Due Amount:  $ 200.00"_s };
    QTest::newRow("paid off") << u"120.5"_s << u"0"_s
                              << QStringList { u"1"_s, u"$120.50"_s, u"$120.50"_s, u"$0.00"_s }
                              << QStringList { u"Payable Amount: $ 120.50"_s, u"Received Amount: $ 120.50"_s,
                                               u"Due Amount:  $ 0.00"_s };
    QTest::newRow("no amounts") << QString() << QString()
                                << QStringList { u"1"_s, u"$0.00"_s, u"$0.00"_s, u"$0.00"_s }
                                << QStringList { u"Payable Amount: $ 0.00"_s, u"Received Amount: $ 0.00"_s,
                                                 u"Due Amount:  $ 0.00"_s };
}

// Checks that the table cells and the summary lines agree on the same three amounts, whatever the
// row leaves out of the record.
void TestInvoiceScreens::dueAmounts()
{
    QFETCH(QString, totalDue);
    QFETCH(QString, after);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, summary);
    InvoiceScreen f;
    Json record = dueJson();
    // Both amounts are removed first, so an empty column means a missing key and not the value
    // from dueJson(). Filled columns are parsed as JSON and so become numbers, not strings.
    record.erase("totalDue");
    record.erase("dueAmountAfterPay");
    if (!totalDue.isEmpty())
        record["totalDue"] = Json::parse(totalDue.toStdString());
    if (!after.isEmpty())
        record["dueAmountAfterPay"] = Json::parse(after.toStdString());
    f.open(orvella::invoices::makeDueInvoice(f.context, due(record), business(businessData())));
    QCOMPARE((QStringList { f.text(u"dueInvoiceCell-sl"_s), f.text(u"dueInvoiceCell-totalDue"_s),
                            f.text(u"dueInvoiceCell-payment"_s), f.text(u"dueInvoiceCell-remaining"_s) }),
             cells);
    QCOMPARE((QStringList { f.text(u"dueInvoicePayable"_s), f.text(u"dueInvoiceReceived"_s),
                            f.text(u"dueInvoiceRemaining"_s) }),
             summary);
    QCOMPARE(f.text(u"dueInvoiceTitle"_s), u"MONEY RECEIPT"_s);
    QCOMPARE(chipTexts(f, u"dueInvoicePayment-"_s), (QStringList { u"Cash,"_s, u"Cheque,"_s, u"City Bank"_s }));
    f.shot(u"due-receipt-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
}

// Each row mixes several independent choices: the paper decides the column and the font size, the
// role and name decide the collector, the branch decides the phone, and show_vat decides the tax
// number.
void TestInvoiceScreens::dueDetails_data()
{
    QTest::addColumn<QString>("size"); // empty: none
    QTest::addColumn<bool>("rightColumn");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("collector"); // JSON
    QTest::addColumn<QString>("collectedBy");
    QTest::addColumn<QString>("branch"); // JSON or empty
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("showVat");

    QTest::newRow("80 mm, owner, branch phone")
        << u"3_inch_80mm"_s << true << 16 << uR"({"id":1,"name":"Rafi","role":"shop-owner"})"_s
        << u"Collected By: Admin"_s << uR"({"id":2,"name":"Banani","phone":"0199"})"_s << u"0199"_s << 1;
    // An empty branch phone falls back to the shop's 0171, yet the branch itself is still shown. A
    // collector with no name leaves the label with nothing after it.
    QTest::newRow("58 mm, staff without name, empty branch phone")
        << u"2_inch_58mm"_s << false << 17 << uR"({"id":2,"role":"staff"})"_s << u"Collected By: "_s
        << uR"({"id":2,"name":"Banani","phone":""})"_s << u"0171"_s << 0;
    QTest::newRow("no size, no branch") << QString() << false << 17 << uR"({"id":2,"name":"Mina","role":"staff"})"_s
                                        << u"Collected By: Mina"_s << QString() << u"0171"_s << 1;
}

// Builds the shop and the record from the row, then checks texts, which optional labels exist, and
// the place of the date.
void TestInvoiceScreens::dueDetails()
{
    QFETCH(QString, size);
    QFETCH(bool, rightColumn);
    QFETCH(int, pixels);
    QFETCH(QString, collector);
    QFETCH(QString, collectedBy);
    QFETCH(QString, branch);
    QFETCH(QString, phone);
    QFETCH(int, showVat);
    InvoiceScreen f;
    Json record = dueJson();
    record["user"] = Json::parse(collector.toStdString());
    if (!branch.isEmpty())
        record["branch"] = Json::parse(branch.toStdString());
    Json shop = businessData();
    shop["show_thermal_invoice_logo"] = 1;
    shop["meta"]["show_vat"] = showVat;
    if (size.isEmpty())
        shop.erase("invoice_size");
    else
        shop["invoice_size"] = size.toStdString();
    f.open(orvella::invoices::makeDueInvoice(f.context, due(record), business(shop)));

    QCOMPARE(f.text(u"dueInvoiceNumber"_s), u"Receipt : D-5"_s);
    QCOMPARE(f.text(u"dueInvoiceParty"_s), u"Name : Nadia Rahman"_s);
    QCOMPARE(f.text(u"dueInvoicePartyPhone"_s), u"Mobile: 01711"_s);
    QCOMPARE(f.text(u"dueInvoiceDate"_s), u"Date : Mar 1, 2025"_s);
    QCOMPARE(f.text(u"dueInvoiceTime"_s), u"Time: 2:30 PM"_s);
    QCOMPARE(f.text(u"dueInvoiceCollector"_s), collectedBy);
    // The space before the phone keeps a longer number that merely ends in the same digits from
    // passing.
    QVERIFY(f.text(u"dueInvoicePhone"_s).endsWith(u' ' + phone));
    QVERIFY(f.text(u"dueInvoiceEmail"_s).endsWith(u"owner@kiosk.test"_s));
    QCOMPARE(f.has(u"dueInvoiceBranch"_s), !branch.isEmpty());
    QCOMPARE(f.has(u"dueInvoiceTaxNumber"_s), showVat == 1);
    QCOMPARE(f.find<QLabel>("dueInvoiceDate")->font().pixelSize(), pixels);
    auto* card = f.find<QWidget>("dueInvoiceCard");
    auto* date = f.find<QLabel>("dueInvoiceDate");
    auto* mobile = f.find<QLabel>("dueInvoicePartyPhone");
    // The right-hand column is taken to begin past a third of the card's width. When there is no
    // such column the date must instead stand below the customer's phone.
    QCOMPARE(date->mapTo(card, QPoint()).x() > card->width() / 3, rightColumn);
    QCOMPARE(date->mapTo(card, QPoint()).y() > mobile->mapTo(card, QPoint()).y(), !rightColumn);
    auto* logo = f.find<QWidget>("dueInvoiceLogo");
    QVERIFY2(logo, "the logo switch is on");
    f.shot(u"due-receipt-details-"_s + (size.isEmpty() ? u"none"_s : size));
}

// The pages lie as opener, dueCollection, dueInvoice. From the collection, Cancel goes back over
// two pages to opener; from elsewhere it goes back over one, to the page that opened the receipt.
void TestInvoiceScreens::dueCancelFromCollection_data()
{
    QTest::addColumn<bool>("fromCollection");
    QTest::addColumn<QString>("landsOn");
    QTest::newRow("from the due collection") << true << u"opener"_s;
    QTest::newRow("from the due report") << false << u"dueCollection"_s;
}

// Print comes first to show that it works in both cases and leaves the receipt in place, as the
// Cancel button is pressed on the same page afterwards.
void TestInvoiceScreens::dueCancelFromCollection()
{
    QFETCH(bool, fromCollection);
    QFETCH(QString, landsOn);
    InvoiceScreen f;
    f.open(standInPage(u"dueCollection"_s));
    [[maybe_unused]] auto shown = f.nav->push(
        orvella::invoices::makeDueInvoice(f.context, due(dueJson()), business(businessData()), fromCollection));
    QVERIFY(waitUntil([&] { return f.pageName() == u"dueInvoice"_s; }));
    f.click(u"dueInvoicePrint"_s);
    QVERIFY(waitUntil([&] { return f.chooserAsked.size() == 1; }));
    f.click(u"dueInvoiceCancel"_s);
    QVERIFY(waitUntil([&] { return f.pageName() == landsOn; }));
}

// --- the document entry points -----------------------------------------------------------

void TestInvoiceScreens::salePdfIsWrittenAndOpened()
{
    // Goes through the download path: the PDF is written below the fake's root folder and then
    // handed to the file opener, which is awaited because the work ends later.
    InvoiceScreen f;
    Json record = returnedSale();
    f.open(standInPage(u"salesList"_s));
    orvella::invoices::saleInvoicePdf(f.nav->currentPage(), f.context, sale(record), business(businessData()),
                                      orvella::invoices::PdfAction::Download);
    QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
    const QString path = f.fakes.fileOpener->opened.first();
    QCOMPARE(QFileInfo(path).fileName(), u"Orvella-Kiosk Traders-S-1001.pdf"_s);
    // A rough lower bound that catches an empty or cut-off file without tying the test to the
    // exact output.
    QVERIFY(QFileInfo(path).size() > 1000);
    QVERIFY(path.startsWith(f.fakes.standardPaths->root()));
}

// A preview goes straight from memory to the print dialog. The job is named after the shop, and no
// page is given, so the call has to work with a null parent.
void TestInvoiceScreens::purchasePreviewGoesToThePrintDialog()
{
    InvoiceScreen f;
    orvella::invoices::purchaseInvoicePdf(nullptr, f.context, purchase(purchaseJson()), business(businessData()),
                                          orvella::invoices::PdfAction::Preview);
    QVERIFY(waitUntil([&] { return !f.fakes.printDialog->jobs.isEmpty(); }));
    // PDF data begins with these four characters, so this tells a real document from an empty or
    // foreign one.
    QVERIFY(f.fakes.printDialog->jobs.first().pdf.startsWith("%PDF"));
    QCOMPARE(f.fakes.printDialog->jobs.first().jobName, u"Kiosk Traders"_s);
    QVERIFY2(filesUnder(f.fakes.standardPaths->root()).isEmpty(), "a preview writes no file");
}

// The invoice number becomes part of a file name, so one with slashes and parent steps must not
// move the file to another folder.
void TestInvoiceScreens::saleSpreadsheetStaysInTheDocumentsFolder()
{
    InvoiceScreen f;
    Json record = saleJson();
    record["invoiceNumber"] = "../../S/7";
    orvella::invoices::saleInvoiceExcel(nullptr, f.context, sale(record), business(businessData()));
    // Read straight after the call with no waiting, so the spreadsheet has to be written and
    // opened before saleInvoiceExcel returns.
    QCOMPARE(f.fakes.fileOpener->opened.size(), 1);
    const QString path = f.fakes.fileOpener->opened.first();
    const QString documents = f.fakes.standardPaths->documents();
    // The file must lie directly in the documents folder, not in a subfolder. The count at the end
    // looks through the whole root and shows that nothing was written elsewhere below it.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(documents).absoluteFilePath());
    QVERIFY(QFileInfo(path).fileName().startsWith(u"Sales_Invoice_"_s));
    QVERIFY(QFileInfo(path).fileName().endsWith(u".xlsx"_s));
    QCOMPARE(filesUnder(f.fakes.standardPaths->root()).size(), 1);
}

// Makes the main function with a QApplication, which the widgets need. The moc include has to
// follow because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestInvoiceScreens)
#include "test_invoice_screens.moc"
