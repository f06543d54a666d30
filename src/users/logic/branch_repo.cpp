/*
 * Sends the branch requests and turns their answers into a list, or into a bool and notices on the
 * page. Create and update hand a send lambda, their texts and a list refresh to
 * crud::runReportedWrite; delete, switch and exit go through reportedAction, which handles the
 * overlay, the status and the failure text here. The lambdas look the session up from the
 * container when they are called, so the container must outlive the returned task. After a delete,
 * switch or exit the refresh is left to the caller, for a branch change through
 * refreshAfterBranchChange.
 */
#include "users/logic/branch_repo.h"

#include "core/crud/busy_overlay.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/session_http.h"
#include "core/crud/write_report.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/client_session.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/net/request_log.h"
#include "core/net/session_answer.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "users/logic/branch_list_provider.h"

#include <QLoggingCategory>
#include <QUrl>

#include <functional>

namespace orvella::users {

namespace {

Q_LOGGING_CATEGORY(lcBranchRepo, "BranchRepo")

constexpr char kProcessing[] = "Processing";

// Handed to runReportedWrite by create and update as the step after a write. It lets no exception
// out, so a failed refresh cannot turn a stored branch into a reported error.
void refreshBranches(state::ProviderContainer& container)
{
    try {
        container.refresh(branchListProvider);
    } catch (...) {
        // The write is done; the list follows when it is next read.
    }
}

// Fills the texts that create and update share and leaves busy and closeOnSuccess to the caller:
// create takes them from its options, update sets them itself.
crud::WriteTexts saveTexts(crud::WriteKind kind)
{
    crud::WriteTexts texts;
    texts.kind = kind;
    texts.success = kind == crud::WriteKind::Create ? QStringLiteral("Branch created successfully!")
                                                    : QStringLiteral("Branch updated successfully!");
    texts.successFromServer = false;
    texts.failurePrefix = QStringLiteral("Failed: ");
    texts.errorPrefix = QStringLiteral("Error: ");
    return texts;
}

// A GET that keeps the read client's rules (a 401 ends the session, an HTML error page reads
// as the maintenance notice) with the three headers of a branch change.
QCoro::Task<HttpResponse> branchChange(ClientSession& session, QString path)
{
    const QUrl address(APIConfig::url() + path);
    // Fetched once and used twice: it goes into the header and later to sessionAnswer, so the
    // answer is judged with the authorization that was sent, even if the session's has changed
    // during the wait.
    const QString authorization = co_await session.authorization();
    HttpHeaders headers { { "Accept", "application/json" }, { "Authorization", authorization.toUtf8() },
        { "Content-Type", "application/json" } };
    logRequest(lcReadClient(), "GET", address);
    HttpClient http;
    HttpResponse response = co_await http.send("GET", address, std::move(headers));
    co_return sessionAnswer(std::move(response), session, UnauthorizedSource::Read, authorization, address);
}

// Delete, switch and exit: busy with "Processing" while the request runs; true on 200
// whatever the body holds; otherwise the answer's "message" (else its "error", else fallback)
// as an error toast, or "Error: " + the error when there is no answer or it does not read.
QCoro::Task<bool> reportedAction(
    BranchRepo::Feedback feedback, std::function<QCoro::Task<HttpResponse>()> send, QString fallback)
{
    crud::BusyOverlay busy(feedback.get(), QString::fromLatin1(kProcessing));
    QString failure;
    try {
        // send() runs inside the try, so a std::exception thrown while looking up the session is
        // reported like one thrown by the request itself.
        auto sent = send();
        const HttpResponse response = co_await sent;
        // Dismissed before the status is looked at, so the overlay is gone on success and also
        // before a failure notice is shown.
        busy.dismiss();
        qCDebug(lcBranchRepo) << "Status" << response.statusCode;
        if (response.statusCode == 200)
            co_return true;
        // Reached for a status other than 200. If the body does not parse, the exception lands in
        // the catch below and the text becomes "Error: " plus the parse error instead of fallback.
        const Json body = parseJson(response.bodyBytes);
        failure = crud::answerMessage(body).value_or(crud::answerError(body).value_or(fallback));
    } catch (const std::exception& error) {
        // After a body that failed to parse, this is the second dismiss of the same overlay, so
        // dismiss must bear being called twice.
        busy.dismiss();
        failure = QStringLiteral("Error: ") + crud::errorText(error);
    }
    qCDebug(lcBranchRepo) << failure;
    feedback->showOverlayNotice(false, failure);
    co_return false;
}

// Switch and exit: the GET of a branch change, reported as the other actions are.
QCoro::Task<bool> reportedBranchChange(
    BranchRepo::Feedback feedback, state::ProviderContainer& container, QString path, QString fallback)
{
    state::ProviderContainer* scope = &container;
    auto changing = reportedAction(
        std::move(feedback), [scope, path] { return branchChange(crud::requireClientSession(*scope), path); },
        std::move(fallback));
    co_return co_await changing;
}

} // namespace

BranchFields BranchFields::of(const BranchData& branch)
{
    BranchFields fields;
    fields.name = branch.name.value_or(QString());
    fields.phone = branch.phone.value_or(QString());
    fields.email = branch.email.value_or(QString());
    fields.address = branch.address.value_or(QString());
    // Tested first, so openingBalanceText is asked for a text only when there is a balance;
    // without one the field is "0", not the empty text the others get.
    fields.branchOpeningBalance
        = branch.branchOpeningBalance ? branch.openingBalanceText() : QStringLiteral("0");
    fields.description = branch.description.value_or(QString());
    return fields;
}

// The balance goes as a JSON string like the other five: "500" in the form travels as
// "branchOpeningBalance": "500", not as a number.
QString BranchRepo::createBody(const BranchFields& fields)
{
    return crud::jsonTextObject(
        { { QStringLiteral("name"), fields.name }, { QStringLiteral("phone"), fields.phone },
            { QStringLiteral("email"), fields.email }, { QStringLiteral("address"), fields.address },
            { QStringLiteral("branchOpeningBalance"), fields.branchOpeningBalance },
            { QStringLiteral("description"), fields.description } });
}

// The same six values as createBody, plus "_method", which asks the server to treat the POST as a
// PUT.
FormFields BranchRepo::updateFields(const BranchFields& fields)
{
    return { { QStringLiteral("name"), fields.name }, { QStringLiteral("phone"), fields.phone },
        { QStringLiteral("email"), fields.email }, { QStringLiteral("address"), fields.address },
        { QStringLiteral("branchOpeningBalance"), fields.branchOpeningBalance },
        { QStringLiteral("description"), fields.description },
        { QStringLiteral("_method"), QStringLiteral("put") } };
}

QCoro::Task<BranchListModel> BranchRepo::fetchBranchList(ClientSession& session) const
{
    HttpClient http;
    CustomHttpClientGet client(http, session);
    auto fetched = client.get(APIConfig::url() + QStringLiteral("/branches"));
    const HttpResponse response = co_await fetched;
    // Checked before parsing, so the body of a failed answer is not read as a list: a 404 with a
    // JSON body ends as an ApiError carrying 404.
    if (response.statusCode != 200)
        throw ApiError(QString::fromLatin1(kFetchFailed), response.statusCode);
    const Json body = parseJson(response.bodyBytes);
    co_return BranchListModel::fromJson(body);
}

QCoro::Task<bool> BranchRepo::createBranch(
    Feedback feedback, state::ProviderContainer& container, BranchFields fields, CreateOptions options) const
{
    state::ProviderContainer* scope = &container;
    crud::WriteTexts texts = saveTexts(crud::WriteKind::Create);
    texts.busy = options.busy;
    texts.closeOnSuccess = options.closeOnSuccess;
    const QString body = createBody(fields);
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, body] {
            return crud::http::postJson(
                &crud::requireClientSession(*scope), QStringLiteral("/branches"), body);
        },
        std::move(texts), [scope] { refreshBranches(*scope); });
    co_return co_await write;
}

QCoro::Task<bool> BranchRepo::updateBranch(
    Feedback feedback, state::ProviderContainer& container, QString id, BranchFields fields) const
{
    state::ProviderContainer* scope = &container;
    crud::WriteTexts texts = saveTexts(crud::WriteKind::Update);
    texts.busy = QString();
    texts.closeOnSuccess = true;
    const FormFields form = updateFields(fields);
    const QString path = QStringLiteral("/branches/") + id;
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, path, form] { return crud::http::postForm(&crud::requireClientSession(*scope), path, form); },
        std::move(texts), [scope] { refreshBranches(*scope); });
    co_return co_await write;
}

QCoro::Task<bool> BranchRepo::deleteUser(
    Feedback feedback, state::ProviderContainer& container, QString id) const
{
    state::ProviderContainer* scope = &container;
    const QString path = QStringLiteral("/branches/") + id;
    auto deleting = reportedAction(
        std::move(feedback),
        [scope, path] { return crud::http::remove(&crud::requireClientSession(*scope), path); },
        QStringLiteral("Failed to delete"));
    co_return co_await deleting;
}

QCoro::Task<bool> BranchRepo::switchBranch(
    Feedback feedback, state::ProviderContainer& container, QString id) const
{
    auto switching = reportedBranchChange(std::move(feedback), container,
        QStringLiteral("/switch-branch/") + id, QStringLiteral("Failed to switch"));
    co_return co_await switching;
}

QCoro::Task<bool> BranchRepo::exitBranch(
    Feedback feedback, state::ProviderContainer& container, QString id) const
{
    auto exiting = reportedBranchChange(std::move(feedback), container, QStringLiteral("/exit-branch/") + id,
        QStringLiteral("Failed to exit"));
    co_return co_await exiting;
}

void refreshAfterBranchChange(state::ProviderContainer& container)
{
    // Guards the three refreshes one by one: if reading the business record again throws a
    // std::exception, a warning is logged and the branch list and the cached lists still get their
    // turn. The steps capture container by reference, which works because attempt calls them
    // before it returns.
    const auto attempt = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& error) {
            qCWarning(lcBranchRepo) << "Refreshing after a branch change failed:" << error.what();
        }
    };
    attempt([&] { container.refresh(businessInfoProvider); });
    attempt([&] { container.refresh(branchListProvider); });
    attempt([&] { container.invalidateBranchData(); });
}

} // namespace orvella::users
