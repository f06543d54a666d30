#pragma once

#include "core/crud/write_feedback.h"
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/records/due_collection.h"
#include "core/records/payment_entry.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace orvella::dues {

// One payment against a party's due, as the collection screen takes it.
struct DueCollectRequest {
    JsonNumber partyId; // 0 without one
    std::optional<QString> invoiceNumber; // none: the party's general due
    QString paymentDate; // "yyyy-MM-ddTHH:mm:ss.zzz", local time
    QList<sales::PaymentEntry> payments; // in row order
    JsonNumber payDueAmount; // the paid amount, in the kind it was typed
};

// How a collection ended.
enum class DueCollectStatus {
    Collected, // recorded, and the answer holds the collection
    CollectedUnread, // recorded, but the answer's record does not read
    Refused, // the server answered with a refusal (its message was shown)
    Failed, // nothing was recorded: no session, or an answer that says so
    Unconfirmed, // the request went out and no answer came: it may have been recorded
    NotSent, // an earlier collection may have been recorded and the user chose not to send again
};

struct DueCollectOutcome {
    DueCollectStatus status = DueCollectStatus::Failed;
    std::optional<DueCollection> collection; // Collected only

    // The server took the payment: it must not be offered again.
    bool recorded() const
    {
        return status == DueCollectStatus::Collected || status == DueCollectStatus::CollectedUnread;
    }
};

// The dues resource of the server. Holds nothing; each call makes its own client.
class DueRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // GET "/dues" with, in order, "duration=<type>" (a type that is given and not empty) and,
    // for "custom_date" with both dates given and not empty, "from_date" and "to_date"; no "?"
    // without any. The due report passes its period, the cached list nothing. Throws
    // ApiError("Failed to fetch Due List. Status code: <code>") on another status than 200,
    // JsonError when the answer (or one collection) does not read.
    QCoro::Task<QList<DueCollection>> fetchDueCollectionList(ClientSession& session,
        std::optional<QString> type = std::nullopt, std::optional<QString> fromDate = std::nullopt,
        std::optional<QString> toDate = std::nullopt) const;
    // The address fetchDueCollectionList asks, for the same period.
    static QString dueCollectionListUrl(const std::optional<QString>& type,
        const std::optional<QString>& fromDate, const std::optional<QString>& toDate);

    // GET "/invoices?party_id=<id>": the party's open invoices under "data". Throws
    // ApiError("Failed to fetch Sales List") on another status than 200, JsonError when the
    // answer does not read.
    QCoro::Task<DueCollectionInvoice> fetchDueInvoiceList(ClientSession& session, qint64 partyId) const;

    // POST "/dues" with dueCollectBody as JSON, through the write client (a 401 signs out).
    // The caller has opened the loading overlay. 200 or 201 with a readable collection: the
    // notice "Collected successful!" in its place, then the parties, purchases, sales, the
    // business record, the collection list and today's summary are fetched anew, in this order.
    // 200 or 201 whose collection does not read: the notice that it was recorded, and the same
    // refreshes. Another status: "Due creation failed: <message>"; no answer: "An error
    // occurred: <error>", and when the request went out the one sentence that it may have
    // been recorded in place of the client's own. Failures dismiss the overlay. Never throws.
    QCoro::Task<DueCollectOutcome> dueCollect(
        Feedback feedback, state::ProviderContainer& container, DueCollectRequest request) const;

    // The five keys, in the server's order: "party_id", "invoiceNumber" (null without one),
    // "paymentDate", "payments" (each row's map), "payDueAmount".
    static Json dueCollectBody(const DueCollectRequest& request);

    static constexpr char kListFailed[] = "Failed to fetch Due List. Status code: ";
    static constexpr char kInvoicesFailed[] = "Failed to fetch Sales List";
    static constexpr char kCollected[] = "Collected successful!";
    static constexpr char kCollectedUnread[]
        = "Collected successful! The receipt could not be read: the due list shows the new due.";
    static constexpr char kRefused[] = "Due creation failed: ";
    static constexpr char kError[] = "An error occurred: ";
    static constexpr char kUnconfirmed[]
        = "The due may have been recorded: check the due list before collecting it again.";
    // Asked before a collection is sent again over one that may have been recorded.
    static constexpr char kResend[]
        = "This due collection may already be recorded. Check the due list, or send it again?";
};

// The process-wide repository.
const DueRepo& dueRepo();

} // namespace orvella::dues
