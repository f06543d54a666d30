#pragma once

#include "core/crud/write_feedback.h"
#include "core/crud/write_status.h"
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/net/http_response.h"
#include "core/net/url_query.h"
#include "core/records/sales_transaction_model.h"
#include "core/runtime/core_fwd.h"
#include "sales/logic/cart_sale_products.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::sales {

// What a sale create or update sends: the amounts as the cart computed them (each keeps its
// integer or real kind, which decides its text: "100", "100.0"), the payments as JSON text and
// the product lines.
struct SaleRequest {
    QString saleDate; // "yyyy-MM-dd HH:mm:ss"
    JsonNumber discountAmount;
    JsonNumber discountPercent;
    JsonNumber totalAmount; // payable, after rounding
    JsonNumber dueAmount;
    JsonNumber changeAmount;
    JsonNumber vatAmount;
    bool isPaid = false;
    QString payments; // JSON text of the payment list (cashPaymentsText)
    QString discountType; // "flat" or "percent"
    JsonNumber shippingCharge;
    QString roundingOption; // a key of roundingMethods()
    JsonNumber roundingAmount;
    JsonNumber actualTotalAmount; // before rounding
    QString note;
    QList<CartSaleProducts> products;
    std::optional<JsonNumber> partyId; // none for a walk-in sale
};

// How a sale write ended.
using SaleWriteStatus = crud::WriteStatus;

struct SaleCreateOutcome {
    SaleWriteStatus status = SaleWriteStatus::Failed;
    // Done: the created sale. It is the server's record when its answer could be read, else
    // the sale as it was sent (with the id and invoice number when the answer carried them):
    // the sale exists either way, and the caller finishes it as a success.
    std::optional<SalesTransactionModel> sale;
    bool saleFromServer = false;

    bool created() const { return status == SaleWriteStatus::Done; }
};

// The sale resource of the server. Holds nothing; each call makes its own client.
//
// Writes are multipart posts through the write client, sent once per call: the repository
// never retries. The calling screen keeps its busy guard so that one user action is one call.
// They never throw: every failure is shown in the page's error bar (a red snack bar) after the
// loading overlay is dismissed, and the status says what happened. After a successful write
// the lists the sale changed are refreshed: products, parties, sales, the business record and
// today's summary.
class SaleRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // GET "/sales" with, in order, "returned-sales=true" (salesReturn), "duration=<type>" (a
    // type that is given and not empty) and, for "custom_date" with both dates given,
    // "from_date" and "to_date"; no "?" without any. Decoded by the fast parser; a sale that
    // does not parse or read is left out and counted (salesListFromJson). Throws
    // ApiError("Failed to fetch Sales List. Status code: <code>") on another status than 200,
    // JsonError when the answer does not read as a list.
    QCoro::Task<SalesList> fetchSalesList(ClientSession& session,
        std::optional<QString> type = std::nullopt, std::optional<QString> fromDate = std::nullopt,
        std::optional<QString> toDate = std::nullopt, bool salesReturn = false) const;
    // The address fetchSalesList asks, for the same arguments.
    static QString salesListUrl(const std::optional<QString>& type, const std::optional<QString>& fromDate,
        const std::optional<QString>& toDate, bool salesReturn);

    // GET "/sales/<id>", the sale under "data". Every failure is raised as ApiError("Error
    // fetching sale: " + the failure's text), a refused status as the failure "Failed to fetch
    // sale details" (so: "Error fetching sale: Exception: Failed to fetch sale details").
    QCoro::Task<SalesTransactionModel> getSingleSale(ClientSession& session, JsonNumber id) const;

    // POST "/sales": the common fields, then "customer_phone" and "customer_name" when given
    // and not empty. 200 (or 201) is success.
    QCoro::Task<SaleCreateOutcome> createSale(Feedback feedback, state::ProviderContainer& container,
        SaleRequest request, std::optional<QString> customerName = std::nullopt,
        std::optional<QString> customerPhone = std::nullopt) const;

    // POST "/sales/<id>" with the common fields and "_method": "put", and the picture under
    // "image" when one is given. 200 is success: the overlay's success notice "Updated
    // successful!" and the page closes; any other status keeps the page open.
    QCoro::Task<SaleWriteStatus> updateSale(Feedback feedback, state::ProviderContainer& container,
        JsonNumber id, SaleRequest request, std::optional<QString> image = std::nullopt) const;

    // The fields shared by create and update, in the server's order (see the table in the
    // implementation); "party_id" last, and only with a party.
    static FormFields buildCommonFields(const SaleRequest& request);

    // The one line shown for a refused write: the first message of each entry of "errors" (a
    // list's first element, or a text), one per line; else "message"; else the status's
    // reason phrase; else "Operation failed"; and "Operation failed: <code>" for an answer that
    // is not a JSON object or whose "message" is not a text.
    static QString errorMessage(const HttpResponse& response);

    static constexpr char kUpdated[] = "Updated successful!";
    static constexpr char kListFailed[] = "Failed to fetch Sales List. Status code: ";
    static constexpr char kSaleFailed[] = "Failed to fetch sale details";
    static constexpr char kSaleError[] = "Error fetching sale: ";
    static constexpr char kCreateUnconfirmed[]
        = "The sale may have been recorded: check the sales list before trying again.";
    static constexpr char kUpdateUnconfirmed[]
        = "The changes may have been saved: check the sales list before trying again.";
    // Asked before a sale is sent again over one that may have been recorded.
    static constexpr char kCreateResend[]
        = "This sale may already be recorded. Check the sales list, or send it again?";
    static constexpr char kUpdateResend[]
        = "These changes may already be saved. Check the sales list, or send them again?";
};

// The process-wide repository.
const SaleRepo& saleRepo();

} // namespace orvella::sales
