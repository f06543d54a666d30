#pragma once

#include "core/crud/write_feedback.h"
#include "core/json/json_number.h"
#include "core/records/purchase_transaction.h"
#include "purchases/logic/purchase_repo.h"
#include "core/records/payment_entry.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::purchases {

class CartNotifierPurchase;

// What the purchase screen holds that a save needs besides the cart.
struct PurchaseSaveInput {
    // The supplier of a new purchase (none: a walk-in purchase); its id, when it has one.
    bool hasSupplier = false;
    std::optional<JsonNumber> supplierId;
    // The purchase being edited; none for a new one.
    std::optional<PurchaseTransaction> editing;
    QDateTime selectedDate;
    QString selectedDiscountType; // "Flat" or "Percent"
    // The payment rows, in order; empty when the screen has no payment block.
    QList<sales::PaymentEntry> payments;
};

// Why a purchase cannot be sent as it stands.
enum class PurchaseEntryProblem {
    None,
    NoLines, // "Add product first"
    DueWithoutSupplier, // "Sales on due are not allowed for walk-in customers."
    NoPayments, // "Please select at least one payment method"
};
PurchaseEntryProblem checkPurchaseEntry(const CartNotifierPurchase& cart, const PurchaseSaveInput& input);
QString entryProblemText(PurchaseEntryProblem problem);

// The date as a create sends it ("2024-01-15T15:04:00.000") or an update ("2024-01-15
// 15:04:00.000"), in ASCII digits whatever the locale.
QString purchaseDateText(const QDateTime& date, bool forUpdate);

// The request of a save from the cart and the screen.
PurchaseRequest purchaseRequest(const CartNotifierPurchase& cart, const PurchaseSaveInput& input);

// Where the screen goes after a save.
struct PurchaseSaveResult {
    enum class Next {
        Stay, // nothing was saved: the screen and the cart stay as they are
        Invoice, // created and read back: the purchase's invoice
        List, // updated, or created but not read back: the purchase list
    };
    Next next = Next::Stay;
    std::optional<PurchaseTransaction> purchase; // Invoice: the purchase as the server holds it
};

// The save of a checked entry (checkPurchaseEntry gave None): shows "Loading" in the overlay,
// asks for "purchases.create" or "purchases.update", sends the create (then reads the created
// purchase back) or the update. The overlay is dismissed on every path but a success, whose
// notice stays. The update closes the page through feedback. Never throws.
// The notice of a created purchase that could not be read back, before the reading's error.
inline constexpr char kSavedNotRead[] = "The purchase is saved, but it could not be opened: ";

QCoro::Task<PurchaseSaveResult> savePurchase(std::shared_ptr<crud::WriteFeedback> feedback,
    state::ProviderContainer& container, PurchaseRequest request, std::optional<PurchaseTransaction> editing);

} // namespace orvella::purchases
