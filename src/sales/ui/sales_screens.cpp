/*
 * Builds the sales screens behind plain QWidget pointers, so that callers need only the
 * declarations and not the screen classes. The functions keep no state: each creates a new widget,
 * and hooks are taken by value and moved into it. A widget made without a parent belongs to the
 * caller until it is placed somewhere.
 */
#include "sales/ui/sales_screens.h"

#include "core/ui/text_look.h"
#include "sales/returns/ui/invoice_return_screen.h"
#include "sales/ui/add_sales_screen.h"
#include "sales/ui/sale_row.h"
#include "sales/ui/sales_list_screen.h"
#include "sales/ui/widgets/sales_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvella::sales {

QWidget* makeSalesList(AppContext& context, SalesScreenHooks hooks, QWidget* parent)
{
    return new SalesListScreen(context, std::move(hooks), parent);
}

QWidget* makeAddSales(AppContext& context, const SalesTransactionModel& sale, SalesScreenHooks hooks, QWidget* parent)
{
    return new AddSalesScreen(context, sale, std::move(hooks), parent);
}

QWidget* makeSaleRow(AppContext& context, const SalesTransactionModel& sale, const BusinessInformationModel& business,
    SalesScreenHooks hooks, std::optional<double> returnAmount, QWidget* parent)
{
    return new SaleRow(context, sale, business, std::move(hooks), returnAmount, parent);
}

// The sale is first turned into a return invoice, as the purchase is in the overload below, so one
// screen class serves both.
QWidget* makeInvoiceReturn(AppContext& context, const SalesTransactionModel& sale, QWidget* parent)
{
    return new InvoiceReturnScreen(context, returnInvoiceFromSale(sale), parent);
}

QWidget* makeInvoiceReturn(AppContext& context, const purchases::PurchaseTransaction& purchase, QWidget* parent)
{
    return new InvoiceReturnScreen(context, returnInvoiceFromPurchase(purchase), parent);
}

// The page has no parent, so the caller must place or delete it. The title is also part of the
// object name: "Home" gives "salesStandIn-Home".
QWidget* salesStandInPage(const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("salesStandIn-") + title);
    auto* column = new QVBoxLayout(page);
    auto* label = new QLabel(title, page);
    label->setObjectName(QStringLiteral("salesStandInTitle"));
    label->setAlignment(Qt::AlignCenter);
    ui::setTextLook(label, 18, 600, ui::role::kMuted);
    column->addWidget(label);
    return page;
}

} // namespace orvella::sales
