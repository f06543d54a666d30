/*
 * Reads the staff users and sends their add, update and delete requests. Add and update build the
 * form fields, matrix included, and pass them to save, which leaves sending and reporting to
 * crud::runReportedWrite and hands it a refresh of userRoleProvider. Delete reports through its
 * own overlay and notice and does not refresh the list. The container is held by reference or
 * address while a request runs, so it must outlive the task.
 */
#include "users/logic/user_role_repo.h"

#include "core/crud/busy_overlay.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/session_http.h"
#include "core/crud/write_report.h"
#include "core/json/record_io.h"
#include "core/net/api_error.h"
#include "core/state/provider_container.h"
#include "users/logic/user_role_provider.h"

namespace orvella::users {

namespace {

// Catches everything, so a failed refresh does not make a saved user look unsaved.
void refreshUsers(state::ProviderContainer& container)
{
    try {
        container.refresh(userRoleProvider);
    } catch (...) {
        // The user is saved; the list follows when it is next read.
    }
}

crud::WriteTexts saveTexts(crud::WriteKind kind)
{
    const bool create = kind == crud::WriteKind::Create;
    crud::WriteTexts texts;
    texts.kind = kind;
    texts.busy = QString();
    texts.success = create ? QStringLiteral("Added successful!") : QStringLiteral("Update successful!");
    texts.successFromServer = false;
    texts.failurePrefix
        = create ? QStringLiteral("User  creation failed: ") : QStringLiteral("User update failed: ");
    texts.errorPrefix = QStringLiteral("Error: ");
    texts.closeOnSuccess = true;
    return texts;
}

QCoro::Task<bool> save(UserRoleRepo::Feedback feedback, state::ProviderContainer& container, QString path,
    FormFields form, crud::WriteKind kind)
{
    state::ProviderContainer* scope = &container;
    // The session is looked up when the lambda is called, while path and form are copied into it,
    // so sending does not depend on the caller's arguments.
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, path, form] { return crud::http::upload(&crud::requireClientSession(*scope), path, form); },
        saveTexts(kind), [scope] { refreshUsers(*scope); });
    co_return co_await write;
}

} // namespace

FormFields UserRoleRepo::addFields(const UserRoleFields& fields)
{
    FormFields form { { QStringLiteral("name"), fields.name }, { QStringLiteral("email"), fields.email },
        { QStringLiteral("password"), fields.password }, { QStringLiteral("branch_id"), fields.branchId } };
    form.append(fields.matrix.formFields());
    return form;
}

// The fields of addFields plus "_method" "put", which marks the form as an update, since save
// uploads both kinds through the same call.
FormFields UserRoleRepo::updateFields(const UserRoleFields& fields)
{
    FormFields form { { QStringLiteral("name"), fields.name }, { QStringLiteral("email"), fields.email },
        { QStringLiteral("_method"), QStringLiteral("put") },
        { QStringLiteral("branch_id"), fields.branchId }, { QStringLiteral("password"), fields.password } };
    form.append(fields.matrix.formFields());
    return form;
}

QCoro::Task<QList<StaffUser>> UserRoleRepo::fetchAllUsers(ClientSession& session) const
{
    auto fetched = crud::http::get(&session, QStringLiteral("/users"));
    const HttpResponse response = co_await fetched;
    // The status becomes part of the text as well: a 500 gives kFetchFailed followed by "500".
    if (response.statusCode != 200)
        throw ApiError(
            QString::fromLatin1(kFetchFailed) + QString::number(response.statusCode), response.statusCode);
    const Json body = parseJson(response.bodyBytes);
    // The answer itself must be an object, but when records::list yields nothing for "data" the
    // result is an empty list, not an error.
    strict::requireObject(body, "users answer");
    co_return records::list<StaffUser>(body, "data", "users answer").value_or(QList<StaffUser>());
}

QCoro::Task<bool> UserRoleRepo::addUser(
    Feedback feedback, state::ProviderContainer& container, UserRoleFields fields) const
{
    auto saving = save(
        std::move(feedback), container, QStringLiteral("/users"), addFields(fields), crud::WriteKind::Create);
    co_return co_await saving;
}

QCoro::Task<bool> UserRoleRepo::updateUser(
    Feedback feedback, state::ProviderContainer& container, QString id, UserRoleFields fields) const
{
    auto saving = save(std::move(feedback), container, QStringLiteral("/users/") + id, updateFields(fields),
        crud::WriteKind::Update);
    co_return co_await saving;
}

QCoro::Task<bool> UserRoleRepo::deleteUser(
    Feedback feedback, state::ProviderContainer& container, QString id) const
{
    crud::BusyOverlay busy(feedback.get(), QStringLiteral("Processing"));
    QString failure;
    try {
        auto sent = crud::http::plainDelete(&crud::requireClientSession(container),
            QStringLiteral("/users/") + id, crud::http::OnUnauthorized::SignOut);
        const HttpResponse response = co_await sent;
        busy.dismiss();
        if (response.statusCode == 200)
            co_return true;
        // Only the answer's "message" is looked for; without one the notice reads "Failed to
        // delete". A body that does not parse goes to the catch, which dismisses the overlay a
        // second time.
        const Json body = parseJson(response.bodyBytes);
        failure = crud::answerMessage(body).value_or(QStringLiteral("Failed to delete"));
    } catch (const std::exception& error) {
        busy.dismiss();
        failure = QStringLiteral("Error: ") + crud::errorText(error);
    }
    feedback->showOverlayNotice(false, failure);
    co_return false;
}

} // namespace orvella::users
