/*
 * Sends the tax reads and writes to the server. A read awaits its answer and turns it into models
 * or throws. A write first prepares its body or address, then describes its messages in a
 * WriteTexts, and hands them, with a callback that sends the request, to crud::runReportedWrite(),
 * whose result the bool methods return. Creates and updates also pass a callback that refreshes
 * taxProvider; the delete passes none. Single taxes travel as JSON text, groups as form fields.
 */
#include "tax/logic/tax_repo.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/write_report.h"
#include "core/net/api_config.h"
#include "core/net/body_quote.h"
#include "core/net/api_error.h"
#include "core/net/client_session.h"
#include "core/net/custom_http_client.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/net/url_query.h"
#include "core/state/provider_container.h"
#include "tax/logic/tax_providers.h"

#include <QLoggingCategory>
#include <QStringList>

#include <cmath>
#include <exception>

namespace orvella::tax {

namespace {

Q_LOGGING_CATEGORY(lcTaxRepo, "TaxRepo")

using crud::WriteFeedback;
using crud::WriteKind;

QString vatsUrl()
{
    return APIConfig::url() + QStringLiteral("/vats");
}

QString vatUrl(const std::optional<JsonNumber>& id)
{
    return vatsUrl() + u'/' + crud::pathIdText(id);
}

// The rate as a JSON number; NaN and infinities have no JSON form (they would go out as null).
Json rateJson(const JsonNumber& rate)
{
    // Integers skip the check, since only a real can be NaN or infinite.
    if (rate.isReal() && !std::isfinite(rate.toDouble()))
        throw ApiError(QStringLiteral("The tax rate is not a finite number"));
    return rate.toJson();
}

QString jsonBodyText(const Json& body)
{
    return toQString(toJsonText(body));
}

// Builds the form for both group writes: no status means a create, a status means an update. For
// ids 3 and 7 the list texts are "3" and "7", in the caller's order.
FormFields groupFields(const QString& name, std::optional<bool> status, const QList<JsonNumber>& vatIds)
{
    FormFields fields{{QStringLiteral("name"), name}};
    if (status) {
        fields.append({QStringLiteral("status"), *status ? QStringLiteral("1") : QStringLiteral("0")});
        // The form is posted, so the update is marked by this field rather than by the HTTP
        // method.
        fields.append({QStringLiteral("_method"), QStringLiteral("put")});
    }
    QStringList ids;
    ids.reserve(vatIds.size());
    for (const JsonNumber& id : vatIds)
        ids.append(id.toString());
    crud::appendListFields(fields, QStringLiteral("vat_ids"), ids);
    return fields;
}

// The texts every tax write shares: the caller opened the overlay and the write closes it
// once the answer is in; success shows nothing (the page closes), a failure on the way shows
// "An error occurred: " and its text, and a write without an answer is told as any failure.
crud::WriteTexts taxWriteTexts(WriteKind kind, const char* failurePrefix)
{
    crud::WriteTexts texts;
    texts.kind = kind;
    texts.silentSuccess = true;
    texts.failurePrefix = QString::fromLatin1(failurePrefix);
    texts.errorPrefix = QString::fromLatin1(TaxRepo::kErrorOccurred);
    texts.holdsUnconfirmed = false;
    texts.closesCallersBusy = true;
    return texts;
}

// Sends body as JSON text to url, through the signed-in client.
QCoro::Task<HttpResponse> postJson(state::ProviderContainer& container, QString url, QString body)
{
    // url and body are taken by value, so the coroutine frame owns them while the request is
    // suspended; container is a reference and must outlive the task.
    ClientSession& session = crud::requireClientSession(container);
    HttpClient http;
    CustomHttpClient client(http, session);
    WriteOptions options;
    options.addContentTypeInHeader = true;
    auto posting = client.post(url, body, options);
    co_return co_await posting;
}

// Sends fields as a multipart form to url, through the signed-in client.
QCoro::Task<HttpResponse> postFields(state::ProviderContainer& container, QString url, FormFields fields)
{
    ClientSession& session = crud::requireClientSession(container);
    HttpClient http;
    CustomHttpClient client(http, session);
    auto uploading = client.uploadFile(url, fields);
    co_return co_await uploading;
}

// A successful write fetches the list again.
std::function<void()> refreshTaxes(state::ProviderContainer& container)
{
    // Holds container by reference: it must still exist when the write has ended, not just when it
    // starts.
    return [&container] { container.refresh(taxProvider); };
}

} // namespace

// session is used across the suspension, so the caller keeps it alive until the task ends; type is
// held in the coroutine frame.
QCoro::Task<QList<VatModel>> TaxRepo::fetchAllTaxes(ClientSession& session, QString type) const
{
    HttpClient http;
    CustomHttpClientGet client(http, session);
    const QString url = vatsUrl() + QStringLiteral("?type=") + QString::fromLatin1(encodeQueryComponent(type));
    const HttpResponse response = co_await client.get(url);
    // Checked before parsing, so an error page is told by its status and not as malformed JSON.
    if (response.statusCode != 200)
        throw ApiError(QString::fromLatin1(kFetchFailed), response.statusCode);
    co_return vatListFromJson(parseJson(response.bodyBytes));
}

QCoro::Task<bool> TaxRepo::createSingleTax(Feedback feedback, state::ProviderContainer& container, QString name,
                                           JsonNumber rate) const
{
    Json body = Json::object();
    body["name"] = fromQString(name);
    // Throws on a non-finite rate before runReportedWrite() is entered, so the exception reaches
    // whoever awaits this task and no message is shown.
    body["rate"] = rateJson(rate);
    const QString text = jsonBodyText(body);

    crud::WriteTexts texts = taxWriteTexts(WriteKind::Create, kCreateFailed);
    // The whole answer, as JSON text.
    texts.failureFromAnswer = [](const HttpResponse& answer) -> std::optional<QString> {
        return QString::fromLatin1(kCreateFailed) + quoteBody(jsonBodyText(parseJson(answer.bodyBytes)));
    };
    // text is copied into the callback, so sending does not depend on this method's locals; the
    // refresh is passed separately because it belongs to a success only.
    auto write = crud::runReportedWrite(
        std::move(feedback), [&container, text] { return postJson(container, vatsUrl(), text); }, std::move(texts),
        refreshTaxes(container));
    co_return co_await write;
}

QCoro::Task<void> TaxRepo::updateSingleTax(Feedback feedback, std::optional<JsonNumber> id, QString name,
                                           JsonNumber rate, state::ProviderContainer& container, bool status) const
{
    Json body = Json::object();
    body["rate"] = rateJson(rate);
    body["name"] = fromQString(name);
    body["status"] = status;
    body["_method"] = "put";
    const QString text = jsonBodyText(body);

    // The page tells the failure: it is thrown, with the status and the start of the answer.
    crud::WriteTexts texts = taxWriteTexts(WriteKind::Update, kUpdateFailed);
    texts.throwsFailures = true;
    texts.failureFromAnswer = [](const HttpResponse& answer) -> std::optional<QString> {
        // The body is inserted last: a "%1" inside the answer is then left as it is and not filled
        // in. The status also travels in the error, for callers that read it.
        throw ApiError(QStringLiteral("Failed to update tax. Status Code: %1 - %2")
                           .arg(answer.statusCode)
                           .arg(quoteBody(answer.text(1024))),
                       answer.statusCode);
    };
    const QString url = vatUrl(id);
    auto write = crud::runReportedWrite(
        std::move(feedback), [&container, url, text] { return postJson(container, url, text); }, std::move(texts),
        refreshTaxes(container));
    co_await write;
}

QCoro::Task<bool> TaxRepo::createGroupTax(Feedback feedback, state::ProviderContainer& container,
                                          QList<JsonNumber> vatIds, QString name) const
{
    FormFields fields = groupFields(name, std::nullopt, vatIds);
    crud::WriteTexts texts = taxWriteTexts(WriteKind::Create, kCreateFailed);
    // A refusal is told as an error whatever its answer holds.
    texts.failureFromAnswer = [](const HttpResponse& answer) -> std::optional<QString> {
        // Only 403 gets its fixed text; with no value returned, other statuses are left to the
        // shared failure report.
        if (answer.statusCode == 403)
            throw ApiError(QString::fromLatin1(kGroupCreateRefused), 403);
        return std::nullopt;
    };
    auto write = crud::runReportedWrite(
        std::move(feedback), [&container, fields] { return postFields(container, vatsUrl(), fields); },
        std::move(texts), refreshTaxes(container));
    co_return co_await write;
}

QCoro::Task<bool> TaxRepo::updateGroupTax(Feedback feedback, std::optional<JsonNumber> id,
                                          state::ProviderContainer& container, bool status,
                                          QList<JsonNumber> vatIds, QString name) const
{
    FormFields fields = groupFields(name, status, vatIds);
    const QString url = vatUrl(id);
    auto write = crud::runReportedWrite(
        std::move(feedback), [&container, url, fields] { return postFields(container, url, fields); },
        taxWriteTexts(WriteKind::Update, kUpdateFailed), refreshTaxes(container));
    co_return co_await write;
}

QCoro::Task<bool> TaxRepo::deleteTax(Feedback feedback, QString id, state::ProviderContainer& container) const
{
    // Shows nothing: the caller tells the outcome. Failures are logged by their status only
    // (answers may carry personal data).
    crud::WriteTexts texts = taxWriteTexts(WriteKind::Delete, "");
    texts.silentFailure = true;
    texts.failureFromAnswer = [](const HttpResponse& answer) -> std::optional<QString> {
        qCWarning(lcTaxRepo).noquote() << "Error deleting tax:" << answer.statusCode;
        return QString();
    };
    // This lambda is itself a coroutine: its captures live in the closure, not in the coroutine
    // frame, so the closure moved into runReportedWrite() has to stay alive until the returned
    // task ends.
    auto send = [&container, url = vatsUrl() + u'/' + id]() -> QCoro::Task<HttpResponse> {
        try {
            ClientSession& session = crud::requireClientSession(container);
            const QString authorization = co_await session.authorization();
            // Catches an empty value and the bare scheme: "Bearer " trims to "Bearer". The throw
            // comes before the client is made, so nothing is sent.
            if (authorization.trimmed() == QLatin1String("Bearer") || authorization.trimmed().isEmpty())
                throw ApiError(QStringLiteral("Authentication token is missing or empty"));
            HttpClient http;
            CustomHttpClient client(http, session);
            auto deleting = client.deleteRequest(url);
            co_return co_await deleting;
        } catch (const std::exception& error) {
            qCWarning(lcTaxRepo).noquote() << "Error during delete operation:" << crud::errorText(error);
            // Logged here and thrown on, so the shared write still sees a failure and the delete
            // counts as not done.
            throw;
        } catch (...) {
            qCWarning(lcTaxRepo).noquote() << "Error during delete operation";
            throw;
        }
    };
    // No refresh callback is passed: after a successful delete the list stays as it is until the
    // caller refreshes it.
    auto write = crud::runReportedWrite(std::move(feedback), std::move(send), std::move(texts));
    co_return co_await write;
}

const TaxRepo& taxRepo()
{
    // Initialized once even when first used from several threads; it can be shared since TaxRepo
    // has no state.
    static const TaxRepo repo;
    return repo;
}

} // namespace orvella::tax
