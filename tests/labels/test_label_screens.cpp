// Drives the label generator and the PDF preview as a user would, with a faked server, share
// service and print hook behind them. A test builds the window, opens the generator, picks
// products by typing and clicking, and then looks at the visible rows, the snack message, the page
// on top of the navigator or the bytes handed to sharing and printing. Server replies must be in
// place before the page that asks for them is opened. Building, sharing and fetching finish later
// than the click that starts them, so tests wait for the result before checking it.
#define ZX_USE_UTF8 1

#include "core/crud/client_session_provider.h"
#include "core/platform/fakes/fake_share_service.h"
#include "core/platform/fakes/fake_standard_paths.h"
#include "core/session/business_info_provider.h"
#include "core/widgets/overlay_dialog.h"
#include "documents/pdf_reader.h"
#include "core/l10n/s.h"
#include "products/labels/ui/barcode_generator_screen.h"
#include "products/labels/ui/label_count_dialog.h"
#include "products/labels/ui/label_pdf_view.h"
#include "products/labels/ui/label_screens.h"
#include "products/labels/ui/pdf_preview_screen.h"
#include "products/labels/ui/product_search_box.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::products;
using namespace orvella::products::labels;
using orvella::test::FakeResponse;
using orvella::test::PdfReader;
using orvella::test::waitUntil;

namespace {

// A user without a visibility entry, which the screens treat as having every right.
const QByteArray kOwner = R"({"id":1})";

// Green Tea: one batch of 12; Rice: three batches; Grapes: out of stock; Empty: no batches;
// Cap: a one-batch variant; Bad: a code Code 128 cannot carry.
const QByteArray kProducts = R"({"message":"ok","data":[
  {"id":1,"productName":"Green Tea","productCode":"TEA-1","product_type":"single",
   "stocks":[{"id":11,"batch_no":"T1","productStock":12,"productSalePrice":120,"mfg_date":"2024-03-05T00:00:00.000000Z"}]},
  {"id":2,"productName":"Rice","productCode":"RICE-2","product_type":"single",
   "stocks":[{"id":21,"batch_no":"A","productStock":5,"productSalePrice":10},
             {"id":22,"batch_no":"B","productStock":3,"productSalePrice":11},
             {"id":23,"batch_no":"C","productStock":2,"productSalePrice":12}]},
  {"id":3,"productName":"grapes","productCode":"GRP-3","product_type":"single",
   "stocks":[{"id":31,"batch_no":"G","productStock":0,"productSalePrice":4.5}]},
  {"id":4,"productName":"Empty Box","productCode":"EMP-4","product_type":"single","stocks":[]},
  {"id":5,"productName":"Cap","productCode":"CAP-5","product_type":"variant",
   "stocks":[{"id":51,"batch_no":"RED","productStock":2}]},
  {"id":6,"productName":"Bad Code","productCode":"Ü-6","product_type":"single",
   "stocks":[{"id":61,"batch_no":"X","productStock":1}]}
]})";

// A signed-in user in a 1440 x 900 window; visibility: the user's permission matrix (empty:
// the owner, full access).
struct Screen : orvella::test::ScreenWindowFixture
{
    // Sets the token, the session and the server's replies before the window is shown, so nothing
    // can ask for them too early. A test that needs another reply sets it again after this and
    // before it opens the page.
    explicit Screen(const QByteArray& visibility = {}, const QByteArray& business = {})
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        const QByteArray user = visibility.isEmpty() ? kOwner : QByteArray(R"({"id":3,"visibility":)") + visibility + '}';
        // A business reply passed by the test is sent as it stands, and the visibility argument
        // then has no effect, since it travels inside the default reply.
        server.on("GET", "/api/v1/business",
                  business.isEmpty() ? FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":)" + user
                                                          + "}}")
                                     : FakeResponse::json(business));
        server.on("GET", "/api/v1/products", FakeResponse::json(kProducts));
        show();
    }

    // Opens the generator and returns once both the product area and the button bar have left
    // their first page, the one shown while loading. An error page ends the wait too, so tests of
    // failures can use this as well.
    BarcodeGeneratorScreen* openGenerator(LabelScreenHooks hooks = {})
    {
        auto* screen = qobject_cast<BarcodeGeneratorScreen*>(makeBarcodeGenerator(context, std::move(hooks)));
        nav->push(screen);
        // The outcome of the wait is not checked here; if loading never ends, the test's own
        // checks on the page fail.
        [[maybe_unused]] const bool ready = waitUntil([&] {
            return screen->findChild<QStackedWidget*>("labelGeneratorArea")->currentIndex() != 0
                && screen->findChild<QStackedWidget*>("labelActionsBar")->currentIndex() != 0;
        });
        return screen;
    }

    QLineEdit* search() const { return find<QLineEdit>("labelProductSearch"); }
    QListView* suggestions() const { return find<QListView>("labelProductSuggestions"); }

    // Reads the model and not the painted list, so names scrolled out of sight are included, in
    // the order of the list.
    QStringList suggestionNames() const
    {
        QStringList names;
        QAbstractItemModel* model = suggestions()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }

    // Types into the search and picks the suggestion named name with a click.
    void pick(const QString& typed, const QString& name)
    {
        // A failed check in here returns from pick alone: the test is marked as failed, but its
        // next lines still run.
        search()->setFocus();
        QTest::keyClicks(search(), typed);
        QVERIFY(waitUntil([&] { return suggestions()->isVisible(); }));
        // The name must match exactly, letter case included, so it is "grapes" and not "Grapes".
        // indexOf gives -1 when it is not offered.
        const int row = int(suggestionNames().indexOf(name));
        QVERIFY2(row >= 0, qPrintable(name));
        const QModelIndex index = suggestions()->model()->index(row, 0);
        // Brings the row into view first; otherwise its rectangle could lie outside the viewport
        // and the click would miss. The click goes to the viewport because that is the widget of
        // an item view that receives the mouse.
        suggestions()->scrollTo(index);
        QTest::mouseClick(suggestions()->viewport(), Qt::LeftButton, {}, suggestions()->visualRect(index).center());
        // A pick closes the list and empties the field. The next pick depends on this, as it types
        // without clearing first.
        QVERIFY(!suggestions()->isVisible());
        QVERIFY(search()->text().isEmpty());
    }

    QList<QLineEdit*> quantityFields() const
    {
        QList<QLineEdit*> fields;
        // findChildren also returns fields on pages that are covered or hidden, hence the test for
        // visibility. Tests use the position in this list as the row number.
        for (QLineEdit* field : window.findChildren<QLineEdit*>("labelQuantity"))
            if (field->isVisible())
                fields << field;
        return fields;
    }
    QStringList quantities() const
    {
        QStringList texts;
        for (QLineEdit* field : quantityFields())
            texts << field->text();
        return texts;
    }
    QStringList rowNames() const
    {
        QStringList names;
        for (QLabel* label : window.findChildren<QLabel*>("labelRowName"))
            if (label->isVisible())
                names << label->text();
        return names;
    }

    // Types a new quantity into a row's field.
    void setQuantity(int row, const QString& text)
    {
        // Uses real key presses, because setText would go past the field's input filter. Clearing
        // the field first sets the row's quantity to 0 for a moment, before the new digits arrive.
        QLineEdit* field = quantityFields().at(row);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    void click(const char* name)
    {
        auto* widget = find<QWidget>(name);
        // A hidden button could still be found by name, so it must be visible before it is
        // clicked.
        QVERIFY2(widget && widget->isVisible(), name);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    void chooseLabelSize(const QString& key)
    {
        auto* choice = find<QComboBox>("labelSizeChoice");
        const int index = choice->findData(key);
        // Setting the index from code does not send activated, which Qt keeps for a choice made by
        // the user, so the next line sends it by hand.
        choice->setCurrentIndex(index);
        Q_EMIT choice->activated(index);
    }

    // Null while another page is on top. Tests use this both to wait for the preview and to prove
    // that none was opened.
    PdfPreviewScreen* preview() const { return qobject_cast<PdfPreviewScreen*>(nav->currentPage()); }

};

// What the print hook was handed.
struct PrintCall
{
    QWidget* context = nullptr;
    QString labelSize;
    QByteArray pdf;
};

LabelScreenHooks recording(QList<PrintCall>& calls)
{
    LabelScreenHooks hooks;
    // Holds the list by reference, so the list has to exist for as long as the hook may be called.
    hooks.printLabels = [&calls](QWidget* context, const QString& labelSize, const QByteArray& pdf) {
        calls.append({ context, labelSize, pdf });
    };
    return hooks;
}

} // namespace

// A fresh Screen in each test keeps rows, messages and server replies from leaking into the next
// one.
class TestLabelScreens final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bodyFollowsTheProductList()
    {
        Screen s;
        // Takes the place of the product list set up by Screen; the request is made when the
        // generator opens, so this is in time.
        s.server.on("GET", "/api/v1/products", FakeResponse::json(500, R"({"message":"down"})"));
        s.openGenerator();
        auto* area = s.find<QStackedWidget>("labelGeneratorArea");
        QCOMPARE(area->currentWidget()->objectName(), QStringLiteral("labelProductsError"));
        QVERIFY(s.find<QLabel>("labelProductsError")->text().contains(QStringLiteral("Failed to fetch Products (500)")));
        // The buttons follow the business record, which loaded.
        QCOMPARE(s.find<QStackedWidget>("labelActionsBar")->currentIndex(), 2);
    }

    void withoutTheBusinessRecordThereAreNoButtons()
    {
        // Neither reply gives a business record: the first is not JSON and the second is a 500. It
        // makes no difference which of them is read.
        Screen s({}, "not json");
        s.server.on("GET", "/api/v1/business", FakeResponse::json(500, R"({"message":"broken"})"));
        s.openGenerator();
        auto* bar = s.find<QStackedWidget>("labelActionsBar");
        QVERIFY(waitUntil([&] { return bar->currentIndex() != 0; }));
        QCOMPARE(bar->currentWidget()->objectName(), QStringLiteral("labelBusinessError"));
        QVERIFY(!s.find<QLabel>("labelBusinessError")->text().isEmpty());
        QVERIFY(!s.find<QPushButton>("labelPreviewButton")->isVisible());
    }

    void searchOffersNamesThatStartWithTheText()
    {
        Screen s;
        s.openGenerator();
        s.search()->setFocus();
        QVERIFY(waitUntil([&] { return s.suggestions()->isVisible(); }));
        // With nothing typed the whole list is offered, in the server's order and including the
        // product without batches.
        QCOMPARE(s.suggestionNames(), (QStringList { "Green Tea", "Rice", "grapes", "Empty Box", "Cap", "Bad Code" }));
        QTest::keyClicks(s.search(), QStringLiteral("GR"));
        // Matching ignores letter case but looks at the start of the name: "GR" finds "Green Tea"
        // and "grapes".
        QCOMPARE(s.suggestionNames(), (QStringList { "Green Tea", "grapes" }));
        // The second role carries a line for each batch. A stock of 0 reads "Out Of Stock" in
        // place of a number, and the price is printed as given, 4.5.
        QCOMPARE(s.suggestions()->model()->index(1, 0).data(Qt::UserRole + 2).toStringList(),
                 QStringList { "Batch: G, Out Of Stock | $4.5" });
        QCOMPARE(s.suggestions()->model()->index(0, 0).data(Qt::UserRole + 1).toString(), QStringLiteral("Code: TEA-1"));
        QCOMPARE(s.suggestions()->model()->index(0, 0).data(Qt::UserRole + 2).toStringList(),
                 QStringList { "Batch: T1, In Stock: 12 | $120" });
        s.shot(QStringLiteral("generator_suggestions"));
        // Escape closes the list but keeps the text, so the next key makes "grx".
        QTest::keyClick(s.search(), Qt::Key_Escape);
        QVERIFY(!s.suggestions()->isVisible());
        QTest::keyClicks(s.search(), QStringLiteral("x"));
        QVERIFY(!s.suggestions()->isVisible()); // nothing starts with "grx"
    }

    void pickingBuildsTheRows()
    {
        Screen s;
        s.openGenerator();
        QVERIFY(s.find<QWidget>("labelNoItems")->isVisible());
        s.pick(QStringLiteral("Green"), QStringLiteral("Green Tea"));
        QCOMPARE(s.rowNames(), QStringList { "Green Tea" });
        QCOMPARE(s.quantities(), QStringList { "12" });
        QVERIFY(!s.find<QWidget>("labelNoItems")->isVisible());

        // The same one-batch product again, with the keyboard: the row counts one more.
        s.search()->setFocus();
        QTest::keyClicks(s.search(), QStringLiteral("green"));
        // Return picks without the mouse. Green Tea is the one name that starts with "green", so
        // it is the row raised from 12 to 13.
        QTest::keyClick(s.search(), Qt::Key_Return);
        QCOMPARE(s.rowNames(), QStringList { "Green Tea" });
        QCOMPARE(s.quantities(), QStringList { "13" });

        // Three batches make three rows of the same name; again, one more each.
        s.pick(QStringLiteral("ri"), QStringLiteral("Rice"));
        QCOMPARE(s.rowNames(), (QStringList { "Green Tea", "Rice", "Rice", "Rice" }));
        // Each batch row starts at its own stock of 5, 3 and 2. The second pick adds one to each
        // of them and leaves the tea alone.
        QCOMPARE(s.quantities(), (QStringList { "13", "5", "3", "2" }));
        s.pick(QStringLiteral("ri"), QStringLiteral("Rice"));
        QCOMPARE(s.quantities(), (QStringList { "13", "6", "4", "3" }));

        // No batches: nothing; a one-batch variant: a batch row.
        s.pick(QStringLiteral("Emp"), QStringLiteral("Empty Box"));
        // Empty Box can be picked like the others and closes the list, but with no batch to stand
        // for it adds no row.
        QCOMPARE(s.rowNames().size(), 4);
        s.pick(QStringLiteral("Ca"), QStringLiteral("Cap"));
        QCOMPARE(s.rowNames().last(), QStringLiteral("Cap"));
        auto* screen = qobject_cast<BarcodeGeneratorScreen*>(s.nav->currentPage());
        // The visible name is just "Cap"; the key shows that the row belongs to the batch RED and
        // not to the product as a whole.
        QCOMPARE(screen->selection().rows().last().key, QStringLiteral("5_RED"));
        s.find<QToolButton>("labelOptionsHeader")->click();
        s.shot(QStringLiteral("generator_rows"));
    }

    void quantitiesAndRemovedRows()
    {
        Screen s;
        s.openGenerator();
        s.pick(QStringLiteral("gra"), QStringLiteral("grapes")); // out of stock: 0 labels
        QCOMPARE(s.quantities(), QStringList { "0" });
        // Quantity 0 may stand in the table; it is refused when labels are asked for.
        s.click("labelPreviewButton");
        QCOMPARE(s.snackText(), S::current().pleaseEnterAValidQuantity());
        QLineEdit* field = s.quantityFields().first();
        field->setFocus();
        // The field already holds "0", so the 4 lands behind it and the x is dropped. The text
        // stays "04" while the selection counts 4.
        QTest::keyClicks(field, QStringLiteral("4x"));
        QCOMPARE(field->text(), QStringLiteral("04")); // digits only
        auto* screen = qobject_cast<BarcodeGeneratorScreen*>(s.nav->currentPage());
        QCOMPARE(screen->selection().rows().first().quantity, 4.0);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // An empty field counts as 0, and the row stays in the table.
        QCOMPARE(screen->selection().rows().first().quantity, 0.0);

        s.pick(QStringLiteral("Green"), QStringLiteral("Green Tea"));
        s.quantityFields().at(1)->setFocus();
        // Adds a digit behind the stock of 12, which makes 120.
        QTest::keyClicks(s.quantityFields().at(1), QStringLiteral("0"));
        QCOMPARE(screen->selection().rows().at(1).quantity, 120.0);
        // Removing the first row keeps the second with its own field.
        s.click("labelRemoveRow");
        // The first remove button belongs to grapes, so tea moves from row 1 to row 0 and keeps
        // the 120 typed for it.
        QCOMPARE(s.rowNames(), QStringList { "Green Tea" });
        QCOMPARE(s.quantities(), QStringList { "120" });
        s.quantityFields().first()->setFocus();
        QTest::keyClick(s.quantityFields().first(), Qt::Key_Backspace);
        // Typing after the move has to reach the row's new index: 120 without its last digit is
        // 12. A field that still wrote to index 1 would fail here.
        QCOMPARE(screen->selection().rows().first().quantity, 12.0);
        s.click("labelRemoveRow");
        QVERIFY(s.rowNames().isEmpty());
        QVERIFY(s.find<QWidget>("labelNoItems")->isVisible());
        s.pick(QStringLiteral("Green"), QStringLiteral("Green Tea"));
        // Starts from the stock again; the quantities typed before the removal are forgotten.
        QCOMPARE(s.quantities(), QStringList { "12" });
    }

    void checksComeFirst_data()
    {
        QTest::addColumn<QByteArray>("visibility");
        QTest::addColumn<bool>("withRow");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral("You do not have permission to generate barcode.");
        // The right to read products is there, so the list loads and a row can be picked; what is
        // missing is the right to create barcodes. The answer must be the same with a row and
        // without.
        QTest::newRow("no right, no rows") << QByteArray(R"({"products":{"read":"1"}})") << false << refused;
        QTest::newRow("no right, a row") << QByteArray(R"({"products":{"read":"1"}})") << true << refused;
        QTest::newRow("no rows") << QByteArray(R"({"barcodes":{"create":"1"}})") << false
                                 << "Please select a product first";
    }
    void checksComeFirst()
    {
        QFETCH(QByteArray, visibility);
        QFETCH(bool, withRow);
        QFETCH(QString, message);
        // Preview and print have to make the same checks. Each gets its own Screen, so the message
        // of the first cannot be taken for that of the second.
        for (const char* button : { "labelPreviewButton", "labelPrintButton" }) {
            Screen s(visibility);
            QList<PrintCall> prints;
            s.openGenerator(recording(prints));
            if (withRow)
                s.pick(QStringLiteral("Green"), QStringLiteral("Green Tea"));
            s.click(button);
            QCOMPARE(s.snackText(), message);
            // Lets queued work run before looking for a print or a preview; checked right after
            // the click, their absence would prove little.
            orvella::test::drainEvents();
            QVERIFY(prints.isEmpty());
            QVERIFY(!s.preview());
        }
    }

    void labelSizeSetsTheSizeFields()
    {
        Screen s;
        s.openGenerator();
        QVERIFY(!s.find<QWidget>("labelOptionsContent")->isVisible());
        s.find<QToolButton>("labelOptionsHeader")->click();
        QVERIFY(s.find<QWidget>("labelOptionsContent")->isVisible());
        // Reads the fields in the order code, price, name, business name, packing date, the same
        // order as the lists it is compared with.
        auto sizes = [&s] {
            QStringList texts;
            for (const char* name : { "labelCodeSize", "labelPriceSize", "labelNameSize", "labelBusinessNameSize",
                                      "labelPackageDateSize" })
                texts << s.find<QLineEdit>(name)->text();
            return texts;
        };
        QCOMPARE(sizes(), (QStringList { "8", "8", "9", "8", "7" }));
        auto* choice = s.find<QComboBox>("labelSizeChoice");
        // The order of the choices is not the order of their keys: 80 x 40 comes first, then 58 x
        // 30, and the sheet last, although the sheet is selected at the start.
        QCOMPARE(choice->itemData(0).toString(), QStringLiteral("2"));
        QCOMPARE(choice->itemData(1).toString(), QStringLiteral("1"));
        QCOMPARE(choice->itemData(2).toString(), QStringLiteral("0"));
        QCOMPARE(choice->currentText(), S::current().thirtyTwoLabelPerSheet());
        // A size typed by hand is lost as soon as another label size is chosen: the 30 has become
        // 19.5 two lines further down.
        s.find<QLineEdit>("labelNameSize")->setText(QStringLiteral("30"));
        s.chooseLabelSize(QStringLiteral("1"));
        QCOMPARE(sizes(), QStringList(5, "19.5"));
        s.chooseLabelSize(QStringLiteral("2"));
        QCOMPARE(sizes(), QStringList(5, "20.0"));
        s.chooseLabelSize(QStringLiteral("0"));
        QCOMPARE(sizes(), (QStringList { "8", "8", "9", "8", "7" }));
        s.shot(QStringLiteral("generator_options"));
    }

    void previewShowsTheLabelPages_data()
    {
        QTest::addColumn<QString>("labelSize");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QSizeF>("pageSize");
        // 13 + 2 + 3 = 18 labels. A sheet holds 15, so they take 2 pages; on a roll they take 18.
        QTest::newRow("A4, 13 + 5 labels") << "0" << 2 << QSizeF(595.28, 841.89);
        QTest::newRow("80 x 40, one page a label") << "2" << 18 << QSizeF(226.77, 113.39);
    }
    void previewShowsTheLabelPages()
    {
        QFETCH(QString, labelSize);
        QFETCH(int, pages);
        QFETCH(QSizeF, pageSize);
        Screen s;
        s.openGenerator();
        s.pick(QStringLiteral("Green"), QStringLiteral("Green Tea"));
        s.pick(QStringLiteral("Green"), QStringLiteral("Green Tea")); // 13
        s.pick(QStringLiteral("ri"), QStringLiteral("Rice"));         // 5, 3 and 2
        s.setQuantity(1, QStringLiteral("2"));
        s.setQuantity(2, QStringLiteral("3"));
        // The last button belongs to the third Rice batch, so the rows that stay are tea and the
        // first two batches.
        QList<QToolButton*> removes = s.window.findChildren<QToolButton*>("labelRemoveRow");
        QTest::mouseClick(removes.last(), Qt::LeftButton);
        // Makes sure of the 18 labels first, so a wrong page count below can be blamed on the
        // document and not on the rows.
        QCOMPARE(s.quantities(), (QStringList { "13", "2", "3" }));
        // Rows now ask for 13, 2 and 3 labels.
        s.chooseLabelSize(labelSize);
        s.click("labelPreviewButton");
        QVERIFY(waitUntil([&] { return s.preview() != nullptr; }));
        // The busy overlay must be down again by the time the preview is on top.
        QCOMPARE(s.overlay.isBusy(), false);
        PdfPreviewScreen* preview = s.preview();
        QCOMPARE(preview->labelSize(), labelSize);
        QVERIFY(s.find<QLabel>("labelPreviewTitle")->text() == S::current().printBarCode());
        LabelPdfView* view = preview->view();
        QVERIFY(!view->hasError());
        QCOMPARE(view->pageCount(), pages);
        QVERIFY(qAbs(view->pageSize(0).width() - pageSize.width()) < 0.01);
        QVERIFY(qAbs(view->pageSize(0).height() - pageSize.height()) < 0.01);
        // Each page gets its own tile, even when there are 18 of them.
        QCOMPARE(view->pageTiles().size(), pages);
        QVERIFY(!s.find<QPushButton>("labelPreviewPrintButton")->isVisible()); // no print hook
        s.shot(QStringLiteral("preview_") + labelSize);
    }

    void previewOfAnUnreadableDocumentShowsWhy()
    {
        Screen s;
        // Opens the preview directly with bytes that are no PDF, since the generator would not
        // produce any. The error is expected at once, without waiting.
        QWidget* page = makeLabelPreview(s.context, QByteArray("not a pdf"), QStringLiteral("0"));
        s.nav->push(page);
        auto* preview = qobject_cast<PdfPreviewScreen*>(page);
        QVERIFY(preview->view()->hasError());
        QVERIFY(s.find<QLabel>("labelPdfError")->isVisible());
        QCOMPARE(preview->view()->pageCount(), 0);
    }

    void aCodeTheBarcodeCannotCarryIsReported()
    {
        Screen s;
        s.openGenerator();
        s.pick(QStringLiteral("Bad"), QStringLiteral("Bad Code"));
        s.click("labelPreviewButton");
        // The error comes up while the document is being made, after the click has returned, so
        // the message has to be waited for.
        QVERIFY(waitUntil([&] { return !s.snackText().isEmpty(); }));
        QVERIFY2(s.snackText().startsWith(QStringLiteral("Error generating barcodes: ")), qPrintable(s.snackText()));
        QVERIFY(!s.preview());
        // A failed build must take the busy overlay down, or the screen would stay blocked.
        QVERIFY(!s.overlay.isBusy());
        QCOMPARE(s.rowNames(), QStringList { "Bad Code" }); // the table stays
    }

    void manyLabelsAskFirst()
    {
        Screen s;
        s.openGenerator();
        s.pick(QStringLiteral("Green"), QStringLiteral("Green Tea"));
        s.setQuantity(0, QStringLiteral("1001"));
        s.click("labelPreviewButton");
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&s.window) != nullptr; }));
        // 1001 labels at 15 a sheet fill 66 sheets with 990 and need one more for the other 11,
        // which makes 67.
        QCOMPARE(s.find<QLabel>("labelCountText")->text(), LabelCountDialog::question(1001, 67));
        s.shot(QStringLiteral("generator_many_labels"));
        s.click("labelCountCancel");
        // Gives a build that was started in spite of the cancel the chance to show itself.
        orvella::test::drainEvents();
        QVERIFY(!s.preview());
        QVERIFY(!s.overlay.isBusy());

        // The answer is not remembered: the same count asks again.
        s.click("labelPreviewButton");
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&s.window) != nullptr; }));
        // Looked up inside the topmost dialog, so the click goes to the question that is open now.
        auto* confirm = OverlayDialog::topmost(&s.window)->findChild<QPushButton*>("labelCountConfirm");
        QVERIFY(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return s.preview() != nullptr; }));
        QCOMPARE(s.preview()->view()->pageCount(), 67);

        // 1,000 labels go without a question.
        s.nav->pop();
        // The row is still there after coming back from the preview. 1000 labels also need 67
        // sheets, so it is the missing question that differs, not the page count.
        s.setQuantity(0, QStringLiteral("1000"));
        s.click("labelPreviewButton");
        QVERIFY(waitUntil([&] { return s.preview() != nullptr; }));
        QCOMPARE(s.preview()->view()->pageCount(), 67);
    }

    void downloadOffersTheFile()
    {
        Screen s;
        s.openGenerator();
        s.pick(QStringLiteral("Green"), QStringLiteral("Green Tea"));
        s.click("labelPreviewButton");
        QVERIFY(waitUntil([&] { return s.preview() != nullptr; }));
        auto* share = s.fakes.share;
        // Runs twice, because a second download has to offer the file again under the same name.
        for (int i = 1; i <= 2; ++i) {
            s.click("labelDownloadButton");
            QVERIFY(waitUntil([&] { return share->files.size() == i; }));
            QCOMPARE(share->files.last().subject, QStringLiteral("barcode_labels.pdf"));
            QCOMPARE(QFileInfo(share->files.last().path).fileName(), QStringLiteral("barcode_labels.pdf"));
            QCOMPARE(share->files.last().mimeType, QStringLiteral("application/pdf"));
            // The file is made for sharing and must not be left in the user's documents folder.
            QVERIFY(!QFileInfo(share->files.last().path).absolutePath().startsWith(s.fakes.standardPaths->documents()));
            QFile file(share->files.last().path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Reads the shared file back from disk, so an empty or cut-off file would fail. The 12
            // tea labels fit on one sheet.
            PdfReader pdf(file.readAll());
            QCOMPARE(pdf.pageCount(), 1);
            QVERIFY(pdf.text(0).contains(QStringLiteral("Kiosk")));
            QVERIFY(pdf.text(0).contains(QStringLiteral("Packing Date: 2024-03-05")));
            QVERIFY(!s.overlay.isBusy());
        }
        QVERIFY(s.preview()); // the screen stays open

        // A share that fails says so and leaves the overlay down.
        share->outcome = ShareOutcome::Failed;
        s.click("labelDownloadButton");
        QVERIFY(waitUntil([&] { return !s.snackText().isEmpty(); }));
        QCOMPARE(s.snackText(), QStringLiteral("Download error: The file could not be shared"));
        QVERIFY(!s.overlay.isBusy());
    }

    void downloadAndPrintNeedTheRight()
    {
        Screen s(R"({"products":{"read":"1"}})");
        QList<PrintCall> prints;
        // The preview is opened directly, because the generator would already have turned this
        // user away. The bare header will do as content, since nothing in this test looks at the
        // pages.
        QWidget* page = makeLabelPreview(s.context, QByteArray("%PDF-1.4"), QStringLiteral("2"), recording(prints));
        s.nav->push(page);
        // The rights arrive with the business record. Without the wait the buttons could be
        // pressed before it is known what the user may do.
        QVERIFY(waitUntil([&] { return s.container.read(businessInfoProvider).hasData(); }));
        for (const char* button : { "labelDownloadButton", "labelPreviewPrintButton" }) {
            s.click(button);
            QCOMPARE(s.snackText(), QStringLiteral("You do not have permission to generate barcode."));
        }
        orvella::test::drainEvents();
        QVERIFY(s.fakes.share->files.isEmpty());
        QVERIFY(prints.isEmpty());
    }

    void printGoesToTheReceiptPrinter()
    {
        Screen s;
        QList<PrintCall> prints;
        s.openGenerator(recording(prints));
        s.pick(QStringLiteral("Green"), QStringLiteral("Green Tea"));
        s.setQuantity(0, QStringLiteral("2"));
        s.chooseLabelSize(QStringLiteral("1"));
        s.click("labelPrintButton");
        // The generator has to build the document before it can print it, so the hook is called
        // some time after the click.
        QVERIFY(waitUntil([&] { return prints.size() == 1; }));
        QCOMPARE(prints.first().labelSize, QStringLiteral("1"));
        // The hook is given the page the user is on, here the generator, as its context.
        QCOMPARE(prints.first().context, s.nav->currentPage());
        PdfReader pdf(prints.first().pdf);
        QCOMPARE(pdf.pageCount(), 2);
        // 164.41 pt is 58 mm, so the document was built in the size chosen and not as an A4 sheet.
        QVERIFY(qAbs(pdf.pageSize(0).width() - 164.41) < 0.01);
        QVERIFY(!s.preview()); // printing opens no preview

        s.click("labelPreviewButton");
        QVERIFY(waitUntil([&] { return s.preview() != nullptr; }));
        s.click("labelPreviewPrintButton");
        // No wait here: the preview already has the bytes and passes them on within the click.
        QCOMPARE(prints.size(), 2);
        QCOMPARE(prints.last().labelSize, QStringLiteral("1"));
        QCOMPARE(PdfReader(prints.last().pdf).pageCount(), 2);
        QVERIFY(s.preview()); // the preview stays open
    }

    void withoutAPrinterThereIsNoPrintButton()
    {
        Screen s;
        // Opened without hooks. With no print function set the print button is hidden, while the
        // preview stays available.
        s.openGenerator();
        QVERIFY(s.find<QPushButton>("labelPreviewButton")->isVisible());
        QVERIFY(!s.find<QPushButton>("labelPrintButton")->isVisible());
    }

    void aBusinessWithoutANamePrintsNa()
    {
        // The reply has a user but no companyName, which is a loaded record and not an error, so
        // the buttons appear as usual.
        Screen s({}, R"({"message":"ok","data":{"user":{"id":1}}})");
        s.openGenerator();
        s.pick(QStringLiteral("Green"), QStringLiteral("Green Tea"));
        s.setQuantity(0, QStringLiteral("1"));
        s.click("labelPreviewButton");
        QVERIFY(waitUntil([&] { return s.preview() != nullptr; }));
        s.click("labelDownloadButton");
        QVERIFY(waitUntil([&] { return s.fakes.share->files.size() == 1; }));
        QFile file(s.fakes.share->files.first().path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        PdfReader pdf(file.readAll());
        QVERIFY(pdf.text(0).startsWith(QStringLiteral("n/a")));
    }
};

// Creates a QApplication, which the widgets of these screens need.
QTEST_MAIN(TestLabelScreens)

#include "test_label_screens.moc"
