/*
 * Creates the due pages for callers that know only QWidget, and supplies the party page with its
 * links to invoices, printing, PDFs and editing. Those links are callbacks in a
 * PartyDetailsActions, so the party page can be built with other ones. makeCustomerDetails starts
 * from the common set and replaces a single callback before handing it over.
 */
#include "dues/ui/due_screens.h"

#include "core/runtime/app_context.h"
#include "dues/ui/customer_details.h"
#include "dues/ui/due_collection_screen.h"
#include "dues/ui/due_list_screen.h"
#include "parties/ui/party_screens.h"
#include "printing/ui/print_jobs.h"

namespace orvella::dues {

PartyDetailsActions partyDetailsActions(AppContext& context)
{
    // The callbacks keep this pointer and run long after the function has returned, so the context
    // must outlive every copy of the actions.
    AppContext* ctx = &context;
    PartyDetailsActions actions;
    actions.saleInvoice = [ctx](const sales::SalesTransactionModel& sale, const BusinessInformationModel& business) {
        return invoices::makeSaleInvoice(*ctx, sale, business);
    };
    actions.purchaseInvoice
        = [ctx](const purchases::PurchaseTransaction& purchase, const BusinessInformationModel& business) {
              return invoices::makePurchaseInvoice(*ctx, purchase, business);
          };
    actions.printSale = [ctx](QWidget* screen, const sales::SalesTransactionModel& sale,
                            const BusinessInformationModel& business) {
        // The braces take the business first and the sale second, the reverse of the callback's
        // own parameters; the purchase version below does the same.
        printing::printSaleReceipt(screen, *ctx, { business, sale });
    };
    actions.printPurchase = [ctx](QWidget* screen, const purchases::PurchaseTransaction& purchase,
                                const BusinessInformationModel& business) {
        printing::printPurchaseReceipt(screen, *ctx, { business, purchase });
    };
    actions.salePdf = [ctx](QWidget* screen, const sales::SalesTransactionModel& sale,
                          const BusinessInformationModel& business, invoices::PdfAction action) {
        invoices::saleInvoicePdf(screen, *ctx, sale, business, action);
    };
    actions.purchasePdf = [ctx](QWidget* screen, const purchases::PurchaseTransaction& purchase,
                              const BusinessInformationModel& business, invoices::PdfAction action) {
        invoices::purchaseInvoicePdf(screen, *ctx, purchase, business, action);
    };
    actions.editParty = [ctx](const parties::Party& party) { return parties::makeAddParty(*ctx, party); };
    return actions;
}

QWidget* makeDueList(AppContext& context, QWidget* parent)
{
    return new DueCalculationContactScreen(context, parent);
}

QWidget* makeDueCollection(AppContext& context, const parties::Party& party, QWidget* parent)
{
    return new DueCollectionScreen(context, party, parent);
}

QWidget* makeCustomerDetails(
    AppContext& context, const parties::Party& party, invoices::InvoiceScreenHooks invoiceHooks, QWidget* parent)
{
    PartyDetailsActions actions = partyDetailsActions(context);
    AppContext* ctx = &context;
    // Replaces the sale callback from partyDetailsActions with one that also passes the hooks.
    // They are captured by value, because the parameter is gone by the time a sale is opened. The
    // purchase callback stays as it was and gets no hooks.
    actions.saleInvoice = [ctx, invoiceHooks](const sales::SalesTransactionModel& sale,
                              const BusinessInformationModel& business) {
        return invoices::makeSaleInvoice(*ctx, sale, business, invoiceHooks);
    };
    return new CustomerDetails(context, party, std::move(actions), parent);
}

} // namespace orvella::dues
