#pragma once

#include "core/records/party.h"
#include "core/runtime/core_fwd.h"
#include "dues/ui/party_details_actions.h"
#include "invoices/ui/invoice_screens.h"

class QWidget;

namespace orvella::dues {

// The due pages, for the route table, the shell and the party list: the due list ("/Due List",
// the sidebar's "Due Calculations", Home's "Due List"), one party's due collection, and the
// party page. invoiceHooks: what the sale invoice opened from the party page offers.
QWidget* makeDueList(AppContext& context, QWidget* parent = nullptr);
QWidget* makeDueCollection(AppContext& context, const parties::Party& party, QWidget* parent = nullptr);
QWidget* makeCustomerDetails(AppContext& context, const parties::Party& party,
    invoices::InvoiceScreenHooks invoiceHooks = {}, QWidget* parent = nullptr);

} // namespace orvella::dues
