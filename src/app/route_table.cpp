#include "app/route_table.h"

#include <array>

#include "app/placeholder_screen.h"
#include "core/runtime/app_context.h"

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

} // namespace

navigation::RouteTable appRoutes(AppContext& context)
{
    Q_UNUSED(context);
    navigation::RouteTable table;
    for (const RouteEntry& e : kRoutes)
        table.insert(QString::fromLatin1(e.name), placeholder(QString::fromLatin1(e.name), QString::fromLatin1(e.title)));
    return table;
}

QStringList appRouteNames()
{
    QStringList names;
    for (const RouteEntry& e : kRoutes)
        names.append(QString::fromLatin1(e.name));
    return names;
}

QWidget* makeFirstScreen(AppContext& context)
{
    Q_UNUSED(context);
    return new PlaceholderScreen(QStringLiteral("/"), QStringLiteral("Varnoset"));
}

} // namespace orvella::app
