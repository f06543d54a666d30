#pragma once

#include "core/crud/write_feedback.h"
#include "core/net/http_response.h"
#include "core/net/url_query.h"
#include "core/runtime/core_fwd.h"
#include "users/logic/branch_list_model.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::users {

// The six values of the branch form, as they travel (texts; the opening balance too).
struct BranchFields {
    QString name;
    QString phone;
    QString email;
    QString address;
    QString branchOpeningBalance;
    QString description;

    // What Undo sends to make a deleted branch again: its values, the empty text for an
    // absent one and "0" for an absent opening balance. The id, status, main flag and
    // remaining balance are not sent.
    static BranchFields of(const BranchData& branch);
};

// The server calls of "/branches", "/switch-branch/<id>" and "/exit-branch/<id>". Holds
// nothing; each call makes its own client. No call names a permission: the screens check the
// rights. Writes report through the page's feedback and never throw.
class BranchRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // GET "/branches" through the read client. Another status than 200 throws
    // ApiError("Failed to fetch Branch List"); an answer that does not read throws JsonError.
    QCoro::Task<BranchListModel> fetchBranchList(ClientSession& session) const;

    // How a create reports besides its snack bars.
    struct CreateOptions {
        // The loading overlay's status while the request runs.
        QString busy;
        // Close the form page on success (the form: yes; Undo: never).
        bool closeOnSuccess = true;
    };

    // POST "/branches" with a JSON body of six strings. 200 and 201 are success: "Branch
    // created successfully!", the branch list is refreshed and (when asked) the form closes.
    // Another status: "Failed: " + the answer's "message" ("Unknown error" without one); an
    // answer of a failed status that does not read, or no answer: "Error: " + the error. A
    // success status is a success whatever its body holds. Completes with whether it succeeded.
    QCoro::Task<bool> createBranch(Feedback feedback, state::ProviderContainer& container,
        BranchFields fields, CreateOptions options) const;
    QCoro::Task<bool> createBranch(
        Feedback feedback, state::ProviderContainer& container, BranchFields fields) const
    {
        return createBranch(std::move(feedback), container, std::move(fields), CreateOptions {});
    }
    // POST "/branches/<id>" with the six values and "_method" "put" as form fields (no JSON,
    // no JSON content type). 200 is success: "Branch updated successfully!", the list is
    // refreshed and the form closes; failures as for create.
    QCoro::Task<bool> updateBranch(
        Feedback feedback, state::ProviderContainer& container, QString id, BranchFields fields) const;

    // DELETE "/branches/<id>" through the write client (the operation's own name: it deletes a
    // branch). In the loading overlay with "Processing"; true on 200 whatever the body holds;
    // else the answer's "message" (or "Failed to delete") as an error toast, or "Error: " +
    // the error when the answer does not read. The caller refreshes the list.
    QCoro::Task<bool> deleteUser(Feedback feedback, state::ProviderContainer& container, QString id) const;

    // GET "/switch-branch/<id>" and "/exit-branch/<id>" with exactly "Accept" and
    // "Content-Type" "application/json" and the session's "Authorization". They keep the read
    // client's rules: a 401 ends the session, an HTML error page reads as the maintenance
    // notice. Reported like deleteUser ("Failed to switch", "Failed to exit"). On true the
    // caller refreshes what a branch change changes (refreshAfterBranchChange).
    QCoro::Task<bool> switchBranch(Feedback feedback, state::ProviderContainer& container, QString id) const;
    QCoro::Task<bool> exitBranch(Feedback feedback, state::ProviderContainer& container, QString id) const;

    // The bodies, for the requests and for tests.
    static QString createBody(const BranchFields& fields);
    static FormFields updateFields(const BranchFields& fields);

    static constexpr char kFetchFailed[] = "Failed to fetch Branch List";
};

// After a switch into or out of a branch: reads the business record (the user's active branch
// and rights) and the branch list again, and drops every cached list of branch data
// (ProviderContainer::invalidateBranchData). Carts and the printer stay.
void refreshAfterBranchChange(state::ProviderContainer& container);

} // namespace orvella::users
