/*
 * Runs the settings pages against a fake server, fake preferences and a fake image picker, and
 * checks what they show, what they send and which page is left on top. Each test builds its own
 * SettingsScreen, registers the server's answers before the step that asks for them, opens pages
 * on the fixture's navigator and drives them with clicks and keys. Most tests call signedIn()
 * before opening a page; those about a late business record open the page first. Results that
 * depend on an answer are polled with waitUntil(), while what a click does by itself is compared
 * straight away. Requests are then read back from the server's record, so both content and count
 * can be checked.
 */
#include "support/request_barrier.h"
#include "settings_screen_fixture.h"

#include "core/net/api_config.h"
#include "core/net/request_timeouts.h"
#include "core/platform/fakes/fake_image_picker.h"
#include "core/platform/fakes/fake_preferences.h"
#include "core/session/currency_methods.h"
#include "core/widgets/pos_modern_text_field.h"
#include "settings/logic/business_update_repository.h"
#include "settings/logic/print_switch.h"
#include "core/widgets/overlay_dialog.h"
#include "settings/ui/currency_screen.h"
#include "settings/ui/currency_tile.h"
#include "settings/ui/edit_profile.h"
#include "core/widgets/painted_elided_label.h"
#include "settings/ui/logo_view.h"
#include "settings/ui/printing_invoice_screen.h"
#include "settings/ui/profile_details.h"
#include "settings/ui/sales_settings_screen.h"
#include "settings/ui/setting_screen.h"
#include "settings/ui/settings_screens.h"
#include "settings/ui/settings_tile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvella;
using namespace orvella::settings;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;
using settings_test::SettingsScreen;

namespace {

// The whole header value, scheme and token, as the log-out test compares it with the request the
// server recorded.
const QString kAuthorization = QStringLiteral("Bearer tok");

// Gives the icon keys in the order of shownTiles(), which the tests compare as a whole list, so
// moving a tile changes the result. isVisibleTo(hub) asks whether a tile would show if the hub
// did, so a folded or hidden tile is left out even when the window itself is not on screen.
QStringList tileKeys(const SettingScreen* hub)
{
    QStringList keys;
    for (const SettingsTile* tile : hub->shownTiles()) {
        if (tile->isVisibleTo(hub))
            keys.append(tile->iconKey());
    }
    return keys;
}

// A null widget is reported here, but QVERIFY returns from this helper alone: the caller goes on
// with its next line after the failure.
void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Returns the text of the first part with this name. "<absent>" keeps a field that was not sent
// apart from one sent empty, which would give "".
QString part(const test::RecordedRequest& request, const char* name)
{
    for (const test::MultipartPart& p : request.parts) {
        if (p.name == name)
            return p.text();
    }
    return QStringLiteral("<absent>");
}

// Two switches may carry the same key, one beside each field of a pair; which picks one in the
// order findChildren() gives them. value() yields null for an index that does not exist, so a
// missing switch can be tested with QVERIFY.
QCheckBox* switchBox(QWidget* screen, const QString& key, int which = 0)
{
    const auto boxes = screen->findChildren<QCheckBox*>(QStringLiteral("printingSwitch:") + key);
    return boxes.value(which);
}

QString shownText(QWidget* root, const char* name)
{
    auto* label = root->findChild<PaintedElidedLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Four of the five rows become tiles, since Yen has status false: indexes 0 to 3 are US Dollar,
// Euro, Taka and Tugrik, so tile 2 has the id 3. Euro has no symbol, which tries the "$" fallback,
// and two names start with T, which tries the jump by letter.
const QByteArray kCurrencies = R"({"data":[
  {"id":1,"name":"US Dollar","symbol":"$","status":true},
  {"id":2,"name":"Euro","status":true},
  {"id":3,"name":"Taka","symbol":"৳","status":true},
  {"id":4,"name":"Tugrik","symbol":"₮","status":true},
  {"id":5,"name":"Yen","symbol":"¥","status":false}]})";

// The profile's page, then its edit form from the profile's Edit.
void openEditProfile(SettingsScreen& s)
{
    // The form is reached through the profile rather than opened directly, so the profile lies
    // below it and is the page that leaving the form must show again.
    s.open<ProfileDetails>(makeProfileDetails(s.context), QStringLiteral("Profile"));
    click(s.find<QWidget>("profileEdit"));
    QVERIFY(waitUntil([&] { return qobject_cast<EditProfile*>(s.nav->currentPage()) != nullptr; }));
}

} // namespace

// QtTest runs a slot once for each row its "_data" partner adds. The QFETCH names and types in the
// slot must match the columns added there, or the row fails at run time. No fixture is shared
// between slots or rows, so they do not depend on the order they run in.
class TestSettingsScreens final : public QObject {
    Q_OBJECT

private slots:
    // The User Role tile needs "roles.read"; the owner has every right. A hub opened before the
    // business record arrives takes the rights as they come.
    void hubTilesFollowTheRights_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("openedFirst");
        QTest::addColumn<bool>("userRole");
        // Rights come as strings, "1" for granted and "0" for refused, inside a group and an
        // action. This user has no other right, so the tile can come from roles.read alone.
        const QByteArray reader = R"({"id":2,"visibility":{"roles":{"read":"1"}}})";
        // Refuses roles.read but grants a right in another group, so having some rights is not
        // enough for the User Role tile.
        const QByteArray staff = R"({"id":3,"visibility":{"roles":{"read":"0"},"sales":{"read":"1"}}})";
        // Three users, each run with the record there before the hub opens and again with it
        // arriving after; the expected tiles do not depend on that order.
        QTest::newRow("owner") << settings_test::kOwner << false << true;
        QTest::newRow("roles.read") << reader << false << true;
        QTest::newRow("without") << staff << false << false;
        QTest::newRow("owner, opened before the record") << settings_test::kOwner << true << true;
        QTest::newRow("roles.read, opened before the record") << reader << true << true;
        QTest::newRow("without, opened before the record") << staff << true << false;
    }
    void hubTilesFollowTheRights()
    {
        QFETCH(QByteArray, user);
        QFETCH(bool, openedFirst);
        QFETCH(bool, userRole);
        // The third argument is false where the test registers its own answer for the business
        // record, as the rows opened before the record do below.
        SettingsScreen s(user, {}, !openedFirst);
        SettingScreen* hub = nullptr;
        if (openedFirst) {
            // The first read of the record gets no answer; the one after it does.
            s.server.enqueue("GET", "/api/v1/business", FakeResponse::hanging());
            s.server.on("GET", "/api/v1/business", FakeResponse::json(settings_test::businessBody(user, {})));
            hub = s.open<SettingScreen>(makeSettingScreen(s.context, {}));
            // Waits until the first read has used up the hanging answer. A refresh before that
            // could take the hanging answer itself and leave the hub without a record.
            QVERIFY(waitUntil([&] { return s.server.requestsTo("GET", "/api/v1/business").size() == 1; }));
            QVERIFY(!s.container.read(businessInfoProvider).hasData());
            // While the rights are unknown the tile is hidden, for the owner too.
            QVERIFY(!tileKeys(hub).contains("assets/userRole.svg"));
            // Starts the second read, which gets the answer registered with on() and brings the
            // rights to the hub that is already open.
            s.container.refresh(businessInfoProvider);
        }
        QVERIFY(s.signedIn());
        if (!openedFirst)
            hub = s.open<SettingScreen>(makeSettingScreen(s.context, {}));
        // The full expected order: User Role belongs between Dashboard and Sales, so it is
        // appended before the rest. The cheque tile is not expected, because the "Cash & Bank"
        // group starts shut.
        QStringList expected { "assets/profile.svg", "assets/dashboard.svg" };
        if (userRole)
            expected << "assets/userRole.svg";
        expected << "assets/sales.svg"
                 << "assets/print.svg"
                 << "assets/currency.svg"
                 << "assets/barcode.svg"
                 << "assets/cash_bank.svg";
        // Polled because, in the rows opened first, the tiles change only after the record has
        // reached the hub.
        QVERIFY(waitUntil([&] { return tileKeys(hub) == expected; }));
        // True for the row "without" alone, so the picture is taken once.
        if (!userRole && !openedFirst)
            s.shot(QStringLiteral("settings_hub_staff"));
    }

    // A read of the record that fails after a good one is not "no permission": the User Role
    // tile stays.
    void aFailedReadKeepsTheUserRoleTile()
    {
        const QByteArray reader = R"({"id":2,"visibility":{"roles":{"read":"1"}}})";
        SettingsScreen s(reader, {}, true);
        QVERIFY(s.signedIn());
        SettingScreen* hub = s.open<SettingScreen>(makeSettingScreen(s.context, {}));
        // The tile must be there before the failure, otherwise its presence at the end would prove
        // nothing about keeping it.
        QVERIFY(waitUntil([&] { return tileKeys(hub).contains("assets/userRole.svg"); }));
        // Replaces the good answer for the reads that follow; the record already loaded is not
        // touched by this.
        s.server.on("GET", "/api/v1/business", FakeResponse::json(503, R"({"message":"down"})"));
        s.container.refresh(businessInfoProvider);
        QVERIFY(waitUntil([&] { return s.container.read(businessInfoProvider).hasError(); }));
        // The provider has its error, but the hub may still have updates queued. Running them
        // first means the tile is checked after the hub could react, not before.
        QCoreApplication::processEvents();
        QVERIFY(tileKeys(hub).contains("assets/userRole.svg"));
    }

    // Return opens a tile under its title; Space folds "Cash & Bank" open and shut without
    // navigating; its tiles open plain pages; Escape goes back.
    void hubOpensAndFolds()
    {
        SettingsScreen s;
        QVERIFY(s.signedIn());
        SettingsHooks hooks;
        // Gives the Dashboard tile a page with a known name, so the test can recognise it without
        // building the real dashboard.
        hooks.dashboard = [] { return test::standInPage(QStringLiteral("dashboardPage")); };
        auto* hub = s.open<SettingScreen>(makeSettingScreen(s.context, hooks));
        // Taken before the key press: an equal depth afterwards shows that Space pushed no page.
        const int depth = s.nav->depth();
        auto* cashBank = s.find<SettingsTile>("settingsTile:assets/cash_bank.svg");
        QVERIFY(cashBank);
        cashBank->setFocus();
        QTest::keyClick(cashBank, Qt::Key_Space);
        QVERIFY(hub->isCashAndBankOpen());
        QVERIFY(s.find<QWidget>("settingsTile:assets/cheque.svg")->isVisible());
        QCOMPARE(s.nav->depth(), depth);
        s.shot(QStringLiteral("settings_hub"));

        click(s.find<QWidget>("settingsTile:assets/bank.svg"));
        QCOMPARE(s.pageName(), QStringLiteral("settingsStandIn:Bank Accounts"));
        // A tile inside the group pushes its page without a route name, whereas Dashboard and
        // Printing Invoice below carry their titles as names.
        QCOMPARE(s.nav->currentRoute()->name(), QString());
        s.nav->pop();

        auto* dashboard = s.find<SettingsTile>("settingsTile:assets/dashboard.svg");
        dashboard->setFocus();
        QTest::keyClick(dashboard, Qt::Key_Return);
        QCOMPARE(s.pageName(), QStringLiteral("dashboardPage"));
        QCOMPARE(s.nav->currentRoute()->name(), QStringLiteral("Dashboard"));
        s.nav->pop();

        click(s.find<QWidget>("settingsTile:assets/print.svg"));
        QCOMPARE(s.pageName(), QStringLiteral("printingInvoiceScreen"));
        QCOMPARE(s.nav->currentRoute()->name(), QStringLiteral("Printing Invoice"));
        QTest::keyClick(s.nav->currentPage(), Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("settingScreen"); }));
        // Space again folds the group shut (the hub's page was not rebuilt meanwhile).
        cashBank = s.find<SettingsTile>("settingsTile:assets/cash_bank.svg");
        cashBank->setFocus();
        QTest::keyClick(cashBank, Qt::Key_Space);
        // The group was left open before the three visits. Had it been reset to shut meanwhile,
        // this Space would have opened it and the check would fail.
        QVERIFY(!hub->isCashAndBankOpen());
        QVERIFY(!s.find<QWidget>("settingsTile:assets/cheque.svg")->isVisible());
    }

    // Starting, the hub loads the print switch (on when nothing is stored); the Currency tile
    // shows the stored symbol and follows a change.
    void hubLoadsThePrintSwitchAndTheCurrency_data()
    {
        // An int rather than a bool, because there are three cases: -1 writes no preference, 0
        // stores false and 1 would store true.
        QTest::addColumn<int>("stored"); // -1 nothing
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing stored") << -1 << true;
        QTest::newRow("off") << 0 << false;
    }
    void hubLoadsThePrintSwitchAndTheCurrency()
    {
        QFETCH(int, stored);
        QFETCH(bool, enabled);
        SettingsScreen s;
        // Must come before the hub opens, since the hub reads the preference as it starts. For 0
        // the value written is 0 == 1, which is false; for -1 the key stays unset and the default
        // applies.
        if (stored >= 0)
            s.fakes.preferences->setBool(QString::fromLatin1(kPrintEnablePreference), stored == 1);
        QVERIFY(s.signedIn());
        s.open<SettingScreen>(makeSettingScreen(s.context, {}));
        // Read without waiting: the flag must be loaded by the time open() returns. The optional
        // tells a loaded "off" from a flag that was not loaded at all, which a plain bool could
        // not.
        QCOMPARE(s.container.read(printEnabledProvider).state(), std::optional<bool>(enabled));
        // The brackets and the two trailing spaces are part of the label's text, so the comparison
        // needs them.
        QCOMPARE(s.find<QLabel>("settingsCurrencySymbol")->text(), QStringLiteral("($)  "));
        // Runs the coroutine to its end before going on, so the new symbol is stored when the wait
        // for the label begins.
        QCoro::waitFor(CurrencyMethods(s.session).saveCurrencyDataInLocalDatabase(
            QStringLiteral("Euro"), QStringLiteral("€")));
        QVERIFY(waitUntil(
            [&] { return s.find<QLabel>("settingsCurrencySymbol")->text() == QStringLiteral("(€)  "); }));
        // The printing settings start from the flag.
        auto* printing = s.open<PrintingInvoiceScreen>(makePrintingInvoiceScreen(s.context));
        QCOMPARE(printing->isPrintOn(), enabled);
    }

    // "Log Out": the busy overlay, one GET "/sign-out" with the token, then sign-in alone.
    void logOutLeavesSignInAlone()
    {
        SettingsScreen s;
        QVERIFY(s.signedIn());
        s.server.on("GET", "/api/v1/sign-out", FakeResponse::json(R"({"message":"bye"})"));
        s.open<SettingScreen>(makeSettingScreen(s.context, {}));
        click(s.find<QPushButton>("settingsLogOut"));
        // Read straight after the click, before waitUntil() lets the server's answer in, so this
        // sees the overlay while the request is still open.
        QCOMPARE(s.overlay.status(), QStringLiteral("Log Out"));
        // Compares the whole stack of routes: one single entry shows that the hub below was
        // removed too, and no Back can return to it.
        QVERIFY(
            waitUntil([&] { return s.nav->routeNames() == QStringList { QStringLiteral("/loginForm") }; }));
        const auto signOut = s.server.requestsTo("GET", QStringLiteral("/api/v1/sign-out"));
        QCOMPARE(signOut.size(), 1);
        // The request still carries the token although the stored one is gone afterwards, so the
        // token must be cleared only after the header has been built.
        QCOMPARE(QString::fromLatin1(signOut.at(0).header("Authorization")), kAuthorization);
        QVERIFY(!s.hasStoredToken());
        // Lets the host run a frame before its messages are read.
        s.host.runFrame();
        QCOMPARE(s.host.successes, QStringList { QStringLiteral("Successfully Logged Out") });
        QCOMPARE(s.pageName(), QStringLiteral("signIn"));
    }

    // The record without "meta" and without "show_warranty", with a layout id and a language
    // the dropdowns lack: header switches on, warranty off, the fallbacks shown, and the save
    // keeps the stored size and language.
    void printingLoadsAndKeepsTheStoredLayout()
    {
        // The second argument is a piece of JSON placed among the record's fields, so it ends with
        // a comma. Here neither "invoice_3" nor "bangla" is an entry of the drop-downs.
        SettingsScreen s(settings_test::kOwner,
            R"("invoice_size":"invoice_3","invoice_language":"bangla","show_note":1,"note":"Thanks",)");
        s.server.on("POST", "/api/v1/business/1", FakeResponse::json(R"({"message":"Saved"})"));
        QVERIFY(s.signedIn());
        // The hub is opened below the printing screen, so there is a page to come back to when the
        // save closes it.
        s.open<QWidget>(makeSettingScreen(s.context, {}), QStringLiteral("Setting"));
        auto* screen = s.open<PrintingInvoiceScreen>(
            makePrintingInvoiceScreen(s.context), QStringLiteral("Printing Invoice"));
        // A switch missing from the record takes its own default: the header switches are on,
        // while the warranty switches are off on both of their fields.
        QVERIFY(switchBox(screen, "show_company_name")->isChecked());
        QVERIFY(switchBox(screen, "show_vat", 1)->isChecked());
        QVERIFY(!switchBox(screen, "show_warranty", 0)->isChecked());
        QVERIFY(!switchBox(screen, "show_warranty", 1)->isChecked());
        QVERIFY(switchBox(screen, "show_note", 1)->isChecked());
        // Shows the fallback entry only; the record still says "invoice_3". What is shown and what
        // is sent differ on purpose, see the parts compared after the save.
        QCOMPARE(s.find<QComboBox>("printingSize")->currentData().toString(), QStringLiteral("2_inch_58mm"));
        QCOMPARE(s.find<QComboBox>("printingLanguage")->currentData().toString(), QStringLiteral("english"));
        QCOMPARE(screen->field(PrintingSettingsForm::Note)->text(), QStringLiteral("Thanks"));
        QCOMPARE(screen->field(PrintingSettingsForm::CompanyName)->text(), QStringLiteral("Corner Shop"));
        s.shot(QStringLiteral("printing_settings_1440x900"));

        // Ctrl+Return is Continue.
        screen->field(PrintingSettingsForm::Phone)->lineEdit()->setFocus();
        QTest::keyClick(
            screen->field(PrintingSettingsForm::Phone)->lineEdit(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(waitUntil([&] { return s.notice() == QStringLiteral("Settings updated successfully"); }));
        const auto posts = s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1"));
        QCOMPARE(posts.size(), 1);
        const auto request = posts.at(0);
        // The user did not touch the drop-downs, so the stored values go out, not "2_inch_58mm"
        // and "english" as displayed. Sending the displayed ones would overwrite a layout this
        // program does not list.
        QCOMPARE(part(request, "invoice_size"), QStringLiteral("invoice_3"));
        QCOMPARE(part(request, "invoice_language"), QStringLiteral("bangla"));
        // The record has no category, so the part is left out altogether rather than sent empty or
        // as 0.
        QCOMPARE(part(request, "business_category_id"), QStringLiteral("<absent>"));
        // Switches travel as "1" and "0". The warranty key was missing from the record, yet it is
        // sent with the value its switch shows.
        QCOMPARE(part(request, "show_warranty"), QStringLiteral("0"));
        QCOMPARE(part(request, "show_company_name"), QStringLiteral("1"));
        // Nothing was stored at the start, so the flag was on by default; after the save it is
        // written down as true.
        QCOMPARE(s.fakes.preferences->boolean(QString::fromLatin1(kPrintEnablePreference)),
            std::optional<bool>(true));
        // The record is read again, and the screen closes a second later.
        QVERIFY(waitUntil(
            [&] { return s.server.requestsTo("GET", QStringLiteral("/api/v1/business")).size() == 2; }));
        // The page is still open although the second read has already arrived, which shows that
        // the refresh comes before the closing and does not wait for it.
        QCOMPARE(s.pageName(), QStringLiteral("printingInvoiceScreen"));
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("settingScreen"); }));
    }

    // Two fields share one switch; Tab goes from a field to its switch and Space toggles it; a
    // name of blanks stops the save under the field.
    void printingSwitchPairsAndTheName()
    {
        SettingsScreen s;
        QVERIFY(s.signedIn());
        auto* screen = s.open<PrintingInvoiceScreen>(
            makePrintingInvoiceScreen(s.context), QStringLiteral("Printing Invoice"));
        // The scanner logo cannot be uploaded, so it cannot be picked; its switch stays.
        QVERIFY(s.find<QWidget>("printingLogoPick:a4"));
        // Checks for the pick button alone; the next line makes sure that the switch of the same
        // logo was not removed with it.
        QVERIFY(!s.find<QWidget>("printingLogoPick:scanner"));
        QVERIFY(switchBox(screen, "show_invoice_scanner_logo"));
        QLineEdit* vatNumber = screen->field(PrintingSettingsForm::VatNumber)->lineEdit();
        vatNumber->setFocus();
        QTest::keyClick(vatNumber, Qt::Key_Tab);
        // Index 1 is the switch beside the VAT number and index 0 the other one with the same key.
        // The focus must land on the switch of the field it came from.
        QCOMPARE(QApplication::focusWidget(), switchBox(screen, "show_vat", 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // Space was pressed on switch 1 and the check reads switch 0, so the two follow each
        // other; the form then holds one value for the key.
        QVERIFY(!switchBox(screen, "show_vat", 0)->isChecked());
        QVERIFY(!screen->form().isShown(QStringLiteral("show_vat")));

        // Three blanks are not an empty string, so this passes only if the name is trimmed before
        // it is judged.
        screen->field(PrintingSettingsForm::CompanyName)->lineEdit()->setText(QStringLiteral("   "));
        click(s.find<QPushButton>("printingContinue"));
        // Runs whatever the click has queued. Without it the error might not be shown yet, and the
        // count of zero posts below could be zero only because it was read too early.
        test::drainEvents();
        QCOMPARE(screen->field(PrintingSettingsForm::CompanyName)->errorText(),
            QStringLiteral("Please enter a valid business name"));
        QCOMPARE(s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1")).size(), 0);
        // A save stopped by the check must not leave the busy overlay over the form.
        QVERIFY(!s.overlay.isBusy());
    }

    // The paper size is sent at once; a refusal puts the dropdown back, and the save then
    // sends the stored size.
    void printingSizeGoesAtOnce_data()
    {
        // "status" is the server's answer to the size request, "shown" the drop-down's entry after
        // that answer, and "saved" the invoice_size in the full save that follows.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("saved");
        QTest::newRow("taken") << 200 << QStringLiteral("3_inch_80mm") << QStringLiteral("3_inch_80mm");
        // The record holds "a4", which the drop-down shows as its fallback "2_inch_58mm". The key
        // picks "3_inch_80mm", the 422 puts "2_inch_58mm" back, and the save sends "a4": the
        // refused pick must not count as a choice of the user.
        QTest::newRow("refused") << 422 << QStringLiteral("2_inch_58mm") << QStringLiteral("a4");
    }
    void printingSizeGoesAtOnce()
    {
        QFETCH(int, status);
        QFETCH(QString, shown);
        QFETCH(QString, saved);
        SettingsScreen s(settings_test::kOwner, R"("invoice_size":"a4",)");
        s.server.on("POST", "/api/v1/invoice-settings/update",
            FakeResponse::json(status, R"({"message":"Size answer"})"));
        // Answers the full save at the end, which goes to another path than the size request.
        s.server.on("POST", "/api/v1/business/1", FakeResponse::json(R"({"message":"Saved"})"));
        QVERIFY(s.signedIn());
        s.open<PrintingInvoiceScreen>(
            makePrintingInvoiceScreen(s.context), QStringLiteral("Printing Invoice"));
        auto* size = s.find<QComboBox>("printingSize");
        size->setFocus();
        QTest::keyClick(size, Qt::Key_Up); // "3 inch 80mm" is listed first
        // No Continue has been pressed yet, so a request here can only come from the change of the
        // drop-down itself.
        QVERIFY(waitUntil([&] {
            return !s.server.requestsTo("POST", QStringLiteral("/api/v1/invoice-settings/update")).isEmpty();
        }));
        const auto post
            = s.server.requestsTo("POST", QStringLiteral("/api/v1/invoice-settings/update")).at(0);
        QCOMPARE(post.formField(QStringLiteral("invoice_size")), QStringLiteral("3_inch_80mm"));
        // An enabled drop-down is taken as the sign that the answer has been dealt with; the
        // notice and the entry shown are read only after that.
        QVERIFY(waitUntil([&] { return size->isEnabled(); }));
        // The server's own message is shown in both rows, for the accepted size as well as for the
        // refused one.
        QCOMPARE(s.notice(), QStringLiteral("Size answer"));
        QCOMPARE(size->currentData().toString(), shown);
        click(s.find<QPushButton>("printingContinue"));
        QVERIFY(waitUntil(
            [&] { return !s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1")).isEmpty(); }));
        QCOMPARE(
            part(s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1")).at(0), "invoice_size"),
            saved);
    }

    // A failed save keeps the form and the repository's notice; without the settings right
    // nothing is sent and a red snack bar says why.
    void printingFailuresKeepTheForm_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<int>("posts");
        // The refusal by the server is told through the notice and the missing right through the
        // snack bar. Each row expects the other channel to stay empty, so a message sent the wrong
        // way fails.
        QTest::newRow("422") << settings_test::kOwner << QStringLiteral("The name is taken") << QString()
                             << 1;
        // This user may read the settings but not update them: the screen opens and can be filled
        // in, and only the save is held back.
        QTest::newRow("no right") << QByteArray(
            R"({"id":3,"visibility":{"manage-settings":{"read":"1","update":"0"}}})")
                                  << QString() << QString::fromUtf8(kSettingsPermissionDenied) << 0;
    }
    void printingFailuresKeepTheForm()
    {
        QFETCH(QByteArray, user);
        QFETCH(QString, notice);
        QFETCH(QString, snack);
        QFETCH(int, posts);
        SettingsScreen s(user);
        // Registered for both rows, so that a post sent without the right would be taken and
        // counted like any other.
        s.server.on(
            "POST", "/api/v1/business/1", FakeResponse::json(422, R"({"message":"The name is taken"})"));
        QVERIFY(s.signedIn());
        auto* screen = s.open<PrintingInvoiceScreen>(
            makePrintingInvoiceScreen(s.context), QStringLiteral("Printing Invoice"));
        // A text the record does not hold. If the form were filled from the record again after the
        // failure, the note would change and the last comparison would fail.
        screen->field(PrintingSettingsForm::Note)->lineEdit()->setText(QStringLiteral("Typed note"));
        click(s.find<QPushButton>("printingContinue"));
        // Without the right there is no request to wait for, so this condition may hold at once;
        // it cannot show by itself that nothing was sent.
        QVERIFY(waitUntil(
            [&] { return s.find<QPushButton>("printingContinue")->isEnabled() && !s.overlay.isBusy(); }));
        // Makes sure that requests already sent are in the server's record before they are
        // counted. Otherwise the expected 0 could be met by a post still on its way.
        QVERIFY(test::sentRequestsArrived(s.server));
        QCOMPARE(s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1")).size(), posts);
        QCOMPARE(s.notice(), notice);
        QCOMPARE(s.snackText(), snack);
        QCOMPARE(screen->field(PrintingSettingsForm::Note)->text(), QStringLiteral("Typed note"));
        QCOMPARE(s.pageName(), QStringLiteral("printingInvoiceScreen"));
    }

    // "Preview & Choose" opens the invoice formats without a sale, under their route name.
    void printingOpensTheFormats()
    {
        SettingsScreen s;
        // The formats screen is answered with no templates at all, which is enough here because
        // only its opening is checked.
        s.server.on("GET", "/api/v1/invoice-settings",
            FakeResponse::json(R"({"invoice_size":"a4","available_templates":[]})"));
        QVERIFY(s.signedIn());
        s.open<PrintingInvoiceScreen>(
            makePrintingInvoiceScreen(s.context), QStringLiteral("Printing Invoice"));
        click(s.find<QPushButton>("printingPreviewFormats"));
        QCOMPARE(s.nav->currentRoute()->name(), QStringLiteral("Invoice Formats"));
        QCOMPARE(s.pageName(), QStringLiteral("invoiceFormatScreen"));
    }

    // A record that arrives after the screen opened sets the option, until the user picks one;
    // the save sends it, reads the record again and closes the screen.
    void salesSettingsTakeALateRecord()
    {
        SettingsScreen s(settings_test::kOwner, {}, false);
        // The delay keeps the record away long enough to open both pages and press Save once
        // without it. signedIn() is not called in this test, so that the pages do not wait for the
        // record.
        s.server.on("GET", "/api/v1/business",
            FakeResponse::json(settings_test::businessBody(
                                   settings_test::kOwner, R"("sale_rounding_option":"nearest_0.1",)"))
                .withDelay(300));
        s.server.on("POST", "/api/v1/business/1", FakeResponse::json(R"({"message":"Rounding saved"})"));
        s.open<QWidget>(makeSettingScreen(s.context, {}), QStringLiteral("Setting"));
        auto* screen = s.open<SalesSettingsScreen>(
            makeSalesSettingsScreen(s.context), QStringLiteral("Sales Settings"));
        // The option shown while there is no record; it must not be taken for a choice of the
        // user, or the late record could not replace it.
        QCOMPARE(screen->selectedRoundingMethod(), QStringLiteral("none"));
        click(s.find<QPushButton>("salesSettingsSave")); // the record is not there yet: nothing
        QVERIFY(waitUntil([&] { return screen->selectedRoundingMethod() == QStringLiteral("nearest_0.1"); }));
        // The record holds the key "nearest_0.1" and the drop-down shows its label, so both are
        // compared.
        QCOMPARE(s.find<QComboBox>("salesRoundingMethod")->currentText(),
            QStringLiteral("Round to nearest decimal (0.1)"));
        // The early Save was dropped and not kept for later: the record is here now and still no
        // post has been sent.
        QVERIFY(s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1")).isEmpty());
        s.shot(QStringLiteral("sales_settings"));
        // Counted before the save, so that a higher count afterwards proves a new read whatever
        // number of reads came before.
        const qsizetype reads = s.server.requestsTo("GET", QStringLiteral("/api/v1/business")).size();
        click(s.find<QPushButton>("salesSettingsSave"));
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("settingScreen"); }));
        const auto post = s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1"));
        QCOMPARE(post.size(), 1);
        QCOMPARE(part(post.at(0), "sale_rounding_option"), QStringLiteral("nearest_0.1"));
        // The update goes out as a POST whose "_method" part names the real verb.
        QCOMPARE(part(post.at(0), "_method"), QStringLiteral("put"));
        QCOMPARE(s.notice(), QStringLiteral("Rounding saved"));
        QVERIFY(waitUntil(
            [&] { return s.server.requestsTo("GET", QStringLiteral("/api/v1/business")).size() > reads; }));
    }

    // A record without an id is not overwritten at "/business/".
    void salesSettingsRefuseARecordWithoutId()
    {
        SettingsScreen s(settings_test::kOwner, {}, false);
        // The id 1 sits inside "user" and belongs to the user, not to the business; it must not be
        // taken for the missing one. "odd" is no known rounding option, so the screen falls back
        // to "none".
        s.server.on("GET", "/api/v1/business",
            FakeResponse::json(
                R"({"data":{"companyName":"Shop","sale_rounding_option":"odd","user":{"id":1}}})"));
        QVERIFY(s.signedIn());
        auto* screen = s.open<SalesSettingsScreen>(
            makeSalesSettingsScreen(s.context), QStringLiteral("Sales Settings"));
        QCOMPARE(screen->selectedRoundingMethod(), QStringLiteral("none"));
        click(s.find<QPushButton>("salesSettingsSave"));
        QVERIFY(waitUntil([&] { return !s.snackText().isEmpty(); }));
        // Lets a request that was already sent arrive before the total is read.
        QVERIFY(test::sentRequestsArrived(s.server));
        QCOMPARE(s.snackText(), QStringLiteral("Business data not found"));
        // Counts requests to all paths: the single one is the read of the record. Asking for one
        // path would miss a post sent to an address built with an empty id.
        QCOMPARE(s.server.requestCount(), 1);
    }

    // The stored currency is marked; Save before a choice sends nothing; a choice made with
    // the keys is made the default and stored ("$" for a currency without a symbol).
    void currencyChoice()
    {
        SettingsScreen s;
        s.server.on("GET", "/api/v1/currencies", FakeResponse::json(kCurrencies));
        // The default currency is set by a GET with the id in the path, so id 2 here is the Euro
        // chosen further down.
        s.server.on("GET", "/api/v1/currencies/2", FakeResponse::json(R"({"message":"ok"})"));
        QVERIFY(s.signedIn());
        s.open<QWidget>(makeSettingScreen(s.context, {}), QStringLiteral("Setting"));
        auto* screen = s.open<CurrencyScreen>(makeCurrencyScreen(s.context), QStringLiteral("Currency"));
        // Four tiles for five rows: the currency with status false is left out.
        QVERIFY(waitUntil([&] { return screen->tiles().size() == 4; }));
        QCOMPARE(screen->tiles().at(0)->text(), QStringLiteral("US Dollar - $"));
        QVERIFY(screen->tiles().at(0)->isMarked());
        QVERIFY(!screen->tiles().at(1)->isMarked());
        s.shot(QStringLiteral("currency"));

        click(s.find<QPushButton>("currencySave"));
        // No tile has been picked in this visit. The marked one is only the stored currency and
        // does not count as a choice, so Save reports an error instead of sending it again.
        QVERIFY(waitUntil([&] { return s.noticeIsError(); }));
        QVERIFY(s.notice().startsWith(QStringLiteral("An error occurred: ")));
        QVERIFY(s.server.requestsTo("GET", QStringLiteral("/api/v1/currencies/2")).isEmpty());

        // Down goes to the row below, a letter to the next name that starts with it.
        screen->tiles().at(0)->setFocus();
        // The tiles stand two in a row, with 0 and 1 above 2 and 3, so Down from 0 lands on 2 and
        // not on 1.
        QTest::keyClick(screen->tiles().at(0), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), screen->tiles().at(2));
        // The search starts after the focused tile: from Taka at 2, T goes on to Tugrik at 3
        // instead of staying.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T);
        QCOMPARE(QApplication::focusWidget(), screen->tiles().at(3));
        // There is no E after index 3, so the search wraps round to the start and finds Euro at 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
        QCOMPARE(QApplication::focusWidget(), screen->tiles().at(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return picks the focused tile. The mark moves and is not added, so one tile is marked at
        // a time.
        QVERIFY(screen->tiles().at(1)->isMarked());
        QVERIFY(!screen->tiles().at(0)->isMarked());

        click(s.find<QPushButton>("currencySave"));
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("settingScreen"); }));
        QCOMPARE(s.server.requestsTo("GET", QStringLiteral("/api/v1/currencies/2")).size(), 1);
        // Euro came without a symbol, so "$" is stored beside the name "Euro".
        QCOMPARE(s.preference(QStringLiteral("currency")), QStringLiteral("$"));
        QCOMPARE(s.preference(QStringLiteral("currencyName")), QStringLiteral("Euro"));
        // The running session must have the new name as well as the preferences, so that open
        // pages need no restart to show it.
        QCOMPARE(s.session.currencyName(), QStringLiteral("Euro"));
    }

    // A list that cannot be read offers Retry; a refused default leaves the stored currency
    // as it was.
    void currencyRefusalStoresNothing()
    {
        SettingsScreen s;
        // The queued answer is used once, for the first read; the Retry then gets the list
        // registered with on().
        s.server.enqueue("GET", "/api/v1/currencies", FakeResponse::json(500, R"({"message":"down"})"));
        s.server.on("GET", "/api/v1/currencies", FakeResponse::json(kCurrencies));
        s.server.on("GET", "/api/v1/currencies/3", FakeResponse::json(500, R"({"message":"no"})"));
        QVERIFY(s.signedIn());
        auto* screen = s.open<CurrencyScreen>(makeCurrencyScreen(s.context), QStringLiteral("Currency"));
        QVERIFY(waitUntil([&] {
            // The button may not exist yet while the list is loading, so the pointer is tested
            // before its visibility.
            auto* retry = s.find<QWidget>("currencyRetry");
            return retry && retry->isVisible();
        }));
        QCOMPARE(s.find<QLabel>("currencyError")->text(), QStringLiteral("Failed to fetch Currency"));
        click(s.find<QWidget>("currencyRetry"));
        QVERIFY(waitUntil([&] { return screen->tiles().size() == 4; }));
        // Tile 2 is Taka, whose id is 3, the one the server refuses here.
        click(screen->tiles().at(2));
        click(s.find<QPushButton>("currencySave"));
        // The server's own word "no" is not shown; the user gets a general message.
        QVERIFY(waitUntil([&] { return s.notice() == QStringLiteral("Something went wrong"); }));
        // The preference is written only after the server has accepted the default, so a refusal
        // leaves the key unset.
        QVERIFY(!s.hasPreference(QStringLiteral("currency")));
        QCOMPARE(s.pageName(), QStringLiteral("currencyScreen"));
    }

    // A list read that the server takes and never answers gives up at the read bound: the
    // screen's error and Retry replace the list, and Retry reads it again.
    void currencyReadWithoutAnAnswerOffersRetry()
    {
        SettingsScreen s;
        s.server.enqueue("GET", "/api/v1/currencies", FakeResponse::hanging());
        s.server.on("GET", "/api/v1/currencies", FakeResponse::json(kCurrencies));
        QVERIFY(s.signedIn());
        // Shortened only after the sign-in, whose requests keep the normal limits. With them the
        // hanging read gives up within a fraction of a second.
        setRequestTimeouts({ std::chrono::milliseconds(200), std::chrono::milliseconds(300) });
        auto* screen = s.open<CurrencyScreen>(makeCurrencyScreen(s.context), QStringLiteral("Currency"));
        // The result is kept and not verified at once: a failing QVERIFY returns from the slot,
        // and the short limits, which outlive this fixture, would stay for the tests after it.
        const bool retryShown = waitUntil([&] {
            auto* retry = s.find<QWidget>("currencyRetry");
            return retry && retry->isVisible();
        });
        // Back to the default limits before any check can leave the slot; the Retry below then
        // also runs under them.
        setRequestTimeouts({});
        QVERIFY(retryShown);
        QVERIFY(s.find<QLabel>("currencyError")->isVisible());
        QVERIFY(screen->tiles().isEmpty());
        click(s.find<QWidget>("currencyRetry"));
        QVERIFY(waitUntil([&] { return screen->tiles().size() == 4; }));
        // One read that was never answered and one from Retry: the screen does not read again by
        // itself after the time has run out.
        QCOMPARE(s.server.requestsTo("GET", "/api/v1/currencies").size(), 2);
    }

    // The profile as the server holds it: balances as sent, "N/A" for what is missing, the
    // category label only with a name; the sidebar stacks in a window of 800 or less.
    void profileShowsTheRecord_data()
    {
        QTest::addColumn<QByteArray>("extras");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("shown"); // name, phone, address, vat, opening, remaining
        QTest::addColumn<QString>("sidebarName");
        QTest::addColumn<bool>("category");
        QTest::addColumn<bool>("wide");
        // One pixel above the limit of 800, so the sidebar stands beside the details. Balances are
        // shown with the digits the server sent: 1500.0 keeps its ".0" and 15.299999999999997 is
        // not rounded. The VAT line shows the number "G-1", not the name "GST".
        QTest::newRow("full at 801") << QByteArray(
            R"("phoneNumber":"0171","address":"12 Lake Road","vat_name":"GST","vat_no":"G-1",)"
            R"("shopOpeningBalance":1500.0,"remainingShopBalance":15.299999999999997,)"
            R"("pictureUrl":"uploads/logo.png","category":{"id":2,"name":"Pharmacy"},)")
                                     << 801
                                     << QStringList { "Corner Shop", "0171", "12 Lake Road", "G-1",
                                            "$ 1500.0", "$ 15.299999999999997" }
                                     << "Corner Shop" << true << true;
        // Exactly at the limit, so the sidebar is stacked. The missing name reads "N/A" in the
        // details but "Company Name" in the sidebar, missing balances read "$ 0", and a category
        // with an id but no name gets no label.
        QTest::newRow("bare at 800") << QByteArray(R"("companyName":null,"category":{"id":2},)") << 800
                                     << QStringList { "N/A", "N/A", "N/A", "N/A", "$ 0", "$ 0" }
                                     << "Company Name" << false << false;
    }
    void profileShowsTheRecord()
    {
        QFETCH(QByteArray, extras);
        QFETCH(int, width);
        QFETCH(QStringList, shown);
        QFETCH(QString, sidebarName);
        QFETCH(bool, category);
        QFETCH(bool, wide);
        SettingsScreen s(settings_test::kOwner, {}, false);
        // The extras come after the fixed companyName. In the bare row the key therefore appears
        // twice, and the later null is the value that counts, which gives "N/A".
        s.server.on("GET", "/api/v1/business",
            FakeResponse::json(R"({"message":"ok","data":{"id":1,"companyName":"Corner Shop",)" + extras
                + R"("user":{"id":1}}})"));
        QVERIFY(s.signedIn());
        // The width is set before the page opens, so the page is laid out for it from the start.
        s.window.resize(width, 900);
        auto* screen = s.open<ProfileDetails>(makeProfileDetails(s.context), QStringLiteral("Profile"));
        test::drainEvents();
        QCOMPARE(screen->isWideLayout(), wide);
        const QStringList names { "profileName", "profilePhone", "profileAddress", "profileVat",
            "profileOpeningBalance", "profileRemainingBalance" };
        QStringList got;
        for (const QString& name : names)
            got.append(shownText(screen, name.toLatin1().constData()));
        QCOMPARE(got, shown);
        QCOMPARE(s.find<QLabel>("profileCompanyName")->text(), sidebarName);
        // Without a category name the label is not there at all, so its absence is checked and not
        // an empty text.
        QCOMPARE(s.find<QLabel>("profileCategory") != nullptr, category);
        auto* logo = s.find<LogoView>("profileLogo");
        // The row with a category is also the row with a picture, so the one flag serves for both.
        QCOMPARE(logo->showsPlaceholder(), !category);
        // The record holds a path relative to the server, which the view completes with the API's
        // domain.
        if (category)
            QCOMPARE(logo->storedUrl().toString(), APIConfig::domain() + QStringLiteral("uploads/logo.png"));
        s.shot(QStringLiteral("profile_%1").arg(width));
    }

    // The form preselects the record's category once; Save sends the positional fields alone
    // (an unlisted stored category as stored), reads the record again and closes.
    void editProfileSavesTheProfileAlone_data()
    {
        QTest::addColumn<int>("storedCategory");
        QTest::addColumn<QString>("preselected");
        QTest::addColumn<QString>("sentCategory");
        QTest::newRow("listed") << 2 << QStringLiteral("Pharmacy") << QStringLiteral("2");
        // Id 9 is not in the list of 1 and 2, so nothing is selected; the save still sends 9,
        // because an empty selection the user did not make must not wipe the stored category.
        QTest::newRow("unlisted") << 9 << QString() << QStringLiteral("9");
        QTest::newRow("none") << 0 << QString() << QStringLiteral("<absent>");
    }
    void editProfileSavesTheProfileAlone()
    {
        QFETCH(int, storedCategory);
        QFETCH(QString, preselected);
        QFETCH(QString, sentCategory);
        // 0 stands for a record without any category, and the whole key is left out of the JSON.
        // For 9 this gives "category":{"id":9,"name":"Kept"}.
        const QByteArray category = storedCategory
            ? R"("category":{"id":)" + QByteArray::number(storedCategory) + R"(,"name":"Kept"},)"
            : QByteArray();
        // Email, note and rounding are in the record so that the list of sent parts below can show
        // that the profile's save leaves them alone.
        SettingsScreen s(settings_test::kOwner,
            category + R"("email":"a@b.c","note":"Keep me","sale_rounding_option":"round_up",)");
        s.server.on("GET", "/api/v1/business-categories",
            FakeResponse::json(R"({"data":[{"id":1,"name":"Grocery"},{"id":2,"name":"Pharmacy"}]})"));
        s.server.on("POST", "/api/v1/business/1", FakeResponse::json(R"({"message":"Profile saved"})"));
        QVERIFY(s.signedIn());
        s.open<ProfileDetails>(makeProfileDetails(s.context), QStringLiteral("Profile"));
        click(s.find<QWidget>("profileEdit"));
        // The drop-down appears once the category list has arrived; before that the lookup may
        // give null or a hidden widget.
        QVERIFY(waitUntil([&] {
            return s.find<QComboBox>("editProfileCategory")
                && s.find<QComboBox>("editProfileCategory")->isVisible();
        }));
        auto* form = qobject_cast<EditProfile*>(s.nav->currentPage());
        QVERIFY(form);
        // The text comes from the category list and not from the record, whose name for the same
        // id is "Kept".
        QCOMPARE(s.find<QComboBox>("editProfileCategory")->currentText(), preselected);
        if (storedCategory == 2)
            s.shot(QStringLiteral("edit_profile"));
        s.find<QLineEdit>("editProfilePhoneEdit")->setText(QStringLiteral("0199"));
        click(s.find<QPushButton>("editProfileSave"));
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("profileDetails"); }));
        const auto post = s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1"));
        QCOMPARE(post.size(), 1);
        QStringList names;
        for (const test::MultipartPart& p : post.at(0).parts)
            names.append(QString::fromUtf8(p.name));
        // Names and order are compared as one list, so an extra part fails just like a missing
        // one.
        QStringList expected { "_method", "business_category_id", "companyName", "phoneNumber", "address",
            "vat_no", "vat_name" };
        if (sentCategory == QStringLiteral("<absent>"))
            expected.removeOne(QStringLiteral("business_category_id"));
        QCOMPARE(names, expected);
        QCOMPARE(part(post.at(0), "business_category_id"), sentCategory);
        QCOMPARE(part(post.at(0), "phoneNumber"), QStringLiteral("0199"));
        QCOMPARE(s.notice(), QStringLiteral("Profile saved"));
        // One read came with the sign-in, so two or more mean that the record was read again after
        // the save.
        QVERIFY(waitUntil(
            [&] { return s.server.requestsTo("GET", QStringLiteral("/api/v1/business")).size() >= 2; }));
    }

    // Escape with a drop-down open closes the drop-down alone; the page stays with what the user
    // picked. A second Escape leaves a page whose fields are as the program filled them.
    void escapeWithADropDownOpen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("combo");
        QTest::newRow("Sales Settings") << QStringLiteral("sales") << QStringLiteral("salesRoundingMethod");
        QTest::newRow("Update Your Profile") << QStringLiteral("profile") << QStringLiteral("editProfileCategory");
    }
    void escapeWithADropDownOpen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, combo);
        // Gives the profile form a category to preselect, so its drop-down is filled by the
        // program and not by the user.
        SettingsScreen s(settings_test::kOwner, R"("category":{"id":2,"name":"Kept"},)");
        s.server.on("GET", "/api/v1/business-categories",
            FakeResponse::json(R"({"data":[{"id":1,"name":"Grocery"},{"id":2,"name":"Pharmacy"}]})"));
        QVERIFY(s.signedIn());
        s.open<QWidget>(makeSettingScreen(s.context, {}), QStringLiteral("Setting"));
        if (screen == u"sales")
            s.open<QWidget>(makeSalesSettingsScreen(s.context), QStringLiteral("Sales Settings"));
        else
            openEditProfile(s);
        QWidget* page = s.nav->currentPage();
        QComboBox* box = nullptr;
        // Looked up anew on each try, since the form may show its drop-down only after the list
        // has come. More than one entry makes sure there is something to drop down.
        QVERIFY(waitUntil([&] {
            box = s.find<QComboBox>(combo.toLatin1().constData());
            return box && box->isVisible() && box->count() > 1;
        }));
        click(box);
        QVERIFY(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* focus = QApplication::focusWidget();
        // The key goes to the focused widget if that is inside the popup, as a real key press
        // would, and to the popup itself otherwise.
        QTest::keyClick(focus && popup->isAncestorOf(focus) ? focus : popup, Qt::Key_Escape);
        QVERIFY(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        // The first Escape was used up by the popup: the same page is on top, and no question
        // about unsaved work has come up.
        QCOMPARE(s.nav->currentPage(), page);
        QVERIFY(!OverlayDialog::topmost(&s.window));
        // The window is active again once its popup has gone (as a window system does).
        s.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        QTest::keyClick(box, Qt::Key_Escape);
        const QString below = screen == u"sales" ? QStringLiteral("settingScreen") : QStringLiteral("profileDetails");
        // Gets here without a question, because a selection filled in from the record is not the
        // user's work.
        QVERIFY(waitUntil([&] { return s.pageName() == below; }));
    }

    // Escape on a form with typed work asks first: "Stay" keeps the page and the text, "Leave"
    // goes.
    void escapeAsksBeforeTypedWorkIsLost()
    {
        SettingsScreen s(settings_test::kOwner, R"("phoneNumber":"0100",)");
        s.server.on("GET", "/api/v1/business-categories", FakeResponse::json(R"({"data":[]})"));
        QVERIFY(s.signedIn());
        s.open<QWidget>(makeSettingScreen(s.context, {}), QStringLiteral("Setting"));
        openEditProfile(s);
        QWidget* page = s.nav->currentPage();
        QLineEdit* phone = nullptr;
        // Waits for "0100" from the record. Typing before the form is filled could be overwritten,
        // or be taken for the starting value.
        QVERIFY(waitUntil([&] {
            phone = s.find<QLineEdit>("editProfilePhoneEdit");
            return phone && phone->isVisible() && phone->text() == u"0100";
        }));
        phone->setFocus();
        // Selected so that typing replaces the old number; otherwise the text would become a mix
        // of both.
        phone->selectAll();
        // Sent as key events and not through setText(), so the change reaches the form the way a
        // user's typing does.
        QTest::keyClicks(phone, QStringLiteral("0199"));
        // Finds a button in whichever dialog is on top at the moment and gives null when there is
        // none. It is asked again each time, because the second question may be a new dialog and a
        // kept pointer would be stale.
        auto asked = [&](const char* button) -> QPushButton* {
            OverlayDialog* dialog = OverlayDialog::topmost(&s.window);
            return dialog ? dialog->findChild<QPushButton*>(QString::fromLatin1(button)) : nullptr;
        };
        QTest::keyClick(phone, Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return asked("leaveUnsavedCancel") != nullptr; }));
        QCOMPARE(s.nav->currentPage(), page);
        click(asked("leaveUnsavedCancel"));
        QVERIFY(waitUntil([&] { return !OverlayDialog::topmost(&s.window); }));
        QCOMPARE(s.nav->currentPage(), page);
        QCOMPARE(phone->text(), QStringLiteral("0199"));
        // Staying answers the question for that one time only: the text is still unsaved, so the
        // next Escape must ask again.
        QTest::keyClick(phone, Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return asked("leaveUnsavedConfirm") != nullptr; }));
        click(asked("leaveUnsavedConfirm"));
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("profileDetails"); }));
        // Leaving throws the typed text away; it must not save it on the way out.
        QVERIFY(s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1")).isEmpty());
    }

    // A category list that fails offers a retry; a blank name stops the save; a picked logo
    // goes as "pictureUrl"; Change Password opens its screen.
    void editProfileRetriesAndChecks()
    {
        SettingsScreen s;
        // Fails the first read of the categories only; the Retry gets the answer registered below.
        s.server.enqueue(
            "GET", "/api/v1/business-categories", FakeResponse::json(500, R"({"message":"down"})"));
        s.server.on("GET", "/api/v1/business-categories",
            FakeResponse::json(R"({"data":[{"id":1,"name":"Grocery"}]})"));
        // The save is refused on purpose, so the form stays open and its fields can be checked
        // after the post.
        s.server.on("POST", "/api/v1/business/1", FakeResponse::json(422, R"({"message":"Bad logo"})"));
        QVERIFY(s.signedIn());
        // Removes the folder when the slot ends, so the picture is there for as long as the form
        // may read it.
        QTemporaryDir dir;
        const QString logo = dir.filePath(QStringLiteral("logo.png"));
        // A real picture, small but readable, so the logo view has something to load from the
        // path.
        QImage(8, 8, QImage::Format_RGB32).save(logo);
        // The fake picker answers with this path, so no file dialog opens.
        s.fakes.imagePicker->answer = logo;
        s.open<ProfileDetails>(makeProfileDetails(s.context), QStringLiteral("Profile"));
        click(s.find<QWidget>("profileChangePassword"));
        QCOMPARE(s.pageName(), QStringLiteral("ChangePasswordScreen"));
        // Back to the profile, whose Edit button the next step needs.
        s.nav->pop();
        click(s.find<QWidget>("profileEdit"));
        QVERIFY(waitUntil([&] {
            auto* r = s.find<QWidget>("editProfileRetry");
            return r && r->isVisible();
        }));
        click(s.find<QWidget>("editProfileRetry"));
        QVERIFY(waitUntil([&] {
            auto* c = s.find<QComboBox>("editProfileCategory");
            return c && c->isVisible();
        }));

        auto* name = s.find<QLineEdit>("editProfileNameEdit");
        name->setText(QStringLiteral("  "));
        name->setFocus();
        // Ctrl+Return saves in this form too, so the check of the name must hold for the key as
        // well as for the button.
        QTest::keyClick(name, Qt::Key_Return, Qt::ControlModifier);
        test::drainEvents();
        // The error belongs to the field around the line edit, which has its own object name
        // without the "Edit" at the end.
        QCOMPARE(s.find<PosModernTextField>("editProfileName")->errorText(),
            QStringLiteral("Please enter a valid business name"));
        QVERIFY(s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1")).isEmpty());

        name->setText(QStringLiteral("New Name"));
        click(s.find<QWidget>("editProfileChangePhoto"));
        QVERIFY(waitUntil(
            [&] { return s.window.findChild<QWidget*>(QStringLiteral("photoGallery")) != nullptr; }));
        click(s.window.findChild<QWidget*>(QStringLiteral("photoGallery")));
        // The picked file reaches the form some time after the click; saving earlier would send
        // the form without the logo.
        QVERIFY(waitUntil([&] { return s.find<LogoView>("editProfileLogo")->pickedFile() == logo; }));
        click(s.find<QPushButton>("editProfileSave"));
        QVERIFY(waitUntil(
            [&] { return !s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1")).isEmpty(); }));
        // The button is enabled again once the refusal has been dealt with, and the notice is read
        // only after that.
        QVERIFY(waitUntil([&] { return s.find<QPushButton>("editProfileSave")->isEnabled(); }));
        const auto post = s.server.requestsTo("POST", QStringLiteral("/api/v1/business/1")).at(0);
        // Both the part's name and its file name must match, so a "pictureUrl" sent as plain text
        // would not count as the logo.
        bool logoSent = false;
        for (const test::MultipartPart& p : post.parts)
            logoSent = logoSent || (p.name == "pictureUrl" && p.filename == "logo.png");
        QVERIFY(logoSent);
        // The failure keeps the form and its notice.
        QCOMPARE(s.notice(), QStringLiteral("Bad logo"));
        QCOMPARE(name->text(), QStringLiteral("New Name"));
        QCOMPARE(s.pageName(), QStringLiteral("editProfile"));
    }
};

// Supplies main() with the QApplication that widgets need. The generated .moc has to be included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestSettingsScreens)
#include "test_settings_screens.moc"
