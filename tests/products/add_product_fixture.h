/*
 * Runs the add-product page in a window against canned server replies, so that tests can drive it
 * as a user would. The constructor signs the user in, registers the replies and puts a root page
 * on the navigator; open() then pushes the page under test and waits until its settings, rights
 * and lists have settled. Tests find widgets by object name and act on them with the typing and
 * clicking helpers. The JSON constants are shared by the tests, so a changed id or price there can
 * shift what they expect.
 */
#pragma once

#include "catalogue/logic/catalogue_providers.h"
#include "core/crud/client_session_provider.h"
#include "core/navigation/navigator.h"
#include "core/session/business_info_provider.h"
#include "core/widgets/overlay_dialog.h"
#include "products/logic/add_product_arguments.h"
#include "products/ui/add_product.h"
#include "support/request_barrier.h"
#include "support/recording_feedback.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"
#include "tax/logic/tax_providers.h"

#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <memory>

namespace add_product_test {

inline const QByteArray kOwner = R"({"id":1})";

// Every field and kind on, as a business that uses them all has it.
inline const QByteArray kAllOn = R"({"message":"ok","data":{"modules":{
  "show_product_name":"1","show_product_code":"1","show_product_stock":"1","show_product_sale_price":"1",
  "show_product_dealer_price":"1","show_product_wholesale_price":"1","show_product_unit":"1","show_product_brand":"1",
  "show_product_category":"1","show_product_manufacturer":"1","show_product_image":"1","show_expire_date":"1",
  "show_alert_qty":"1","show_vat_id":"1","show_vat_type":"1","show_exclusive_price":"1","show_inclusive_price":"1",
  "show_profit_percent":"1","show_batch_no":"1","show_mfg_date":"1","show_model_no":"1",
  "show_product_type_single":"1","show_product_type_variant":"1","show_product_type_combo":"1","show_action":"1",
  "show_warehouse":"1","show_rack":"1","show_shelf":"1","show_guarantee":"1","show_warranty":"1"}}})";

// The second tax has a false status and the third a fractional rate, so the list exercises more
// than active taxes with whole rates.
inline const QByteArray kTaxes = R"({"data":[
  {"id":1,"name":"VAT","rate":15,"status":true},
  {"id":2,"name":"Old","rate":5,"status":false},
  {"id":3,"name":"Low","rate":7.5,"status":true}]})";

// Shelf ids do not repeat between racks, so a shelf id alone tells which rack it came from: 6 can
// only be under "Back". The last rack has no shelves key at all, which is a different case from an
// empty array.
inline const QByteArray kRacks = R"({"data":[
  {"id":9,"name":"Front","shelves":[{"id":3,"name":"A1"},{"id":5,"name":"A2"}]},
  {"id":10,"name":"Back","shelves":[{"id":6,"name":"B1"}]},
  {"id":11,"name":"Empty"}]})";

// The ids are not list positions: "Depot" is at index 1 but has id 4, so a mix-up of the two
// shows.
inline const QByteArray kWarehouses = R"({"data":[{"id":1,"name":"Main store"},{"id":4,"name":"Depot"}]})";

// Taking all the values of both gives 3 x 2 = 6 combinations.
inline const QByteArray kVariations = R"({"data":[
  {"id":1,"name":"Colour","values":["Red","Blue","Green"]},
  {"id":2,"name":"Size","values":["S","M"]}]})";

// Each record has a different shape. Tea has a stock total that agrees with its one batch (40),
// Biscuits has no quantities or unit, Shirt has two batches with their own prices (8 and 9) and 3
// + 2 = 5 pieces but no total, and the combo has an empty stock list.
inline const QByteArray kProducts = R"({"data":[
  {"id":7,"productName":"Tea","productCode":"T-7","product_type":"single","productPurchasePrice":10,
   "stocks_sum_product_stock":40,"unit":{"id":1,"unitName":"Box"},
   "stocks":[{"id":71,"batch_no":"T-7-1","productStock":40,"productPurchasePrice":10}]},
  {"id":8,"productName":"Biscuits","productCode":"B-8","product_type":"single","productPurchasePrice":5.5,
   "stocks":[{"id":81,"batch_no":"B-8-1","productPurchasePrice":5.5}]},
  {"id":9,"productName":"Shirt","productCode":"S-9","product_type":"variant",
   "stocks":[{"id":91,"batch_no":"S-9-1","variant_name":"Red","productPurchasePrice":8,"productStock":3},
             {"id":92,"batch_no":"S-9-2","variant_name":"Blue","productPurchasePrice":9,"productStock":2}]},
  {"id":10,"productName":"Gift box","productCode":"G-10","product_type":"combo","stocks":[]}]})";

// A signed-in user in a 1440 x 900 window over the fake server, with the lists the product page
// reads. visibility: the user's rights (empty: the owner).
struct Screen : orvella::test::ScreenWindowFixture {
    std::shared_ptr<RecordingFeedback> port = std::make_shared<RecordingFeedback>();

    // visibility is pasted into the user object as it is, so it must be a complete JSON value:
    // {"a":1} gives {"id":3,"visibility":{"a":1}}. When it is empty the user has no visibility
    // key.
    explicit Screen(const QByteArray& visibility = {}, const QByteArray& settings = kAllOn)
        : ScreenWindowFixture(false)
    {
        using orvella::test::FakeResponse;
        storeToken(QStringLiteral("tok"));
        container.read(orvella::crud::clientSessionProvider).setState(&sessionContext);
        // The provider gets a bare pointer; ownership stays with the shared pointer.
        container.read(orvella::crud::loadingOverlayPortProvider).setState(port.get());
        const QByteArray user = visibility.isEmpty() ? kOwner : QByteArray(R"({"id":3,"visibility":)") + visibility + '}';
        // The replies are registered before a page is pushed, so the first requests already find
        // their answers.
        server.on("GET", "/api/v1/business",
            FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":)" + user + "}}"));
        server.on("GET", "/api/v1/product-settings", FakeResponse::json(settings));
        server.on("GET", "/api/v1/vats", FakeResponse::json(kTaxes));
        server.on("GET", "/api/v1/racks", FakeResponse::json(kRacks));
        server.on("GET", "/api/v1/warehouses", FakeResponse::json(kWarehouses));
        server.on("GET", "/api/v1/variations", FakeResponse::json(kVariations));
        server.on("GET", "/api/v1/products", FakeResponse::json(kProducts));
        server.on("GET", "/api/v1/product/generate-code", FakeResponse::json(R"({"data":"P-0042"})"));
        server.on("POST", "/api/v1/products", FakeResponse::json(R"({"message":"Product created"})"));
        [[maybe_unused]] auto root = nav->push(orvella::test::standInPage(QStringLiteral("root")));
        show();
        // Requests still under way when a test ends report to this overlay: it outlives them.
        static QList<std::shared_ptr<RecordingFeedback>> ports;
        ports.append(port);
    }
    ~Screen()
    {
        // This body runs before the members and the base are destroyed, so events handled while
        // the window closes still find the server, the container and the feedback alive.
        window.close();
        orvella::test::drainEvents();
    }

    orvella::products::AddProduct* open(orvella::products::AddProductArguments arguments = {})
    {
        auto* page = new orvella::products::AddProduct(context, std::move(arguments));
        [[maybe_unused]] auto pushed = nav->push(page);
        // The form shows with the settings; the user's rights (the prices) and the lists the page
        // and its parts show come with their own answers, in any order.
        const auto settled = [this](const auto& provider) { return !container.read(provider).isLoading(); };
        // Settled means no longer loading, not that data arrived. The variations and products
        // lists are not part of this wait, so a test that depends on them has to wait for them
        // itself.
        orvella::test::waitUntil([&] {
            return page->pageState() == 2 && settled(orvella::businessInfoProvider)
                && settled(orvella::tax::taxProvider) && settled(orvella::catalogue::rackListProvider)
                && settled(orvella::catalogue::fetchWarehouseListProvider);
        });
        return page;
    }

    template <class T = QWidget> T* in(QWidget* root, const char* name) const
    {
        // The search goes through all descendants and gives null when no widget has both the name
        // and the type T.
        return root->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* edit(QWidget* root, const char* name) const { return in<QLineEdit>(root, name); }

    orvella::OverlayDialog* dialog() { return orvella::OverlayDialog::topmost(&window); }

    // Saves what the window shows when ORVELLA_SHOTS names a folder.
    void shot(const QString& name, QWidget* what = nullptr)
    {
        const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        orvella::test::pump(250);
        (what ? what : &window)->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    // The whole of a page's scrolled form, as tall as it is.
    void fullShot(const QString& name, QWidget* page)
    {
        // Grabbing the scroll area's inner widget, not the area itself, takes in the parts
        // scrolled out of view. A page without a scroll area saves nothing.
        if (auto* scroll = page->findChild<QScrollArea*>())
            shot(name, scroll->widget());
    }
};

// A user's typing into a field, from its start.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    // Clearing the selection first makes the text replace the old one: "25" typed over "10" gives
    // "25". Real key events also pass through validators and emit textEdited, which setText()
    // would not.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

inline void click(QWidget* widget)
{
    // On null this records a failure and leaves only this helper; the calling test function runs
    // on.
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace add_product_test
