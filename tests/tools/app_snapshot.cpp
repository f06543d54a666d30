// Draws screens of the running application into PNG files, to look at: the root view over fake
// services and a fake server (the fixture of the dev server), at a window size of choice.
//   app_snapshot <output folder> [width] [height] [all]
// With "all" it also draws every sidebar section, route and list page, to compare before and after.
#include "account/ui/account_screen_hooks.h"
#include "account/ui/account_screens.h"
#include "app/varnoset_app.h"
#include "catalogue/ui/catalogue_screens.h"
#include "core/navigation/navigator.h"
#include "core/net/api_config.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_reachability.h"
#include "core/platform/fakes/fake_services.h"
#include "core/shell/pos_main_shell.h"
#include "core/shell/sidebar_panel.h"
#include "cash_bank/ui/cash_bank_screens.h"
#include "hrm/ui/hrm_screens.h"
#include "ledger/ui/ledger_screens.h"
#include "settings/ui/settings_screens.h"
#include "users/ui/users_screens.h"
#include "tax/ui/tax_screens.h"
#include "support/fake_server.h"
#include "support/fixture_file.h"
#include "support/wait.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <iterator>
#include <utility>


using namespace orvella;
using test::FakeResponse;

// Runs as one straight script in which each screen builds on the state left by the one before.
// Signed-out screens come first, then the token is stored, then the shell and its pages are drawn.
// It returns 1 when the window is never exposed or the home route does not yield a PosMainShell; a
// missing field or report card only costs its own step or picture.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // save() waits for two equal grabs in a row, and a blinking caret in a focused field would
    // keep them different.
    QApplication::setCursorFlashTime(0); // a steady caret
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    const int width = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1440;
    const int height = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 900;
    // Puts the size in each file name, so runs at several sizes can share a folder: 1440 by 900
    // gives 1440x900-signin.png.
    const QString prefix = QStringLiteral("%1x%2-").arg(width).arg(height);

    // Locals are destroyed in reverse order, so the root view goes before the fakes, the registry
    // and this server. Keep the declarations in this order.
    test::FakeServer server;
    orvella::test::serveFixtureFile(server, QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.json"));
    // These answers are set in code, in addition to those served from the fixture file.
    server.on("POST", "/api/v1/send-reset-code", FakeResponse::json(R"({"message":"A reset code has been sent"})"));
    server.on("POST", "/api/v1/verify-reset-code", FakeResponse::json(R"({"message":"Code verified"})"));
    server.on("GET", "/api/v1/otp-settings",
              FakeResponse::json(R"({"data":{"otp_status":"on","otp_expiration_time":"3","otp_duration_type":"minute"}})"));
    server.on("GET", "/api/v1/business-categories",
              FakeResponse::json(R"({"data":[{"id":1,"name":"Grocery"},{"id":2,"name":"Pharmacy"}]})"));
    server.on("GET", "/api/v1/categories",
              FakeResponse::json(R"({"data":[{"id":7,"categoryName":"Beverages"},{"id":8,"categoryName":"Snacks"},{"id":9,"categoryName":"Household cleaning supplies"}]})"));
    server.on("GET", "/api/v1/variations",
              FakeResponse::json(R"({"data":[{"id":1,"name":"Size","values":["S","M","L"],"status":1},{"id":2,"name":"Colour","values":["Red","Blue"],"status":0}]})"));
    // Has to come before the root view is built, so that its requests go to the fake server from
    // the start.
    APIConfig::overrideDomain(server.baseUrl().toString());

    ChannelRegistry registry;
    fakes::FakeServices fakes(registry);
    fakes.reachability->setOnline(true);
    app::VarnosetApp root(registry);
    root.resize(width, height);
    root.show();
    if (!QTest::qWaitForWindowExposed(&root))
        return 1;
    navigation::Navigator& nav = root.rootNavigator();
    auto settle = [](int ms = 600) { test::pump(ms); };
    // A grab is taken once the screen has stopped changing (answers in, animations over), so that
    // two runs on a busy machine draw the same pixels.
    auto save = [&](const QString& name) {
        settle();
        QImage shown = root.grab().toImage();
        // Each pass waits 250 ms and compares a new grab with the previous one; the first equal
        // pair ends the loop, so a still screen needs one pass. A screen that never stops changing
        // is given up after 40 passes, about 10 seconds of waiting, and its last grab is saved.
        for (int tries = 0; tries < 40; ++tries) {
            settle(250);
            QImage next = root.grab().toImage();
            // Compared before the move below, which empties next.
            const bool still = next == shown;
            shown = std::move(next);
            if (still)
                break;
        }
        const QString file = out.filePath(prefix + name + QStringLiteral(".png"));
        shown.save(file);
        QTextStream(stdout) << file << '\n';
    };
    // Looks in whichever page is current at the time of the call and gives null when it has no
    // such field, so callers test the result.
    auto edit = [&](const char* name) { return nav.currentPage()->findChild<QLineEdit*>(QString::fromLatin1(name)); };

    nav.replaceAll(QStringLiteral("/loginForm"));
    settle();
    // Without the field the typing is skipped, and the picture is still taken.
    if (QLineEdit* email = edit("signInEmail")) {
        email->setFocus();
        QTest::keyClicks(email, QStringLiteral("owner@shop.io"));
    }
    save(QStringLiteral("signin"));

    nav.replaceAll(QStringLiteral("/forgotPassword"));
    settle();
    if (QLineEdit* email = edit("forgotEmail")) {
        email->setFocus();
        QTest::keyClicks(email, QStringLiteral("owner@shop.io"));
        QTest::keyClick(email, Qt::Key_Return);
    }
    QPushButton* gotIt = nullptr;
    // Searches from the root view rather than the current page, and a button that exists but is
    // hidden does not end the wait.
    test::waitUntil([&] {
        gotIt = root.findChild<QPushButton*>(QStringLiteral("checkEmailGotIt"));
        return gotIt && gotIt->isVisible();
    });
    save(QStringLiteral("check-email"));
    // Clicked only after the picture above is saved, since the click moves on to the next screen.
    if (gotIt)
        gotIt->click();
    save(QStringLiteral("verify-email"));

    AppContext& context = root.context();
    // Built directly with an address, so no reset code has to be typed to get here.
    nav.replaceAll(makeSetNewPassword(context, QStringLiteral("owner@shop.io")));
    save(QStringLiteral("set-new-password"));

    // Stored only now, after the signed-out screens, so that the pages from here on find a token.
    fakes.credentialStore->entries.insert(QStringLiteral("pos_token"), QStringLiteral("dev-token-123"));
    nav.replaceAll(makeProfileSetup(context, AccountScreenHooks {}));
    save(QStringLiteral("profile-setup"));

    nav.replaceAll(QStringLiteral("/posHome"));
    save(QStringLiteral("shell-dashboard"));
    auto* shell = qobject_cast<PosMainShell*>(nav.currentPage());
    if (!shell)
        return 1;
    // The number is the item's position in the sidebar, the same as in the sections array below:
    // Sales History is 4, Due Calculations is 7.
    shell->onSelectItem(4, QStringLiteral("Sales History"));
    shell->controller().setSidebarCollapsed(true);
    save(QStringLiteral("shell-collapsed"));
    // Opened again so that the pictures that follow show the full sidebar.
    shell->controller().setSidebarCollapsed(false);

    // Pushed on the shell's own navigator, not the root one, so the page is drawn inside the
    // shell. The next two pages are pushed on top without a pop in between.
    shell->nestedNavigator()->push(catalogue::makeCategoryListScreen(*context.container, true));
    save(QStringLiteral("categories"));
    shell->nestedNavigator()->push(catalogue::makeProductVariationListScreen(*context.container));
    save(QStringLiteral("variations"));
    shell->nestedNavigator()->push(tax::makeTaxReport(context));
    save(QStringLiteral("tax"));

    shell->onSelectItem(7, QStringLiteral("Due Calculations"));
    save(QStringLiteral("due-list"));
    if (auto* dues = shell->findChild<QListView*>(QStringLiteral("dueListView"))) {
        // Item views take mouse events on their viewport, and visualRect() is in viewport
        // coordinates. The save above also gives the rows time to arrive before the first one is
        // clicked.
        QTest::mouseClick(dues->viewport(), Qt::LeftButton, {}, dues->visualRect(dues->model()->index(0, 0)).center());
        save(QStringLiteral("due-collection"));
    }

    // The reports, each opened from its card on the reports menu.
    const char* reports[][2] = {{"Balance sheet", "report-balance-sheet"},
                                {"Cashflow", "report-cashflow"},
                                {"Bill wise profit", "report-bill-wise-profit"},
                                {"Tax Report", "report-tax"},
                                {"Expense", "report-expense"},
                                {"Income", "report-income"},
                                {"Product Sale History", "report-product-sale-history"},
                                {"Product Purchase History", "report-product-purchase-history"},
                                {"Product Wise Profit & Loss", "report-product-wise"},
                                {"Party wise profit", "report-party-wise"},
                                {"Top 5 Customer", "report-top-five-customers"},
                                {"Combo report", "report-combo"},
                                {"Expired item report", "report-expired"}};
    for (const auto& report : reports) {
        // Starts each report from a fresh home page, so no earlier report stays underneath. The
        // shell pointer from above is not used past this point, as its page has been replaced.
        nav.replaceAll(QStringLiteral("/posHome"));
        settle(300);
        nav.push(QStringLiteral("/Reports"));
        QWidget* card = nullptr;
        test::waitUntil([&] {
            // The first column must match the end of the card's object name exactly: "Cashflow"
            // looks for reportCard:Cashflow, and the second column names the file.
            card = nav.currentPage() ? nav.currentPage()->findChild<QWidget*>(QStringLiteral("reportCard:")
                                                                              + QString::fromUtf8(report[0]))
                                     : nullptr;
            return card != nullptr;
        });
        // A card that never turns up leaves its picture out, and the other reports are still
        // drawn.
        if (!card)
            continue;
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        save(QString::fromLatin1(report[1]));
    }

    // With "all", every sidebar section, every named route and the screens that only other screens
    // open: a before-and-after set for changes that must not move a pixel.
    const bool all = argc > 4 && QString::fromLocal8Bit(argv[4]) == QStringLiteral("all");
    // The word is read only as the fourth argument, so width and height must be given before it,
    // as in 1440 900 all.
    if (!all)
        return 0;
    // Order matters: the position in this array is passed to onSelectItem() as the item number.
    const char* sections[] = {"Dashboard & Home", "Product List", "Add Product", "Stock Inventory",
                              "Sales History", "Suppliers", "Purchase Orders", "Due Calculations",
                              "Customers & Parties", "Profit & Loss", "Business Reports", "Branches", "Settings"};
    // Replaces the whole root stack, so a shell pointer from an earlier call must not be kept.
    // Gives null when the current page is not the shell.
    auto freshShell = [&]() -> PosMainShell* {
        nav.replaceAll(QStringLiteral("/posHome"));
        settle(300);
        return qobject_cast<PosMainShell*>(nav.currentPage());
    };
    for (int i = 0; i < int(std::size(sections)); ++i) {
        PosMainShell* s = freshShell();
        if (!s)
            return 1;
        s->onSelectItem(i, QString::fromUtf8(sections[i]));
        // Padded to two digits so that files sort in sidebar order: item 4 becomes section-04,
        // item 12 section-12.
        save(QStringLiteral("section-%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    // Holds functions rather than widgets, so each screen is built only when its turn comes, after
    // the shell has been renewed.
    const std::pair<const char*, std::function<QWidget*()>> nested[] = {
        {"cash-in-hand", [&] { return cash_bank::makeCashInHandScreen(context); }},
        {"bank-list", [&] { return cash_bank::makeBankListScreen(context); }},
        {"cheques", [&] { return cash_bank::makeChequesScreen(context); }},
        {"hrm", [&] { return hrm::makeHrmScreen(*context.container); }},
        {"user-roles", [&] { return users::makeUserRoleScreen(context); }},
        {"branches", [&] { return users::makeBranchScreen(context); }},
        {"ledger", [&] { return ledger::makeLedgerPartyList(context); }},
        {"printing-invoice", [&] { return settings::makePrintingInvoiceScreen(context); }},
        {"sales-settings", [&] { return settings::makeSalesSettingsScreen(context); }},
        {"currency", [&] { return settings::makeCurrencyScreen(context); }},
    };
    for (const auto& [name, make] : nested) {
        PosMainShell* s = freshShell();
        if (!s)
            return 1;
        s->nestedNavigator()->push(make());
        save(QString::fromLatin1(name));
    }
    for (int m = 0; m < hrm::kModuleCount; ++m) {
        PosMainShell* s = freshShell();
        if (!s)
            return 1;
        // The cast relies on the module ids running from 0 to kModuleCount - 1 without gaps.
        s->nestedNavigator()->push(hrm::makeHrmList(*context.container, hrm::ModuleId(m)));
        save(QStringLiteral("hrm-module-%1").arg(m));
    }
    const char* routes[] = {"/Parties", "/AddProducts", "/Pos Sale", "/Sales List", "/Purchase", "/Purchase List",
                            "/Due List", "/Products", "/Stock", "/branch", "/hrm", "/Loss/Profit", "/Expense",
                            "/Income", "/ledger", "/tax", "/customPrint", "/onBoard", "/signup"};
    for (const char* route : routes) {
        nav.replaceAll(QStringLiteral("/posHome"));
        settle(300);
        // Goes to the root navigator, unlike the nested screens above, so the route is opened by
        // name over the home page.
        nav.push(QString::fromUtf8(route));
        // Skips the leading slash, then turns spaces and inner slashes into dashes: "/Loss/Profit"
        // becomes route-loss-profit. A slash left in the name would be taken as a subfolder.
        QString name = QString::fromUtf8(route + 1).toLower();
        name.replace(QLatin1Char(' '), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('-'));
        save(QStringLiteral("route-") + name);
    }
    return 0;
}
