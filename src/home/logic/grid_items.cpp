/*
 * Builds the ordered list of quick actions and decides whether the branch entry belongs in it. The
 * two steps are separate: offersBranchEntry reads the session record, while getFreeIcons takes the
 * answer as a plain flag and never looks at the session. Titles come from the localised strings;
 * routes, subtitles and action keys are literals that stay the same in every language.
 */
#include "home/logic/grid_items.h"

#include "core/session/business_information_model.h"
#include "core/l10n/s.h"

namespace orvella::home {

QList<GridItems> getFreeIcons(bool offerBranch, const S& s)
{
    const auto item = [](QString title, GridIcon icon, const char* route, const char* subtitle,
                         const char* actionKey) {
        return GridItems{std::move(title), icon, QString::fromLatin1(route), QString::fromLatin1(subtitle),
                         QString::fromLatin1(actionKey)};
    };
    // The strings of an entry cannot be derived from one another: profit and loss has the route
    // "Loss/Profit", hence routeName() "/Loss/Profit", but the action key "profit & loss".
    QList<GridItems> items{
        item(s.sale(), GridIcon::Sale, "Sales", "Create sale invoice", "sale"),
        item(s.posSale(), GridIcon::PosSale, "Pos Sale", "Quick POS register sale", "pos sale"),
        item(s.parties(), GridIcon::Parties, "Parties", "Customers & suppliers", "parties"),
        item(s.purchase(), GridIcon::Purchase, "Purchase", "New purchase order", "purchase"),
        item(s.product(), GridIcon::Products, "Products", "Manage items & catalog", "product"),
        item(s.dueList(), GridIcon::DueList, "Due List", "Pending due collections", "due list"),
        item(s.stockList(), GridIcon::Stock, "Stock", "Inventory stock level", "stock list"),
        item(s.reports(), GridIcon::Reports, "Reports", "Reports & analytics", "reports"),
        item(s.saleList(), GridIcon::SalesList, "Sales List", "Recent sales history", "sales list"),
        item(s.purchaseList(), GridIcon::PurchaseList, "Purchase List", "Supplier purchase records",
             "purchase list"),
        item(s.profitAndLoss(), GridIcon::LossProfit, "Loss/Profit", "Net revenue & margins", "profit & loss"),
        item(s.ledger(), GridIcon::Ledger, "ledger", "Account statement records", "ledger"),
        item(s.income(), GridIcon::Income, "Income", "Revenue & receipts", "income"),
        item(s.expense(), GridIcon::Expense, "Expense", "Bills & expenses", "expense"),
        item(s.vatAndTax(), GridIcon::Tax, "tax", "Tax rates & summary", "vat & tax"),
        item(s.customPrint(), GridIcon::CustomPrint, "customPrint", "Thermal & printer setup", "custom print"),
    };
    // Appended after the sixteen fixed entries and before HRM, so HRM stays last: the list has 18
    // entries with Branch and 17 without.
    if (offerBranch)
        items.append(item(s.branch(), GridIcon::Branch, "branch", "Multi-branch locations", "branch"));
    items.append(item(s.hrm(), GridIcon::Hrm, "hrm", "Staff & employee list", "hrm"));
    return items;
}

bool offersBranchEntry(const BusinessInformationModel& record)
{
    if (!record.data || !record.data->user)
        return true;
    // Only the presence of an id counts, whatever its value.
    return !record.data->user->branchId.has_value();
}

} // namespace orvella::home
