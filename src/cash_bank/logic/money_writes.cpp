/*
 * Sends the forms' writes and prepares the wording a create reports with. Both senders build a
 * write client on the session found through the container, move the fields into it and await the
 * answer in their own coroutine. Neither looks at the status; that is left to the caller.
 */
#include "cash_bank/logic/money_writes.h"

#include "core/crud/client_session_provider.h"
#include "core/net/custom_http_client.h"
#include "core/net/http_client.h"

#include <utility>

namespace orvella::cash_bank {

crud::WriteTexts formCreateTexts(std::optional<QString> busy, QString success, QString failurePrefix)
{
    crud::WriteTexts texts;
    texts.kind = crud::WriteKind::Create;
    texts.busy = std::move(busy);
    texts.success = std::move(success);
    texts.failurePrefix = std::move(failurePrefix);
    texts.closeOnSuccess = true;
    return texts;
}

QCoro::Task<HttpResponse> postFields(
    state::ProviderContainer& container, QString url, FormFields fields, std::optional<QString> permission)
{
    ClientSession& session = crud::requireClientSession(container);
    HttpClient http;
    CustomHttpClient client(http, session);
    WriteOptions options;
    options.permission = std::move(permission);
    auto sent = client.post(std::move(url), std::move(fields), std::move(options));
    // Awaited here rather than handed back as a task, because http and client are locals that live
    // only as long as this coroutine, and the request runs through them.
    co_return co_await sent;
}

QCoro::Task<HttpResponse> uploadWithImage(state::ProviderContainer& container, QString url, FormFields fields,
    std::optional<QString> image, std::optional<QString> permission)
{
    ClientSession& session = crud::requireClientSession(container);
    HttpClient http;
    CustomHttpClient client(http, session);
    UploadOptions options;
    options.file = std::move(image);
    options.fileFieldName = QStringLiteral("image");
    options.permission = std::move(permission);
    auto sent = client.uploadFile(std::move(url), std::move(fields), std::move(options));
    co_return co_await sent;
}

} // namespace orvella::cash_bank
