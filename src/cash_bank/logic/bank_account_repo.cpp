/*
 * Saves and removes bank accounts on the server and marks the account list stale afterwards.
 * Create and update build the same JSON body and send it through one POST helper, inside a
 * reported write that takes its texts from here; delete goes through the reported delete instead.
 * All three hand over a callback that invalidates bankListProvider. The container travels into the
 * callbacks as a plain pointer, so it must outlive the returned task.
 */
#include "cash_bank/logic/bank_account_repo.h"

#include "cash_bank/logic/reported_delete.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/write_report.h"
#include "core/net/api_config.h"
#include "core/net/custom_http_client.h"
#include "core/net/http_client.h"
#include "core/records/bank_account_provider.h"
#include "core/state/provider_container.h"

namespace orvella::cash_bank {

namespace {

QString banksUrl()
{
    return APIConfig::url() + QStringLiteral("/banks");
}

QString bankUrl(const JsonNumber& id)
{
    return banksUrl() + u'/' + crud::pathIdText(id);
}

void invalidateBanks(state::ProviderContainer& container)
{
    try {
        container.invalidate(bankListProvider);
    } catch (...) {
        // The account is saved; the list follows when it is next read.
    }
}

// A JSON POST through the write client, with the right it names.
QCoro::Task<HttpResponse> postJson(
    state::ProviderContainer& container, QString url, Json body, QString permission)
{
    // The HTTP objects live in this coroutine's frame, so they last until the answer has arrived.
    // Returning the task without awaiting it here would destroy the client while its request still
    // runs. The session is only referenced and must outlive the request too.
    ClientSession& session = crud::requireClientSession(container);
    HttpClient http;
    CustomHttpClient client(http, session);
    WriteOptions options;
    options.addContentTypeInHeader = true;
    options.permission = std::move(permission);
    auto sent = client.post(std::move(url), toQString(toJsonText(body)), std::move(options));
    co_return co_await sent;
}

crud::WriteTexts saveTexts(crud::WriteKind kind)
{
    const bool create = kind == crud::WriteKind::Create;
    crud::WriteTexts texts;
    texts.kind = kind;
    texts.busy = create ? QStringLiteral("Creating Bank...") : QStringLiteral("Updating Bank...");
    texts.success = create ? QStringLiteral("Bank Account created successfully")
                           : QStringLiteral("Bank Account updated successfully");
    texts.failurePrefix = create ? QStringLiteral("Creation failed: ") : QStringLiteral("Update failed: ");
    texts.closeOnSuccess = true;
    return texts;
}

} // namespace

Json BankRepo::buildBody(const BankMeta& meta, const QString& name, const JsonNumber& openingBalance,
    const QString& openingDate, int showInInvoice)
{
    Json body = Json::object();
    body["name"] = fromQString(name);
    // An explicit null keeps the key present in the body.
    body["branch_id"] = nullptr;
    body["opening_balance"] = openingBalance.toJson();
    body["opening_date"] = fromQString(openingDate);
    body["show_in_invoice"] = showInInvoice;
    // Copied in after the fixed keys, so a detail with the same key would replace one of them. The
    // object needs a name because items() only refers to it: called on a temporary, the loop would
    // read a destroyed object.
    const Json details = meta.toApiMetaJson();
    for (const auto& [key, value] : details.items())
        body[key] = value;
    return body;
}

QCoro::Task<bool> BankRepo::createBank(Feedback feedback, state::ProviderContainer& container, BankMeta meta,
    QString name, JsonNumber openingBalance, QString openingDate, int showInInvoice) const
{
    const Json body = buildBody(meta, name, openingBalance, openingDate, showInInvoice);
    state::ProviderContainer* scope = &container;
    // The request is handed over as a callable, not as a task, since a QCoro task starts running
    // as soon as it is created. The lambda is no coroutine itself: postJson takes url and body by
    // value, so nothing suspended reads the lambda's captures.
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, body] { return postJson(*scope, banksUrl(), body, QStringLiteral("bank_create_permit")); },
        saveTexts(crud::WriteKind::Create), [scope] { invalidateBanks(*scope); });
    co_return co_await write;
}

QCoro::Task<bool> BankRepo::updateBank(Feedback feedback, state::ProviderContainer& container, JsonNumber id,
    BankMeta meta, QString name, JsonNumber openingBalance, QString openingDate, int showInInvoice) const
{
    Json body = buildBody(meta, name, openingBalance, openingDate, showInInvoice);
    // Set after buildBody, so no detail key can replace it. The request still goes out as a POST;
    // this key carries the put.
    body["_method"] = "put";
    state::ProviderContainer* scope = &container;
    const QString url = bankUrl(id);
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, url, body] { return postJson(*scope, url, body, QStringLiteral("bank_update_permit")); },
        saveTexts(crud::WriteKind::Update), [scope] { invalidateBanks(*scope); });
    co_return co_await write;
}

QCoro::Task<bool> BankRepo::deleteBank(
    Feedback feedback, state::ProviderContainer& container, JsonNumber id) const
{
    // A deleted account is gone whatever the body says: it is not read.
    DeleteReport report;
    // Only texts are set here; which statuses count as deleted is left to DeleteReport's defaults.
    report.deletedText = QStringLiteral("Bank Account deleted successfully");
    report.errorPrefix = QStringLiteral("An error occurred during deletion: ");
    state::ProviderContainer* scope = &container;
    auto deleting = runReportedDelete(std::move(feedback), container, bankUrl(id), QStringLiteral("bank_delete_permit"),
        std::move(report), [scope] { invalidateBanks(*scope); });
    co_return co_await deleting;
}

} // namespace orvella::cash_bank
