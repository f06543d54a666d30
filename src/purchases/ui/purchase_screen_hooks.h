#pragma once

#include "core/records/purchase_transaction.h"
#include "core/session/business_information_model.h"
#include "core/state/state_provider.h"

#include <functional>

class QWidget;

namespace orvella::purchases {

// The screens of other subsystems that the purchase screens open. The composition root sets
// them once for the run, `container.read(purchaseScreenHooksProvider).setState({...})`; while a
// hook is empty its controls are hidden.
struct PurchaseScreenHooks {
    enum class PdfAction { Open, Download, Share };

    // The purchase invoice screen: after a purchase is created (afterSave true: the purchase
    // screen has been replaced by it, so it only needs to close itself), and the purchase
    // list's view action and card.
    std::function<QWidget*(
        const PurchaseTransaction& purchase, const BusinessInformationModel& business, bool afterSave)>
        invoiceScreen;
    // The purchase invoice PDF, opened, saved to the documents folder or shared.
    std::function<void(QWidget* context, const PurchaseTransaction& purchase,
        const BusinessInformationModel& business, PdfAction action)>
        invoicePdf;
    // The return screen for one purchase; it checks its own right when it saves and refreshes
    // the purchase list.
    std::function<QWidget*(const PurchaseTransaction& purchase)> purchaseReturn;
};

inline const state::StateProvider<PurchaseScreenHooks> purchaseScreenHooksProvider {
    [](state::Ref&) { return PurchaseScreenHooks {}; }, state::Lifetime::KeepAlive, state::Scope::App
};

} // namespace orvella::purchases
