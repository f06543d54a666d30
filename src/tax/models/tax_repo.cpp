/*
 * Performs the tax requests and reports their outcome itself. A read awaits its answer and returns
 * models or throws. The creates and the group update build the body, send it, close the caller's
 * overlay, then judge the status: success refreshes the list, while a failed request or a refusal
 * becomes an error message and false. updateSingleTax() throws its failures to the caller instead,
 * and deleteTax() logs them and returns false.
 */
#include "tax/models/tax_repo.h"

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
#include "tax/models/tax_providers.h"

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
    // An integer is always finite, so only reals are tested.
    if (rate.isReal() && !std::isfinite(rate.toDouble()))
        throw ApiError(QStringLiteral("The tax rate is not a finite number"));
    return rate.toJson();
}

QString jsonBodyText(const Json& body)
{
    return toQString(toJsonText(body));
}

FormFields groupFields(const QString& name, std::optional<bool> status, const QList<JsonNumber>& vatIds)
{
    FormFields fields{{QStringLiteral("name"), name}};
    // Without a status this is a create form; with one it becomes an update, marked by "_method"
    // since the form is posted.
    if (status) {
        fields.append({QStringLiteral("status"), *status ? QStringLiteral("1") : QStringLiteral("0")});
        fields.append({QStringLiteral("_method"), QStringLiteral("put")});
    }
    QStringList ids;
    ids.reserve(vatIds.size());
    for (const JsonNumber& id : vatIds)
        ids.append(id.toString());
    crud::appendListFields(fields, QStringLiteral("vat_ids"), ids);
    return fields;
}

void refreshTaxes(state::ProviderContainer& container)
{
    // A throw from here would reach the catch block of createSingleTax() and the group writes,
    // which would then report a saved tax as failed; from updateSingleTax() it would reach the
    // caller.
    try {
        container.refresh(taxProvider);
    } catch (...) {
        // The write itself went through; the list follows at its next refresh.
    }
}

// Takes the exception captured in a catch block, so that it can be shown after that block has
// ended.
void reportError(crud::WriteFeedback& feedback, const std::exception_ptr& error)
{
    feedback.showSnackBar(QString::fromLatin1(TaxRepo::kErrorOccurred) + crud::errorText(error),
                          crud::WriteFeedback::Tone::Error);
}

} // namespace

QCoro::Task<QList<VatModel>> TaxRepo::fetchAllTaxes(ClientSession& session, QString type) const
{
    // These locals stay in the coroutine frame while get() is suspended; session is the caller's
    // and must outlive the task.
    HttpClient http;
    CustomHttpClientGet client(http, session);
    const QString url = vatsUrl() + QStringLiteral("?type=") + QString::fromLatin1(encodeQueryComponent(type));
    const HttpResponse response = co_await client.get(url);
    // Tested before the body is parsed, so a refusal with a non-JSON body still gives kFetchFailed
    // and its status.
    if (response.statusCode != 200)
        throw ApiError(QString::fromLatin1(kFetchFailed), response.statusCode);
    co_return vatListFromJson(parseJson(response.bodyBytes));
}

QCoro::Task<bool> TaxRepo::createSingleTax(Feedback feedback, state::ProviderContainer& container, QString name,
                                           JsonNumber rate) const
{
    Json body = Json::object();
    body["name"] = fromQString(name);
    // Outside the try below: a non-finite rate is thrown to the caller instead of shown as a
    // message.
    body["rate"] = rateJson(rate);
    const QString text = jsonBodyText(body);

    std::exception_ptr failure;
    // Tells the code after the catch whether the overlay is already closed. If post() throws it is
    // false and the overlay is closed there; if parseJson() throws after the answer came, it is
    // true and a second dismissBusy() is avoided.
    bool dismissed = false;
    try {
        ClientSession& session = crud::requireClientSession(container);
        HttpClient http;
        CustomHttpClient client(http, session);
        WriteOptions options;
        options.addContentTypeInHeader = true;
        const HttpResponse response = co_await client.post(vatsUrl(), text, options);
        feedback->dismissBusy();
        dismissed = true;
        // The status decides: a created tax is created whatever its answer holds.
        if (crud::isWriteSuccess(crud::WriteKind::Create, response.statusCode)) {
            refreshTaxes(container);
            co_return true;
        }
        // Reached only on a refusal. A body that cannot be parsed goes to the catch and is shown
        // with kErrorOccurred in place of kCreateFailed.
        const Json answer = parseJson(response.bodyBytes);
        feedback->showSnackBar(
            QString::fromLatin1(kCreateFailed) + quoteBody(jsonBodyText(answer)), crud::WriteFeedback::Tone::Error);
        co_return false;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!dismissed)
        feedback->dismissBusy();
    // Only the catch leads here, as the other paths have returned, so failure is set.
    reportError(*feedback, failure);
    co_return false;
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

    ClientSession& session = crud::requireClientSession(container);
    HttpClient http;
    CustomHttpClient client(http, session);
    WriteOptions options;
    options.addContentTypeInHeader = true;
    // Declared outside the try so that the status can be judged after the overlay is closed.
    HttpResponse response;
    try {
        response = co_await client.post(vatUrl(id), text, options);
    } catch (...) {
        // The throw skips the dismissBusy() below, so the overlay is closed here first.
        feedback->dismissBusy();
        throw;
    }
    feedback->dismissBusy();
    // Outside the try, so this error does not close the overlay a second time. The answer's text
    // is inserted last, so a "%1" in it is not filled in.
    if (!crud::isWriteSuccess(crud::WriteKind::Update, response.statusCode))
        throw ApiError(QStringLiteral("Failed to update tax. Status Code: %1 - %2")
                           .arg(response.statusCode)
                           .arg(quoteBody(response.text(1024))),
                       response.statusCode);
    refreshTaxes(container);
}

QCoro::Task<bool> TaxRepo::createGroupTax(Feedback feedback, state::ProviderContainer& container,
                                          QList<JsonNumber> vatIds, QString name) const
{
    const FormFields fields = groupFields(name, std::nullopt, vatIds);
    std::exception_ptr failure;
    bool dismissed = false;
    try {
        ClientSession& session = crud::requireClientSession(container);
        HttpClient http;
        CustomHttpClient client(http, session);
        const HttpResponse response = co_await client.uploadFile(vatsUrl(), fields);
        feedback->dismissBusy();
        dismissed = true;
        if (crud::isWriteSuccess(crud::WriteKind::Create, response.statusCode)) {
            refreshTaxes(container);
            co_return true;
        }
        // Ends in the catch below, which shows it with kErrorOccurred; dismissed is already true,
        // so the overlay is not closed twice. The answer's body is not read.
        if (response.statusCode == 403)
            throw ApiError(QString::fromLatin1(kGroupCreateRefused), 403);
        const Json answer = parseJson(response.bodyBytes);
        // An answer without a message gives kCreateFailed followed by "Unknown error".
        feedback->showSnackBar(QString::fromLatin1(kCreateFailed)
                                   + crud::answerMessage(answer).value_or(QStringLiteral("Unknown error")),
                               crud::WriteFeedback::Tone::Error);
        co_return false;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!dismissed)
        feedback->dismissBusy();
    reportError(*feedback, failure);
    co_return false;
}

QCoro::Task<bool> TaxRepo::updateGroupTax(Feedback feedback, std::optional<JsonNumber> id,
                                          state::ProviderContainer& container, bool status,
                                          QList<JsonNumber> vatIds, QString name) const
{
    const FormFields fields = groupFields(name, status, vatIds);
    std::exception_ptr failure;
    bool dismissed = false;
    try {
        ClientSession& session = crud::requireClientSession(container);
        HttpClient http;
        CustomHttpClient client(http, session);
        const HttpResponse response = co_await client.uploadFile(vatUrl(id), fields);
        feedback->dismissBusy();
        dismissed = true;
        if (crud::isWriteSuccess(crud::WriteKind::Update, response.statusCode)) {
            refreshTaxes(container);
            co_return true;
        }
        const Json answer = parseJson(response.bodyBytes);
        feedback->showSnackBar(QString::fromLatin1(kUpdateFailed)
                                   + crud::answerMessage(answer).value_or(QStringLiteral("Unknown error")),
                               crud::WriteFeedback::Tone::Error);
        co_return false;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!dismissed)
        feedback->dismissBusy();
    reportError(*feedback, failure);
    co_return false;
}

QCoro::Task<bool> TaxRepo::deleteTax(Feedback feedback, QString id, state::ProviderContainer& container) const
{
    // Stays false on every path that throws, since both catches only log.
    bool deleted = false;
    try {
        ClientSession& session = crud::requireClientSession(container);
        const QString authorization = co_await session.authorization();
        // Catches an empty value and the bare scheme: "Bearer " trims to "Bearer". The request
        // below is then skipped.
        if (authorization.trimmed() == QLatin1String("Bearer") || authorization.trimmed().isEmpty())
            throw ApiError(QStringLiteral("Authentication token is missing or empty"));
        HttpClient http;
        CustomHttpClient client(http, session);
        const HttpResponse response = co_await client.deleteRequest(vatsUrl() + u'/' + id);
        // Exactly 200: a 204 counts as not deleted.
        deleted = response.statusCode == 200;
        if (!deleted) // the status only: answers may carry personal data
            qCWarning(lcTaxRepo).noquote() << "Error deleting tax:" << response.statusCode;
    } catch (const std::exception& error) {
        qCWarning(lcTaxRepo).noquote() << "Error during delete operation:" << crud::errorText(error);
    } catch (...) {
        qCWarning(lcTaxRepo).noquote() << "Error during delete operation";
    }
    // Both catches swallow, so this single call closes the overlay on success and failure alike.
    // The list is not refreshed here; that is left to the caller.
    feedback->dismissBusy();
    co_return deleted;
}

const TaxRepo& taxRepo()
{
    static const TaxRepo repo;
    return repo;
}

} // namespace orvella::tax
