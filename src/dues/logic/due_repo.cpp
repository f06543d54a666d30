/*
 * Reads dues and open invoices from the server and sends due payments to it. The two reads share
 * one path: GET, check the status, parse, then build records, with problems thrown to the caller.
 * A payment instead turns its problems into a DueCollectOutcome and tells the user through the
 * feedback object. It separates a payment that failed from one that may have arrived and one
 * recorded with an unreadable answer, because only the first may simply be tried again. A recorded
 * payment ends by refreshing the cached lists through refreshAfterDueCollection.
 */
#include "dues/logic/due_repo.h"

#include "core/crud/session_http.h"
#include "core/crud/write_failure.h"
#include "core/crud/write_report.h"
#include "core/crud/write_start.h"
#include "core/json/json_error.h"
#include "core/json/json_view.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/body_quote.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/net/url_query.h"
#include "core/period/period_query.h"
#include "dues/logic/due_providers.h"

#include <QLoggingCategory>

namespace orvella::dues {

namespace {

Q_LOGGING_CATEGORY(lcDueRepo, "DueRepo")

crud::WriteTexts collectTexts()
{
    // Only the failure paths here use these texts; dueCollect picks its success notice itself,
    // from kCollected or kCollectedUnread.
    crud::WriteTexts texts;
    texts.kind = crud::WriteKind::Create;
    texts.success = QString::fromLatin1(DueRepo::kCollected);
    texts.successFromServer = false;
    texts.failurePrefix = QString::fromLatin1(DueRepo::kRefused);
    texts.errorPrefix = QString::fromLatin1(DueRepo::kError);
    return texts;
}

// The refusal's text: the answer's "message", else its "error" (the write client's own
// refusals carry one), else "Unknown error"; an answer that is not JSON gives the reading
// error instead.
QString refusalText(const HttpResponse& response)
{
    const crud::WriteTexts texts = collectTexts();
    try {
        const Json body = parseJson(response.bodyBytes);
        // "message" wins over "error", so the latter is read only when the former is missing:
        // {"error":"No due"} gives "Due creation failed: No due". The remaining cases are left to
        // judgeWrite.
        if (!crud::answerMessage(body))
            if (auto error = crud::answerError(body))
                return texts.failurePrefix + *error;
        return crud::judgeWrite(texts, response).text;
    } catch (...) {
        return crud::judgeFailure(texts, std::current_exception()).text;
    }
}

// The collection under the answer's "data"; none when the answer does not hold one that reads.
std::optional<DueCollection> collectionOf(const HttpResponse& response)
{
    // The server has already accepted the payment when this runs, so a reading error is logged and
    // becomes an empty result. Letting it escape would make a recorded payment look like a failed
    // one.
    try {
        const JsonDocument document = JsonDocument::parse(response.bodyBytes);
        const JsonView data = strict::object(document.root(), "data", "due collection answer");
        // A null "data" is thrown here so that it ends in the same warning and empty result as a
        // malformed record.
        if (data.isNullish())
            throw JsonError(JsonError::Reason::WrongKind, "The answer holds no collection", "data");
        DueCollection collection = DueCollection::fromJson(data);
        return collection;
    } catch (const std::exception& error) {
        qCWarning(lcDueRepo) << "The collected due's answer does not read:" << error.what();
    }
    return std::nullopt;
}

} // namespace

QString DueRepo::dueCollectionListUrl(
    const std::optional<QString>& type, const std::optional<QString>& fromDate, const std::optional<QString>& toDate)
{
    return withQuery(APIConfig::url() + QStringLiteral("/dues"), periodQuery(type, fromDate, toDate));
}

QCoro::Task<QList<DueCollection>> DueRepo::fetchDueCollectionList(ClientSession& session,
    std::optional<QString> type, std::optional<QString> fromDate, std::optional<QString> toDate) const
{
    const QString url = dueCollectionListUrl(type, fromDate, toDate);
    qCDebug(lcDueRepo).noquote() << "Due list:" << url;
    HttpClient http;
    CustomHttpClientGet client(http, session);
    auto fetched = client.get(url);
    const HttpResponse response = co_await fetched;
    // The status is checked before the body is parsed, so an error page that is not JSON is
    // reported by its status code and not as a JSON error.
    if (response.statusCode != 200)
        throw ApiError(
            QString::fromLatin1(kListFailed) + QString::number(response.statusCode), response.statusCode);
    const JsonDocument document = JsonDocument::parse(response.bodyBytes);
    const JsonView list = strict::array(document.root(), "data", "due list answer");
    // An absent list is an error, not an empty list, so a broken answer cannot pass for a business
    // without dues; "data": [] does give an empty list. One element that does not read fails the
    // whole fetch, since its exception leaves the loop.
    if (list.isNullish())
        throw JsonError(JsonError::Reason::WrongKind, "Member \"data\" of due list answer: expected an array, got nothing", "data");
    QList<DueCollection> collections;
    list.forEachElement([&](JsonView element) { collections.append(DueCollection::fromJson(element)); });
    co_return collections;
}

QCoro::Task<DueCollectionInvoice> DueRepo::fetchDueInvoiceList(ClientSession& session, qint64 partyId) const
{
    const QString url = APIConfig::url() + QStringLiteral("/invoices?party_id=") + QString::number(partyId);
    HttpClient http;
    CustomHttpClientGet client(http, session);
    auto fetched = client.get(url);
    const HttpResponse response = co_await fetched;
    if (response.statusCode != 200)
        throw ApiError(QString::fromLatin1(kInvoicesFailed), response.statusCode);
    const JsonDocument document = JsonDocument::parse(response.bodyBytes);
    const JsonView data = strict::object(document.root(), "data", "invoice list answer");
    // As with the due list, an answer without data fails, so that it cannot be taken for a party
    // with nothing open.
    if (data.isNullish())
        throw JsonError(JsonError::Reason::WrongKind, "Member \"data\" of invoice list answer: expected an object, got nothing", "data");
    co_return DueCollectionInvoice::fromJson(data);
}

Json DueRepo::dueCollectBody(const DueCollectRequest& request)
{
    Json body = Json::object();
    body["party_id"] = request.partyId.toJson();
    body["invoiceNumber"] = records::write(request.invoiceNumber);
    body["paymentDate"] = fromQString(request.paymentDate);
    Json payments = Json::array();
    for (const sales::PaymentEntry& payment : request.payments)
        payments.push_back(payment.toJson());
    body["payments"] = std::move(payments);
    body["payDueAmount"] = request.payDueAmount.toJson();
    return body;
}

// The feedback and the request are taken by value, so they live in the coroutine across its
// suspensions. The container is only a reference and must outlive the task.
QCoro::Task<DueCollectOutcome> DueRepo::dueCollect(
    Feedback feedback, state::ProviderContainer& container, DueCollectRequest request) const
{
    DueCollectOutcome outcome;
    auto starting
        = crud::startWrite(feedback, container, QString::fromLatin1(kError), QString::fromLatin1(kResend));
    const crud::WriteStart start = co_await starting;
    // Nothing has been sent yet. A declined resend becomes NotSent, and a missing session keeps
    // the outcome's initial Failed.
    if (!start.session) {
        if (start.declined)
            outcome.status = DueCollectStatus::NotSent;
        co_return outcome;
    }
    ClientSession* session = start.session;
    const QString json = toQString(toJsonText(dueCollectBody(request)));
    std::optional<HttpResponse> answer;
    try {
        auto sending = crud::http::postJson(session, QStringLiteral("/dues"), json);
        answer = co_await sending;
    } catch (const ApiError& error) {
        // No answer: when the request went out the server may have taken it. The client says
        // so in its own words; the user is told once, in the words of the due.
        const bool sent = error.isWriteTimeout()
            || (error.status() == 0 && error.message().contains(HttpClient::mayHaveReachedServer()));
        // Status 0 alone does not mean the request went out: the client's message must also say
        // that it may have reached the server. An error carrying a status such as 500 is Failed,
        // unless it is a write timeout.
        outcome.status = sent ? DueCollectStatus::Unconfirmed : DueCollectStatus::Failed;
        const QString text = crud::judgeFailure(collectTexts(), std::current_exception()).text;
        if (!sent) {
            crud::showWriteError(*feedback, text);
            co_return outcome;
        }
        // The sentence stays on the form until the user acts on it.
        crud::showUnconfirmedWrite(
            *feedback, HttpClient::unconfirmedWriteText(text, QString::fromLatin1(kUnconfirmed)));
        co_return outcome;
    } catch (...) {
        // The status is still the initial Failed here, so only the message has to be shown.
        crud::showWriteError(*feedback, crud::judgeFailure(collectTexts(), std::current_exception()).text);
        co_return outcome;
    }

    // Every handler above returns, so the answer is set from here on.
    const HttpResponse& response = *answer;
    qCDebug(lcDueRepo).noquote() << "Print Due data:" << response.statusCode << quoteBody(response.text(1024));
    if (!crud::isWriteSuccess(crud::WriteKind::Create, response.statusCode)) {
        outcome.status = DueCollectStatus::Refused;
        crud::showWriteError(*feedback, refusalText(response));
        co_return outcome;
    }

    // Recorded, whatever the answer holds: the record is read before anything is said, so
    // that the user is told the truth and never invited to pay twice.
    outcome.collection = collectionOf(response);
    // A record that does not read still counts as recorded(), which keeps the form from offering
    // the same payment again.
    outcome.status = outcome.collection ? DueCollectStatus::Collected : DueCollectStatus::CollectedUnread;
    feedback->showOverlayNotice(
        true, QString::fromLatin1(outcome.collection ? kCollected : kCollectedUnread));
    // Runs for both recorded outcomes. When the record did not read, the notice sends the user to
    // the due list, which therefore has to be fetched anew as well.
    refreshAfterDueCollection(container);
    co_return outcome;
}

const DueRepo& dueRepo()
{
    // Built on the first call and shared afterwards; the class has no data members, so concurrent
    // calls have no state to disturb.
    static const DueRepo repo;
    return repo;
}

} // namespace orvella::dues
