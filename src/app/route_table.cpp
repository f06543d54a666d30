#include "app/route_table.h"

#include <array>

#include "app/placeholder_screen.h"
#include "account/ui/account_screen_hooks.h"
#include "account/ui/account_screens.h"
#include "auth/ui/auth_screen_hooks.h"
#include "auth/ui/auth_screens.h"
#include "core/platform/channels.h"
#include "core/platform/url_launcher.h"
#include "core/runtime/app_context.h"
#include "core/shell/pos_main_shell.h"
#include "core/shell/shell_screens.h"
#include "parties/screens/party_screens.h"
#include "tax/screens/tax_screens.h"

namespace orvella::app {

namespace {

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

navigation::RouteBuilder placeholder(const QString& name, const QString& title)
{
    return [name, title](const navigation::RouteSettings&) -> QWidget* {
        return new PlaceholderScreen(name, title);
    };
}

// The dashboard's home page; the home issue replaces it.
QWidget* makeHome()
{
    return new PlaceholderScreen(QStringLiteral("home"), QStringLiteral("Home"));
}

AccountScreenHooks accountHooks()
{
    AccountScreenHooks hooks;
    hooks.home = &makeHome;
    return hooks;
}

AuthScreenHooks authHooks(AppContext& context)
{
    AppContext* ctx = &context;
    AuthScreenHooks hooks;
    hooks.home = &makeHome;
    hooks.profileSetup = [ctx] { return makeProfileSetup(*ctx, accountHooks()); };
    hooks.verifyEmail = [ctx](const QString& email) {
        return makeVerifyEmail(*ctx, email, false, accountHooks());
    };
    return hooks;
}

// What the party list opens of the screens that are not built yet.
parties::PartyScreenHooks partyHooks()
{
    parties::PartyScreenHooks hooks;
    hooks.posSale = [](const std::optional<parties::Party>&) -> QWidget* {
        return new PlaceholderScreen(QStringLiteral("/Pos Sale"), QStringLiteral("Point of Sale"));
    };
    hooks.customerDetails = [](const parties::Party&) -> QWidget* {
        return new PlaceholderScreen(QStringLiteral("customerDetails"), QStringLiteral("Customer Details"));
    };
    return hooks;
}

// The sections' screens: the ones this build has, else a named stand-in.
ShellScreens shellScreens(AppContext& context)
{
    AppContext* ctx = &context;
    return [ctx](int index) -> QWidget* {
        if (index == 8)
            return parties::makePartyList(*ctx, false, partyHooks());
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
    table.insert(QStringLiteral("/loginForm"),
                 [ctx](const navigation::RouteSettings&) { return makeSignIn(*ctx, authHooks(*ctx)); });
    table.insert(QStringLiteral("/onBoard"),
                 [ctx](const navigation::RouteSettings&) { return makeOnBoard(*ctx, authHooks(*ctx)); });
    table.insert(QStringLiteral("/signup"),
                 [ctx](const navigation::RouteSettings&) { return makeSignUpScreen(*ctx, accountHooks()); });
    table.insert(QStringLiteral("/forgotPassword"),
                 [ctx](const navigation::RouteSettings&) { return makeForgotPassword(*ctx, accountHooks()); });
    table.insert(QStringLiteral("/posHome"), [ctx](const navigation::RouteSettings&) { return makeMainShell(*ctx); });
    table.insert(QStringLiteral("/Parties"),
                 [ctx](const navigation::RouteSettings&) { return parties::makePartyList(*ctx, false, partyHooks()); });
    for (const char* sale : {"/salesCustomer", "/Sales"})
        table.insert(QString::fromLatin1(sale),
                     [ctx](const navigation::RouteSettings&) { return parties::makePartyList(*ctx, true, partyHooks()); });
    return table;
}

QStringList appRouteNames()
{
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
    return new PosMainShell(*context.frames, *context.container,
                            context.service<UrlLauncher>(QString::fromLatin1(channels::urlLauncher)),
                            shellScreens(context));
}

} // namespace orvella::app
