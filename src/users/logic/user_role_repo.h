#pragma once

#include "core/crud/write_feedback.h"
#include "core/net/url_query.h"
#include "core/runtime/core_fwd.h"
#include "users/logic/staff_user_record.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace orvella::users {

// What the staff form sends: the branch id as text (empty for none), the sign-in e-mail, the
// name, the password (the empty text when left empty in an edit) and the matrix.
struct UserRoleFields {
    QString branchId;
    QString email;
    QString name;
    QString password;
    PermissionModules matrix;
};

// The server calls of "/users". Holds nothing; each call makes its own client. No call names
// a permission: the screens check the rights. Writes report through the page's feedback and
// never throw.
class UserRoleRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // GET "/users": the users under "data" (an empty list when it is missing). Another status
    // than 200 throws ApiError("Failed to fetch users: <code>"); a user of the wrong shape fails
    // the whole list with JsonError.
    QCoro::Task<QList<StaffUser>> fetchAllUsers(ClientSession& session) const;

    // Multipart POST "/users": addFields(). 200 and 201 are success: "Added successful!",
    // userRoleProvider is refreshed and the form closes. Another status: "User  creation
    // failed: " + the answer's "message" ("Unknown error" without one); no answer, or a failed
    // answer that does not read: "Error: " + the error; the form stays open with its input.
    // In the loading overlay while it runs. Completes with whether it succeeded.
    QCoro::Task<bool> addUser(
        Feedback feedback, state::ProviderContainer& container, UserRoleFields fields) const;
    // Multipart POST "/users/<id>": updateFields(). 200 is success: "Update successful!";
    // another status "User update failed: " + the message; otherwise as addUser.
    QCoro::Task<bool> updateUser(
        Feedback feedback, state::ProviderContainer& container, QString id, UserRoleFields fields) const;
    // DELETE "/users/<id>" with "Accept", the session's "Authorization" and "Content-Type"
    // "application/json" (a 401 ends the session as for every write). In the loading overlay
    // with "Processing"; true on 200; else the answer's "message" (or "Failed to delete") as an
    // error toast, or "Error: " + the error; false then.
    QCoro::Task<bool> deleteUser(Feedback feedback, state::ProviderContainer& container, QString id) const;

    // "name", "email", "password", "branch_id", then the matrix fields.
    static FormFields addFields(const UserRoleFields& fields);
    // "name", "email", "_method" "put", "branch_id", "password", then the matrix fields.
    static FormFields updateFields(const UserRoleFields& fields);

    static constexpr char kFetchFailed[] = "Failed to fetch users: ";
};

} // namespace orvella::users
