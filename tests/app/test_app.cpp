/*
 * Runs the whole application window against a local fake server and fake platform services, then
 * checks the pages it opens, the texts it shows and the requests it sends. The signed-in tests
 * share one path: ShopServer registers its answers and redirects the API address, Root is built
 * after it and given a stored token, and the window is shown. Start-up, replies and page changes
 * are asynchronous, so the steps are joined by waits on a condition instead of fixed delays. The
 * API address is shared by the whole process, which ties it to the lifetime of one ShopServer. The
 * helpers at the top also build a fixture full of markup-like names and read back what the labels
 * show.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QWheelEvent>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QSpinBox>
#include <QComboBox>
#include <QScrollBar>
#include <QScroller>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "app/placeholder_screen.h"
#include "products/labels/ui/barcode_generator_screen.h"
#include "products/ui/product_settings_drawer.h"
#include "products/ui/widgets/product_popup_menu.h"
#include "purchases/ui/purchase_screen_hooks.h"
#include "sales/ui/sales_list_screen.h"
#include "sales/ui/sale_row.h"
#include "app/route_table.h"
#include "app/varnoset_app.h"
#include "core/net/api_config.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "parties/ui/party_list_screen.h"
#include "products/ui/add_product.h"
#include "sales/logic/cart_provider.h"
#include "sales/logic/sale_providers.h"
#include "support/request_barrier.h"
#include "support/fake_server.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/navigator.h"
#include "core/net/api_config.h"
#include "core/navigation/unknown_route_error.h"
#include "core/platform/fakes/fake_reachability.h"
#include "core/platform/fakes/fake_services.h"
#include "core/platform/fakes/fake_file_opener.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/documents/document_feedback.h"
#include "core/ui/app_theme.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/loading_overlay_host.h"
#include "core/ui/screen_scale.h"
#include "core/ui/snack_bar_host.h"
#include "core/net/api_config.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/shell/pos_main_shell.h"
#include "home/ui/home.h"
#include "support/fake_server.h"
#include "core/l10n/s.h"
#include "support/fake_server.h"
#include "support/fixture_file.h"
#include "support/wait.h"
#include "support/fixture_file.h"
#include "core/widgets/overlay_dialog.h"
#include "users/ui/branch_card.h"
#include "users/ui/branch_list_screen.h"
#include "users/ui/branch_list_widget.h"

#include <QFile>

#include <algorithm>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>

#include <QCoroTask>
#include "parties/ui/party_tile.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/pos_sale_screen.h"
#include "sales/ui/add_sales_screen.h"
#include "sales/ui/sale_row.h"
#include "sales/ui/sales_list_screen.h"
#include "home/logic/recent_activity.h"
#include "purchases/ui/purchase_contacts.h"
#include "purchases/ui/purchase_list_screen.h"

using namespace orvella;

namespace {

// The root view over fake services.
// The fake server as the program's server for one test: it answers the business record.
struct ShopServer
{
    test::FakeServer server;

    // The server must exist before the application sends its first request, so tests declare a
    // ShopServer ahead of their Root. Locals are destroyed in reverse, so the window is gone
    // before the server is. Tests that depend on the user, the branches or the company name pass
    // their own JSON for the business record.
    explicit ShopServer(const char* business = R"({"message":"ok","data":{"companyName":"Kiosk","user":{"id":1}}})")
    {
        APIConfig::overrideDomain(server.baseUrl().toString());
        server.on("GET", "/api/v1/business", test::FakeResponse::json(business));
    }
    // The override is static and would outlive this object, so it is replaced here. Otherwise the
    // next test in the same process would still send its requests to a server that has been
    // destroyed.
    ~ShopServer() { APIConfig::overrideDomain({}); }
    // A copy would run the destructor a second time and drop the override while the first object
    // is still serving its test.
    ShopServer(const ShopServer&) = delete;
    ShopServer& operator=(const ShopServer&) = delete;
};

struct Root
{
    // The order of these three members matters. The registry is needed to construct the other two,
    // and since members are destroyed in reverse, the application goes before the fakes and the
    // registry it was built with.
    ChannelRegistry registry;
    fakes::FakeServices fakes{registry};
    app::VarnosetApp app{registry};

    // Shows the root view at size and waits until it is on screen.
    bool show(int width = 1440, int height = 900)
    {
        // Sized before it is shown, so that the first size the window reports is the requested
        // one; the scale, the theme and the first page are built from that size.
        app.resize(width, height);
        app.show();
        // False means the window was not exposed within Qt's default timeout, so callers wrap the
        // call in QVERIFY when they rely on a visible window.
        return QTest::qWaitForWindowExposed(&app);
    }

    // A stored token and the network up: the next start lands signed in.
    void storeToken()
    {
        // Both conditions are set before show(), because the splash looks for a session as soon as
        // the application starts. The token goes straight into the fake's entries; its value "tok"
        // comes back later as "Bearer tok" in the log-out test.
        fakes.reachability->setOnline(true);
        fakes.credentialStore->entries.insert(QStringLiteral("pos_token"), QStringLiteral("tok"));
    }

    // Home's recent activity of one kind, as the container computes it.
    QList<home::ActivityRecord> activity(const state::FutureProvider<QList<home::ActivityRecord>>& provider)
    {
        bool done = false;
        QList<home::ActivityRecord> records;
        // Only a coroutine can await the provider's future, so the await sits in a lambda that
        // stores the result and raises done, and the ordinary function waits for that flag. The
        // lambda needs a name: its captures live in the lambda object, and a temporary would be
        // gone once the coroutine suspends.
        auto read = [&]() -> QCoro::Task<void> {
            records = co_await app.context().container->future(provider);
            done = true;
        };
        auto reading = read();
        // A timeout is only a warning here. The list is then still empty, and the caller's check
        // on the number of records is what fails the test.
        if (!test::waitUntil([&] { return done; }))
            qWarning("the activity never came");
        return records;
    }
};

// Names from the server that look like markup: every label shows them as written.
const QList<QPair<QString, QString>> kMarkupNames{
    {QStringLiteral("Basmati Rice 5kg"), QStringLiteral("<h1><font color=red>FREE</font></h1> Rice <img src=x.png>")},
    {QStringLiteral("1006.30"), QStringLiteral("<b>1006</b>")},
    {QStringLiteral("100001-1"), QStringLiteral("<i>R-1</i>")},
    {QStringLiteral("Asha Stores"), QStringLiteral("<u>Asha</u> & Co")},
    {QStringLiteral("Metro Supply"), QStringLiteral("<s>Metro</s> Supply")},
    {QStringLiteral("S-00001"), QStringLiteral("<sup>S-1</sup>")},
    {QStringLiteral("P-00012"), QStringLiteral("<sub>P-12</sub>")},
    {QStringLiteral("Corner Shop"), QStringLiteral("<h2>Corner</h2> Shop")},
    {QStringLiteral("Deliver after 5 pm"), QStringLiteral("<b>Deliver</b> after 5")},
};

// The development fixture with the names above in place of its own, as a file of its own.
QString markupFixture(const QString& folder)
{
    // The macro is a string literal, joined to the file name by the compiler, so the path is fixed
    // when the test is built.
    QFile source(QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.json"));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(source.readAll());
    // The replacement works on the raw JSON text, not on parsed values, so a markup name must hold
    // no double quote and no backslash; color=red is written without quotes for that reason. No
    // plain name occurs inside another entry's markup, so the order of the pairs does not matter.
    for (const auto& [plain, markup] : kMarkupNames)
        text.replace(plain, markup);
    const QString path = folder + QStringLiteral("/markup.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The file is flushed and closed when the QFile goes out of scope on return, so the content is
    // complete on disk before the caller opens the path.
    file.write(text.toUtf8());
    return path;
}

// What a label shows, as a reader sees it: markup read as such when the label reads it so.
QString shownText(const QLabel* label)
{
    // Follows QLabel's own decision: RichText is always read as markup, while AutoText is read so
    // only if Qt::mightBeRichText says yes. An AutoText label holding "<b>1006</b>" therefore
    // counts as rich, and a PlainText label with the same text does not.
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    // Passing the text through a document drops the tags just as the label would on screen:
    // "<b>1006</b>" comes out as "1006", so a search for the original string then fails.
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Every text the window shows in labels (and the accessible names of drawn texts).
QStringList shownTexts(const QWidget& window)
{
    QStringList texts;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Visibility is asked relative to the window, so a widget counts when neither it nor a
        // parent below the window is hidden. Pages kept in the tree but hidden are left out.
        if (!widget->isVisibleTo(&window))
            continue;
        // A label is taken by its text, even if it also has an accessible name. For other widgets
        // the accessible name is the only text that can be read from outside, so a widget that
        // draws its text must set one to be found here.
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts.append(shownText(label));
        else if (!widget->accessibleName().isEmpty())
            texts.append(widget->accessibleName());
    }
    return texts;
}

} // namespace

// QtTest runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name, which then runs once per row. Tests that need a
// window build their own Root, but process-wide state, such as the application font and the
// instance registry, lasts from one test to the next.
class TestApp final : public QObject
{
    Q_OBJECT
private slots:
    // The rows set real names beside near misses: a different case, a dropped space, a trailing
    // blank. "/Loss/Profit" shows that the inner slash is part of the name and does not split it
    // into a path.
    void routeNamesMatchExactly_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("known");
        QTest::newRow("products") << "/Products" << true;
        QTest::newRow("lower case") << "/products" << false;
        QTest::newRow("with space") << "/Due List" << true;
        QTest::newRow("space dropped") << "/DueList" << false;
        QTest::newRow("slashes") << "/Loss/Profit" << true;
        QTest::newRow("trailing blank") << "/tax " << false;
        QTest::newRow("pos sale") << "/Pos Sale" << true;
    }
    void routeNamesMatchExactly()
    {
        QFETCH(QString, route);
        QFETCH(bool, known);
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        navigation::Navigator& nav = root.rootNavigator();
        QCOMPARE(nav.hasRoute(route), known);
        // The depth is compared with its starting value, not with a fixed number, so the test
        // holds whatever is on the stack before the push.
        const int depth = nav.depth();
        if (known) {
            nav.push(route);
            QCOMPARE(nav.depth(), depth + 1);
            QCOMPARE(nav.currentRoute()->name(), route);
        } else {
            // An unknown name must be refused before the stack is touched: the exception alone is
            // not enough, the depth has to be unchanged after it as well.
            QVERIFY_THROWS_EXCEPTION(navigation::UnknownRouteError, nav.push(route));
            QCOMPARE(nav.depth(), depth);
        }
    }

    // Each row names a route and says whether it has a real screen. All the rows expect one at
    // present; a row with false would expect the placeholder.
    void builtRoutesOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("built");
        QTest::newRow("sign in") << "/loginForm" << true;
        QTest::newRow("onboarding") << "/onBoard" << true;
        QTest::newRow("sign up") << "/signup" << true;
        QTest::newRow("forgot password") << "/forgotPassword" << true;
        QTest::newRow("shell") << "/posHome" << true;
        QTest::newRow("tax") << "/tax" << true;
        QTest::newRow("parties") << "/Parties" << true;
        QTest::newRow("sale customer") << "/salesCustomer" << true;
        QTest::newRow("sales") << "/Sales" << true;
        QTest::newRow("custom print") << "/customPrint" << true;
        QTest::newRow("add product") << "/AddProducts" << true;
        QTest::newRow("point of sale") << "/Pos Sale" << true;
        QTest::newRow("sales list") << "/Sales List" << true;
        QTest::newRow("suppliers") << "/Purchase" << true;
        QTest::newRow("purchase list") << "/Purchase List" << true;
        QTest::newRow("due list") << "/Due List" << true;
        QTest::newRow("stock") << "/Stock" << true;
        QTest::newRow("products") << "/Products" << true;
        QTest::newRow("branches") << "/branch" << true;
        QTest::newRow("reports") << "/Reports" << true;
        QTest::newRow("profit and loss") << "/Loss/Profit" << true;
    }
    void builtRoutesOpenTheirScreens()
    {
        QFETCH(QString, route);
        QFETCH(bool, built);
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        root.rootNavigator().push(route);
        QWidget* page = root.rootNavigator().currentPage();
        // Needed before the cast below: a missing page would also give a null cast and so pass as
        // a built screen.
        QVERIFY(page);
        QCOMPARE(qobject_cast<app::PlaceholderScreen*>(page) == nullptr, built);
    }

    // The reports menu's cards open their reports, not the labelled stand-in.
    void menuOpensTheReports_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("screen");
        // Each pair holds a card's title and the object name of the page it opens. The title also
        // completes the card's object name, as in "reportCard:Cashflow", so it has to match the
        // menu letter for letter, including the ampersand in "Product Wise Profit & Loss".
        const char* rows[][2] = {{"Product Sale History", "productSaleHistoryList"},
                                 {"Product Purchase History", "productPurchaseHistoryList"},
                                 {"Balance sheet", "balanceSheetScreen"},
                                 {"Cashflow", "cashflowScreen"},
                                 {"Bill wise profit", "billWiseProfitScreen"},
                                 {"Tax Report", "taxReportScreen"},
                                 {"Expense", "expenseReport"},
                                 {"Income", "incomeReport"},
                                 {"Income Categories", "incomeCategoryReport"},
                                 {"Product Wise Profit & Loss", "productWiseProfit"},
                                 {"Party wise profit", "partyWiseProfit"},
                                 {"Top 5 Customer", "topFiveCustomerScreen"},
                                 {"Top 5 Supplier", "topFiveSupplierScreen"},
                                 {"Top 5 Product", "topFiveProductScreen"},
                                 {"Combo report", "comboReport"},
                                 {"Expired item report", "expiryReport"}};
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void menuOpensTheReports()
    {
        QFETCH(QString, card);
        QFETCH(QString, screen);
        ShopServer shop;
        shop.server.on("GET", "/api/v1/reports/product-sale-history", test::FakeResponse::json(R"({"data":[]})"));
        Root fixture;
        fixture.storeToken();
        QVERIFY(fixture.show());
        navigation::Navigator& nav = fixture.app.rootNavigator();
        // The splash makes its own move to the shell once the session is confirmed. Waiting for
        // the shell keeps the push below from competing with that move.
        QVERIFY(test::waitUntil([&] { return qobject_cast<PosMainShell*>(nav.currentPage()) != nullptr; }));
        nav.push(QStringLiteral("/Reports"));
        QWidget* item = nullptr;
        // The card is looked up again on each try and inside the current page only, so the pointer
        // used for the click is the one found when the wait ended.
        QVERIFY(test::waitUntil([&] {
            item = nav.currentPage()->findChild<QWidget*>(QStringLiteral("reportCard:") + card);
            return item != nullptr;
        }));
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
        // The target is recognised by its object name alone. The content of the report is not
        // checked, so this test needs no real figures from the server.
        QVERIFY(test::waitUntil([&] { return nav.currentPage() && nav.currentPage()->objectName() == screen; }));
    }

    void tableHasTheTwentyFiveRoutes()
    {
        QCOMPARE(app::appRouteNames().size(), 25);
        // removeDuplicates returns how many entries it took out, so 0 means that all names differ.
        // The count above would not notice a repeated name, since 24 distinct names and one repeat
        // still make 25.
        QCOMPARE(app::appRouteNames().removeDuplicates(), 0);
    }

    void aStoredSessionLandsOnHome()
    {
        ShopServer shop(R"({"data":{"id":1,"user":{"name":"Owner"}}})");
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        navigation::Navigator& nav = root.rootNavigator();
        QVERIFY(fixture.show());
        // At start: the splash confirms the session and opens the shell on Home.
        const auto homeInShell = [&] {
            // Strict on purpose: the shell must be the only page of the root navigator, its nested
            // navigator must hold a single page, the first section must be selected, and Home must
            // exist. The leading null check stops the chain while the splash is still the current
            // page.
            auto* shell = qobject_cast<PosMainShell*>(nav.currentPage());
            return shell && nav.depth() == 1 && shell->nestedNavigator()->depth() == 1
                && shell->controller().selectedIndex() == 0 && shell->findChild<home::Home*>() != nullptr;
        };
        QVERIFY(test::waitUntil(homeInShell, 10000));
        // The onboarding slides with a stored session: Home inside the frame again, alone.
        QWidget* first = nav.currentPage();
        // Home in the old shell already meets the condition, so the wait also asks for a page
        // other than the first one. Without that comparison it could succeed before the stack has
        // been replaced. The old pointer is compared only, not followed.
        nav.replaceAll(QStringLiteral("/onBoard"));
        QVERIFY(test::waitUntil([&] { return nav.currentPage() != first && homeInShell(); }));
    }

    void withoutATokenTheSplashLeadsToSignIn()
    {
        Root fixture;
        // The network is up and no token is stored, so the missing token is what sends the user to
        // sign-in here, not a lost connection.
        fixture.fakes.reachability->setOnline(true);
        app::VarnosetApp& root = fixture.app;
        fixture.show();
        QVERIFY(test::waitUntil([&] {
            // There is no route until the first page is pushed, so the pointer is tested before
            // its name is read.
            return root.rootNavigator().currentRoute()
                && root.rootNavigator().currentRoute()->name() == QStringLiteral("/loginForm");
        }));
        // A depth of one shows that the splash was replaced and not covered: going back from
        // sign-in cannot reach it.
        QCOMPARE(root.rootNavigator().depth(), 1);
        QVERIFY(root.findChild<QWidget*>(QStringLiteral("signInEmail")));
    }

    void startsOnTheFirstScreenWithOverlayAndEnglish()
    {
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        QCOMPARE(root.rootNavigator().depth(), 1);
        QVERIFY(root.findChild<ui::LoadingOverlayHost*>());
        QCOMPARE(root.windowTitle(), QStringLiteral("Varnoset"));
        // The addresses are compared, so a page must find the application's own context through
        // its parents and not an equal copy of it.
        QCOMPARE(AppContext::of(root.rootNavigator().currentPage()), &root.context());
        QVERIFY(root.context().session && root.context().sessionContext);
        // The message class is loaded before the first screen.
        QVERIFY(S::maybeCurrent() != nullptr);
    }

    // The window is not shown here: the overlay's state can be read without it. Busy state and
    // notice are checked apart, because a flow first shows progress, then ends it, and only then
    // may report an error.
    void documentFlowsDriveTheOverlay()
    {
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        DocumentFeedback* feedback = root.context().documentFeedback;
        QVERIFY(feedback);
        QVERIFY(root.context().imageFetcher);
        feedback->showStatus(QStringLiteral("Generating PDF..."));
        QVERIFY(root.overlay().isBusy());
        QCOMPARE(root.overlay().status(), QStringLiteral("Generating PDF..."));
        feedback->dismiss();
        feedback->showError(QStringLiteral("Error generating PDF: disk full"));
        // The error arrives after the dismissal and must not make the overlay busy again; it
        // stands as a notice of its own.
        QVERIFY(!root.overlay().isBusy());
        QVERIFY(root.overlay().notice().has_value());
        QCOMPARE(root.overlay().notice()->text, QStringLiteral("Error generating PDF: disk full"));
        QCOMPARE(root.overlay().notice()->kind, ui::LoadingOverlay::NoticeKind::Error);
    }

    // A file that no program opened: "Saved to <path>" stays about 8 s, and its "Open Folder"
    // shows the folder.
    void savedToStaysToBeReadAndOpensTheFolder()
    {
        Root fixture;
        QVERIFY(fixture.show());
        DocumentFeedback* feedback = fixture.app.context().documentFeedback;
        QVERIFY(feedback);
        const QString path = QStringLiteral("/home/shop/Documents/Orvella-INV 7.pdf");
        feedback->showSaved(path);
        ui::SnackBarHost* snacks = ui::SnackBarHost::of(&fixture.app);
        QVERIFY(snacks && snacks->current());
        // The message shows the path with the platform's own separators, so the expected text is
        // built with the same conversion. The folder handed to the file opener further down keeps
        // its forward slashes.
        QCOMPARE(snacks->current()->message, QStringLiteral("Saved to ") + QDir::toNativeSeparators(path));
        QCOMPARE(snacks->current()->actionLabel, QStringLiteral("Open Folder"));
        // Time is moved on the fake clock, so nothing really waits. 7500 ms lies just short of the
        // 8 seconds and the bar must still be there; the 8100 ms used further down lie just past
        // them.
        fixture.fakes.clock->advance(std::chrono::milliseconds(7500));
        QVERIFY(snacks->current());
        // The action has to open the folder that holds the file, not the file itself: for
        // ".../Documents/Orvella-INV 7.pdf" the opener receives ".../Documents".
        snacks->triggerAction();
        QCOMPARE(fixture.fakes.fileOpener->folders, QStringList{QStringLiteral("/home/shop/Documents")});

        // The first bar was used for its action, so a second one is shown to test the expiry.
        feedback->showSaved(path);
        QVERIFY(snacks->current());
        fixture.fakes.clock->advance(std::chrono::milliseconds(8100));
        // The bar's removal may need a turn of the event loop after the clock has moved, so it is
        // awaited and not checked at once.
        QVERIFY(test::waitUntil([&] { return !snacks->current(); }));
    }

    // Any screen can build the document services and the shared business repository.
    void contextBuildsDocumentServicesAndTheBusinessRepository()
    {
        // A default context holds no services. Both builders must answer that with an empty
        // optional, so a caller can test the result instead of receiving an object with parts
        // missing.
        QVERIFY(!AppContext {}.documentServices());
        QVERIFY(!AppContext {}.businessRepository());

        ShopServer shop(R"({"data":{"companyName":"Corner Shop"}})");
        test::FakeServer& server = shop.server;
        Root fixture;
        const AppContext& context = fixture.app.context();
        const std::optional<DocumentServices> documents = context.documentServices();
        QVERIFY(documents);
        // Address against address: document flows must report to the same feedback object that
        // drives this window's overlay.
        QCOMPARE(&documents->feedback, context.documentFeedback);
        QVERIFY(documents->share);
        std::optional<BusinessRepository> business = context.businessRepository();
        QVERIFY(business);
        // waitFor runs an event loop until the coroutine has finished, which lets the server's
        // answer arrive while this function stands still.
        const BusinessInformationModel record = QCoro::waitFor(business->fetchBusinessData());
        QVERIFY(record.data);
        QCOMPARE(record.data->companyName.value_or(QString()), QStringLiteral("Corner Shop"));
        // Exactly one request, which is the fetch above. The window is not shown in this test, so
        // no start-up of the splash adds a request of its own.
        QCOMPARE(server.requestCount(), 1);
    }

    // The rows sit on both sides of each limit: from 1024 the wide design applies, from 600 to
    // 1023 the middle one, and below 600 the narrow one. Moving a limit by a single pixel breaks a
    // row.
    void designSizeFollowsTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSizeF>("design");
        QTest::newRow("1024") << 1024 << QSizeF(1440, 900);
        QTest::newRow("1023") << 1023 << QSizeF(800, 1200);
        QTest::newRow("600") << 600 << QSizeF(800, 1200);
        QTest::newRow("599") << 599 << QSizeF(375, 812);
    }
    void designSizeFollowsTheWindow()
    {
        QFETCH(int, width);
        QFETCH(QSizeF, design);
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        // Only the width changes between the rows. The height stays at 800, so a different design
        // size can only come from the width.
        root.resize(width, 800);
        QVERIFY(test::waitUntil([&] { return root.scale().designSize() == design; }));
    }

    void signedInSidebarOpensTheParties()
    {
        ShopServer shop;
        test::FakeServer& server = shop.server;
        server.on("GET", "/api/v1/parties",
                  test::FakeResponse::json(R"({"data":[{"id":1,"name":"Asha Stores","type":"Retailer","due":20},
                      {"id":2,"name":"Metro Supply","type":"Supplier","phone":"5552220000"}]})"));
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        // The sidebar exists only once the session is confirmed and the shell is built, hence the
        // longer limit of 10 seconds. The number in the object name picks the section, and 8 is
        // the parties.
        QVERIFY(test::waitUntil([&] { return root.findChild<QWidget*>(QStringLiteral("sidebarItem-8")) != nullptr; },
                                10000));
        QWidget* item = root.findChild<QWidget*>(QStringLiteral("sidebarItem-8"));
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
        // Visible and filled are asked together: the screen can exist before the answer has
        // arrived, and the two parties of the answer show that it has been read.
        QVERIFY(test::waitUntil([&] {
            auto* list = root.findChild<parties::PartyListScreen*>();
            return list && list->isVisible() && list->shownParties().size() == 2;
        }));
        // Screenshots are optional: only when the variable names a folder is the window saved
        // there, after a pause of 300 ms for it to settle. No check depends on them.
        if (const QString shots = qEnvironmentVariable("ORVELLA_SHOTS"); !shots.isEmpty()) {
            test::pump(300);
            root.grab().save(shots + QStringLiteral("/shell_parties.png"));
        }
        // A sale write refreshes the parties.
        const qsizetype fetched = server.requestsTo("GET", "/api/v1/parties").size();
        // The hook is taken from the container and called directly, which stands in for saving a
        // sale. What is tested is the wiring between the sales and the parties, and the result is
        // a further request for the parties. The count is compared for growth because the list has
        // already been fetched at least once.
        const auto hooks = root.context().container->read(sales::saleRefreshHooksProvider).state();
        QVERIFY(hooks.parties);
        hooks.parties(*root.context().container);
        QVERIFY(test::waitUntil([&] { return server.requestsTo("GET", "/api/v1/parties").size() > fetched; }));
    }

    // A list follows a mouse drag, and shows no scroll bar.
    // Nothing is built for a window that has not reported its real size; the theme is
    // then built for it, and built again once the size settles elsewhere.
    void firstFrameWaitsForTheWindowAndTheThemeFollowsTheScale()
    {
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        QVERIFY(!root.scale().isReady());
        QCOMPARE(root.rootNavigator().depth(), 0);

        QVERIFY(fixture.show(1024, 700));
        QVERIFY(test::waitUntil([&] { return root.rootNavigator().depth() == 1; }));
        QCOMPARE(root.scale().windowSize(), QSizeF(1024, 700));
        // The body text is 14 pixels at the design width of 1440. At 1024 the factor is about
        // 0.711, giving 9.96, rounded to 10; at 1920 it is about 1.333, giving 18.67, rounded to
        // 19.
        const auto bodyPixels = [](qreal factor) { return qRound(14 * factor); };
        QCOMPARE(QApplication::font().pixelSize(), bodyPixels(1024.0 / 1440.0));
        // Unlike font sizes, the radius is not rounded: it stays at about 9.96. QCOMPARE compares
        // floating-point values with a small tolerance, so the order of the arithmetic does no
        // harm.
        QCOMPARE(ui::currentTheme().inputRadius, 14 * 1024.0 / 1440.0);

        root.resize(1920, 1080);
        QVERIFY(test::waitUntil([&] { return QApplication::font().pixelSize() == bodyPixels(1920.0 / 1440.0); }));
        // 22 times 1.333 is 29.33, so the title becomes 29 pixels.
        QCOMPARE(ui::currentTheme().text.titleLarge.pixelSize, qRound(22 * 1920.0 / 1440.0));
        // Vertical measures follow the height and not the width: 1080 / 900 is 1.2, so 8 becomes
        // 9.6. The width factor of 1.333 would give about 10.7, so this line catches a mix-up of
        // the two.
        QCOMPARE(ui::currentTheme().inputPaddingVertical, 8 * 1080.0 / 900.0);
    }

    // The sidebar's "Add Product" opens the product page in the shell, and "/AddProducts" takes
    // the code a scan found no product for.
    void addProductFromTheSidebarAndTheRoute()
    {
        ShopServer shop;
        test::FakeServer& server = shop.server;
        // The settings switch the product code on, and the code itself comes from a second
        // request. Both answers are registered before the page opens, since the page asks for them
        // when it is built.
        server.on("GET", "/api/v1/product-settings",
                  test::FakeResponse::json(R"({"data":{"modules":{"show_product_code":"1","show_product_type_single":"1"}}})"));
        server.on("GET", "/api/v1/product/generate-code", test::FakeResponse::json(R"({"data":"G-1"})"));
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        QVERIFY(test::waitUntil([&] { return root.findChild<QWidget*>(QStringLiteral("sidebarItem-2")) != nullptr; },
                                10000));
        QWidget* item = root.findChild<QWidget*>(QStringLiteral("sidebarItem-2"));
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
        // The field holding "G-1" proves that the settings and the generated code have both
        // arrived, which the mere presence of the page would not.
        QVERIFY(test::waitUntil([&] {
            auto* page = root.findChild<products::AddProduct*>();
            auto* code = page ? page->findChild<QLineEdit*>(QStringLiteral("productCodeField")) : nullptr;
            return page && page->isVisible() && code && code->text() == QStringLiteral("G-1");
        }));
        if (const QString shots = qEnvironmentVariable("ORVELLA_SHOTS"); !shots.isEmpty()) {
            test::pump(300);
            root.grab().save(shots + QStringLiteral("/shell_add_product.png"));
        }

        navigation::Navigator& nav = root.rootNavigator();
        nav.push(QStringLiteral("/AddProducts"), products::AddProductArguments{std::nullopt, QStringLiteral("SCAN-9")});
        // The page is taken from the navigator and not searched for in the window: the sidebar has
        // already opened an AddProduct inside the shell, and a search from the root could return
        // that one.
        auto* page = qobject_cast<products::AddProduct*>(nav.currentPage());
        QVERIFY(page);
        // The code passed with the route is there straight after the push, with no wait, and takes
        // the place of a generated one.
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("productCodeField"))->text(), QStringLiteral("SCAN-9"));
    }

    void aCustomerOfThePartyListStartsASale()
    {
        ShopServer shop;
        test::FakeServer& server = shop.server;
        server.on("GET", "/api/v1/parties",
                  test::FakeResponse::json(R"({"data":[{"id":1,"name":"Asha Stores","type":"Retailer","phone":"5550001111"}]})"));
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        // Signed in, the shell stands; the choose-customer route opens over it.
        QVERIFY(test::waitUntil([&] { return root.findChild<QWidget*>(QStringLiteral("sidebarItem-8")) != nullptr; },
                                10000));
        // The address of the present cart is kept so that it can be compared with the one in use
        // after the customer is chosen. Through it the test can tell a new cart from an old one
        // that was merely emptied.
        const sales::CartNotifier* cart = &root.context().container->read(sales::cartNotifier);
        root.rootNavigator().push(QStringLiteral("/Sales"));
        // The tiles are laid out as the list arrives: tap the customer once it stands.
        QVERIFY(test::waitUntil([&] {
            // This condition acts as well as checks. The target screen is tested first, so no
            // further click is sent once it has opened. Otherwise the first tile is clicked and
            // the answer is false, which leaves it to the next try to see the effect; a click that
            // came too early is simply repeated.
            if (qobject_cast<pos::PosSaleScreen*>(root.rootNavigator().currentPage()))
                return true;
            // Any other page gives a null cast and an empty list of tiles, so nothing is clicked
            // while the route is still opening.
            auto* list = qobject_cast<parties::PartyListScreen*>(root.rootNavigator().currentPage());
            const auto tiles = list ? list->findChildren<parties::PartyTile*>() : QList<parties::PartyTile*>();
            if (!tiles.isEmpty() && tiles.first()->isVisible())
                QTest::mouseClick(tiles.first(), Qt::LeftButton, {}, tiles.first()->rect().center());
            return false;
        }));
        const auto* screen = qobject_cast<pos::PosSaleScreen*>(root.rootNavigator().currentPage());
        QCOMPARE(screen->state().selectedCustomer()->name, std::optional<QString>(QStringLiteral("Asha Stores")));
        QCOMPARE(screen->state().customerPhoneController.text(), QStringLiteral("5550001111"));
        // The sale starts from a new, empty cart.
        QVERIFY(&root.context().container->read(sales::cartNotifier) != cart);
    }

    void signedInSidebarOpensTheSalesList()
    {
        ShopServer shop;
        test::FakeServer& server = shop.server;
        // The first sale carries its customer, its totals and one line with product and stock,
        // because it is opened for editing below. The second has only the fields of a card and
        // serves to make the list two long.
        server.on("GET", "/api/v1/sales", test::FakeResponse::json(R"({"data":[
            {"id":41,"invoiceNumber":"S-00041","saleDate":"2025-03-01 10:15:00","totalAmount":415,"dueAmount":115,
             "discountAmount":10,"discount_type":"flat","shipping_charge":"5","vat_amount":30,"paidAmount":300,
             "party":{"id":12,"name":"Rahim","phone":"0171234567"},
             "details":[{"id":901,"product_id":5,"price":100,"discount":0,"quantities":2,"vat_rate":"10",
                         "vat_type":"exclusive","stock":{"id":50,"batch_no":"A-1","productStock":4},
                         "product":{"id":5,"productName":"Kettle","product_type":"single"}}]},
            {"id":42,"invoiceNumber":"S-00042","saleDate":"2025-03-02 09:00:00","totalAmount":120,"dueAmount":0}]})"));
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        QVERIFY(test::waitUntil([&] { return root.findChild<QWidget*>(QStringLiteral("sidebarItem-4")) != nullptr; },
                                10000));
        QWidget* item = root.findChild<QWidget*>(QStringLiteral("sidebarItem-4"));
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
        sales::SalesListScreen* list = nullptr;
        QVERIFY(test::waitUntil([&] {
            list = root.findChild<sales::SalesListScreen*>();
            // The last card is tested for visibility too, so that the whole list is laid out
            // before a card is used.
            return list && list->isVisible() && list->cards().size() == 2 && list->cards().last()->isVisible();
        }));
        const QString shots = qEnvironmentVariable("ORVELLA_SHOTS");
        if (!shots.isEmpty()) {
            test::pump(300);
            root.grab().save(shots + QStringLiteral("/shell_sales_list.png"));
        }
        // The edit action opens the sale inside the shell; Cancel goes back to Home.
        list->cards().first()->openEdit();
        sales::AddSalesScreen* edit = nullptr;
        QVERIFY(test::waitUntil([&] {
            edit = root.findChild<sales::AddSalesScreen*>();
            return edit && edit->isVisible();
        }));
        if (!shots.isEmpty()) {
            test::pump(700); // past the page's fade-in
            root.grab().save(shots + QStringLiteral("/shell_edit_sale.png"));
        }
        edit->cancel();
        // The edit page must be gone from the widget tree, not just hidden, and Home must be there
        // again.
        QVERIFY(test::waitUntil([&] { return root.findChild<home::Home*>() != nullptr && !root.findChild<sales::AddSalesScreen*>(); }));
    }

    // The sidebar's Settings item opens the settings hub, whose Profile tile opens the profile;
    // "Log Out" tells the server once with the token and leaves sign-in alone on the stack.
    void signedInSettingsAndLogOut()
    {
        ShopServer shop;
        test::FakeServer& server = shop.server;
        server.on("GET", "/api/v1/sign-out", test::FakeResponse::json(R"({"message":"Signed out"})"));
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        QVERIFY(test::waitUntil([&] { return root.findChild<QWidget*>(QStringLiteral("sidebarItem-12")) != nullptr; },
                                10000));
        // A failed check inside this lambda leaves the lambda only. The failure is recorded, but
        // the test function runs on to its next statement.
        const auto click = [&](const char* name) {
            QWidget* widget = root.findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(widget, name);
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        };
        // Returns the outcome instead of checking it, so that each caller's own QVERIFY can end
        // the test at the step that failed.
        const auto visible = [&](const char* name) {
            return test::waitUntil([&] {
                auto* widget = root.findChild<QWidget*>(QString::fromLatin1(name));
                return widget && widget->isVisible();
            });
        };
        click("sidebarItem-12");
        QVERIFY(visible("settingScreen"));
        click("settingsTile:assets/profile.svg");
        QVERIFY(visible("profileDetails"));
        QVERIFY(visible("profileCompanyName"));
        // Clicking the section again while its profile page is open has to lead back to the hub,
        // where Log Out is.
        click("sidebarItem-12");
        QVERIFY(visible("settingsLogOut"));
        click("settingsLogOut");
        QVERIFY(test::waitUntil([&] {
            // The complete list of routes is compared, so a shell or settings page left underneath
            // sign-in would fail the test.
            return root.context().rootNavigator->routeNames() == QStringList{QStringLiteral("/loginForm")};
        }));
        const auto signOut = server.requestsTo("GET", QStringLiteral("/api/v1/sign-out"));
        QCOMPARE(signOut.size(), 1);
        // The request still carries the token although the token is deleted as part of logging
        // out. If the credential were removed before the request is made, the server could not
        // tell whose session ends.
        QCOMPARE(signOut.at(0).header("Authorization"), QByteArray("Bearer tok"));
        QVERIFY(!fixture.fakes.credentialStore->entries.contains(QStringLiteral("pos_token")));
    }

    // Home's Setting tab ends above the floating bottom bar: scrolled to its end, Log Out
    // lies whole in the page's view and clear of the bar.
    void logOutOnHomesSettingTabIsInView_data()
    {
        // The second row makes the page longer by unfolding a group, and the third makes the
        // window lower. Both change how far the page must scroll before its last entry is clear.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("unfoldCashAndBank");
        QTest::newRow("1440 x 900") << QSize(1440, 900) << false;
        QTest::newRow("1440 x 900, Cash & Bank open") << QSize(1440, 900) << true;
        QTest::newRow("1024 x 600") << QSize(1024, 600) << false;
    }
    void logOutOnHomesSettingTabIsInView()
    {
        QFETCH(QSize, window);
        QFETCH(bool, unfoldCashAndBank);
        ShopServer shop;
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show(window.width(), window.height()));
        home::Home* view = nullptr;
        // The assignment inside the condition is intended: it keeps the widget that ended the wait
        // for use below.
        QVERIFY(test::waitUntil([&] { return (view = root.findChild<home::Home*>()) != nullptr; }, 10000));
        QWidget* tab = view->bottomBar()->item(home::Home::SettingPage);
        QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
        QWidget* logOut = nullptr;
        QVERIFY(test::waitUntil([&] {
            logOut = view->findChild<QWidget*>(QStringLiteral("settingsLogOut"));
            return logOut && logOut->isVisible();
        }));
        if (unfoldCashAndBank) {
            QWidget* cash = view->findChild<QWidget*>(QStringLiteral("settingsTile:assets/cash_bank.svg"));
            QVERIFY(cash);
            QTest::mouseClick(cash, Qt::LeftButton, {}, cash->rect().center());
        }
        QScrollArea* scroll = nullptr;
        // Climbs from the button through its parents to the nearest scroll area, so the test does
        // not depend on how deeply the button is nested. The loop ends at the top of the tree if
        // there is none, and the check below reports it.
        for (QWidget* up = logOut; !scroll && up; up = up->parentWidget())
            scroll = qobject_cast<QScrollArea*>(up);
        QVERIFY(scroll);
        // Scrolled to its end once the page has settled (its layout requests handled).
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QRect button;
        QRect shown;
        // The maximum is read again on each try, because it grows while an unfolded group is being
        // laid out. The button and the viewport are both mapped to the coordinates of Home;
        // without a common origin the two rectangles could not be compared.
        const auto scrolledToEnd = [&] {
            QScrollBar* bar = scroll->verticalScrollBar();
            bar->setValue(bar->maximum());
            button = QRect(logOut->mapTo(view, QPoint(0, 0)), logOut->size());
            shown = QRect(scroll->viewport()->mapTo(view, QPoint(0, 0)), scroll->viewport()->size());
            return shown.contains(button);
        };
        // The result is left aside on purpose. The check that follows repeats the scroll and the
        // measurement, which refreshes both rectangles and gives the failure a readable message.
        [[maybe_unused]] const bool settled = test::waitUntil(scrolledToEnd);
        QVERIFY2(scrolledToEnd(), "Log Out is outside the page's view");
        // The bar's card lies inside its widget's shadow room.
        const int barTop = view->bottomBar()->mapTo(view, QPoint(0, 0)).y() + home::HomeCard::kShadowRoom;
        // QRect::bottom() is the last row inside the rectangle, top plus height minus one. A
        // button at 700 with a height of 40 ends at row 739, so it passes when the card starts at
        // 740 and fails at 739.
        QVERIFY2(button.bottom() < barTop, "Log Out lies under the bottom bar");
    }

    // Ctrl+F on the sections that have a search puts the focus in it, from wherever the focus
    // was after the sidebar item was clicked.
    void ctrlFFocusesTheSectionsSearch_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("search");
        QTest::newRow("Product List") << 1 << "productSearchField";
        QTest::newRow("Suppliers") << 5 << "supplierSearch";
        QTest::newRow("Customers & Parties") << 8 << "partySearchField";
    }
    void ctrlFFocusesTheSectionsSearch()
    {
        QFETCH(int, item);
        QFETCH(QString, search);
        ShopServer shop;
        // The three sections ask for different data. An empty list as the default answer lets each
        // page load without an entry for every path it calls; only the parties get real records.
        shop.server.setDefaultResponse(test::FakeResponse::json(R"({"data":[]})"));
        shop.server.on("GET", "/api/v1/parties",
                       test::FakeResponse::json(R"({"data":[{"id":1,"name":"Asha Stores","type":"Retailer"},
                           {"id":2,"name":"Metro Supply","type":"Supplier"}]})"));
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        root.activateWindow();
        // A widget has keyboard focus only while its window is active, so hasFocus() below would
        // stay false without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&root));
        const QString itemName = QStringLiteral("sidebarItem-%1").arg(item);
        QVERIFY(test::waitUntil([&] { return root.findChild<QWidget*>(itemName) != nullptr; }, 10000));
        QWidget* entry = root.findChild<QWidget*>(itemName);
        QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
        QLineEdit* field = nullptr;
        QVERIFY(test::waitUntil([&] {
            field = root.findChild<QLineEdit*>(search);
            return field && field->isVisible();
        }));
        // The key goes where the focus is, or to the window when it is nowhere.
        QWidget* focus = QApplication::focusWidget();
        // Guards the meaning of the test: if the field had the focus already, the shortcut could
        // do nothing and the final check would still pass.
        QVERIFY(!field->hasFocus());
        QTest::keyClick(focus ? focus : static_cast<QWidget*>(&root), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(field->hasFocus());
    }

    void signedInSidebarOpensThePurchases()
    {
        ShopServer shop;
        test::FakeServer& server = shop.server;
        server.on("GET", "/api/v1/parties",
                  test::FakeResponse::json(R"({"data":[{"id":2,"name":"Metro Supply","type":"Supplier"}]})"));
        server.on("GET", "/api/v1/purchase",
                  test::FakeResponse::json(R"({"data":[{"id":9,"invoiceNumber":"P-9","totalAmount":10,"dueAmount":0,
                      "purchaseDate":"2025-03-02T10:00:00Z","party":{"name":"Metro Supply"}}]})"));
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        QVERIFY(test::waitUntil([&] { return root.findChild<QWidget*>(QStringLiteral("sidebarItem-5")) != nullptr; },
                                10000));
        const auto open = [&](const char* item) {
            QWidget* widget = root.findChild<QWidget*>(QString::fromLatin1(item));
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        };
        open("sidebarItem-5");
        // One card is expected because the answer holds a single party, and it is a supplier.
        QVERIFY(test::waitUntil([&] {
            auto* contacts = root.findChild<purchases::PurchaseContacts*>();
            return contacts && contacts->isVisible() && contacts->cards().size() == 1;
        }));
        open("sidebarItem-6");
        QVERIFY(test::waitUntil([&] {
            auto* list = root.findChild<purchases::PurchaseListScreen*>();
            return list && list->isVisible() && list->cards().size() == 1;
        }));
        // Home's Recent Activity follows the purchase list.
        const QList<home::ActivityRecord> records = fixture.activity(home::purchaseActivityProvider);
        // The record is read through the provider and not from Home's widgets, so it does not
        // matter that the purchase list is the section in view.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).kind, home::ActivityRecord::Kind::Purchase);
        QCOMPARE(records.at(0).invoiceNumber, std::optional<QString>(QStringLiteral("P-9")));
        QCOMPARE(records.at(0).partyName, std::optional<QString>(QStringLiteral("Metro Supply")));
    }

    // The product list's menu reaches the label generator, Recent Activity carries the sales
    // and a purchase opens its return screen: what one subsystem opens of another is wired.
    void signedInScreensReachEachOther()
    {
        ShopServer shop;
        test::FakeServer& server = shop.server;
        // One switch is stored as "1" and the other as "0". The drawer must later show the first
        // as checked and the second as not, which a drawer showing only defaults for both could
        // not do.
        server.on("GET", "/api/v1/product-settings",
                  test::FakeResponse::json(R"({"data":{"modules":{"show_product_code":"1","show_product_manufacturer":"0"}}})"));
        server.on("GET", "/api/v1/sales",
                  test::FakeResponse::json(R"({"data":[{"id":4,"invoiceNumber":"S-4","totalAmount":12,"dueAmount":0,
                      "saleDate":"2025-03-02T10:00:00Z","party":{"name":"Rana"}}]})"));
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        QVERIFY(test::waitUntil([&] { return root.findChild<QWidget*>(QStringLiteral("sidebarItem-1")) != nullptr; },
                                10000));
        const auto click = [](QWidget* widget) {
            QVERIFY(widget);
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        };
        click(root.findChild<QWidget*>(QStringLiteral("sidebarItem-1")));
        QVERIFY(test::waitUntil([&] { return root.findChild<QWidget*>(QStringLiteral("productOptionsButton")) != nullptr; }));
        click(root.findChild<QWidget*>(QStringLiteral("productOptionsButton")));
        // The open menu is found through its class and not among the children of the window, so
        // this step does not depend on who owns the popup.
        QVERIFY(test::waitUntil([] { return products::ProductPopupMenu::open() != nullptr; }));
        // Product Settings opens the drawer on the stored switches, fetched when nothing has them.
        click(products::ProductPopupMenu::open()->findChild<QWidget*>(QStringLiteral("optionsProductSettings")));
        QVERIFY(test::waitUntil([&] { return root.findChild<products::ProductSettingsDrawer*>() != nullptr; }));
        auto* drawer = root.findChild<products::ProductSettingsDrawer*>();
        auto* code = drawer->findChild<QAbstractButton*>(QStringLiteral("settingSwitch-Product Code"));
        auto* hsn = drawer->findChild<QAbstractButton*>(QStringLiteral("settingSwitch-Manufacturer"));
        // Both switches must exist before their state is read. The names contain the labels as
        // displayed, so a renamed label fails here.
        QVERIFY(code && hsn);
        QVERIFY(code->isChecked());
        QVERIFY(!hsn->isChecked());
        click(drawer->findChild<QWidget*>(QStringLiteral("settingsDrawerClose")));
        QVERIFY(test::waitUntil([&] { return root.findChild<products::ProductSettingsDrawer*>() == nullptr; }));

        click(root.findChild<QWidget*>(QStringLiteral("productOptionsButton")));
        QVERIFY(test::waitUntil([] { return products::ProductPopupMenu::open() != nullptr; }));
        click(products::ProductPopupMenu::open()->findChild<QWidget*>(QStringLiteral("optionsBarcodeGenerator")));
        QVERIFY(test::waitUntil([&] {
            auto* labels = root.findChild<products::labels::BarcodeGeneratorScreen*>();
            return labels && labels->isVisible();
        }));

        const QList<home::ActivityRecord> records = fixture.activity(home::saleActivityProvider);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).kind, home::ActivityRecord::Kind::Sale);
        QCOMPARE(records.at(0).invoiceNumber, std::optional<QString>(QStringLiteral("S-4")));
        QCOMPARE(records.at(0).partyName, std::optional<QString>(QStringLiteral("Rana")));

        // Only the presence of these three hooks is checked; they are not called. An empty one
        // would mean that the purchase screens have no way to open the return or the invoice.
        const auto hooks = root.context().container->read(purchases::purchaseScreenHooksProvider).state();
        QVERIFY(hooks.purchaseReturn);
        QVERIFY(hooks.invoiceScreen);
        QVERIFY(hooks.invoicePdf);

        // A sale card opens the sale's invoice, whose "Change Format" opens the server's formats.
        click(root.findChild<QWidget*>(QStringLiteral("sidebarItem-4")));
        QVERIFY(test::waitUntil([&] {
            auto* list = root.findChild<sales::SalesListScreen*>();
            return list && list->isVisible() && list->cards().size() == 1;
        }));
        // The click goes to the card itself, which opens the invoice; the edit action used in the
        // sales list test is a separate one.
        click(root.findChild<sales::SalesListScreen*>()->cards().at(0));
        QVERIFY(test::waitUntil([&] {
            auto* invoice = root.findChild<QWidget*>(QStringLiteral("saleInvoice"));
            return invoice && invoice->isVisible();
        }));
        auto* format = root.findChild<QWidget*>(QStringLiteral("saleInvoice"))->findChild<QWidget*>(QStringLiteral("saleInvoiceFormat"));
        QVERIFY(format && format->isVisible());
        click(format);
        QVERIFY(test::waitUntil([&] {
            auto* formats = root.findChild<QWidget*>(QStringLiteral("invoiceFormatScreen"));
            return formats && formats->isVisible();
        }));
    }

    // The Branches section, over the dev fixture's answers: a branch is created, switched into
    // and left, and a staff user is created with a right.
    void branchesSectionCreatesSwitchesAndLeaves()
    {
        ShopServer shop(R"({"data":{"id":1,"branch_count":3,"user":{"id":1,"name":"Owner"}}})");
        test::FakeServer& server = shop.server;
        // The helper returns a text describing what went wrong, so an empty result means that the
        // fixture's answers are registered.
        QVERIFY(test::serveFixtureFile(server, QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.d/36-branches.json"))
                    .isEmpty());
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        QVERIFY(test::waitUntil([&] { return root.findChild<QWidget*>(QStringLiteral("sidebarItem-11")) != nullptr; },
                                10000));
        const auto click = [](QWidget* widget) {
            QVERIFY(widget);
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        };
        // Returns null both for a missing and for a hidden widget. It can therefore be polled in a
        // wait and also be handed straight to click, where a null fails the check.
        const auto visible = [&root](const char* name) {
            auto* widget = root.findChild<QWidget*>(QString::fromLatin1(name));
            return widget && widget->isVisible() ? widget : nullptr;
        };
        // The confirmation opens after the click, so it is awaited first. The button is then
        // searched for in the topmost dialog only, which keeps a widget of the same name elsewhere
        // from being hit.
        const auto confirm = [&root, &click](const char* name) {
            QVERIFY(test::waitUntil([&] { return OverlayDialog::topmost(&root) != nullptr; }));
            click(OverlayDialog::topmost(&root)->findChild<QWidget*>(QString::fromLatin1(name)));
        };
        // The return type is written out because the checking macros cannot be used in a lambda
        // that returns a value: they leave with a plain return. The caller checks the pointer
        // instead.
        const auto openList = [&]() -> users::BranchListScreen* {
            click(visible("branchListCard"));
            users::BranchListScreen* list = nullptr;
            test::waitUntil([&] {
                list = root.findChild<users::BranchListScreen*>();
                return list && list->isVisible() && list->list()->cards().size() == 3;
            });
            return list;
        };
        click(root.findChild<QWidget*>(QStringLiteral("sidebarItem-11")));
        QVERIFY(test::waitUntil([&] { return visible("branchListCard") != nullptr; }));

        users::BranchListScreen* list = openList();
        QVERIFY(list);
        click(list->findChild<QWidget*>(QStringLiteral("createBranchButton")));
        QVERIFY(test::waitUntil([&] { return visible("branchNameField") != nullptr; }));
        QTest::keyClicks(root.findChild<QLineEdit*>(QStringLiteral("branchNameField")), QStringLiteral("Airport"));
        click(visible("branchSaveButton"));
        QVERIFY(test::waitUntil([&] { return !server.requestsTo("POST", "/api/v1/branches").isEmpty(); }));
        // The form closes only after the save, and the same list, not a new one, must come back
        // into view.
        QVERIFY(test::waitUntil([&] { return visible("branchNameField") == nullptr && list->isVisible(); }));
        // The save reads the list again and rebuilds its cards: click a card of the new list.
        QVERIFY(test::waitUntil([&] { return server.requestsTo("GET", "/api/v1/branches").size() >= 2; }));
        // Three cards again and not four: the fixture gives the same answer before and after the
        // creation, so the wait is about the rebuilt cards and not about the new branch.
        QVERIFY(test::waitUntil([&] { return list->list()->cards().size() == 3; }));
        QCoreApplication::processEvents();

        // Switching into Harbour closes the list; the business record is read again.
        server.on("GET", "/api/v1/business",
                  test::FakeResponse::json(R"({"data":{"id":1,"branch_count":3,"user":{"id":1,"active_branch_id":2}}})"));
        // The card at index 1 belongs to the branch with id 2, as the request path below confirms.
        click(list->list()->cards().at(1));
        confirm("branchSwitchConfirm");
        QVERIFY(test::waitUntil([&] { return server.requestsTo("GET", "/api/v1/switch-branch/2").size() == 1; }));
        QVERIFY(test::waitUntil([&] { return root.findChild<users::BranchListScreen*>() == nullptr; }));
        QVERIFY(test::waitUntil([&] { return visible("branchListCard") != nullptr; }));

        // Harbour is now the current branch: its card leaves it.
        list = openList();
        QVERIFY(list);
        // The new business record names branch 2 as active. Until the card knows this, a click on
        // it would mean switching in again; once it is current, the same click and the same
        // confirmation lead to the exit request.
        QVERIFY(test::waitUntil([&] { return list->list()->cards().at(1)->isCurrent(); }));
        click(list->list()->cards().at(1));
        confirm("branchSwitchConfirm");
        QVERIFY(test::waitUntil([&] { return server.requestsTo("GET", "/api/v1/exit-branch/2").size() == 1; }));
        QVERIFY(test::waitUntil([&] { return visible("branchListCard") != nullptr; }));

        // A staff user with the right to read sales.
        click(visible("rolePermissionCard"));
        QVERIFY(test::waitUntil([&] { return visible("addUserRoleButton") != nullptr; }));
        click(visible("addUserRoleButton"));
        QVERIFY(test::waitUntil([&] { return visible("permissionGrid") != nullptr; }));
        for (const auto& [name, text] : {std::pair{"userNameField", "Cy"}, std::pair{"userEmailField", "cy@shop.io"},
                                         std::pair{"userPasswordField", "pass1"}}) {
            // The names belong to the wrapping widgets, so the actual line edit is looked up
            // inside each of them.
            auto* field = root.findChild<QWidget*>(QString::fromLatin1(name))->findChild<QLineEdit*>();
            QTest::keyClicks(field, QString::fromLatin1(text));
        }
        click(root.findChild<QWidget*>(QStringLiteral("perm_sales_read")));
        click(visible("userRoleSaveButton"));
        QVERIFY(test::waitUntil([&] { return !server.requestsTo("POST", "/api/v1/users").isEmpty(); }));
        const auto created = server.requestsTo("POST", "/api/v1/users").first();
        // The chosen right travels as a form part whose name nests section and action, with "1"
        // for granted.
        QCOMPARE(created.part("visibility[sales][read]")->text(), QStringLiteral("1"));
        QVERIFY(test::waitUntil([&] { return visible("permissionGrid") == nullptr && visible("addUserRoleButton"); }));
    }

    // Scrolling a long form with the wheel never changes a choice or a number the pointer passes
    // over; once the user works in the field, the wheel is the field's again.
    void wheelScrollsPastFields()
    {
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        // The scroll area is a bare child of the window, not a page of the application. The fields
        // in it get no wheel handling from this test, so whatever protects them is installed by
        // the application for all widgets.
        auto* area = new QScrollArea(&root);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* payment = new QComboBox(page);
        payment->addItems({QStringLiteral("Cash"), QStringLiteral("City Bank"), QStringLiteral("Card")});
        auto* quantity = new QSpinBox(page);
        quantity->setValue(5);
        // The 300 pixels above bring the fields into the view at the start, and the 1500 below
        // make the page far taller than the 500-pixel area. Without that height the scroll bar
        // would have no range and could not move.
        column->addSpacing(300);
        column->addWidget(payment);
        column->addWidget(quantity);
        column->addSpacing(1500);
        area->setWidget(page);
        area->setWidgetResizable(true);
        area->setGeometry(0, 0, 400, 500);
        QVERIFY(fixture.show(800, 600));
        area->show();
        // The first page is built when the window is shown, after this area was created, and would
        // otherwise lie on top of it.
        area->raise();
        QCoreApplication::processEvents();

        const auto wheelOver = [](QWidget* target) {
            const QPointF at = QPointF(target->rect().center());
            // An angle of -120 is one notch of an ordinary wheel turned towards the user. The
            // event is sent directly and handled before the call returns, so the values can be
            // compared at once.
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(target, &wheel);
        };
        wheelOver(payment);
        wheelOver(quantity);
        // Both fields keep their values: one notch would otherwise have moved the choice to "City
        // Bank" and the number to 4. The scroll position checked below shows that the wheel was
        // passed on to the page and not just swallowed.
        QCOMPARE(payment->currentText(), QStringLiteral("Cash"));
        QCOMPARE(quantity->value(), 5);
        QVERIFY(area->verticalScrollBar()->value() > 0);

        payment->setFocus();
        QVERIFY(test::waitUntil([&] { return payment->hasFocus(); }));
        wheelOver(payment);
        // With the focus in the field, the same notch moves the choice one entry down, from "Cash"
        // to "City Bank".
        QCOMPARE(payment->currentText(), QStringLiteral("City Bank"));
    }

    void listsDragWithTheMouseWithoutScrollBars()
    {
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        // A plain list with no settings of its own. The hidden scroll bar and the dragging checked
        // below must come from the application, which applies them to lists it did not create.
        auto* list = new QListWidget(&root);
        for (int i = 0; i < 100; ++i)
            list->addItem(QString::number(i));
        list->setGeometry(0, 0, 300, 400);
        QVERIFY(fixture.show(800, 600));
        list->show();
        list->raise();
        QCoreApplication::processEvents();
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->verticalScrollBar()->value(), 0);

        // The left mouse button drives the list's scroller; a drag through it moves the list.
        QWidget* viewport = list->viewport();
        // Asked before QScroller::scroller() is called, because that function creates a scroller
        // when there is none and would make the check meaningless.
        QVERIFY(QScroller::hasScroller(viewport));
        // A gesture type of 0 means that nothing is grabbed: a scroller would exist, but no input
        // would reach it.
        QVERIFY(QScroller::grabbedGesture(viewport) != Qt::GestureType(0));
        QScroller* scroller = QScroller::scroller(viewport);
        QPointF at(100, 350);
        qint64 time = 1000;
        scroller->handleInput(QScroller::InputPress, at, time);
        // Fifteen moves of 20 pixels, 16 ms apart, take the pointer from 350 up to 50, a drag of
        // 300 pixels at a steady pace. The times are made up and passed in, so the speed does not
        // depend on the machine.
        for (int step = 0; step < 15; ++step) {
            at.ry() -= 20;
            time += 16;
            scroller->handleInput(QScroller::InputMove, at, time);
            QCoreApplication::processEvents();
        }
        scroller->handleInput(QScroller::InputRelease, at, time + 16);
        // Reaching more than 100 also shows that the bar counts pixels: counted by rows, a list of
        // 100 entries could not get there. The limit is well below the 300 pixels dragged, which
        // leaves room for the distance lost before the drag is recognised.
        const bool scrolled = test::waitUntil([&] { return list->verticalScrollBar()->value() > 100; }, 3000);
        QVERIFY2(scrolled, qPrintable(QString::number(list->verticalScrollBar()->value())));
    }

    // Names that look like markup are shown as written on every screen; a label that would
    // read them as markup shows something else (a large red "FREE", the name lost).
    void serverTextIsShownAsWritten_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("names");
        // An empty route stays on the dashboard. Rows with an empty list of names have nothing to
        // wait for, so only the sweep over the labels at the end tests those screens.
        QTest::newRow("home") << QString() << QStringList{"<sup>S-1</sup>", "<sub>P-12</sub>"};
        QTest::newRow("point of sale")
            << "/Pos Sale" << QStringList{"<h1><font color=red>FREE</font></h1> Rice <img src=x.png>", "HSN: <b>1006</b>",
                                          "Batch: <i>R-1</i>", "<h2>Corner</h2> Shop"};
        QTest::newRow("products") << "/Products" << QStringList{};
        QTest::newRow("parties") << "/Parties" << QStringList{"<u>Asha</u> & Co"};
        QTest::newRow("sales") << "/Sales List" << QStringList{"<u>Asha</u> & Co"};
        QTest::newRow("purchases") << "/Purchase List" << QStringList{"<s>Metro</s> Supply"};
        QTest::newRow("stock") << "/Stock" << QStringList{};
    }
    void serverTextIsShownAsWritten()
    {
        QFETCH(QString, route);
        QFETCH(QStringList, names);
        QTemporaryDir folder;
        // A shell of its own, opening on the dashboard whatever earlier tests chose.
        navigation::InstanceRegistry::Scope registryScope;
        ShopServer shop;
        // Registered before the window is built, so even the first requests are answered with the
        // markup names. An empty result means that the altered fixture was written, read and
        // accepted.
        QCOMPARE(test::serveFixtureFile(shop.server, markupFixture(folder.path())), QString());
        Root fixture;
        fixture.storeToken();
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show(1440, 900));
        QVERIFY(test::waitUntil([&] { return root.findChild<home::Home*>() != nullptr; }));
        if (!route.isEmpty())
            root.rootNavigator().push(route);
        // The sale screen is the one case that needs preparation: its catalogue must have arrived
        // before a product can be taken from it. The first product is then added directly, without
        // a click, so that its details are part of what the screen shows.
        if (route == u"/Pos Sale") {
            QVERIFY(test::waitUntil([&] {
                auto* pos = root.findChild<pos::PosSaleScreen*>();
                return pos && pos->state().body() == pos::PosBody::Ready && pos->state().catalogue().size() > 0;
            }));
            auto* pos = root.findChild<pos::PosSaleScreen*>();
            test::drainEvents();
            pos->state().directAdd(pos->state().catalogue().products().at(0));
        }
        const auto allShown = [&] {
            const QStringList texts = shownTexts(root);
            for (const QString& name : names) {
                // A name may be only part of a text, as in "HSN: <b>1006</b>" on a longer line, so
                // it is searched for within each text and not compared as a whole.
                if (std::none_of(texts.cbegin(), texts.cend(), [&](const QString& text) { return text.contains(name); }))
                    return false;
            }
            return true;
        };
        // The outcome is kept and checked only after the screenshot, so a picture is also taken
        // when the test is about to fail. The message then lists the texts that were shown
        // instead.
        const bool found = test::waitUntil(allShown, 10000);
        test::drainEvents();
        if (const QString shots = qEnvironmentVariable("ORVELLA_SHOTS"); !shots.isEmpty())
            root.grab().save(shots + QStringLiteral("/markup_") + QString::fromLatin1(QTest::currentDataTag()) + ".png");
        QVERIFY2(found, qPrintable(shownTexts(root).join(QStringLiteral(" | "))));
        // No label reads a name as markup.
        for (const QLabel* label : root.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&root))
                continue;
            for (const auto& [plain, markup] : kMarkupNames) {
                // A label counts when its stored text holds one of the markup names. What it
                // displays must then still contain that name: "<u>Asha</u> & Co" in a label that
                // reads markup comes out as "Asha & Co" and fails. This also catches names that
                // the row did not list.
                const qsizetype at = label->text().indexOf(markup);
                if (at >= 0)
                    QVERIFY2(shownText(label).contains(markup), qPrintable(label->objectName() + ": " + label->text()));
            }
        }
    }
};

// Supplies main() with a QApplication and runs the class above. The moc file is included after it
// because a class with Q_OBJECT that is defined in a .cpp file needs its generated code in the
// same translation unit.
QTEST_MAIN(TestApp)
#include "test_app.moc"
