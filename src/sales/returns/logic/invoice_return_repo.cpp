/*
 * Sends sale returns and purchase returns to the server and refreshes what an accepted return
 * changes. Both public methods go through submitReturnRequest and differ in the body, permission,
 * path, success text and the refresh they pass as onSuccess. The result is true only for an answer
 * with status 200; refusals and caught errors are reported through the feedback object and give
 * false. The container is used again after the request has been awaited, so it must outlive the
 * whole task.
 */
#include "sales/returns/logic/invoice_return_repo.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/write_failure.h"
#include "core/crud/write_report.h"
#include "core/json/json_error.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/custom_http_client.h"
#include "core/net/http_client.h"
#include "core/state/provider_container.h"
#include "sales/logic/sale_providers.h"
#include "sales/returns/logic/return_refresh_hooks.h"


namespace orvella::sales {

namespace {

// Today's summary, the parties and the products, which every accepted return changes.
void refreshShared(state::ProviderContainer& container)
{
    // When the hooks cannot be read this stays empty, and all three refreshes below are skipped.
    SaleRefreshHooks hooks;
    attemptRefresh("the hooks", [&] { hooks = container.read(saleRefreshHooksProvider).state(); });
    if (hooks.summary)
        attemptRefresh("today's summary", [&] { hooks.summary(container); });
    if (hooks.parties)
        attemptRefresh("the parties", [&] { hooks.parties(container); });
    if (hooks.products)
        attemptRefresh("the products", [&] { hooks.products(container); });
}

} // namespace

QCoro::Task<bool> InvoiceReturnRepo::createSalesReturn(
    Feedback feedback, state::ProviderContainer& container, ReturnDataModel returnData) const
{
    // The callback runs after the request is answered, so it holds a copy of this pointer. The
    // inner lambda may capture by reference because attemptRefresh is given it on the spot.
    state::ProviderContainer* target = &container;
    auto sending = submitReturnRequest(std::move(feedback), container, returnData.toJson(),
        [target] { attemptRefresh("the sales", [&] { target->refresh(salesTransactionProvider); }); },
        QStringLiteral("sale-returns.create"), QString::fromLatin1(kSalesReturnAdded),
        QStringLiteral("/sales-return"));
    const bool accepted = co_await sending;
    co_return accepted;
}

QCoro::Task<bool> InvoiceReturnRepo::createPurchaseReturn(
    Feedback feedback, state::ProviderContainer& container, ReturnDataModel returnData) const
{
    state::ProviderContainer* target = &container;
    // Passing true asks ReturnDataModel for the purchase form of the body; the sale return uses
    // the default.
    auto sending = submitReturnRequest(std::move(feedback), container, returnData.toJson(true),
        [target] {
            ReturnRefreshHooks hooks;
            attemptRefresh("the hooks", [&] { hooks = target->read(returnRefreshHooksProvider).state(); });
            if (hooks.purchases)
                attemptRefresh("the purchases", [&] { hooks.purchases(*target); });
        },
        QStringLiteral("purchase-returns.create"), QString::fromLatin1(kPurchaseReturnAdded),
        QStringLiteral("/purchases-return"));
    const bool accepted = co_await sending;
    co_return accepted;
}

QCoro::Task<bool> InvoiceReturnRepo::submitReturnRequest(Feedback feedback, state::ProviderContainer& container,
    Json body, std::function<void()> onSuccess, QString permission, QString successText, QString path) const
{
    QString failure;
    bool sent = false;
    bool unconfirmed = false;
    {
        auto beginning = feedback->beginWrite(QString::fromLatin1(kResend));
        // When beginWrite answers false nothing is sent and no further message is shown from here.
        if (!co_await beginning)
            co_return false;
    }
    try {
        ClientSession& session = crud::requireClientSession(container);
        // Set after the session was obtained and before the request starts, so a missing session
        // is never reported as a return that may have been recorded.
        sent = true;
        HttpClient http;
        CustomHttpClient client(http, session);
        WriteOptions options;
        options.addContentTypeInHeader = true;
        options.permission = permission;
        auto posting = client.post(APIConfig::url() + path, toQString(toJsonText(body)), std::move(options));
        const HttpResponse response = co_await posting;

        // Any other status, 201 included, is handled as a refusal.
        if (response.statusCode == 200) {
            // The return is recorded whatever its answer holds: it is never offered again.
            feedback->showOverlayNotice(true, successText);
            refreshShared(container);
            if (onSuccess)
                onSuccess();
            co_return true;
        }
        Json answer;
        try {
            answer = parseJson(response.bodyBytes);
        } catch (const JsonError&) {
            // Not JSON: the fixed text below.
        }
        // The text is the answer's message, else its error, else the fixed sentence. After a
        // failed parse the answer is still a default Json.
        crud::showWriteError(*feedback,
            crud::answerMessage(answer).value_or(
                crud::answerError(answer).value_or(QString::fromLatin1(kSomethingWentWrong))));
        co_return false;
    } catch (const ApiError& error) {
        // ApiError has its own handler ahead of the general one because its status is needed to
        // tell a lost answer from other failures.
        failure = crud::withoutExceptionPrefix(crud::errorText(error));
        // No answer once the request was out: the server may have taken it.
        if (sent && error.status() == 0) {
            failure = HttpClient::unconfirmedWriteText(failure, QString::fromLatin1(kMayBeRecorded));
            unconfirmed = true;
        }
    } catch (const std::exception& error) {
        failure = crud::withoutExceptionPrefix(crud::errorText(error));
    }
    // A return that may have been recorded keeps its sentence on the form until the user acts.
    if (unconfirmed && feedback->showUnconfirmed(failure)) {
        feedback->dismissBusy();
        co_return false;
    }
    crud::showWriteError(*feedback, failure);
    co_return false;
}

} // namespace orvella::sales
