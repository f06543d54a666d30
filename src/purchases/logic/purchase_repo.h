#pragma once

#include "core/crud/write_feedback.h"
#include "core/crud/write_status.h"
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/records/purchase_transaction.h"
#include "core/runtime/core_fwd.h"
#include "purchases/logic/cart_product_model_purchase.h"
#include "core/records/payment_entry.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::purchases {

// What a purchase create or update sends, as the save flow takes it from the cart and the
// screen. Amounts keep their integer or real kind, which is how they are written.
struct PurchaseRequest {
    JsonNumber partyId; // the supplier; 0 without one
    std::optional<JsonNumber> vatId; // none: null
    QString purchaseDate;
    JsonNumber discountAmount;
    JsonNumber discountPercent; // create only
    JsonNumber totalAmount;
    JsonNumber vatAmount;
    JsonNumber vatPercent;
    JsonNumber dueAmount; // 0 or more
    JsonNumber changeAmount;
    bool isPaid = false;
    QList<sales::PaymentEntry> payments;
    QString discountType; // "flat" or "percent"; create only
    JsonNumber shippingCharge; // create only
    QList<CartProductModelPurchase> products;
};

// How a purchase write ended.
using PurchaseWriteStatus = crud::WriteStatus;

struct PurchaseCreateOutcome {
    PurchaseWriteStatus status = PurchaseWriteStatus::Failed;
    // Done: the id the server gave the purchase, when its answer names one (read leniently),
    // and the purchase itself when the answer reads as one.
    std::optional<JsonNumber> id;
    std::optional<PurchaseTransaction> purchase;

    bool created() const { return status == PurchaseWriteStatus::Done; }
};

// The purchase resource of the server. Holds nothing; each call makes its own client.
//
// Writes are JSON posts, sent once: nothing is retried, and the calling screen keeps its busy
// guard. They never throw; the loading overlay the caller opened is dismissed on a failure,
// which is shown as a snack bar. Once the server has answered a write with success it counts as
// saved whatever its body holds, so that the user is never invited to enter it twice. After a
// saved write the lists it changed are refreshed.
class PurchaseRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // GET "/purchase" with, in order, "returned-purchase=true" (salesReturn), "duration=<type>"
    // (a type that is given and not empty) and, for "custom_date" with both dates given and not
    // empty, "from_date" and "to_date"; no "?" without any. Throws ApiError("Failed to fetch
    // Purchase List. Status code: <code>") on another status than 200, JsonError when the answer
    // does not read as a list; a purchase that does not parse or read is left out and counted.
    QCoro::Task<PurchaseList> fetchPurchaseList(ClientSession& session,
        std::optional<QString> type = std::nullopt, std::optional<QString> fromDate = std::nullopt,
        std::optional<QString> toDate = std::nullopt, bool salesReturn = false) const;
    // The address fetchPurchaseList asks, for the same arguments.
    static QString purchaseListUrl(const std::optional<QString>& type, const std::optional<QString>& fromDate,
        const std::optional<QString>& toDate, bool salesReturn);

    // GET "/purchase/<id>", the purchase under "data". Every failure is raised as
    // ApiError("Error fetching purchase: " + its text), a refused status as the failure
    // "Failed to fetch purchase details".
    QCoro::Task<PurchaseTransaction> getSinglePurchase(ClientSession& session, qint64 id) const;

    // POST "/purchase" with createBody, straight through the platform client (a 401 is a
    // refusal like any other). 200 or 201: the overlay's success notice "Added successful!",
    // then products, parties, purchases, the business record and today's summary are
    // refreshed. Another status: "Purchase creation failed: <message>"; no answer at all:
    // "An error occurred: <error>" and a note that the purchase may have been recorded.
    QCoro::Task<PurchaseCreateOutcome> createPurchase(
        Feedback feedback, state::ProviderContainer& container, PurchaseRequest request) const;

    // POST "/purchase/<id>" with updateBody through the write client (a 401 signs out). 200:
    // "Added successful!", products, parties, purchases and the business record are refreshed
    // and the page is closed. Otherwise as for a create.
    QCoro::Task<PurchaseWriteStatus> updatePurchase(
        Feedback feedback, state::ProviderContainer& container, JsonNumber id, PurchaseRequest request) const;

    // The sixteen keys of a create, in the server's order: "party_id", "vat_id",
    // "purchaseDate", "discountAmount", "discount_percent", "totalAmount", "vat_amount",
    // "vat_percent", "dueAmount", "paidAmount" (total minus due), "change_amount", "isPaid",
    // "payments", "discount_type", "shipping_charge", "products".
    static Json createBody(const PurchaseRequest& request);
    // The fourteen keys of an update: "_method" = "put" first, then those of a create without
    // "discount_percent", "discount_type" and "shipping_charge".
    static Json updateBody(const PurchaseRequest& request);

    static constexpr char kListFailed[] = "Failed to fetch Purchase List. Status code: ";
    static constexpr char kPurchaseFailed[] = "Failed to fetch purchase details";
    static constexpr char kPurchaseError[] = "Error fetching purchase: ";
    static constexpr char kSaved[] = "Added successful!";
    static constexpr char kRefused[] = "Purchase creation failed: ";
    static constexpr char kError[] = "An error occurred: ";
    static constexpr char kCreateUnconfirmed[]
        = "The purchase may have been recorded: check the purchase list before entering it again.";
    static constexpr char kUpdateUnconfirmed[]
        = "The changes may have been saved: check the purchase list before trying again.";
    // Asked before a purchase is sent again over one that may have been recorded.
    static constexpr char kCreateResend[]
        = "This purchase may already be recorded. Check the purchase list, or send it again?";
    static constexpr char kUpdateResend[]
        = "These changes may already be saved. Check the purchase list, or send them again?";
};

// The process-wide repository.
const PurchaseRepo& purchaseRepo();

} // namespace orvella::purchases
