#pragma once

#include "core/crud/write_feedback.h"
#include "core/records/party.h"
#include "core/runtime/core_fwd.h"
#include "parties/logic/customer.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::parties {

// The outcome of a create or an update. saved: the server took it (a create answered 200 or
// 201, an update 200). party: the record the server sent back under "data"; absent when the
// write was refused or failed, and also when it was saved but the answer held no readable
// party (the refreshed list then has it).
struct PartySaveResult
{
    bool saved = false;
    std::optional<Party> party;
};

// The server calls of "/parties". Holds nothing: the providers share partiesRepo(), a screen
// may make its own. Writes name no permission for the write client (the form asks
// "parties.create" itself) and report to the page through feedback; a successful write
// refreshes partiesProvider in container.
class PartyRepository final
{
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // GET "/parties": the parties in the server's order; a party that cannot be read is left
    // out while the others stay, and an answer without a list ("data" null or missing) is the
    // empty list. A failed fetch is reported, never passed off as an empty list: a status other
    // than 200 throws ApiError("Failed to fetch parties. Status code: <code>"), a body that is
    // not JSON or whose "data" is not a list throws JsonError, a transport failure its ApiError.
    QCoro::Task<QList<Party>> fetchAllParties(ClientSession& session) const;

    // Multipart POST "/parties" (create) or "/parties/<id>" with "_method" = "put" (update),
    // the fields of partyWriteFields and, with a picked picture, its file as the part "image".
    // Success shows "Added successfully!" or "Updated successfully!"; another status "Party
    // creation failed: " or "Update failed: " and the server's "message"; a failure on the way
    // (no connection, an answer that is not JSON) "An error occurred: " and its text. Never
    // throws.
    QCoro::Task<PartySaveResult> addParty(Feedback feedback, state::ProviderContainer& container,
                                          Customer customer) const;
    QCoro::Task<PartySaveResult> updateParty(Feedback feedback, state::ProviderContainer& container,
                                             Customer customer) const;

    // DELETE "/parties/<id>". 200 shows "Party deleted successfully", refreshes the list and,
    // when closePage is set, closes the page the delete was started from; another status shows
    // "Failed to delete party: " and the server's "message"; any failure "Error: " and its
    // text. Never throws; true when the party was deleted.
    QCoro::Task<bool> deleteParty(Feedback feedback, state::ProviderContainer& container, QString id,
                                  bool closePage) const;

    static constexpr char kListFailed[] = "Failed to fetch parties. Status code: ";
    static constexpr char kAdded[] = "Added successfully!";
    static constexpr char kUpdated[] = "Updated successfully!";
    static constexpr char kCreateFailed[] = "Party creation failed: ";
    static constexpr char kUpdateFailed[] = "Update failed: ";
    static constexpr char kSaveError[] = "An error occurred: ";
    static constexpr char kDeleted[] = "Party deleted successfully";
    static constexpr char kDeleteFailed[] = "Failed to delete party: ";
    static constexpr char kDeleteError[] = "Error: ";

private:
    QCoro::Task<PartySaveResult> save(Feedback feedback, state::ProviderContainer& container, Customer customer,
                                      bool update) const;
};

// The list answer of "/parties" as fetchAllParties reads it: a body whose "data" holds a list,
// or a bare list; each element read with Party::fromJson on the fast parser, the ones that
// fail left out; "data" null or missing gives the empty list. Throws JsonError for a body that
// is not JSON or whose "data" is of another kind.
QList<Party> partiesFromAnswer(const QByteArray& body);
// As partiesFromAnswer, with the empty list in place of the error.
QList<Party> partiesFromBody(const QByteArray& body);

// The process-wide repository.
const PartyRepository& partiesRepo();

} // namespace orvella::parties
