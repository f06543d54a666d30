#pragma once

#include "core/crud/write_feedback.h"
#include "sales/returns/logic/return_data_model.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::sales {

// Sends sale and purchase returns. Holds nothing; each call makes one request and never
// retries, so the caller's busy guard makes one press one return.
//
// The outcome is shown here: on success the overlay's success notice and a refresh of today's
// summary, the parties, the products and the invoice's own list (the sales, or the purchases
// through returnRefreshHooksProvider); on failure the loading overlay is closed and a red snack
// bar tells why. The result says whether the server took the return.
class InvoiceReturnRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // POST "/sales-return" with toJson(), as "sale-returns.create".
    QCoro::Task<bool> createSalesReturn(
        Feedback feedback, state::ProviderContainer& container, ReturnDataModel returnData) const;
    // POST "/purchases-return" with toJson(true), as "purchase-returns.create".
    QCoro::Task<bool> createPurchaseReturn(
        Feedback feedback, state::ProviderContainer& container, ReturnDataModel returnData) const;

    static constexpr char kSalesReturnAdded[] = "Sales Return Added successfully!";
    static constexpr char kPurchaseReturnAdded[] = "Purchase Return Added successfully!";
    static constexpr char kSomethingWentWrong[] = "Something went wrong";
    // Asked before a return is sent again over one that may have been recorded.
    static constexpr char kResend[]
        = "This return may already be recorded. Check the list, or send it again?";
    static constexpr char kMayBeRecorded[]
        = "The return may have been recorded: check the list before trying again.";

private:
    QCoro::Task<bool> submitReturnRequest(Feedback feedback, state::ProviderContainer& container, Json body,
        std::function<void()> onSuccess, QString permission, QString successText, QString path) const;
};

} // namespace orvella::sales
