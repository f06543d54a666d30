/*
 * Maps route names and sidebar sections to page factories, and gives the features the callbacks
 * through which they open one another's pages. appRoutes builds the table for names, shellScreens
 * the function for section numbers, and both draw on the same hook builders. Pages are made inside
 * lambdas when they are opened, so building a table or a set of hooks creates no page. Many of
 * these lambdas keep a plain pointer to the AppContext, which therefore has to outlive them.
 * wireScreenHooks is separate: it stores the purchase screens' callbacks in the container instead
 * of passing them to a factory.
 */
#include "app/route_table.h"

#include <array>

#include <QCoroTask>
#include <QPointer>

#include "app/placeholder_screen.h"
#include "account/ui/account_screen_hooks.h"
#include "account/ui/account_screens.h"
#include "auth/ui/auth_screen_hooks.h"
#include "auth/ui/auth_screens.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/platform/channels.h"
#include "core/platform/url_launcher.h"
#include "core/runtime/app_context.h"
#include "core/shell/pos_main_shell.h"
#include "core/shell/shell_screens.h"
#include "home/ui/home_screens.h"
#include "hrm/ui/hrm_screens.h"
#include "invoices/ui/invoice_screens.h"
#include "invoices/ui/templates/invoice_format_screens.h"
#include "home/logic/home_providers.h"
#include "dues/logic/due_providers.h"
#include "ledger/ui/ledger_screens.h"
#include "core/state/provider_container.h"
#include "dues/ui/due_screens.h"
#include "parties/logic/party_providers.h"
#include "parties/ui/party_screens.h"
#include "printing/ui/custom_print_screen.h"
#include "products/ui/add_product_screens.h"
#include "pos/ui/batch_popup.h"
#include "pos/ui/pos_screens.h"
#include "printing/logic/bluetooth/thermal_printer_provider.h"
#include "printing/ui/print_jobs.h"
#include "purchases/ui/purchase_screen_hooks.h"
#include "sales/logic/cart_provider.h"
#include "sales/ui/sales_screens.h"
#include "settings/ui/settings_screens.h"
#include "purchases/ui/purchase_screens.h"
#include "products/labels/ui/label_screens.h"
#include "products/logic/product_providers.h"
#include "products/ui/product_list_screens.h"
#include "products/ui/product_settings_drawer.h"
#include "products/stock/ui/stock_screens.h"
#include "reports/ui/report_screens.h"
#include "tax/ui/tax_screens.h"
#include "users/ui/users_screens.h"
#include "cash_bank/ui/cash_bank_screens.h"

namespace orvella::app {

namespace {

// Both fields point to string literals, which lets the table be constexpr. They are converted with
// fromLatin1, so names and titles have to stay within Latin-1.
struct RouteEntry
{
    const char* name;
    const char* title;
};

// Every route of the application with the title of its screen.
constexpr std::array<RouteEntry, 25> kRoutes{{
    {"/onBoard", "Onboarding"},
    {"/loginForm", "Sign In"},
    {"/signup", "Sign Up"},
    {"/forgotPassword", "Forgot Password"},
    {"/posHome", "Orvella"},
    {"/AddProducts", "Add Product"},
    {"/Products", "Product List"},
    {"/salesCustomer", "Choose Customer"},
    {"/customPrint", "Custom Print"},
    {"/Sales", "Choose Customer"},
    {"/Parties", "Parties"},
    {"/Expense", "Expense"},
    {"/Income", "Income"},
    {"/tax", "VAT & Tax"},
    {"/Stock", "Stock"},
    {"/Purchase", "Suppliers"},
    {"/Reports", "Reports"},
    {"/Due List", "Due List"},
    {"/Sales List", "Sales List"},
    {"/Purchase List", "Purchase List"},
    {"/Loss/Profit", "Loss & Profit"},
    {"/Pos Sale", "Point of Sale"},
    {"/branch", "Branches"},
    {"/hrm", "HRM"},
    {"/ledger", "Ledger"},
}};

// Sections of the shell's sidebar.
constexpr int kHomeSection = 0;
// These values are the indices that the function from shellScreens compares with. They are not
// declared in numeric order, and index 8, the party list, is written there as a plain number.
constexpr int kAddProductSection = 2;
constexpr int kSalesSection = 4;
constexpr int kSuppliersSection = 5;
constexpr int kPurchaseOrdersSection = 6;
constexpr int kDueCalculationsSection = 7;
constexpr int kProductListSection = 1;
constexpr int kStockSection = 3;
constexpr int kSettingsSection = 12;
constexpr int kBranchesSection = 11;
constexpr int kLossProfitSection = 9;
constexpr int kReportsSection = 10;

// The builder is kept in the table long after this call, so it holds its own copies of the name
// and title. The page it makes has no parent; whoever calls the builder takes it over.
navigation::RouteBuilder placeholder(const QString& name, const QString& title)
{
    return [name, title](const navigation::RouteSettings&) -> QWidget* {
        return new PlaceholderScreen(name, title);
    };
}

// Looks the name up with case respected, so "/sales" does not match "/Sales". An unknown name
// loses its first character, which is expected to be the slash: "/Refunds" becomes "Refunds".
QString routeTitle(const QString& name)
{
    for (const RouteEntry& e : kRoutes) {
        if (name == QLatin1StringView(e.name))
            return QString::fromLatin1(e.title);
    }
    return name.mid(1);
}

// Declared ahead because homeHooks uses it for the settings page, while its own body needs
// homeHooks.
ShellScreens shellScreens(AppContext& context);

// The page of a named route with its arguments, as the table builds it (a labelled stand-in for
// a name the table does not have).
QWidget* routePageWith(AppContext& context, const QString& route, std::any arguments)
{
    // The table is built anew on each call and dropped at the end. That costs a set of inserts but
    // creates no page; the one builder that is called below makes the page.
    const navigation::RouteTable table = appRoutes(context);
    const auto it = table.constFind(route);
    if (it == table.constEnd())
        return new PlaceholderScreen(route, routeTitle(route));
    // The arguments are moved into the settings, from which the builder may read them; a builder
    // that ignores its settings drops them.
    return it.value()(navigation::RouteSettings{route, std::move(arguments)});
}

// What the home screens open: the pages of the named routes (a labelled stand-in for a name
// the table does not have), the settings hub of the shell's Settings section and the profile.
home::HomeHooks homeHooks(AppContext& context)
{
    AppContext* ctx = &context;
    home::HomeHooks hooks;
    // The empty braces make an empty std::any, so a page opened from Home gets no arguments.
    // "/AddProducts" then starts with default ones.
    hooks.routePage = [ctx](const QString& route) -> QWidget* { return routePageWith(*ctx, route, {}); };
    // Asking the section function for its settings index gives Home the same page, with the same
    // hooks, as the sidebar entry.
    hooks.settings = [ctx] { return shellScreens(*ctx)(kSettingsSection); };
    hooks.profile = [ctx] { return settings::makeProfileDetails(*ctx); };
    // The container is looked up through the context when the hook runs, not when the hooks are
    // made.
    hooks.refreshParties = [ctx] { ctx->container->refresh(parties::partiesProvider); };
    return hooks;
}

// Home, inside the program's frame: the shell opened on its first section.
QWidget* makeHome(AppContext& context)
{
    // The reset comes before the shell is built, so that it does not start from a section chosen
    // earlier. When no controller is registered there is nothing to reset.
    if (auto* controller = navigation::InstanceRegistry::global().find<navigation::MainHomeController>())
        controller->resetNavigation();
    return makeMainShell(context);
}

AccountScreenHooks accountHooks(AppContext& context)
{
    AppContext* ctx = &context;
    AccountScreenHooks hooks;
    hooks.home = [ctx] { return makeHome(*ctx); };
    return hooks;
}

AuthScreenHooks authHooks(AppContext& context)
{
    AppContext* ctx = &context;
    AuthScreenHooks hooks;
    hooks.home = [ctx] { return makeHome(*ctx); };
    // The account screens need hooks of their own. They are made at this point, so the setup page
    // can in turn open Home.
    hooks.profileSetup = [ctx] { return makeProfileSetup(*ctx, accountHooks(*ctx)); };
    hooks.verifyEmail = [ctx](const QString& email) {
        return makeVerifyEmail(*ctx, email, false, accountHooks(*ctx));
    };
    return hooks;
}

// What the invoice screens open: the server's invoice formats for the sale.
invoices::InvoiceScreenHooks invoiceHooks(AppContext& context)
{
    AppContext* ctx = &context;
    invoices::InvoiceScreenHooks hooks;
    // Both values are optional and are passed on as they come; the number arrives by value, so it
    // can be moved.
    hooks.invoiceFormat = [ctx](std::optional<qint64> saleId, std::optional<QString> invoiceNumber) {
        return invoices::makeInvoiceFormat(*ctx, saleId, std::move(invoiceNumber));
    };
    return hooks;
}

// Translates the sales screens' choice into the invoice module's type. The switch has no default
// label, so a compiler can warn when an enumerator is added. Open leaves the switch and reaches
// the final return, as would a value outside the enumeration.
invoices::PdfAction pdfAction(sales::SalePdfAction action)
{
    switch (action) {
    case sales::SalePdfAction::Download:
        return invoices::PdfAction::Download;
    case sales::SalePdfAction::Share:
        return invoices::PdfAction::Share;
    case sales::SalePdfAction::Open:
        break;
    }
    return invoices::PdfAction::Open;
}

// The same translation for the purchase screens, whose enumeration is a separate type. The
// argument's type selects the overload, so callers write pdfAction in both cases.
invoices::PdfAction pdfAction(purchases::PurchaseScreenHooks::PdfAction action)
{
    switch (action) {
    case purchases::PurchaseScreenHooks::PdfAction::Download:
        return invoices::PdfAction::Download;
    case purchases::PurchaseScreenHooks::PdfAction::Share:
        return invoices::PdfAction::Share;
    case purchases::PurchaseScreenHooks::PdfAction::Open:
        break;
    }
    return invoices::PdfAction::Open;
}

// What the sales screens open: Home, the sale's invoice, its PDF and spreadsheet, a fresh
// receipt printer, the pages of named routes and the point of sale's batch popup.
sales::SalesScreenHooks salesHooks(AppContext& context)
{
    AppContext* ctx = &context;
    sales::SalesScreenHooks hooks;
    hooks.home = [ctx](navigation::Navigator* navigator) -> QWidget* {
        // On the root navigator Home is the whole shell; inside the shell, its home page.
        if (navigator == ctx->rootNavigator)
            return makeHome(*ctx);
        // The shell itself stays in place here, so its index, title and back button are set by
        // hand. Without this the controller would keep the values of the section being left.
        if (auto* controller = navigation::InstanceRegistry::global().find<navigation::MainHomeController>()) {
            controller->setSelectedIndex(kHomeSection);
            controller->setCurrentTitle(navigation::MainHomeController::defaultTitle());
            controller->setShowBackButton(false);
        }
        return home::makeHome(*ctx, homeHooks(*ctx));
    };
    // The arguments are taken by value and moved along, so the caller's std::any is copied at most
    // once on the way to the builder.
    hooks.routePage = [ctx](const QString& route, std::any arguments) {
        return routePageWith(*ctx, route, std::move(arguments));
    };
    hooks.invoiceDetails = [ctx](const sales::SalesTransactionModel& sale, const BusinessInformationModel& business) {
        return invoices::makeSaleInvoice(*ctx, sale, business, invoiceHooks(*ctx));
    };
    hooks.pdfInvoice = [ctx](QWidget* screen, const sales::SalesTransactionModel& sale,
                             const BusinessInformationModel& business, sales::SalePdfAction action) {
        invoices::saleInvoicePdf(screen, *ctx, sale, business, pdfAction(action));
    };
    hooks.excelInvoice = [ctx](QWidget* screen, const sales::SalesTransactionModel& sale,
                               const BusinessInformationModel& business) {
        invoices::saleInvoiceExcel(screen, *ctx, sale, business);
    };
    // The container comes from the caller, so this hook needs no context and captures nothing.
    hooks.resetPrinter = [](state::ProviderContainer& container) { printing::refreshThermalPrinter(container); };
    hooks.showAddItemPopup = [ctx](QWidget* screen, const products::Product& product,
                                   const std::optional<QString>& customerType, std::function<void()> closePicker) {
        // The cart is read when the popup opens, not when the hooks are made, because refreshing
        // its provider can replace it in between.
        pos::showBatchPopup(screen, ctx->container->read(sales::cartNotifier), customerType, product,
                            std::move(closePicker));
    };
    return hooks;
}

// What the point of sale opens: the pages of named routes, the sale's invoice and its receipt.
pos::PosScreenHooks posHooks(AppContext& context)
{
    AppContext* ctx = &context;
    pos::PosScreenHooks hooks;
    hooks.routePage = [ctx](const QString& route, std::any arguments) {
        return routePageWith(*ctx, route, std::move(arguments));
    };
    hooks.viewInvoice = [ctx](const sales::SalesTransactionModel& sale,
                              const std::optional<BusinessInformationModel>& business) {
        // The point of sale may have no business information, but the invoice takes a model by
        // reference. A default-constructed one stands in for it.
        return invoices::makeSaleInvoice(*ctx, sale, business.value_or(BusinessInformationModel{}), invoiceHooks(*ctx));
    };
    hooks.printSale = [ctx](QWidget* screen, const sales::SalesTransactionModel& sale,
                            const std::optional<BusinessInformationModel>& business) {
        // The prefix matters: orvella::app declares a function of the same name that takes the
        // context first, whereas this one takes the screen first.
        printing::printSaleReceipt(screen, *ctx, {business.value_or(BusinessInformationModel{}), sale});
    };
    return hooks;
}

// What the party list opens: a sale for the chosen customer, on a new cart, and the party page.
parties::PartyScreenHooks partyHooks(AppContext& context)
{
    AppContext* ctx = &context;
    parties::PartyScreenHooks hooks;
    // The customer is optional and is passed on unchanged, so a sale can also be opened without
    // one.
    hooks.posSale = [ctx](const std::optional<parties::Party>& customer) -> QWidget* {
        return pos::makePosSale(*ctx, customer, posHooks(*ctx));
    };
    // The cart is held in the container rather than by a page, so a new one comes from refreshing
    // its provider.
    hooks.newCart = [ctx] { ctx->container->refresh(sales::cartNotifier); };
    hooks.customerDetails = [ctx](const parties::Party& party) -> QWidget* {
        return dues::makeCustomerDetails(*ctx, party, invoiceHooks(*ctx));
    };
    return hooks;
}

// What the label screens use: the receipt printer for the labels.
products::labels::LabelScreenHooks labelHooks(AppContext& context)
{
    AppContext* ctx = &context;
    products::labels::LabelScreenHooks hooks;
    // The label size and the PDF are passed on untouched.
    hooks.printLabels = [ctx](QWidget* screen, const QString& labelSize, const QByteArray& pdf) {
        printing::printLabelDocument(screen, *ctx, labelSize, pdf);
    };
    return hooks;
}

// The product field settings drawer over screen, its switches starting from the stored
// settings (fetched first when no screen has them yet; when they cannot be read the drawer says
// so and offers Retry, never Save).
QCoro::Task<void> openProductSettings(AppContext* ctx, QPointer<QWidget> screen)
{
    try {
        // Waiting for the provider means that the settings have arrived, or have failed, before
        // the drawer opens and reads the container.
        auto loading = ctx->container->future(products::fetchSettingProvider);
        co_await loading;
    } catch (...) {
        // The drawer shows the failure itself.
    }
    // The user may have left the screen during the wait, and the drawer needs a living one to open
    // over.
    if (!screen)
        co_return;
    products::openProductSettingsDrawer(screen, *ctx->container, {});
}

// What the product screens open: pages of the named routes ("/AddProducts"), the label
// generator, the field settings drawer and a batch's edit in the purchase line sheet.
products::ProductScreenHooks productHooks(AppContext& context)
{
    AppContext* ctx = &context;
    products::ProductScreenHooks hooks;
    // The arguments come as a const reference here, unlike in the sales hooks, so they are copied
    // on the way to the route builder.
    hooks.routePage = [ctx](const QString& route, const std::any& arguments) {
        return routePageWith(*ctx, route, arguments);
    };
    hooks.barcodeGenerator = [ctx] { return products::labels::makeBarcodeGenerator(*ctx, labelHooks(*ctx)); };
    // The task is started and not awaited, so the button's handler returns at once. The plain
    // pointer turns into a QPointer parameter, which notices when the screen closes.
    hooks.productSettings = [ctx](QWidget* screen) { openProductSettings(ctx, screen); };
    // The last parameter has no name because the batch is passed whole and the number beside it is
    // not used.
    hooks.editBatch = [ctx](QWidget* screen, const products::Product& product, const products::Stock& batch, int) {
        // The sheet reloads the product and its details itself after a save.
        purchases::editStockBatch(screen, *ctx, product, batch);
    };
    return hooks;
}

// The stock list's ticket on the receipt printer.
products::StockScreenHooks stockHooks(AppContext& context)
{
    AppContext* ctx = &context;
    products::StockScreenHooks hooks;
    hooks.printStockTicket = [ctx](QWidget* screen, const BusinessInformationModel& business,
                                   const QList<products::Product>& products, const products::ProductListResponse& answer) {
        printing::printStockTicket(screen, *ctx, business, products, answer);
    };
    return hooks;
}

// What the branch hub opens: the reports menu of the route table.
users::BranchScreenHooks branchHooks(AppContext& context)
{
    AppContext* ctx = &context;
    users::BranchScreenHooks hooks;
    // The page is taken from the route table, so the branch hub opens what the "/Reports" route
    // opens, with the full set of report hooks.
    hooks.reports = [ctx] { return routePageWith(*ctx, QStringLiteral("/Reports"), {}); };
    return hooks;
}

// What the settings hub opens of other parts: the dashboard, the label generator, the staff
// users and the cash and bank screens.
settings::SettingsHooks settingsHooks(AppContext& context)
{
    AppContext* ctx = &context;
    settings::SettingsHooks hooks;
    hooks.dashboard = [ctx] { return home::makeDashboardScreen(*ctx); };
    // The label hooks are made along with the page, so the generator opened from the settings can
    // print just like the one opened from the product list.
    hooks.barcodeGenerator = [ctx] { return products::labels::makeBarcodeGenerator(*ctx, labelHooks(*ctx)); };
    hooks.userRoles = [ctx] { return users::makeUserRoleScreen(*ctx); };
    hooks.bankAccounts = [ctx] { return cash_bank::makeBankListScreen(*ctx); };
    hooks.cashInHand = [ctx] { return cash_bank::makeCashInHandScreen(*ctx); };
    hooks.cheques = [ctx] { return cash_bank::makeChequesScreen(*ctx); };
    return hooks;
}

// What the ledger screens take from other features: the due collections that "Payment"
// references open, and the home figures a period change refreshes.
ledger::LedgerScreenHooks ledgerHooks(AppContext& context)
{
    AppContext* ctx = &context;
    ledger::LedgerScreenHooks hooks;
    // The watcher only signals a change and passes no list along; the ledger fetches the present
    // state through dueCollections below.
    hooks.watchDueCollections = [ctx](const QObject* owner, std::function<void()> changed) {
        return ctx->container->watch(dues::dueCollectionListProvider, owner, [changed] { changed(); });
    };
    hooks.dueCollections = [ctx] { return ctx->container->read(dues::dueCollectionListProvider); };
    hooks.refreshDashboard = [ctx](const QString& periodKey) {
        // The provider is selected by its period key, so the refresh names the figures of that one
        // period.
        ctx->container->refresh(home::dashboardInfoProvider(periodKey));
    };
    return hooks;
}

// What the report screens open: the sale's invoice and its PDF, Home, the stock list as the
// stock report and low stock; the other entries' screens are added here as they are built (an entry
// without one opens the labelled stand-in).
reports::ReportHooks reportHooks(AppContext& context)
{
    AppContext* ctx = &context;
    reports::ReportHooks hooks;
    hooks.saleInvoice = [ctx](const sales::SalesTransactionModel& sale, const BusinessInformationModel& business) {
        return invoices::makeSaleInvoice(*ctx, sale, business, invoiceHooks(*ctx));
    };
    hooks.saleInvoicePdf = [ctx](QWidget* screen, const sales::SalesTransactionModel& sale,
                                 const BusinessInformationModel& business, bool share) {
        // The report screens give a yes or no here instead of an action: true shares the PDF and
        // false opens it.
        invoices::saleInvoicePdf(screen, *ctx, sale, business, share ? invoices::PdfAction::Share : invoices::PdfAction::Open);
    };
    // A full set of sales hooks is built for this one callback. The std::function is copied out
    // and holds only the context pointer, so it stays usable when the rest of the set is gone.
    hooks.home = salesHooks(context).home;
    hooks.placeholder = [](const QString& title) -> QWidget* { return new PlaceholderScreen(QStringLiteral("/Reports"), title); };
    // The flag is true for the stock report, while the sidebar section and the "/Stock" route open
    // the same list with false.
    hooks.screens[reports::ReportTarget::StockReport] = [ctx] { return products::makeStockList(*ctx, true, stockHooks(*ctx)); };
    hooks.screens[reports::ReportTarget::LowStock] = [ctx] { return products::makeLowStock(*ctx); };
    hooks.screens[reports::ReportTarget::CustomerLedger] = [ctx] { return ledger::makeCustomerLedger(*ctx, ledgerHooks(*ctx)); };
    hooks.screens[reports::ReportTarget::SupplierLedger] = [ctx] { return ledger::makeSupplierLedger(*ctx, ledgerHooks(*ctx)); };
    hooks.purchaseInvoice = [ctx](const purchases::PurchaseTransaction& purchase, const BusinessInformationModel& business) {
        return invoices::makePurchaseInvoice(*ctx, purchase, business);
    };
    hooks.purchaseInvoicePdf = [ctx](QWidget* screen, const purchases::PurchaseTransaction& purchase,
                                     const BusinessInformationModel& business, reports::ReportPdfAction action) {
        // The tests run from top to bottom and whatever matches none of them opens the file.
        // Preview, for example, fails the first two tests and is caught by the third. The
        // pdfAction overloads are no help here, as neither takes this enumeration.
        const invoices::PdfAction pdf = action == reports::ReportPdfAction::Download ? invoices::PdfAction::Download
                                        : action == reports::ReportPdfAction::Share  ? invoices::PdfAction::Share
                                        : action == reports::ReportPdfAction::Preview ? invoices::PdfAction::Preview
                                                                                      : invoices::PdfAction::Open;
        invoices::purchaseInvoicePdf(screen, *ctx, purchase, business, pdf);
    };
    hooks.dueInvoice = [ctx](const dues::DueCollection& due, const BusinessInformationModel& business) {
        return invoices::makeDueInvoice(*ctx, due, business);
    };
    hooks.dueInvoicePdf = [ctx](QWidget* screen, const dues::DueCollection& due, const BusinessInformationModel& business,
                                reports::ReportPdfAction action) {
        // The same mapping as for purchases above; a new report action has to be added in both
        // places, or it would be treated as Open in the one left out.
        const invoices::PdfAction pdf = action == reports::ReportPdfAction::Download ? invoices::PdfAction::Download
                                        : action == reports::ReportPdfAction::Share  ? invoices::PdfAction::Share
                                        : action == reports::ReportPdfAction::Preview ? invoices::PdfAction::Preview
                                                                                      : invoices::PdfAction::Open;
        invoices::dueInvoicePdf(screen, *ctx, due, business, pdf);
    };
    hooks.partyLedger = [ctx](const parties::Party& party) -> QWidget* {
        // A party without a name is shown with an empty string, since the ledger page takes a
        // plain text.
        return ledger::makePartyLedger(*ctx, party.idText(), party.name.value_or(QString()), ledgerHooks(*ctx));
    };
    hooks.productDetails = [ctx](const products::Product& product) -> QWidget* {
        return products::makeProductDetails(*ctx, product, productHooks(*ctx));
    };
    hooks.screens[reports::ReportTarget::AttendanceReports] = [ctx] { return hrm::makeAttendanceReports(*ctx->container); };
    hooks.screens[reports::ReportTarget::PayrollReports] = [ctx] { return hrm::makePayrollReports(*ctx->container); };
    hooks.screens[reports::ReportTarget::LeaveReports] = [ctx] { return hrm::makeLeaveReports(*ctx->container); };
    hooks.addExpense = [ctx] { return cash_bank::makeAddExpense(*ctx); };
    hooks.addIncome = [ctx] { return cash_bank::makeAddIncome(*ctx); };
    // The hooks are passed as a factory and not as a value. Calling reportHooks directly at this
    // point would make it call itself without end, whereas the lambda builds a new set when it is
    // called.
    reports::addReportScreens(hooks.screens, *ctx, [ctx] { return reportHooks(*ctx); });
    return hooks;
}

// The sections' screens: the ones this build has, else a named stand-in.
ShellScreens shellScreens(AppContext& context)
{
    AppContext* ctx = &context;
    // The returned function outlives this call, so it captures the pointer by value. It builds a
    // new page on each call and keeps none of them.
    return [ctx](int index) -> QWidget* {
        if (index == kHomeSection)
            return home::makeHome(*ctx, homeHooks(*ctx));
        if (index == kAddProductSection)
            return products::makeAddProduct(*ctx);
        if (index == kSalesSection)
            return sales::makeSalesList(*ctx, salesHooks(*ctx));
        if (index == kProductListSection)
            return products::makeProductList(*ctx, productHooks(*ctx));
        if (index == kStockSection)
            return products::makeStockList(*ctx, false, stockHooks(*ctx));
        // The flag is false here and on the "/Parties" route; the routes titled "Choose Customer"
        // pass true.
        if (index == 8)
            return parties::makePartyList(*ctx, false, partyHooks(*ctx));
        if (index == kSuppliersSection)
            return purchases::makePurchaseContacts(*ctx);
        if (index == kPurchaseOrdersSection)
            return purchases::makePurchaseList(*ctx);
        if (index == kBranchesSection)
            return users::makeBranchScreen(*ctx, branchHooks(*ctx));
        if (index == kSettingsSection)
            return settings::makeSettingScreen(*ctx, settingsHooks(*ctx));
        // The hooks are built inside the chosen branch, so picking one section does not pay for
        // the hooks of the others.
        if (index == kLossProfitSection)
            return reports::makeLossProfit(*ctx, reportHooks(*ctx));
        if (index == kReportsSection)
            return reports::makeReports(*ctx, reportHooks(*ctx));
        if (index == kDueCalculationsSection)
            return dues::makeDueList(*ctx);
        // An index that matched no branch, a negative one included, still gets a page.
        return placeholderShellScreen(index);
    };
}

} // namespace

navigation::RouteTable appRoutes(AppContext& context)
{
    navigation::RouteTable table;
    for (const RouteEntry& e : kRoutes)
        table.insert(QString::fromLatin1(e.name), placeholder(QString::fromLatin1(e.name), QString::fromLatin1(e.title)));
    AppContext* ctx = &context;
    table.insert(QStringLiteral("/tax"), [ctx](const navigation::RouteSettings&) { return tax::makeTaxReport(*ctx); });
    table.insert(QStringLiteral("/customPrint"),
                 [ctx](const navigation::RouteSettings&) { return printing::makeCustomPrintScreen(*ctx); });
    table.insert(QStringLiteral("/loginForm"),
                 [ctx](const navigation::RouteSettings&) { return makeSignIn(*ctx, authHooks(*ctx)); });
    table.insert(QStringLiteral("/onBoard"),
                 [ctx](const navigation::RouteSettings&) { return makeOnBoard(*ctx, authHooks(*ctx)); });
    table.insert(QStringLiteral("/signup"),
                 [ctx](const navigation::RouteSettings&) { return makeSignUpScreen(*ctx, accountHooks(*ctx)); });
    table.insert(QStringLiteral("/forgotPassword"),
                 [ctx](const navigation::RouteSettings&) { return makeForgotPassword(*ctx, accountHooks(*ctx)); });
    // This builds the shell without resetting the navigation controller, unlike the makeHome that
    // the sign-in and account hooks use.
    table.insert(QStringLiteral("/posHome"), [ctx](const navigation::RouteSettings&) { return makeMainShell(*ctx); });
    table.insert(QStringLiteral("/Parties"),
                 [ctx](const navigation::RouteSettings&) { return parties::makePartyList(*ctx, false, partyHooks(*ctx)); });
    table.insert(QStringLiteral("/AddProducts"), [ctx](const navigation::RouteSettings& settings) {
        // The arguments: nothing, or products::AddProductArguments (the product to edit, or a
        // scanned code that matched no product).
        const auto* arguments = std::any_cast<products::AddProductArguments>(&settings.arguments);
        // The pointer form of any_cast gives null for an empty value or another type instead of
        // throwing, so unsuitable arguments lead to the defaults. The stored type has to be
        // exactly AddProductArguments.
        return products::makeAddProduct(*ctx, arguments ? *arguments : products::AddProductArguments{});
    });
    // The route carries no customer, whereas the party list opens the same page with the chosen
    // one.
    table.insert(QStringLiteral("/Pos Sale"),
                 [ctx](const navigation::RouteSettings&) { return pos::makePosSale(*ctx, std::nullopt, posHooks(*ctx)); });
    table.insert(QStringLiteral("/Sales List"),
                 [ctx](const navigation::RouteSettings&) { return sales::makeSalesList(*ctx, salesHooks(*ctx)); });
    table.insert(QStringLiteral("/Purchase"),
                 [ctx](const navigation::RouteSettings&) { return purchases::makePurchaseContacts(*ctx); });
    table.insert(QStringLiteral("/Purchase List"),
                 [ctx](const navigation::RouteSettings&) { return purchases::makePurchaseList(*ctx); });
    table.insert(QStringLiteral("/Due List"), [ctx](const navigation::RouteSettings&) { return dues::makeDueList(*ctx); });
    table.insert(QStringLiteral("/Products"), [ctx](const navigation::RouteSettings&) {
        return products::makeProductList(*ctx, productHooks(*ctx));
    });
    table.insert(QStringLiteral("/Stock"), [ctx](const navigation::RouteSettings&) {
        return products::makeStockList(*ctx, false, stockHooks(*ctx));
    });
    table.insert(QStringLiteral("/branch"), [ctx](const navigation::RouteSettings&) {
        return users::makeBranchScreen(*ctx, branchHooks(*ctx));
    });
    table.insert(QStringLiteral("/hrm"),
                 [ctx](const navigation::RouteSettings&) { return hrm::makeHrmScreen(*ctx->container); });
    table.insert(QStringLiteral("/Reports"),
                 [ctx](const navigation::RouteSettings&) { return reports::makeReports(*ctx, reportHooks(*ctx)); });
    table.insert(QStringLiteral("/Loss/Profit"),
                 [ctx](const navigation::RouteSettings&) { return reports::makeLossProfit(*ctx, reportHooks(*ctx)); });
    table.insert(QStringLiteral("/Expense"), [ctx](const navigation::RouteSettings&) {
        return reports::makeExpenseReport(*ctx, reportHooks(*ctx), false);
    });
    table.insert(QStringLiteral("/Income"), [ctx](const navigation::RouteSettings&) {
        return reports::makeIncomeReport(*ctx, reportHooks(*ctx), false);
    });
    table.insert(QStringLiteral("/ledger"), [ctx](const navigation::RouteSettings&) {
        return ledger::makeLedgerPartyList(*ctx, false, {}, ledgerHooks(*ctx));
    });
    // Two names lead to one page: the party list with its flag set to true, through which a
    // customer is chosen for a sale.
    for (const char* sale : {"/salesCustomer", "/Sales"})
        table.insert(QString::fromLatin1(sale),
                     [ctx](const navigation::RouteSettings&) { return parties::makePartyList(*ctx, true, partyHooks(*ctx)); });
    return table;
}

void wireScreenHooks(AppContext& context)
{
    AppContext* ctx = &context;
    // The branch prompt lists the branches, so that a user in no branch can switch and go on.
    users::installBranchPrompt();
    // Works on a copy of the stored hooks, so fields that are not assigned below keep what was set
    // before.
    purchases::PurchaseScreenHooks hooks = ctx->container->read(purchases::purchaseScreenHooksProvider).state();
    hooks.purchaseReturn = [ctx](const purchases::PurchaseTransaction& purchase) {
        return sales::makeInvoiceReturn(*ctx, purchase);
    };
    // After a save the purchase screen has already been replaced by the invoice, so closing the
    // invoice lands on what was under the purchase: afterSave needs nothing of its own.
    hooks.invoiceScreen = [ctx](const purchases::PurchaseTransaction& purchase,
                                const BusinessInformationModel& business, bool) {
        return invoices::makePurchaseInvoice(*ctx, purchase, business);
    };
    hooks.invoicePdf = [ctx](QWidget* screen, const purchases::PurchaseTransaction& purchase,
                             const BusinessInformationModel& business, purchases::PurchaseScreenHooks::PdfAction action) {
        // The argument is the purchase screens' own action type, which selects the second
        // pdfAction overload.
        invoices::purchaseInvoicePdf(screen, *ctx, purchase, business, pdfAction(action));
    };
    // The provider keeps its former hooks until this call, so all of the new callbacks become
    // visible together.
    ctx->container->read(purchases::purchaseScreenHooksProvider).setState(hooks);
}

QStringList appRouteNames()
{
    // The names come in the order of kRoutes. A route inserted only in appRoutes would work but
    // would be absent from this list.
    QStringList names;
    for (const RouteEntry& e : kRoutes)
        names.append(QString::fromLatin1(e.name));
    return names;
}

QWidget* makeFirstScreen(AppContext& context, LanguageChangeProvider* languageChange)
{
    return makeSplashScreen(context, languageChange);
}

QWidget* makeMainShell(AppContext& context)
{
    // The frames and the container are dereferenced here, so both have to be set in the context
    // before a shell is made. The section function is passed along and builds its pages when the
    // shell calls it.
    return new PosMainShell(*context.frames, *context.container,
                            context.service<UrlLauncher>(QString::fromLatin1(channels::urlLauncher)),
                            shellScreens(context));
}

} // namespace orvella::app
