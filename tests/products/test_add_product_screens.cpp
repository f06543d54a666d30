/*
 * Drives the Add/Edit Product page through a fake server and fake platform parts, and checks what
 * the user sees and what goes out in the requests. A test sets up a Screen, replaces server
 * answers where the defaults do not fit, opens the page, works its widgets by object name, and
 * then reads fields, page state, notices or recorded requests. Answers arrive through the event
 * loop, so results that depend on one are polled with waitUntil, while effects of a click or
 * keystroke inside the page are mostly compared at once. Answers for lists the page reads on
 * opening have to be set before the page is opened. The helpers at the top turn requests,
 * drop-downs and variant rows into plain strings, so that one comparison covers content and order
 * together.
 */
#include "support/request_barrier.h"
#include "add_product_fixture.h"

#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/ui/widgets/catalogue_card.h"
#include "core/session/business_info_provider.h"
#include "core/session/session.h"
#include "tax/logic/tax_providers.h"
#include "catalogue/ui/widgets/catalogue_list_page.h"
#include "core/json/json.h"
#include "core/platform/fakes/fake_camera_frames.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/platform/fakes/fake_image_picker.h"
#include "core/widgets/pos_date_picker.h"
#include "core/ui/snack_bar_host.h"
#include "core/l10n/s.h"
#include "products/logic/product_providers.h"
#include "products/ui/add_product_picture.h"
#include "products/ui/add_product_widgets.h"
#include "products/ui/brindel_multi_select_dropdown.h"
#include "products/ui/combo_item_popup.h"
#include "products/ui/combo_product_form.h"
#include "core/widgets/retry_panel.h"
#include "core/widgets/toggle_switch.h"
#include "products/ui/product_settings_drawer.h"
#include "products/ui/single_product_form.h"
#include "products/ui/variant_edit_sheet.h"
#include "products/ui/variant_product_form.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using namespace orvella;
using namespace orvella::products;
using namespace add_product_test;
using test::FakeResponse;
using test::waitUntil;

namespace {

// The text parts of a multipart request, in order, as "name=value".
QStringList textParts(const test::RecordedRequest& request)
{
    // Parts that carry a filename are skipped, so a comparison with this list pins the names,
    // values and order of the text parts and says nothing about an attached picture.
    QStringList out;
    for (const auto& part : request.parts) {
        if (!part.hasFilename)
            out.append(QString::fromUtf8(part.name) + u'=' + part.text());
    }
    return out;
}

QString part(const test::RecordedRequest& request, const char* name)
{
    for (const auto& p : request.parts) {
        if (p.name == name)
            return p.text();
    }
    return QStringLiteral("<none>");
}

// Chooses the entry of a drop-down by its text, as a user picking it from its list.
void choose(QComboBox* combo, const QString& text)
{
    // A QVERIFY that fails inside a helper returns from the helper alone: the failure is recorded,
    // but the calling test runs on to its next line. Later failures in the same test may therefore
    // just follow from this one.
    QVERIFY(combo);
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    // QComboBox emits activated for a user's pick and not for setCurrentIndex, so the signal is
    // raised by hand. Without it, code that listens for the user's choice would not run.
    emit combo->activated(index);
}

// Texts in list order, so that a comparison covers both what is offered and its sequence. The
// entry being shown is not marked, which matters where a combo box displays a value that is not
// among its entries.
QStringList entries(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out.append(combo->itemText(i));
    return out;
}

// Ticks the menu entries of a multi-select in order, then closes its menu.
void tick(BrindelMultiSelectDropdown* dropdown, const QStringList& labels)
{
    // A click on a menu row toggles it, so naming a label that is already ticked takes it off.
    // Labels are clicked in the order given, and that order counts: the variant form builds row
    // names and batch numbers from it. The position found in items() serves as the row number in
    // the menu, which relies on both having the same order.
    QVERIFY(dropdown);
    dropdown->openMenu();
    QVERIFY(dropdown->isMenuOpen());
    for (const QString& label : labels) {
        int index = -1;
        for (int i = 0; i < dropdown->items().size(); ++i) {
            if (dropdown->items().at(i).label == label)
                index = i;
        }
        QVERIFY2(index >= 0, qPrintable(label));
        click(dropdown->menu()->row(index));
    }
    dropdown->closeMenu();
}

// Writes the variant rows as "name|batch", joined by commas, for example "S - Red|P100-1,S -
// Blue|P100-2". A batch that is not set shows as "-" while an empty one shows as nothing, so
// "Green|" means a row whose batch number is an empty string.
QString rowsOf(VariantProductForm* form)
{
    QStringList out;
    for (const StockDataModel& row : form->rows().stocks())
        out.append(row.variantName.value_or(QString()) + u'|' + row.batchNo.value_or(QStringLiteral("-")));
    return out.join(u',');
}

Json jsonPart(const test::RecordedRequest& request, const char* name)
{
    return parseJson(part(request, name));
}

// A product for edit mode whose ids point into the lists the fake server gives: tax 2 is the
// inactive one, rack 9 is "Front", shelf 5 is "A2" and warehouse 4 is "Depot". The stored sale
// price of 126 differs on purpose from what the calculator makes of 100 at a margin of 20, which
// is 120.00, so a recalculation on loading would show.
const char* kEditSingle = R"({"id":5,"productName":"Tea","productCode":"T-5","product_type":"single",
  "vat_id":2,"vat_type":"exclusive","vat_amount":5,"rack_id":9,"shelf_id":5,"alert_qty":3,
  "category":{"id":2,"categoryName":"Drinks"},
  "stocks":[{"id":51,"batch_no":"T-5-1","warehouse_id":4,"productStock":12,"productPurchasePrice":100,
             "profit_percent":20,"productSalePrice":126,"expire_date":"2026-01-10"}]})";

// Lets a test state a product as JSON and leave out the fields it does not care about; the picture
// test, for instance, gives its batch nothing but an id.
Product productFrom(const char* json)
{
    const Json tree = parseJson(json);
    return Product::fromJson(JsonView(tree));
}

} // namespace

// Qt Test runs the private slots one by one in the order they are declared, and a slot ending in
// _data supplies the rows for the slot of the same name. Each test builds its own Screen, so
// server answers, the container and the window start anew and a test can be run alone.
class TestAddProductScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. The expected titles, notices and errors are English texts, so
    // the language has to be loaded before a page is built.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // --- Start-up and the product code ------------------------------------------------------------

    void generatedCodeFillsTheBatch()
    {
        // With no code handed in, the page asks the server for one. The test waits for the code
        // field alone and then compares the batch at once, which requires that the batch number,
        // the code plus "-1", is filled in the same step.
        Screen s;
        AddProduct* page = s.open();
        QVERIFY(waitUntil([&] { return s.edit(page, "productCodeField")->text() == "P-0042"; }));
        QCOMPARE(s.edit(page, "batchNumberField")->text(), QStringLiteral("P-0042-1"));
        QCOMPARE(s.in<QLabel>(page, "addProductTitle")->text(), QStringLiteral("Add New Product"));
        QCOMPARE(s.in<QPushButton>(page, "saveProductButton")->text(), QStringLiteral("Save and Publish"));
        // The first field has the focus and Tab follows the visual order.
        QVERIFY(waitUntil([&] { return QApplication::focusWidget() == s.edit(page, "productNameField"); }));
        // Key clicks go to whichever widget has the focus at that moment, so the wait for the name
        // field must come first; otherwise the Tab would start from somewhere else and the order
        // checked here would mean nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.edit(page, "productCodeField"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.edit(page, "hsnCodeField"));
        s.shot(QStringLiteral("add_single_1440"));
        s.fullShot(QStringLiteral("add_single_full"), page);
        // The same page is captured once more at a width of 560, so that the pictures cover the
        // narrow layout as well as the wide one.
        s.window.resize(560, 900);
        s.fullShot(QStringLiteral("add_single_narrow_full"), page);
    }

    // A code given on opening is put in the field without deriving a batch number and without
    // asking the server for a code. Later edits do drive the batch: "A100" gives "A100-1", and
    // clearing the code clears the batch as well.
    void handedInCodeLeavesTheBatchAlone()
    {
        Screen s;
        AddProduct* page = s.open({ std::nullopt, QStringLiteral("SCAN-1") });
        QCOMPARE(s.edit(page, "productCodeField")->text(), QStringLiteral("SCAN-1"));
        QCOMPARE(s.edit(page, "batchNumberField")->text(), QString());
        QVERIFY(s.server.requestsTo("GET", "/api/v1/product/generate-code").isEmpty());
        typeInto(s.edit(page, "productCodeField"), QStringLiteral("A100"));
        QCOMPARE(s.edit(page, "batchNumberField")->text(), QStringLiteral("A100-1"));
        s.edit(page, "productCodeField")->clear();
        QCOMPARE(s.edit(page, "batchNumberField")->text(), QString());
    }

    // A USB scanner types the code and ends with Return: the code is in, nothing is sent.
    void scannerReturnDoesNotSave()
    {
        Screen s;
        // Opening with a code in hand means no generated code is requested, so none can arrive
        // late and overwrite what the scanner types.
        AddProduct* page = s.open({ std::nullopt, QStringLiteral("x") });
        typeInto(s.edit(page, "productNameField"), QStringLiteral("Tea"));
        QLineEdit* code = s.edit(page, "productCodeField");
        typeInto(code, QStringLiteral("4006381333931"));
        QTest::keyClick(code, Qt::Key_Return);
        // Proving that nothing was sent needs the pending events to run first; checked straight
        // after the key, a save that was merely queued would go unnoticed.
        test::drainEvents();
        QCOMPARE(code->text(), QStringLiteral("4006381333931"));
        QCOMPARE(s.edit(page, "batchNumberField")->text(), QStringLiteral("4006381333931-1"));
        QVERIFY(s.server.requestsTo("POST", "/api/v1/products").isEmpty());
        // A code another product has is refused when entered.
        QVERIFY(waitUntil([&] { return s.container.read(productProvider).hasData(); }));
        // "T-7" belongs to a product in the fake list. The duplicate check can find it once
        // productProvider holds data, hence the wait above. A refused code is removed from the
        // field, so it cannot be saved by mistake afterwards.
        typeInto(code, QStringLiteral("T-7"));
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(code->text(), QString());
        QVERIFY(s.port->notices().contains(QStringLiteral("toast-error:This Product Already added!")));
        QVERIFY(s.server.requestsTo("POST", "/api/v1/products").isEmpty());
    }

    // The scan button's scanner: where there is no camera the code is typed into it.
    void scanButtonFillsTheCode()
    {
        Screen s;
        // With the camera marked as missing, the scanner dialog offers its text field, and the
        // test can enter a code without any frames. This must be set before the scan button is
        // pressed.
        s.fakes.cameraFrames->available = false;
        AddProduct* page = s.open({ std::nullopt, QStringLiteral("OLD") });
        click(s.in<QPushButton>(page, "scanCodeButton"));
        // The dialog appears some time after the click, so the condition tests the dialog for null
        // before it searches inside it. The same guard is used for the other dialogs in these
        // tests.
        QVERIFY(waitUntil([&] { return s.dialog() && s.dialog()->findChild<QLineEdit*>(QStringLiteral("scannerManualCode")); }));
        QLineEdit* typed = s.dialog()->findChild<QLineEdit*>(QStringLiteral("scannerManualCode"));
        QTest::keyClicks(typed, QStringLiteral("8901234567890"));
        QTest::keyClick(typed, Qt::Key_Return);
        QVERIFY(waitUntil([&] { return s.edit(page, "productCodeField")->text() == QStringLiteral("8901234567890"); }));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        // The code listener follows.
        QCOMPARE(s.edit(page, "batchNumberField")->text(), QStringLiteral("8901234567890-1"));
    }

    // --- Fields by the settings -------------------------------------------------------------------

    void settingsDecideTheFields_data()
    {
        // Each row gives the settings as the server sends them, the widgets that must show, those
        // that must be hidden, and the offered kinds joined by commas in list order.
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("kinds");
        QTest::newRow("everything") << kAllOn
                                    << QStringList { "hsnCodeField", "productCodeField", "rackCombo", "lowStockField",
                                           "taxCombo", "warrantyField", "batchNumberField", "purchaseExclusiveField" }
                                    << QStringList {} << "Single,Variations,Combo";
        // An empty "modules" object takes the defaults: tax, rack, shelf, warranty and combo on.
        QTest::newRow("empty modules") << QByteArray(R"({"data":{"modules":{}}})")
                                       << QStringList { "hsnCodeField", "rackCombo", "shelfCombo", "taxCombo", "taxTypeCombo",
                                              "warrantyField", "guaranteeField" }
                                       << QStringList { "productCodeField", "categoryField", "lowStockField", "productPicture" }
                                       << "Combo";
        // Leaving out "modules" altogether is not the same as sending it empty. Here rack and
        // warranty are hidden and Single is the one kind, whereas the empty object of the row
        // above shows both of those and offers Combo.
        QTest::newRow("no modules") << QByteArray(R"({"data":{}})")
                                    << QStringList { "hsnCodeField", "taxCombo", "taxTypeCombo" }
                                    << QStringList { "rackCombo", "warrantyField", "batchNumberField", "salePriceField" }
                                    << "Single";
        // Combo is switched off and the flags for Single and Variations are left out. The "empty
        // modules" row shows that these two are off by default, so no kind is left on, and the
        // page still has to offer one: Single.
        QTest::newRow("hsn, tax and kinds off")
            << QByteArray(R"({"data":{"modules":{"show_product_manufacturer":"0","show_vat_id":"0","show_vat_type":"0",
                "show_product_type_combo":"0","show_batch_no":"1","show_warehouse":"0","show_rack":"0","show_shelf":"0"}}})")
            << QStringList { "batchNumberField" }
            << QStringList { "hsnCodeField", "taxCombo", "taxTypeCombo", "warehouseCombo", "categoryField" } << "Single";
    }
    void settingsDecideTheFields()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, kinds);
        Screen s({}, settings);
        AddProduct* page = s.open();
        // isVisibleTo(page) asks whether the widget would show if the page did, so a field
        // scrolled out of view still counts as shown. The lookups in both loops are used without a
        // null check, so a field that is switched off must exist and be hidden, not be left
        // unbuilt.
        for (const QString& name : shown)
            QVERIFY2(page->findChild<QWidget*>(name)->isVisibleTo(page), qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(!page->findChild<QWidget*>(name)->isVisibleTo(page), qPrintable(name));
        QCOMPARE(entries(s.in<QComboBox>(page, "productKindCombo")).join(u','), kinds);
        // In add mode the kind follows the first offered kind.
        QCOMPARE(s.in<QComboBox>(page, "productKindCombo")->currentText(), kinds.section(u',', 0, 0));
        // Combo is the first and sole kind in this row, so its form must be up from the start
        // without anyone choosing it. The tag is compared as a QByteArray because comparing two
        // char pointers would compare addresses.
        if (QTest::currentDataTag() == QByteArray("empty modules"))
            QVERIFY(page->comboForm() && page->comboForm()->isVisibleTo(page));
    }

    // A flag of the wrong kind fails the settings: the page shows the error and no form.
    void unreadableSettingsShowTheError()
    {
        // The flag is the number 1 where the other settings use the string "1". That is treated as
        // an unreadable answer and not quietly converted, and the error names the flag at fault.
        Screen s({}, R"({"data":{"modules":{"show_rack":1}}})");
        auto* page = new AddProduct(s.context, {});
        [[maybe_unused]] auto pushed = s.nav->push(page);
        // State 1 is the one in which the settings error is shown; state 2, which the sidebar test
        // waits for before it types, is the one with the form.
        QVERIFY(waitUntil([&] { return page->pageState() == 1; }));
        QVERIFY(s.in<QLabel>(page, "settingsError")->text().contains(QStringLiteral("show_rack")));
    }

    // The rights given here leave out "price". Without it the purchase prices and the margin
    // disappear, since cost could be read from them, while the two selling prices remain.
    void priceRightHidesThePurchaseLine()
    {
        Screen s(R"({"products":{"read":"1","create":"1"}})");
        AddProduct* page = s.open();
        // The fields are checked after the business information is in, so that the result is the
        // page's settled state and not just how it looks before the answer.
        QVERIFY(waitUntil([&] { return s.container.read(businessInfoProvider).hasData(); }));
        QVERIFY(!s.edit(page, "purchaseExclusiveField")->isVisibleTo(page));
        QVERIFY(!s.edit(page, "purchaseInclusiveField")->isVisibleTo(page));
        QVERIFY(!s.edit(page, "profitMarginField")->isVisibleTo(page));
        QVERIFY(s.edit(page, "salePriceField")->isVisibleTo(page));
        QVERIFY(s.edit(page, "wholeSalePriceField")->isVisibleTo(page));
    }

    // --- The price calculator on the page -------------------------------------------------------

    void pricesFollowTheTax()
    {
        // Follows one set of prices through the calculator, each step resting on the values left
        // by the last. The sale price is the base times (1 + margin / 100); the base is the
        // exclusive or the inclusive purchase price, depending on the tax type.
        Screen s;
        AddProduct* page = s.open();
        QCOMPARE(entries(s.in<QComboBox>(page, "taxCombo")), (QStringList { "VAT 15%", "Low 7.5%" }));
        choose(s.in<QComboBox>(page, "taxCombo"), QStringLiteral("VAT 15%"));
        QVERIFY(s.in<QPushButton>(page, "taxClear")->isVisibleTo(page));
        QLineEdit* exclusive = s.edit(page, "purchaseExclusiveField");
        QLineEdit* inclusive = s.edit(page, "purchaseInclusiveField");
        QLineEdit* margin = s.edit(page, "profitMarginField");
        QLineEdit* sale = s.edit(page, "salePriceField");
        // The margin is typed before there is a price. The calculator must cope with a missing
        // base and show 0.00, not leave the field empty or drop the margin.
        typeInto(margin, QStringLiteral("20"));
        QCOMPARE(sale->text(), QStringLiteral("0.00")); // no base yet
        typeInto(exclusive, QStringLiteral("100"));
        // The typed field stays as typed; the calculator's own writes start nothing.
        QCOMPARE(exclusive->text(), QStringLiteral("100"));
        // At 15% the exclusive 100 becomes 115.00 inclusive. The sale price is 100 x 1.20 =
        // 120.00, as the tax type is still exclusive and the tax stays out of the base.
        QCOMPARE(inclusive->text(), QStringLiteral("115.00"));
        QCOMPARE(sale->text(), QStringLiteral("120.00"));
        QCOMPARE(margin->text(), QStringLiteral("20"));
        // Typing a sale price works backwards: 150 on a base of 100 is a margin of 50.00. The
        // typed "150" must keep its form, because rewriting a field during typing would move the
        // cursor and change the user's text.
        typeInto(sale, QStringLiteral("150"));
        QCOMPARE(margin->text(), QStringLiteral("50.00"));
        QCOMPARE(sale->text(), QStringLiteral("150"));
        // The tax type moves the base to the inclusive price.
        choose(s.in<QComboBox>(page, "taxTypeCombo"), QStringLiteral("inclusive"));
        // The margin of 50 is kept and the base moves from 100 to 115, so the sale price is 115 x
        // 1.5 = 172.50.
        QCOMPARE(sale->text(), QStringLiteral("172.50"));
        typeInto(inclusive, QStringLiteral("230"));
        // The calculation also runs from the inclusive side: 230 / 1.15 = 200.00.
        QCOMPARE(exclusive->text(), QStringLiteral("200.00"));
        // Removing the tax prices at rate 0.
        click(s.in<QPushButton>(page, "taxClear"));
        QVERIFY(!page->selectedVat());
        // At rate 0 both purchase prices are equal. The exclusive 200.00 is the one kept, the
        // inclusive price drops from 230 to 200.00, and the sale price becomes 200 x 1.5 = 300.00.
        QCOMPARE(inclusive->text(), QStringLiteral("200.00"));
        QCOMPARE(sale->text(), QStringLiteral("300.00"));
    }

    // --- Pickers and drop-downs -----------------------------------------------------------------

    void cataloguePickers()
    {
        Screen s;
        // Replaces the category answer before the page opens, so that the list holds exactly two
        // cards and the second is known to be "Bottle".
        s.server.on("GET", "/api/v1/categories",
            FakeResponse::json(R"({"data":[{"id":7,"categoryName":"Box"},{"id":8,"categoryName":"Bottle"}]})"));
        AddProduct* page = s.open();
        QLineEdit* category = s.edit(page, "categoryField");
        click(category);
        QVERIFY(waitUntil([&] {
            auto* list = qobject_cast<catalogue::CatalogueListPage*>(s.nav->currentPage());
            return list && list->cards().size() == 2;
        }));
        auto* list = qobject_cast<catalogue::CatalogueListPage*>(s.nav->currentPage());
        QWidget* card = list->cards().at(1);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(8, card->height() / 2));
        QVERIFY(waitUntil([&] { return category->text() == QStringLiteral("Bottle"); }));
        QCOMPARE(s.nav->currentPage(), page);
        // The field shows the name while the state keeps the id, as text, although the server sent
        // the number 8. Both have to change together, or the page would save a category other than
        // the one it shows.
        QCOMPARE(page->state().categoryId, std::optional<QString>("8"));
        // Leaving the list without a pick clears the choice.
        QTest::keyClick(category, Qt::Key_Return);
        QVERIFY(waitUntil([&] { return s.nav->currentPage() != page; }));
        // Popping the list page by hand stands for going back without a choice. It arrives as an
        // empty result, and the page takes that as "no category" and does not keep the earlier
        // one.
        QVERIFY(s.nav->pop());
        QVERIFY(waitUntil([&] { return category->text().isEmpty(); }));
        QCOMPARE(page->state().categoryId, std::nullopt);
    }

    // Shelves belong to a rack, so the shelf list is empty and disabled until a rack is chosen,
    // and is filled from that rack's own shelves.
    void shelvesFollowTheRack()
    {
        Screen s;
        AddProduct* page = s.open();
        auto* shelf = s.in<QComboBox>(page, "shelfCombo");
        QVERIFY(!shelf->isEnabled());
        QCOMPARE(shelf->count(), 0);
        choose(s.in<QComboBox>(page, "rackCombo"), QStringLiteral("Front"));
        QVERIFY(shelf->isEnabled());
        QCOMPARE(entries(shelf), (QStringList { "A1", "A2" }));
        choose(shelf, QStringLiteral("A2"));
        QCOMPARE(page->state().shelfId, std::optional<QString>("5"));
        choose(s.in<QComboBox>(page, "rackCombo"), QStringLiteral("Back"));
        QCOMPARE(entries(shelf), (QStringList { "B1" }));
        // A QComboBox selects its first entry by itself when it is filled from empty, so -1 shows
        // that the form undoes this. The shelf id must go as well: shelf 5 is in "Front", and
        // keeping it would save a shelf that the new rack does not have.
        QCOMPARE(shelf->currentIndex(), -1);
        QCOMPARE(page->state().shelfId, std::nullopt);
        QCOMPARE(page->state().rackId, std::optional<QString>("10"));
        // A rack may have no shelves. The list must then be emptied, not left with the entries of
        // the rack chosen before.
        choose(s.in<QComboBox>(page, "rackCombo"), QStringLiteral("Empty"));
        QCOMPARE(shelf->count(), 0);
    }

    // Taxes, racks and warehouses load separately, and each failure is reported at its own field.
    // None of them blocks the form: the product name can still be typed.
    void listsThatFailShowError()
    {
        Screen s;
        s.server.on("GET", "/api/v1/vats", FakeResponse::json(500, R"({"message":"down"})"));
        s.server.on("GET", "/api/v1/racks", FakeResponse::json(500, R"({"message":"down"})"));
        s.server.on("GET", "/api/v1/warehouses", FakeResponse::json(500, R"({"message":"down"})"));
        AddProduct* page = s.open();
        QVERIFY(waitUntil([&] { return s.in<QLabel>(page, "taxError")->isVisibleTo(page); }));
        QVERIFY(waitUntil([&] { return s.in<QLabel>(page, "rackError")->isVisibleTo(page); }));
        QVERIFY(waitUntil([&] { return s.in<QLabel>(page, "warehouseError")->isVisibleTo(page); }));
        QCOMPARE(s.in<QLabel>(page, "warehouseError")->text(), QStringLiteral("Warehouse Load Error"));
        QVERIFY(s.edit(page, "productNameField")->isEnabled());
    }

    // Compares the unit shown with the unit stored. They are not the same text: the entry "Month"
    // is stored as "Months", so the shown entries cannot be written to the state as they are.
    void warrantyUnits()
    {
        Screen s;
        AddProduct* page = s.open({ productFrom(R"({"id":4,"productName":"Kettle","warranty_guarantee_info":
            {"warranty_duration":"12","warranty_unit":"months","guarantee_duration":"2","guarantee_unit":"Years"}})"),
            {} });
        auto* warranty = s.in<QComboBox>(page, "warrantyUnitCombo");
        auto* guarantee = s.in<QComboBox>(page, "guaranteeUnitCombo");
        // "months" is none of the three: the hint shows and the stored unit is kept.
        QCOMPARE(warranty->currentIndex(), -1);
        // Keeping the stored "months" means that saving without touching the unit does not lose or
        // alter it, even though the combo box has nothing to select for it.
        QCOMPARE(page->state().warrantyUnit, QStringLiteral("months"));
        QCOMPARE(guarantee->currentText(), QStringLiteral("Years"));
        QCOMPARE(entries(guarantee), (QStringList { "days", "Month", "Years" }));
        choose(warranty, QStringLiteral("Month"));
        QCOMPARE(page->state().warrantyUnit, QStringLiteral("Months"));
    }

    // --- Edit mode --------------------------------------------------------------------------------

    void editPreselectsAndKeepsAnInactiveTax()
    {
        Screen s;
        AddProduct* page = s.open({ productFrom(kEditSingle), {} });
        // Tax, rack and warehouse are resolved from their ids once the respective lists arrive,
        // and in no fixed order, so all three are awaited before anything is compared.
        QVERIFY(waitUntil([&] { return page->selectedVat() && page->selectedRack() && page->selectedWarehouse(); }));
        QCOMPARE(s.in<QLabel>(page, "addProductTitle")->text(), QStringLiteral("Update Product"));
        QCOMPARE(s.in<QPushButton>(page, "saveProductButton")->text(), QStringLiteral("Update"));
        // The kind cannot be changed on an existing product; the drop-down shows it but takes no
        // input.
        QVERIFY(!s.in<QComboBox>(page, "productKindCombo")->isEnabled());
        // Tax 2 is inactive, so it is missing from the entries, yet the product still has it. The
        // combo box shows it as "Old 5%" without offering it, so that an unrelated edit does not
        // silently drop the product's tax.
        QCOMPARE(page->selectedVat()->name, std::optional<QString>("Old"));
        QCOMPARE(entries(s.in<QComboBox>(page, "taxCombo")), (QStringList { "VAT 15%", "Low 7.5%" }));
        QCOMPARE(s.in<add_product_ui::AddProductComboBox>(page, "taxCombo")->shownValue(), QStringLiteral("Old 5%"));
        QCOMPARE(page->selectedRack()->name, std::optional<QString>("Front"));
        QCOMPARE(page->selectedShelf()->name, std::optional<QString>("A2"));
        QCOMPARE(page->selectedWarehouse()->name, std::optional<QString>("Depot"));
        QCOMPARE(s.in<QComboBox>(page, "warehouseCombo")->currentText(), QStringLiteral("Depot"));
        // The pre-fill; no calculation ran on the preselection.
        QCOMPARE(s.edit(page, "productCodeField")->text(), QStringLiteral("T-5"));
        QCOMPARE(s.edit(page, "batchNumberField")->text(), QStringLiteral("T-5-1"));
        QCOMPARE(s.edit(page, "purchaseExclusiveField")->text(), QStringLiteral("100.00"));
        // The product carries no inclusive price; it is worked out while filling the form: 100
        // plus 5% is 105.00.
        QCOMPARE(s.edit(page, "purchaseInclusiveField")->text(), QStringLiteral("105.00"));
        // The stored price is shown as it was given. Running the calculator on loading would have
        // replaced it with 100 x 1.20 = 120.00 and changed the price of a product somebody merely
        // opened.
        QCOMPARE(s.edit(page, "salePriceField")->text(), QStringLiteral("126"));
        // The stored "2026-01-10" is shown as month, day and year without leading zeros. The form
        // keeps the stored value apart from this display, and the edit save test checks that it
        // goes back in its first form.
        QCOMPARE(s.edit(page, "expireDateField")->text(), QStringLiteral("1/10/2026"));
        QCOMPARE(s.edit(page, "categoryField")->text(), QStringLiteral("Drinks"));
        QVERIFY(s.server.requestsTo("GET", "/api/v1/product/generate-code").isEmpty());
        s.fullShot(QStringLiteral("edit_single_full"), page);
        // The inactive tax prices the product: typing 200 gives 210.00 at its rate of 5.
        typeInto(s.edit(page, "purchaseExclusiveField"), QStringLiteral("200"));
        QCOMPARE(s.edit(page, "purchaseInclusiveField")->text(), QStringLiteral("210.00"));
        // Cleared choices stay cleared when the lists arrive again.
        click(s.in<QPushButton>(page, "taxClear"));
        click(s.in<QPushButton>(page, "warehouseClear"));
        // The reads so far are counted so that the wait below can tell a new read from the one
        // made when the page opened.
        const qsizetype taxReads = s.server.requestsTo("GET", "/api/v1/vats").size();
        const qsizetype warehouseReads = s.server.requestsTo("GET", "/api/v1/warehouses").size();
        s.container.refresh(tax::taxProvider);
        s.container.refresh(catalogue::fetchWarehouseListProvider);
        // Both halves of the condition are needed: the higher counts show that new requests went
        // out, and hasData shows that the lists are in. The preselection by id runs when lists
        // arrive, so without this wait the checks below could pass before it had a chance to bring
        // the cleared choices back.
        QVERIFY(waitUntil([&] {
            return s.server.requestsTo("GET", "/api/v1/vats").size() > taxReads
                && s.server.requestsTo("GET", "/api/v1/warehouses").size() > warehouseReads
                && s.container.read(tax::taxProvider).hasData()
                && s.container.read(catalogue::fetchWarehouseListProvider).hasData();
        }));
        QVERIFY(!page->selectedVat());
        QVERIFY(!page->selectedWarehouse());
        // With the tax removed the inclusive price falls from 210.00 to the exclusive 200.00, and
        // the arriving tax list must not raise it again.
        QCOMPARE(s.edit(page, "purchaseInclusiveField")->text(), QStringLiteral("200.00"));
    }

    // --- Saving -----------------------------------------------------------------------------------

    void singleSaveRequest()
    {
        // Fills in nearly the whole form for a single product and compares the complete request,
        // so that a part that is added, lost, renamed or moved is noticed.
        Screen s;
        AddProduct* page = s.open({ std::nullopt, QStringLiteral("T-100") });
        typeInto(s.edit(page, "productNameField"), QStringLiteral("Green tea"));
        typeInto(s.edit(page, "hsnCodeField"), QStringLiteral("0902"));
        typeInto(s.edit(page, "lowStockField"), QStringLiteral("5"));
        choose(s.in<QComboBox>(page, "rackCombo"), QStringLiteral("Front"));
        choose(s.in<QComboBox>(page, "shelfCombo"), QStringLiteral("A1"));
        choose(s.in<QComboBox>(page, "taxCombo"), QStringLiteral("VAT 15%"));
        // The warehouses come from the server; choosing one before the list is there would fail to
        // find the entry.
        QVERIFY(waitUntil([&] { return s.in<QComboBox>(page, "warehouseCombo")->count() == 2; }));
        choose(s.in<QComboBox>(page, "warehouseCombo"), QStringLiteral("Main store"));
        typeInto(s.edit(page, "batchNumberField"), QStringLiteral("B-1"));
        typeInto(s.edit(page, "stockField"), QStringLiteral("40"));
        typeInto(s.edit(page, "profitMarginField"), QStringLiteral("20"));
        typeInto(s.edit(page, "purchaseExclusiveField"), QStringLiteral("100"));
        typeInto(s.edit(page, "warrantyField"), QStringLiteral("12"));
        // The expiry date from the picker: shown in the short form, sent as the full text.
        click(s.in<QPushButton>(page, "expireDateFieldCalendar"));
        QVERIFY(waitUntil([&] { return s.dialog() && s.dialog()->findChild<PosDatePickerDialog*>(); }));
        auto* calendar = s.dialog()->findChild<QCalendarWidget*>();
        // The limits and the starting day of the date picker. The start comes from the fake clock,
        // not from the machine's date, so the test gives the same result on any day.
        QCOMPARE(calendar->minimumDate(), QDate(2015, 8, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2101, 1, 1));
        QCOMPARE(calendar->selectedDate(), s.fakes.clock->now().date()); // today
        calendar->setSelectedDate(QDate(2025, 1, 31));
        click(s.dialog()->findChild<QPushButton*>(QStringLiteral("datePickerOk")));
        QVERIFY(waitUntil([&] { return !s.edit(page, "expireDateField")->text().isEmpty(); }));
        QCOMPARE(s.edit(page, "expireDateField")->text(), QStringLiteral("1/31/2025"));

        // Taken before the save, because the page has already read the product list. Only a count
        // above this one shows that the list was read again on account of the save.
        const qsizetype listsBefore = s.server.requestsTo("GET", "/api/v1/products").size();
        click(s.in<QPushButton>(page, "saveProductButton"));
        QVERIFY(waitUntil([&] { return s.server.requestsTo("POST", "/api/v1/products").size() == 1; }));
        const test::RecordedRequest request = s.server.requestsTo("POST", "/api/v1/products").first();
        // Typed numbers travel as typed ("100", "20", "40") and calculated ones with two decimals
        // ("115.00", "120.00"). The tax amount is the difference of the purchase prices, 115 - 100
        // = 15.0. The warranty unit was not touched and goes out as "Days"; the guarantee was left
        // empty and is not sent at all.
        QCOMPARE(textParts(request),
            (QStringList { "productName=Green tea", "productCode=T-100", "rack_id=9", "shelf_id=3", "alert_qty=5",
                "product_type=single", "vat_type=exclusive", "vat_id=1", "vat_amount=15.0", "productManufacturer=0902",
                R"(stocks=[{"batch_no":"B-1","warehouse_id":"1","productStock":"40","exclusive_price":"100","inclusive_price":"115.00","profit_percent":"20","productSalePrice":"120.00","expire_date":"2025-01-31 00:00:00.000"}])",
                R"(warranty_guarantee_info={"warranty_duration":"12","warranty_unit":"Days"})" }));
        // Saved: the product list is read again and the page closes.
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("root"); }));
        // Closing the page and reading the list again are waited for separately, as neither has to
        // be finished when the other is.
        QVERIFY(waitUntil([&] { return s.server.requestsTo("GET", "/api/v1/products").size() > listsBefore; }));
        QVERIFY(s.port->notices().contains(QStringLiteral("toast-ok:Product created")));
    }

    void saveGuards()
    {
        Screen s;
        // The delay holds the first save open, so that the presses below really fall within it.
        // The refusal then lets one test cover both double presses and a failed save.
        s.server.on("POST", "/api/v1/products", FakeResponse::json(422, R"({"message":"The code is taken"})").withDelay(300));
        AddProduct* page = s.open({ std::nullopt, QStringLiteral("T-1") });
        auto* save = s.in<QPushButton>(page, "saveProductButton");
        // A name of blanks only is refused under the field; nothing is sent.
        typeInto(s.edit(page, "productNameField"), QStringLiteral("   "));
        click(save);
        // Waits until whatever was sent has reached the server, so that an empty record means
        // nothing was sent and not that it is still on its way.
        QVERIFY(test::sentRequestsArrived(s.server));
        // findChild without a name takes the first field of this type on the page, which is the
        // product name. Moving another such field ahead of it would change what is checked here.
        QCOMPARE(page->findChild<add_product_ui::AddProductField*>()->errorText(), QStringLiteral("Please enter a valid product Name"));
        QVERIFY(s.server.requestsTo("POST", "/api/v1/products").isEmpty());
        // Two presses while the first save runs send one product.
        typeInto(s.edit(page, "productNameField"), QStringLiteral("Tea"));
        typeInto(s.edit(page, "stockField"), QStringLiteral("9"));
        click(save);
        QVERIFY(waitUntil([&] { return page->isSaving(); }));
        // The second press is tried in two ways, with the click helper and through the button's
        // own click(), so that neither path gets past the guard of a running save.
        click(save);
        save->click();
        QVERIFY(waitUntil([&] { return !page->isSaving(); }));
        QVERIFY(test::sentRequestsArrived(s.server));
        // The count is taken after the first save has ended and the requests have arrived. A
        // second save that had been put off and not dropped would turn up here.
        QCOMPARE(s.server.requestsTo("POST", "/api/v1/products").size(), 1);
        // The refusal keeps the page and every value.
        QCOMPARE(s.nav->currentPage(), page);
        QCOMPARE(s.edit(page, "productNameField")->text(), QStringLiteral("Tea"));
        QCOMPARE(s.edit(page, "stockField")->text(), QStringLiteral("9"));
        QVERIFY(save->isEnabled());
        QVERIFY(s.port->notices().contains(QStringLiteral("toast-error:The code is taken")));
    }

    // Creating and updating need separate rights and have separate refusals, so the same steps run
    // once for each.
    void saveNeedsTheRight_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("create") << false << "You do not have permission to create Product.";
        QTest::newRow("update") << true << "You do not have permission to update Product.";
    }
    void saveNeedsTheRight()
    {
        QFETCH(bool, editing);
        QFETCH(QString, refusal);
        // Grants reading and prices but neither creating nor updating. The form opens and can be
        // filled as usual; the refusal comes on pressing Save.
        Screen s(R"({"products":{"read":"1","price":"1"}})");
        AddProduct* page = editing ? s.open({ productFrom(kEditSingle), {} }) : s.open({ std::nullopt, QStringLiteral("T") });
        typeInto(s.edit(page, "productNameField"), QStringLiteral("Tea"));
        click(s.in<QPushButton>(page, "saveProductButton"));
        QVERIFY(waitUntil([&] { return !s.snackText().isEmpty(); }));
        QCOMPARE(s.snackText(), refusal);
        QVERIFY(test::sentRequestsArrived(s.server));
        // A new product is posted to the collection and an update to the product's own path. Both
        // are counted, so the test also notices a save sent to the wrong one.
        QCOMPARE(s.server.requestsTo("POST", "/api/v1/products").size() + s.server.requestsTo("POST", "/api/v1/products/5").size(), 0);
        QVERIFY(!page->isSaving());
    }

    // Saves an edited product without changing anything, which shows that the values loaded with
    // it survive the trip through the form.
    void editSaveSendsTheBatchAndRefreshesTheDetails()
    {
        Screen s;
        // An update is sent as a POST with "_method" set to "put", so the fake server has to
        // answer POST on the product's path and not PUT.
        s.server.on("POST", "/api/v1/products/5", FakeResponse::json(R"({"message":"Updated"})"));
        s.server.on("GET", "/api/v1/products/5", FakeResponse::json(R"({"data":{"id":5,"productName":"Tea"}})"));
        AddProduct* page = s.open({ productFrom(kEditSingle), {} });
        QVERIFY(waitUntil([&] { return page->selectedVat() && page->selectedWarehouse(); }));
        click(s.in<QPushButton>(page, "saveProductButton"));
        QVERIFY(waitUntil([&] { return s.server.requestsTo("POST", "/api/v1/products/5").size() == 1; }));
        const test::RecordedRequest request = s.server.requestsTo("POST", "/api/v1/products/5").first();
        QCOMPARE(part(request, "_method"), QStringLiteral("put"));
        QCOMPARE(part(request, "vat_id"), QStringLiteral("2"));
        QCOMPARE(part(request, "category_id"), QStringLiteral("2"));
        QCOMPARE(part(request, "vat_amount"), QStringLiteral("5.0"));
        // The batch is sent with its own id, 51, as "stock_id", which ties the row to the existing
        // batch. The warehouse id goes along with it from the preselection, which is why the test
        // waits for the warehouse before saving.
        const Json row = jsonPart(request, "stocks").at(0);
        QCOMPARE(toQString(row.value("stock_id", "")), QStringLiteral("51"));
        QCOMPARE(toQString(row.value("warehouse_id", "")), QStringLiteral("4"));
        // An untouched date goes back exactly as it was loaded. A date chosen in the picker is
        // sent with a time behind it, as the single save test shows.
        QCOMPARE(toQString(row.value("expire_date", "")), QStringLiteral("2026-01-10"));
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("root"); }));
        // The details of the product are read again after the update, so that a view of them does
        // not go on showing the old values.
        QVERIFY(waitUntil([&] { return !s.server.requestsTo("GET", "/api/v1/products/5").isEmpty(); }));
    }

    // The only page of its navigator (the sidebar's entry) makes way for a fresh form.
    void savedFromTheSidebarOpensAFreshForm()
    {
        Screen s;
        // replaceAll makes this the only page of the navigator, so after the save there is nothing
        // below it to return to. The page is built by hand here so that it can take that place.
        auto* page = new AddProduct(s.context, { std::nullopt, QStringLiteral("T-9") });
        [[maybe_unused]] auto replaced = s.nav->replaceAll(page);
        QVERIFY(waitUntil([&] { return page->pageState() == 2; }));
        // A QPointer becomes null when its object is deleted. It is the way to see that the old
        // page is really gone, and the plain pointer must not be used from then on.
        QPointer<AddProduct> old(page);
        typeInto(s.edit(page, "productNameField"), QStringLiteral("Tea"));
        click(s.in<QPushButton>(page, "saveProductButton"));
        QVERIFY(waitUntil([&] { return !old; }));
        auto* fresh = qobject_cast<AddProduct*>(s.nav->currentPage());
        QVERIFY(fresh);
        // Still one page deep: the fresh form has replaced the saved one and is not stacked on top
        // of it.
        QCOMPARE(s.nav->depth(), 1);
        QCOMPARE(s.edit(fresh, "productNameField")->text(), QString());
    }

    // --- Variants ---------------------------------------------------------------------------------

    void variantSaveRequest()
    {
        Screen s;
        AddProduct* page = s.open({ std::nullopt, QStringLiteral("P100") });
        choose(s.in<QComboBox>(page, "productKindCombo"), QStringLiteral("Variations"));
        VariantProductForm* form = page->variantForm();
        // The drop-down is built once the variations are loaded and is null until then. The tests
        // of this form wait for it before they touch it.
        QVERIFY(waitUntil([&] { return form->variationsDropdown() != nullptr; }));
        QCOMPARE(s.in<add_product_ui::AddProductSection>(page, "kindSection")->title(), QStringLiteral("Variations"));
        // No rows yet: the save is refused.
        typeInto(s.edit(page, "productNameField"), QStringLiteral("Shirt"));
        click(s.in<QPushButton>(page, "saveProductButton"));
        QVERIFY(s.port->notices().contains(QStringLiteral("toast-error:Please generate variations")));

        // Size is ticked before Colour, against the order of their ids. The ticking order runs
        // through the whole result: it puts "S" first in the row names, Size first in
        // "variation_data", and gives the ids as ["2","1"].
        tick(form->variationsDropdown(), { "Size", "Colour" });
        // Chips show the latest tick first, so they are in the reverse of the order in which the
        // values count.
        QCOMPARE(form->variationsDropdown()->chipLabels(), (QStringList { "Colour", "Size" }));
        // The value lists are looked up by the id of their variation: 1 is Colour and 2 is Size,
        // whatever order they were ticked in.
        tick(form->valuesDropdown(1), { "Red", "Blue" });
        tick(form->valuesDropdown(2), { "S" });
        // Each combination of the ticked values gives one row, 1 size x 2 colours = 2 rows,
        // numbered from the product code: P100-1 and P100-2.
        QCOMPARE(rowsOf(form), QStringLiteral("S - Red|P100-1,S - Blue|P100-2"));
        QCOMPARE(s.in<QLabel>(form, "variantRowsTitle")->text(), QStringLiteral("Select variations :  (2)"));
        QCOMPARE(form->rowWidgets().size(), 2);
        // A sub-variant under the first row.
        click(form->rowWidgets().at(0)->findChild<QPushButton*>(QStringLiteral("addSubVariation")));
        QVERIFY(waitUntil([&] { return form->rowWidgets().size() == 3; }));
        // The sub-variant goes directly below its parent and extends the parent's batch number,
        // P100-1 to P100-1-1. The row after it keeps P100-2 and is not numbered again.
        QCOMPARE(rowsOf(form), QStringLiteral("S - Red|P100-1,S - Red (Sub 1)|P100-1-1,S - Blue|P100-2"));
        QVERIFY(form->rowWidgets().at(1)->property("subVariant").toBool());
        // Closing a menu without a change keeps the sub-variant.
        form->variationsDropdown()->openMenu();
        // Closing the menu reports the selection even if nothing was ticked. The form has to
        // recognise that the choice is the same; building the rows anew would throw away the
        // sub-variant and anything entered in the rows.
        form->variationsDropdown()->closeMenu();
        QCOMPARE(form->rows().stocks().size(), 3);
        s.fullShot(QStringLiteral("add_variant_rows"), page);

        click(s.in<QPushButton>(page, "saveProductButton"));
        QVERIFY(waitUntil([&] { return s.server.requestsTo("POST", "/api/v1/products").size() == 1; }));
        const test::RecordedRequest request = s.server.requestsTo("POST", "/api/v1/products").first();
        QCOMPARE(part(request, "product_type"), QStringLiteral("variant"));
        QCOMPARE(part(request, "variation_ids"), QStringLiteral(R"(["2","1"])"));
        // Rows nobody has edited go out with "0" in every number, and without a warehouse. The
        // sub-variant repeats the variation data of its parent and differs by name and batch. The
        // middle string needs the delimiter x because its text contains a closing bracket followed
        // by a quote, which would end a plain raw string.
        QCOMPARE(part(request, "stocks"),
            QString::fromUtf8(R"([{"batch_no":"P100-1","productStock":"0","exclusive_price":"0","inclusive_price":"0","profit_percent":"0","productSalePrice":"0","variant_name":"S - Red","variation_data":[{"Size":"S"},{"Colour":"Red"}]},)"
                           R"x({"batch_no":"P100-1-1","productStock":"0","exclusive_price":"0","inclusive_price":"0","profit_percent":"0","productSalePrice":"0","variant_name":"S - Red (Sub 1)","variation_data":[{"Size":"S"},{"Colour":"Red"}]},)x"
                           R"({"batch_no":"P100-2","productStock":"0","exclusive_price":"0","inclusive_price":"0","profit_percent":"0","productSalePrice":"0","variant_name":"S - Blue","variation_data":[{"Size":"S"},{"Colour":"Blue"}]}])"));
    }

    // Covers variant rows that start without a batch number, and the sheet in which a single row
    // is edited.
    void variantRowsWithoutCodeAndTheRowSheet()
    {
        Screen s;
        // With the code request failing, the product code stays empty, so there is nothing to
        // derive batch numbers from.
        s.server.on("GET", "/api/v1/product/generate-code", FakeResponse::json(500, "{}"));
        AddProduct* page = s.open();
        choose(s.in<QComboBox>(page, "taxCombo"), QStringLiteral("VAT 15%"));
        choose(s.in<QComboBox>(page, "productKindCombo"), QStringLiteral("Variations"));
        VariantProductForm* form = page->variantForm();
        QVERIFY(waitUntil([&] { return form->variationsDropdown() != nullptr; }));
        tick(form->variationsDropdown(), { "Colour" });
        tick(form->valuesDropdown(1), { "Green" });
        QCOMPARE(rowsOf(form), QStringLiteral("Green|"));
        // No batch number: no sub-variant.
        click(form->rowWidgets().at(0)->findChild<QPushButton*>(QStringLiteral("addSubVariation")));
        // A sub-variant takes its batch number from its parent, so without one the request is
        // turned down with a message and the rows stay as they are.
        QCOMPARE(s.snackText(), QStringLiteral("Parent must have a Batch No first"));
        QCOMPARE(form->rows().stocks().size(), 1);

        // The row's sheet prices with the page's tax; closing it without saving changes nothing.
        click(form->rowWidgets().at(0));
        QVERIFY(waitUntil([&] { return s.dialog() && s.dialog()->findChild<VariantEditSheet*>(); }));
        QCOMPARE(s.in<QLabel>(s.dialog(), "variantSheetTitle")->text(), QStringLiteral("Edit Green"));
        typeInto(s.edit(s.dialog(), "variantExclusiveField"), QStringLiteral("100"));
        QCOMPARE(s.edit(s.dialog(), "variantInclusiveField")->text(), QStringLiteral("115.00"));
        s.shot(QStringLiteral("variant_edit_sheet"));
        click(s.in<QPushButton>(s.dialog(), "variantSheetClose"));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        // The sheet works on its own copy of the values: the price typed and then abandoned has
        // not reached the row, which still has its initial "0".
        QCOMPARE(form->rows().stocks().at(0).exclusivePrice, std::optional<QString>("0"));

        click(form->rowWidgets().at(0));
        QVERIFY(waitUntil([&] { return s.dialog() && s.dialog()->findChild<VariantEditSheet*>(); }));
        typeInto(s.edit(s.dialog(), "variantBatchField"), QStringLiteral("G-1"));
        typeInto(s.edit(s.dialog(), "variantStockField"), QStringLiteral("25"));
        typeInto(s.edit(s.dialog(), "variantMarginField"), QStringLiteral("20"));
        typeInto(s.edit(s.dialog(), "variantExclusiveField"), QStringLiteral("100"));
        // The sheet calculates as the page does: 100 with a margin of 20 gives 120.00. The 15% tax
        // goes into the inclusive price and not into the sale price, as the tax type is exclusive.
        QCOMPARE(s.edit(s.dialog(), "variantSaleField")->text(), QStringLiteral("120.00"));
        choose(s.in<QComboBox>(s.dialog(), "variantWarehouseCombo"), QStringLiteral("Depot"));
        click(s.in<QPushButton>(s.dialog(), "variantSaveButton"));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        // Read from the page's state and not from the form, since the state must hold what was
        // entered in the sheet for a save to send it. "Depot" arrives there as its id, 4.
        const StockDataModel row = page->state().variantStocks.at(0);
        QCOMPARE(row.batchNo, std::optional<QString>("G-1"));
        QCOMPARE(row.productStock, std::optional<QString>("25"));
        QCOMPARE(row.productSalePrice, std::optional<QString>("120.00"));
        QCOMPARE(row.warehouseId, std::optional<QString>("4"));
        QCOMPARE(s.in<QLabel>(form->rowWidgets().at(0), "variantRowSale")->text(), QStringLiteral("Sale: $120.00"));
        // Now it may take a sub-variant.
        click(form->rowWidgets().at(0)->findChild<QPushButton*>(QStringLiteral("addSubVariation")));
        QVERIFY(waitUntil([&] { return form->rowWidgets().size() == 2; }));
        // With the batch "G-1" in place the same button now works, and the new row is numbered
        // G-1-1.
        QCOMPARE(rowsOf(form), QStringLiteral("Green|G-1,Green (Sub 1)|G-1-1"));
    }

    // The number of rows is the product of the ticked values and grows quickly, so the form sets a
    // limit. With 30 values on one side, 16 on the other give 480 rows and are accepted, while 17
    // would give 510 and are refused.
    void tooManyVariantsAreRefused()
    {
        Screen s;
        QStringList values;
        for (int i = 0; i < 30; ++i)
            values.append(QStringLiteral("\"v%1\"").arg(i));
        const QByteArray list = values.join(u',').toUtf8();
        s.server.on("GET", "/api/v1/variations",
            FakeResponse::json("{\"data\":[{\"id\":1,\"name\":\"A\",\"values\":[" + list + "]},{\"id\":2,\"name\":\"B\",\"values\":[" + list + "]}]}"));
        AddProduct* page = s.open({ std::nullopt, QStringLiteral("P") });
        choose(s.in<QComboBox>(page, "productKindCombo"), QStringLiteral("Variations"));
        VariantProductForm* form = page->variantForm();
        QVERIFY(waitUntil([&] { return form->variationsDropdown() != nullptr; }));
        tick(form->variationsDropdown(), { "A", "B" });
        QStringList all;
        for (int i = 0; i < 30; ++i)
            all.append(QStringLiteral("v%1").arg(i));
        tick(form->valuesDropdown(1), all);
        // Ticks 17 values one after another. The first 16 are taken, and the last is the one that
        // goes over the limit.
        tick(form->valuesDropdown(2), all.mid(0, 17));
        QCOMPARE(s.snackText(), QString::fromLatin1(VariantProductForm::kTooMany));
        QCOMPARE(form->rows().stocks().size(), 480); // 30 x 16: the 17th value was taken back
        // The refused value has to lose its tick too. If it stayed ticked, the menu would show a
        // choice that has no rows.
        QCOMPARE(form->valuesDropdown(2)->selectedValues().size(), 16);
        // The page's state must agree with the form after the refusal, as it is the state that
        // gets saved.
        QCOMPARE(page->state().variantStocks.size(), 480);
    }

    // An edited variant product brings its rows and the ids of its variations, but the ticked
    // values have to be worked out from the "variation_data" of the rows.
    void editedVariantRestoresItsPicks()
    {
        Screen s;
        // The data is uneven on purpose: one row spells the key "colour" and the other "Colour",
        // and "x" is no variation at all. Both spellings must lead to the same variation, and the
        // unknown id must be left out of the picks.
        AddProduct* page = s.open({ productFrom(R"({"id":2,"productName":"Shirt","productCode":"S-2","product_type":"variant",
            "variation_ids":["1","x"],"vat_type":"exclusive",
            "stocks":[{"id":21,"batch_no":"S-2-1","productPurchasePrice":6,"productStock":8,"variant_name":"Red",
                       "variation_data":[{"colour":"Red"}]},
                      {"id":22,"batch_no":"S-2-2","productPurchasePrice":6,"variant_name":"Blue","variation_data":[{"Colour":"Blue"}]}]})"),
            {} });
        VariantProductForm* form = page->variantForm();
        QVERIFY(form && form->isVisibleTo(page));
        QVERIFY(waitUntil([&] { return form->valuesDropdown(1) != nullptr; }));
        QCOMPARE(form->variationsDropdown()->chipLabels(), (QStringList { "Colour" }));
        // Red and Blue were both found in the rows. The chips run from the latest to the first, so
        // Blue stands in front.
        QCOMPARE(form->valuesDropdown(1)->chipLabels(), (QStringList { "Blue", "Red" }));
        QCOMPARE(rowsOf(form), QStringLiteral("Red|S-2-1,Blue|S-2-2"));
        QVERIFY(waitUntil([&] { return page->state().selectedVariationIds == QStringList { "1" }; }));
        // Ticking another value keeps the edited rows' batches and numbers them anew.
        tick(form->valuesDropdown(1), { "Green" });
        // The new value is appended as the third row, and its batch S-2-3 follows from the product
        // code and its position.
        QCOMPARE(rowsOf(form), QStringLiteral("Red|S-2-1,Blue|S-2-2,Green|S-2-3"));
        // The existing rows must keep their batch id and stock when the rows are built again.
        // Losing id 21 would cut the tie to the stored batch, and the 8 in stock would be gone
        // from the form.
        QCOMPARE(page->state().variantStocks.at(0).stockId, std::optional<QString>("21"));
        QCOMPARE(page->state().variantStocks.at(0).productStock, std::optional<QString>("8"));
    }

    // --- Combos -----------------------------------------------------------------------------------

    void comboSaveRequest()
    {
        Screen s;
        // The currency sign is read from the active session, so the session of this screen has to
        // be made the active one before the sign is set and the page is opened.
        Session::setActive(&s.session);
        s.session.setCurrencyValues(QStringLiteral("৳"), QStringLiteral("Taka"));
        AddProduct* page = s.open({ std::nullopt, QStringLiteral("C-1") });
        choose(s.in<QComboBox>(page, "productKindCombo"), QStringLiteral("Combo"));
        ComboProductForm* form = page->comboForm();
        QVERIFY(form);
        typeInto(s.edit(page, "productNameField"), QStringLiteral("Breakfast"));
        click(s.in<QPushButton>(page, "saveProductButton"));
        // A combo without products is refused on the spot, with a notice and before any request,
        // so this is checked without waiting.
        QVERIFY(s.port->notices().contains(QStringLiteral("toast-error:Please add products to combo")));
        // The margin is entered while there are no lines, so that the sale price has to follow
        // from each line as it is added.
        typeInto(s.edit(form, "comboMarginField"), QStringLiteral("20"));

        // Adds one line as a user does: open the popup, search, take the first suggestion, enter
        // quantity and price, save. A null price clears the price field and so leaves the choice
        // of price to the batch.
        const auto addLine = [&](const QString& query, const QString& quantity, const QString& price) {
            click(s.in<QPushButton>(form, "comboAddButton"));
            QVERIFY(waitUntil([&] { return qobject_cast<AddOrEditComboItem*>(s.nav->currentPage()); }));
            auto* popup = qobject_cast<AddOrEditComboItem*>(s.nav->currentPage());
            // The search works on candidates that come from the product list; typing before they
            // are there would find nothing.
            QVERIFY(waitUntil([&] { return !popup->candidates().isEmpty(); }));
            typeInto(s.edit(popup, "comboSearchField"), query);
            QVERIFY(!popup->entries().isEmpty());
            auto* suggestions = s.in<QListWidget>(popup, "comboSuggestions");
            QVERIFY(suggestions->isVisibleTo(popup));
            // The rows of a QListWidget are drawn by the list and are not widgets, so there is
            // nothing to click directly. The rectangle is in viewport coordinates, and the click
            // has to go to the viewport.
            const QRect first = suggestions->visualItemRect(suggestions->item(0));
            QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {}, first.center());
            QVERIFY(!s.edit(popup, "comboPriceField")->text().isEmpty());
            typeInto(s.edit(popup, "comboQuantityField"), quantity);
            if (price.isNull())
                s.edit(popup, "comboPriceField")->clear();
            else
                typeInto(s.edit(popup, "comboPriceField"), price);
            s.shot(QStringLiteral("combo_item_popup"));
            // Counted before saving, so that the wait sees this line arrive however many the form
            // already has.
            const qsizetype lines = form->items().size();
            click(s.in<QPushButton>(popup, "comboItemSave"));
            QVERIFY(waitUntil([&] { return s.nav->currentPage() == page && form->items().size() == lines + 1; }));
        };
        addLine(QStringLiteral("tea"), QStringLiteral("2"), QStringLiteral("10"));
        addLine(QStringLiteral("BISC"), QStringLiteral("1"), QString()); // the batch's own price, 5.5
        QCOMPARE(form->items().size(), 2);
        // The lines add up to 2 x 10 + 1 x 5.50 = 25.50, and the margin of 20 makes the sale price
        // 25.50 x 1.20 = 30.60.
        QCOMPARE(s.in<QLabel>(form, "comboNetTotal")->text(), QStringLiteral("৳25.50"));
        QCOMPARE(s.edit(form, "comboSalePriceField")->text(), QStringLiteral("30.60"));
        QCOMPARE(s.in<QLabel>(form->lineWidgets().at(0), "comboLineTotal")->text(), QStringLiteral("৳20.0"));
        QCOMPARE(s.in<QLabel>(form->lineWidgets().at(0), "comboLineSubtitle")->text(),
            QStringLiteral("Code : T-7, Batch No.: T-7-1"));
        // Typing a sale price moves the margin; a change of the lines prices from that margin.
        typeInto(s.edit(form, "comboSalePriceField"), QStringLiteral("51"));
        // 51 is twice the total of 25.50, so the margin becomes 100.00.
        QCOMPARE(s.edit(form, "comboMarginField")->text(), QStringLiteral("100.00"));
        s.fullShot(QStringLiteral("add_combo_lines"), page);

        click(s.in<QPushButton>(page, "saveProductButton"));
        QVERIFY(waitUntil([&] { return s.server.requestsTo("POST", "/api/v1/products").size() == 1; }));
        const test::RecordedRequest request = s.server.requestsTo("POST", "/api/v1/products").first();
        QCOMPARE(part(request, "product_type"), QStringLiteral("combo"));
        // Prices are brought into one form, so the typed "10" is sent as "10.0". The second line
        // sends 5.5 although its price field was left empty, so the server gets a definite price
        // for each line.
        QCOMPARE(part(request, "combo_products"),
            QStringLiteral(R"([{"stock_id":"71","quantity":"2","purchase_price":"10.0"},{"stock_id":"81","quantity":"1","purchase_price":"5.5"}])"));
        QCOMPARE(part(request, "profit_percent"), QStringLiteral("100.00"));
        QCOMPARE(part(request, "productSalePrice"), QStringLiteral("51"));
        // The net total stands as the purchase price: no tax, so no tax amount.
        QCOMPARE(part(request, "vat_amount"), QStringLiteral("0.0"));
        // A combo has no batches of its own: it refers to those of its components by "stock_id",
        // and the "stocks" part is left out altogether.
        QCOMPARE(part(request, "stocks"), QStringLiteral("<none>"));
    }

    void editedComboLoadsItsComponents()
    {
        Screen s;
        // Three components, each a different case: batch 71 has an empty price and takes that of
        // the batch, 999 is unknown and is dropped, and 92 has a price of its own. The sale price
        // of 99 does not match these lines.
        AddProduct* page = s.open({ productFrom(R"({"id":3,"productName":"Box","productCode":"C-3","product_type":"combo",
            "productSalePrice":99,"profit_percent":10,
            "combo_products":[{"stock_id":71,"quantity":3,"purchase_price":""},{"stock_id":999,"quantity":1,"purchase_price":2},
                              {"stock_id":92,"quantity":1,"purchase_price":20}]})"),
            {} });
        ComboProductForm* form = page->comboForm();
        QVERIFY(form);
        // A stored component holds just the batch id, quantity and price. Its name and default
        // price have to be looked up in the product list, so the lines appear once that has been
        // read.
        QVERIFY(waitUntil([&] { return form->isInitialized(); }));
        QCOMPARE(form->items().size(), 2); // batch 999 is gone
        QCOMPARE(s.in<QLabel>(form->lineWidgets().at(1), "comboLineTitle")->text(), QStringLiteral("Shirt (Blue)"));
        // 3 x 10 (the batch's price) + 1 x 20, margin 10: the stored sale price gives way.
        QCOMPARE(s.in<QLabel>(form, "comboNetTotal")->text(), QStringLiteral("$50.00"));
        QCOMPARE(s.edit(form, "comboMarginField")->text(), QStringLiteral("10"));
        // 50 x 1.10 = 55.00, calculated from the lines that were found and not taken from the
        // stored 99.
        QCOMPARE(s.edit(form, "comboSalePriceField")->text(), QStringLiteral("55.00"));
        QCOMPARE(page->state().comboItems.size(), 2);
        // The price taken from the batch is written back to the line, so a save sends 10.0 and not
        // the empty value that was loaded.
        QCOMPARE(page->state().comboItems.at(0).purchasePrice, std::optional<QString>("10.0"));

        // Editing a line shows its batch and price.
        form->lineWidgets().at(1)->findChild<QAction*>(QStringLiteral("edit"))->trigger();
        QVERIFY(waitUntil([&] { return qobject_cast<AddOrEditComboItem*>(s.nav->currentPage()); }));
        auto* popup = qobject_cast<AddOrEditComboItem*>(s.nav->currentPage());
        // The popup writes the variant as "Shirt - Blue", while the line in the form has "Shirt
        // (Blue)"; both name the same batch.
        QCOMPARE(s.edit(popup, "comboProductField")->text(), QStringLiteral("Shirt - Blue"));
        QCOMPARE(s.edit(popup, "comboPriceField")->text(), QStringLiteral("20.0"));
        QCOMPARE(s.edit(popup, "comboUnitsField")->text(), QStringLiteral("Pcs"));
        QCOMPARE(s.edit(popup, "comboTotalField")->text(), QStringLiteral("20.00"));
        typeInto(s.edit(popup, "comboQuantityField"), QStringLiteral("0"));
        click(s.in<QPushButton>(popup, "comboItemSave"));
        // A quantity of 0 is accepted. The line stays in the list and adds nothing, so the total
        // drops from 50 to 3 x 10 = 30.00.
        QVERIFY(waitUntil([&] { return s.nav->currentPage() == page && form->items().at(1).quantity == 0; }));
        QCOMPARE(s.in<QLabel>(form, "comboNetTotal")->text(), QStringLiteral("$30.00"));
        // Delete a line.
        form->lineWidgets().at(0)->findChild<QAction*>(QStringLiteral("delete"))->trigger();
        // Both the items and their widgets are awaited, because the form could drop the item first
        // and redraw its lines later.
        QVERIFY(waitUntil([&] { return form->items().size() == 1 && form->lineWidgets().size() == 1; }));
        // What remains is the line with quantity 0, so the total is 0 and the sale price becomes
        // 0.00, with the margin of 10 making no difference.
        QCOMPARE(s.edit(form, "comboSalePriceField")->text(), QStringLiteral("0.00"));
    }

    // The popup must not close on Save until a product that can be sold has been chosen, and
    // cancelling it must leave the combo as it was.
    void comboPopupNeedsAProduct()
    {
        Screen s;
        AddProduct* page = s.open({ std::nullopt, QStringLiteral("C") });
        choose(s.in<QComboBox>(page, "productKindCombo"), QStringLiteral("Combo"));
        click(s.in<QPushButton>(page->comboForm(), "comboAddButton"));
        QVERIFY(waitUntil([&] { return qobject_cast<AddOrEditComboItem*>(s.nav->currentPage()); }));
        auto* popup = qobject_cast<AddOrEditComboItem*>(s.nav->currentPage());
        QCOMPARE(s.in<QLabel>(popup, "comboItemTitle")->text(), QStringLiteral("Please Add A Product"));
        click(s.in<QPushButton>(popup, "comboItemSave"));
        QCOMPARE(s.snackText(), QStringLiteral("Please select a product"));
        QCOMPARE(s.nav->currentPage(), popup);
        // The heading of a variant product chooses nothing; combos are never offered.
        QVERIFY(waitUntil([&] { return !popup->candidates().isEmpty(); }));
        typeInto(s.edit(popup, "comboSearchField"), QStringLiteral("shirt"));
        // Entry 0 is the heading of the variant product; the entries that can be chosen follow
        // below it.
        QCOMPARE(popup->entries().size(), 3);
        // Choosing the heading has no effect, so the popup still has no product and the next Save
        // keeps it open.
        popup->choose(0);
        click(s.in<QPushButton>(popup, "comboItemSave"));
        QCOMPARE(s.nav->currentPage(), popup);
        typeInto(s.edit(popup, "comboSearchField"), QStringLiteral("gift"));
        QVERIFY(popup->entries().isEmpty());
        // The list widget shows a row of text when nothing matches, while entries() is empty. The
        // rows in the widget can therefore not be counted to learn how many products were found.
        QCOMPARE(s.in<QListWidget>(popup, "comboSuggestions")->item(0)->text(), QStringLiteral("No Item Found"));
        click(s.in<QPushButton>(popup, "comboItemCancel"));
        QVERIFY(waitUntil([&] { return s.nav->currentPage() == page; }));
        QVERIFY(page->comboForm()->items().isEmpty());
    }

    // --- The multi-select -------------------------------------------------------------------------

    void multiSelectReportsEveryChange()
    {
        // Tests the drop-down by itself, placed in the window without a page. The reports collect
        // each list of values it hands to its listener, in order.
        Screen s;
        QList<QVariantList> reports;
        const QList<MultiSelectDropdownMenuItem> items { { "A", 1 }, { "B", 2 }, { "C", 3 } };
        // The starting values {9, 3, 1, 1} hold an unknown value, a duplicate, and an order other
        // than that of the items.
        auto* dropdown = new BrindelMultiSelectDropdown(items, QStringLiteral("Letters"),
            [&](const QVariantList& values) { reports.append(values); }, { 9, 3, 1, 1 }, {}, &s.window);
        dropdown->setGeometry(20, 20, 400, 60);
        dropdown->show();
        // The start follows the items' order: matching values once each, unknown ones ignored.
        QCOMPARE(dropdown->selectedValues(), (QVariantList { 1, 3 }));
        QCOMPARE(dropdown->chipLabels(), (QStringList { "C", "A" }));
        // Drops whatever was reported while the drop-down was being set up, so that the list below
        // holds just the clicks and the closing.
        reports.clear();
        dropdown->openMenu();
        click(dropdown->menu()->row(0)); // A off
        click(dropdown->menu()->row(1)); // B on
        QVERIFY(dropdown->isMenuOpen());
        QVERIFY(dropdown->menu()->isChecked(1));
        QVERIFY(!dropdown->menu()->isChecked(0));
        dropdown->closeMenu();
        // Unticking A leaves {3}, ticking B gives {3, 2}, and closing repeats {3, 2}. A new tick
        // goes to the end and is not sorted into the items' order; the variant form relies on this
        // for the order of its names.
        QCOMPARE(reports, (QList<QVariantList> { { 3 }, { 3, 2 }, { 3, 2 } }));
        QCOMPARE(dropdown->chipLabels(), (QStringList { "B", "C" }));
        s.shot(QStringLiteral("multi_select_chips"), dropdown);
        // Removing chips; the last one brings the hint back.
        reports.clear();
        const auto removes = dropdown->findChildren<QPushButton*>(QStringLiteral("chipRemove"));
        QCOMPARE(removes.size(), 2);
        // The remove buttons are in the order of the chips. The first belongs to B, the latest
        // tick, so C with the value 3 is left.
        click(removes.at(0));
        QCOMPARE(reports.last(), (QVariantList { 3 }));
        // The button is looked up again instead of using the second one found before, so the test
        // does not rely on the old chips outliving a change of the selection.
        click(dropdown->findChild<QPushButton*>(QStringLiteral("chipRemove")));
        QCOMPARE(reports.last(), QVariantList());
        QCOMPARE(dropdown->findChild<QLabel*>(QStringLiteral("multiSelectHint"))->text(), QStringLiteral("Select Items"));
        QVERIFY(dropdown->findChild<QLabel*>(QStringLiteral("multiSelectHint"))->isVisibleTo(dropdown));
        // Opening and closing without a tap reports once.
        reports.clear();
        dropdown->openMenu();
        dropdown->closeMenu();
        // A listener must expect a report with an unchanged selection. The drop-down does not
        // filter these out, and the variant form compares for itself.
        QCOMPARE(reports.size(), 1);
    }

    // --- The settings drawer ----------------------------------------------------------------------

    void settingsDrawer()
    {
        Screen s;
        s.server.on("POST", "/api/v1/product-settings", FakeResponse::json(R"({"message":"ok"})"));
        AddProduct* page = s.open();
        QCOMPARE(s.in<QPushButton>(page, "openSettingsButton")->toolTip(), QStringLiteral("Open Setting"));
        click(s.in<QPushButton>(page, "openSettingsButton"));
        auto* drawer = page->findChild<ProductSettingsDrawer*>();
        QVERIFY(drawer);
        QCOMPARE(drawer->findChildren<ui::ToggleSwitch*>().size(), 29);
        QCOMPARE(s.in<QLabel>(drawer, "settingsDrawerTitle")->text(), QStringLiteral("Product Settings"));
        s.shot(QStringLiteral("settings_drawer"));
        // The three kinds start switched on, so one click on each turns all of them off.
        for (const char* kind : { "settingSwitch-Show Single", "settingSwitch-Show Variant", "settingSwitch-Show Combo" })
            click(s.in<ui::ToggleSwitch>(drawer, kind));
        click(s.in<QPushButton>(drawer, "saveSettingsButton"));
        // The choice is refused before anything is sent. The drawer stays open with the switches
        // as the user left them, so that it can be corrected.
        QVERIFY(waitUntil([&] {
            return s.port->notices().contains(QStringLiteral("toast-error:Please enable at least one: Single, Variant or Combo"));
        }));
        QVERIFY(s.server.requestsTo("POST", "/api/v1/product-settings").isEmpty());
        QVERIFY(page->findChild<ProductSettingsDrawer*>());

        // Variant alone: sent, the settings are read again, the drawer closes and the page follows.
        click(s.in<ui::ToggleSwitch>(drawer, "settingSwitch-Show Variant"));
        // The answer for the next read is put in place before Save is pressed, because the
        // drawer's save leads to a fresh read of the settings and the page follows that answer,
        // not the switches.
        s.server.on("GET", "/api/v1/product-settings",
            FakeResponse::json(R"({"data":{"modules":{"show_product_type_single":"0","show_product_type_variant":"1","show_product_type_combo":"0"}}})"));
        const qsizetype reads = s.server.requestsTo("GET", "/api/v1/product-settings").size();
        click(s.in<QPushButton>(drawer, "saveSettingsButton"));
        QVERIFY(waitUntil([&] { return s.server.requestsTo("POST", "/api/v1/product-settings").size() == 1; }));
        // Flags travel as "1" and "0", the ones left alone included, so the request describes the
        // settings as a whole and not just what was changed.
        const test::RecordedRequest sent = s.server.requestsTo("POST", "/api/v1/product-settings").first();
        QCOMPARE(part(sent, "show_product_name"), QStringLiteral("1"));
        QCOMPARE(part(sent, "show_product_type_single"), QStringLiteral("0"));
        QCOMPARE(part(sent, "show_product_type_variant"), QStringLiteral("1"));
        QCOMPARE(part(sent, "show_rack"), QStringLiteral("1"));
        QVERIFY(waitUntil([&] { return !page->findChild<ProductSettingsDrawer*>(); }));
        QVERIFY(waitUntil([&] { return s.server.requestsTo("GET", "/api/v1/product-settings").size() > reads; }));
        QVERIFY(waitUntil([&] { return entries(s.in<QComboBox>(page, "productKindCombo")) == QStringList { "Variations" }; }));
        // The page was showing Single, which is no longer offered. It has to move to the remaining
        // kind, or it would save a kind that the settings do not allow.
        QCOMPARE(page->productType(), ProductType::variant);
        // Flags the answer leaves out take their defaults: "HSN Code" and the rack stay.
        QVERIFY(s.edit(page, "hsnCodeField")->isVisibleTo(page));
        QVERIFY(s.in<QComboBox>(page, "rackCombo")->isVisibleTo(page));
        // The product code was shown before and is off by default. The new answer does not mention
        // it, so it disappears: a flag left out means its default and not "as before".
        QVERIFY(!s.edit(page, "productCodeField")->isVisibleTo(page));
    }

    // Settings that could not be read are never replaced by the defaults: the drawer says why,
    // offers Retry and no Save, and starts from the stored settings once they read.
    void settingsDrawerAfterAFailedRead()
    {
        Screen s;
        // The failing read is set up before the drawer is opened, since the drawer depends on it
        // for its switches.
        s.server.on("GET", "/api/v1/product-settings", FakeResponse::json(500, R"({"message":"Server Error"})"));
        s.server.on("POST", "/api/v1/product-settings", FakeResponse::json(R"({"message":"ok"})"));
        // Opened over the product list, as its options menu opens it.
        QWidget* page = orvella::test::standInPage(QStringLiteral("productList"));
        [[maybe_unused]] auto pushed = s.nav->push(page);
        orvella::test::drainEvents();
        // The drawer can be opened over any page: it gets the page to lie on and the container to
        // read from, and does not need the Add Product form.
        openProductSettingsDrawer(page, s.container, {});
        auto* drawer = page->findChild<ProductSettingsDrawer*>();
        QVERIFY(drawer);
        QVERIFY(waitUntil([&] { return s.in<RetryPanel>(drawer, "settingsDrawerError")->isVisible(); }));
        QVERIFY(!drawer->hasSettings());
        // Without settings there must be nothing to save. Switches standing on their defaults with
        // a Save button beside them would let one press overwrite what the server holds.
        QVERIFY(!s.in<QPushButton>(drawer, "saveSettingsButton")->isVisible());
        QVERIFY(!s.in<ui::ToggleSwitch>(drawer, "settingSwitch-Show Single")->isVisible());
        s.shot(QStringLiteral("settings_drawer_failed"));
        QVERIFY(s.server.requestsTo("POST", "/api/v1/product-settings").isEmpty());

        // Retry reads them again; the switches stand on what the server holds.
        s.server.on("GET", "/api/v1/product-settings",
            FakeResponse::json(R"({"data":{"modules":{"show_product_code":"1","show_rack":"0","show_product_type_single":"1"}}})"));
        // By now the server answers properly, so Retry leads to a second read that succeeds, and
        // the Save button appears with the switches.
        click(s.in<RetryPanel>(drawer, "settingsDrawerError")->retryButton());
        QVERIFY(waitUntil([&] { return s.in<QPushButton>(drawer, "saveSettingsButton")->isVisible(); }));
        QVERIFY(drawer->hasSettings());
        QVERIFY(s.in<ui::ToggleSwitch>(drawer, "settingSwitch-Product Code")->isChecked());
        // The rack is on by default, so an unticked switch proves that the stored "0" was used.
        QVERIFY(!s.in<ui::ToggleSwitch>(drawer, "settingSwitch-Rack")->isChecked());
        // One switch is changed, so that the request must combine the user's change with the
        // values just read.
        click(s.in<ui::ToggleSwitch>(drawer, "settingSwitch-Product Stock"));
        click(s.in<QPushButton>(drawer, "saveSettingsButton"));
        QVERIFY(waitUntil([&] { return s.server.requestsTo("POST", "/api/v1/product-settings").size() == 1; }));
        const test::RecordedRequest sent = s.server.requestsTo("POST", "/api/v1/product-settings").first();
        QCOMPARE(part(sent, "show_product_code"), QStringLiteral("1"));
        QCOMPARE(part(sent, "show_rack"), QStringLiteral("0"));
        QCOMPARE(part(sent, "show_product_stock"), QStringLiteral("1"));
        QCOMPARE(part(sent, "show_shelf"), QStringLiteral("1")); // the record's own default for a flag left out
    }

    // --- The picture ------------------------------------------------------------------------------

    void pictureIsPickedSentAndNeverRemovedFromTheServer()
    {
        // Takes a product with a stored picture through picking, removing, cancelling and saving.
        // A picked picture lies over the stored one, and dropping the pick brings the stored one
        // back.
        Screen s;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("green tea.png"));
        QImage(40, 40, QImage::Format_RGB32).save(file);
        // The fake picker hands back this file without opening a dialog of the system. The name
        // contains a space, so the test also covers how such a name is sent.
        s.fakes.imagePicker->answer = file;
        AddProduct* page = s.open({ productFrom(R"({"id":6,"productName":"Tea","productPicture":"uploads/tea.png",
            "stocks":[{"id":61}]})"), {} });
        AddProductPicture* picture = page->picture();
        QVERIFY(!picture->showsUploadTile());
        QVERIFY(!picture->isRemovable()); // the stored picture can only be replaced
        click(picture);
        QVERIFY(waitUntil([&] { return s.dialog() && s.dialog()->findChild<QPushButton*>(QStringLiteral("pictureGallery")); }));
        s.shot(QStringLiteral("picture_dialog"));
        click(s.dialog()->findChild<QPushButton*>(QStringLiteral("pictureGallery")));
        QVERIFY(waitUntil([&] { return picture->pickedPicture().has_value(); }));
        QVERIFY(waitUntil([&] { return !s.dialog(); }));
        QVERIFY(picture->isRemovable());
        click(s.in<QPushButton>(picture, "pictureRemove"));
        QVERIFY(!picture->pickedPicture());
        // Removing the pick falls back to the stored picture; the empty upload tile would wrongly
        // suggest that the product has none.
        QVERIFY(!picture->showsUploadTile());
        // Cancelling the picker after a pick drops that pick.
        click(picture);
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        click(s.dialog()->findChild<QPushButton*>(QStringLiteral("pictureGallery")));
        QVERIFY(waitUntil([&] { return picture->pickedPicture().has_value() && !s.dialog(); }));
        // An empty answer from the picker stands for the user cancelling it.
        s.fakes.imagePicker->answer.reset();
        click(picture);
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        click(s.dialog()->findChild<QPushButton*>(QStringLiteral("pictureGallery")));
        // Both conditions are awaited together: the pick must be gone and the dialog closed before
        // the picture is clicked again.
        QVERIFY(waitUntil([&] { return !picture->pickedPicture() && !s.dialog(); }));
        // A pick goes out as the file part "productPicture".
        s.fakes.imagePicker->answer = file;
        click(picture);
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        click(s.dialog()->findChild<QPushButton*>(QStringLiteral("pictureGallery")));
        QVERIFY(waitUntil([&] { return picture->pickedPicture().has_value() && !s.dialog(); }));
        s.server.on("POST", "/api/v1/products/6", FakeResponse::json(R"({"message":"Updated"})"));
        click(s.in<QPushButton>(page, "saveProductButton"));
        QVERIFY(waitUntil([&] { return s.server.requestsTo("POST", "/api/v1/products/6").size() == 1; }));
        const test::RecordedRequest request = s.server.requestsTo("POST", "/api/v1/products/6").first();
        // The part is searched by hand because textParts leaves out files and part() does not say
        // whether a part is one. Only a part with a filename counts, and it must carry the bare
        // file name without its folder.
        bool found = false;
        for (const auto& p : request.parts) {
            if (p.name == "productPicture" && p.hasFilename) {
                found = true;
                QCOMPARE(p.filename, QByteArray("green tea.png"));
            }
        }
        QVERIFY(found);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the class above. The moc
// file is included below because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestAddProductScreens)
#include "test_add_product_screens.moc"
