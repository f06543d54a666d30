#pragma once

#include "core/records/party.h"
#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "invoices/logic/invoice_pdf_run.h"

#include <functional>

class QWidget;

namespace orvella::dues {

// What the party page opens and starts of other features: the invoice screens of a sale or a
// purchase, their receipts and PDFs, and the party's form. The screen widget passed first is
// the one that asked (the printer's chooser opens over it).
struct PartyDetailsActions {
    std::function<QWidget*(const sales::SalesTransactionModel&, const BusinessInformationModel&)> saleInvoice;
    std::function<QWidget*(const purchases::PurchaseTransaction&, const BusinessInformationModel&)> purchaseInvoice;
    std::function<void(QWidget*, const sales::SalesTransactionModel&, const BusinessInformationModel&)> printSale;
    std::function<void(QWidget*, const purchases::PurchaseTransaction&, const BusinessInformationModel&)> printPurchase;
    std::function<void(QWidget*, const sales::SalesTransactionModel&, const BusinessInformationModel&, invoices::PdfAction)>
        salePdf;
    std::function<void(QWidget*, const purchases::PurchaseTransaction&, const BusinessInformationModel&,
        invoices::PdfAction)>
        purchasePdf;
    std::function<QWidget*(const parties::Party&)> editParty;
};

// The actions of the running program: the invoice screens and PDFs, the receipt printer and
// the party form.
PartyDetailsActions partyDetailsActions(AppContext& context);

} // namespace orvella::dues
