#pragma once

#include "core/runtime/core_fwd.h"

#include <QList>
#include <QString>

namespace orvella::home {

// The picture of a quick action.
enum class GridIcon {
    Sale,
    PosSale,
    Parties,
    Purchase,
    Products,
    DueList,
    Stock,
    Reports,
    SalesList,
    PurchaseList,
    LossProfit,
    Ledger,
    Income,
    Expense,
    Tax,
    CustomPrint,
    Branch,
    Hrm,
};

// One entry of the quick-action grid.
struct GridItems
{
    QString title;    // the localised title on the card
    GridIcon icon;
    QString route;    // the fixed key of the screen: the application's route name without "/"
    QString subtitle; // the fixed English line under the title
    // The fixed name the branch prompt is asked with ("sale", "pos sale", "purchase" guard a
    // branch-bound action). It never follows the language, so the check holds in every one.
    QString actionKey;

    // "/" + route: the named route that opens the entry's screen.
    QString routeName() const { return u'/' + route; }
};

// The grid's entries in order: sale, POS sale, parties, purchase, products, due list, stock,
// reports, sales list, purchase list, profit and loss, ledger, income, expense, VAT and tax,
// custom print, then Branch when offered, then HRM. Titles come from s.
QList<GridItems> getFreeIcons(bool offerBranch, const S& s);

// Whether the grid offers Branch: the signed-in user of the record has no "branch_id" (also
// when the record has no user or no data).
bool offersBranchEntry(const BusinessInformationModel& record);

} // namespace orvella::home
