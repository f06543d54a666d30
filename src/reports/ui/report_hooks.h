#pragma once

#include "core/session/business_information_model.h"
#include "core/records/due_collection.h"
#include "core/records/party.h"
#include "products/logic/product.h"
#include "core/records/purchase_transaction.h"
#include "reports/logic/report_menu.h"
#include "core/records/sales_transaction_model.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace orvella::navigation {
class Navigator;
}

namespace orvella::reports {

// What the report screens open of other subsystems, filled in by the composition root. A page
// hook left empty opens the labelled stand-in page; an action hook left empty (the invoice
// PDF) does nothing.
// What an invoice PDF button asks for: the file opened, saved to downloads, shared, or
// previewed in the print dialog.
enum class ReportPdfAction { Open, Download, Share, Preview };

struct ReportHooks
{
    // The on-screen invoice of a sale.
    std::function<QWidget*(const sales::SalesTransactionModel&, const BusinessInformationModel&)> saleInvoice;
    // The sale's invoice PDF, saved and opened (share: handed to the share sheet instead).
    std::function<void(QWidget* screen, const sales::SalesTransactionModel&, const BusinessInformationModel&, bool share)>
        saleInvoicePdf;
    // The on-screen invoice of a purchase and its PDF.
    std::function<QWidget*(const purchases::PurchaseTransaction&, const BusinessInformationModel&)> purchaseInvoice;
    std::function<void(QWidget* screen, const purchases::PurchaseTransaction&, const BusinessInformationModel&,
                       ReportPdfAction)>
        purchaseInvoicePdf;
    // The on-screen money receipt of a due collection and its PDF.
    std::function<QWidget*(const dues::DueCollection&, const BusinessInformationModel&)> dueInvoice;
    std::function<void(QWidget* screen, const dues::DueCollection&, const BusinessInformationModel&, ReportPdfAction)>
        dueInvoicePdf;
    // One party's ledger (the top five suppliers open it); empty: the labelled stand-in.
    std::function<QWidget*(const parties::Party&)> partyLedger;
    // One product's details (a combo report row opens it); empty: the labelled stand-in.
    std::function<QWidget*(const products::Product&)> productDetails;
    // Home, for the navigator that holds a report whose back puts Home alone on the stack.
    std::function<QWidget*(navigation::Navigator*)> home;
    // The screens of the menu's entries that are built outside this folder (the stock report,
    // low stock, the ledgers, the financial, product, party and human-resources reports). An
    // entry without one, or whose factory gives nothing, opens the labelled stand-in.
    QHash<ReportTarget, std::function<QWidget*()>> screens;
    // The income and expense entry forms, pushed by the income and expense reports; they close
    // with true once an entry was saved. Empty: the labelled stand-in.
    std::function<QWidget*()> addIncome;
    std::function<QWidget*()> addExpense;
    // The labelled stand-in of a screen not built yet; empty: a plain one of this folder.
    std::function<QWidget*(const QString& title)> placeholder;
};

// The stand-in page for title: the hook's, else one of this folder
// ("reportStandIn:<title>").
QWidget* reportPlaceholder(const ReportHooks& hooks, const QString& title);

} // namespace orvella::reports
