/*
 * Reads purchases from the server and writes them to it, turning a PurchaseRequest into the JSON
 * body of a create or an update. Both writes take the same path: startWrite yields a session or a
 * reason to stop, the body becomes text, the request goes out, writeFailure judges the result, and
 * only then come the success notice and the refresh of the changed lists. The reads build an
 * address and leave the request to the shared fetch helpers, whose exceptions pass on to the
 * caller.
 */
#include "purchases/logic/purchase_repo.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/record_fetch.h"
#include "core/crud/sent_write.h"
#include "core/crud/session_http.h"
#include "core/crud/write_failure.h"
#include "core/crud/write_report.h"
#include "core/crud/write_start.h"
#include "core/crud/write_verdict.h"
#include "core/json/json_error.h"
#include "core/json/lenient.h"
#include "core/json/number_math.h"
#include "core/json/strict.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/body_quote.h"
#include "core/net/url_query.h"
#include "core/period/period_query.h"
#include "purchases/logic/purchase_providers.h"

#include <QLoggingCategory>

namespace orvella::purchases {

namespace {

Q_LOGGING_CATEGORY(lcPurchaseRepo, "PurchaseRepo")

Json paymentsJson(const QList<sales::PaymentEntry>& payments)
{
    // Without payments this stays an empty array, so "payments" is sent as a list in that case
    // too.
    Json list = Json::array();
    for (const sales::PaymentEntry& payment : payments)
        list.push_back(payment.toJson());
    return list;
}

Json productsJson(const QList<CartProductModelPurchase>& lines)
{
    Json list = Json::array();
    for (const CartProductModelPurchase& line : lines)
        list.push_back(line.toJson());
    return list;
}

// The keys a create and an update share, from "party_id" to "isPaid"; the create's discount
// percentage after "discountAmount" when asked for.
void writeCommon(Json& body, const PurchaseRequest& r, bool withPercent)
{
    body["party_id"] = r.partyId.toJson();
    // The key is written even without a VAT, with null as its value, so the body has the same keys
    // either way.
    body["vat_id"] = r.vatId ? r.vatId->toJson() : Json(nullptr);
    body["purchaseDate"] = fromQString(r.purchaseDate);
    body["discountAmount"] = r.discountAmount.toJson();
    if (withPercent)
        body["discount_percent"] = r.discountPercent.toJson();
    body["totalAmount"] = r.totalAmount.toJson();
    body["vat_amount"] = r.vatAmount.toJson();
    body["vat_percent"] = r.vatPercent.toJson();
    body["dueAmount"] = r.dueAmount.toJson();
    // Derived from the total and the due, not summed from the payment rows: a total of 500 with
    // 120 due is written as 380 paid. purchaseRequest has already raised a negative due to 0, so
    // for its requests this does not exceed the total.
    body["paidAmount"] = (r.totalAmount - r.dueAmount).toJson();
    body["change_amount"] = r.changeAmount.toJson();
    body["isPaid"] = r.isPaid;
    body["payments"] = paymentsJson(r.payments);
}

// The refusal's text: the answer's "message", else its "error", else "Unknown error"; an
// answer that is not JSON gives the reading error instead.
QString refusalText(const HttpResponse& response)
{
    // The prefix tells the two outcomes apart: kRefused for an answer that parses, kError for one
    // that does not. Catching here means writeFailure, which is handed this function, gets a text
    // in both cases.
    try {
        const Json body = parseJson(response.bodyBytes);
        if (auto message = crud::answerMessage(body))
            return QString::fromLatin1(PurchaseRepo::kRefused) + *message;
        if (auto error = crud::answerError(body))
            return QString::fromLatin1(PurchaseRepo::kRefused) + *error;
        return QString::fromLatin1(PurchaseRepo::kRefused) + QStringLiteral("Unknown error");
    } catch (const std::exception& error) {
        return QString::fromLatin1(PurchaseRepo::kError) + crud::errorText(error);
    }
}

// How a write that never left ended.
PurchaseWriteStatus notSentStatus(const crud::WriteStart& start)
{
    // Both writes call this only when startWrite gave no session. A declined resend question is
    // the user's choice and not a failure, so it gets a status of its own.
    return start.declined ? PurchaseWriteStatus::NotSent : PurchaseWriteStatus::Failed;
}

// Sends a purchase write once; a failure reads "An error occurred: <error>".
template <typename Send> QCoro::Task<crud::SentWrite> sendOnce(Send send)
{
    // Taking a callable instead of a started task puts the start of the request inside
    // crud::sendOnce, next to the function that words its error.
    return crud::sendOnce(std::move(send), [](const std::exception& error) {
        return QString::fromLatin1(PurchaseRepo::kError) + crud::errorText(error);
    });
}

// Called before writeFailure judges the answer, so refusals are logged as well as successes.
void logAnswer(const HttpResponse& response)
{
    qCDebug(lcPurchaseRepo).noquote() << "Purchase Response :" << response.statusCode;
    qCDebug(lcPurchaseRepo).noquote() << "Purchase Response :" << quoteBody(response.text(1024));
}

} // namespace

QString PurchaseRepo::purchaseListUrl(const std::optional<QString>& type,
    const std::optional<QString>& fromDate, const std::optional<QString>& toDate, bool salesReturn)
{
    // The return filter has to stand before the period fields, so it is collected first. With
    // salesReturn and the type "weekly" the address ends in
    // "/purchase?returned-purchase=true&duration=weekly".
    FormFields leading;
    if (salesReturn)
        leading.append({ QStringLiteral("returned-purchase"), QStringLiteral("true") });
    return withQuery(
        APIConfig::url() + QStringLiteral("/purchase"), leading + periodQuery(type, fromDate, toDate));
}

QCoro::Task<PurchaseList> PurchaseRepo::fetchPurchaseList(ClientSession& session,
    std::optional<QString> type, std::optional<QString> fromDate, std::optional<QString> toDate,
    bool salesReturn) const
{
    const QString url = purchaseListUrl(type, fromDate, toDate, salesReturn);
    qCDebug(lcPurchaseRepo).noquote() << "Purchase list:" << url;
    // kListFailed ends in "Status code: " because the code of a refused answer is appended to it.
    auto fetched = crud::http::fetchListAnswer(&session, url, QString::fromLatin1(kListFailed));
    const ListAnswer answer = co_await fetched;
    PurchaseList purchases = purchaseListFromJson(answer.document.root());
    co_return purchases;
}

QCoro::Task<PurchaseTransaction> PurchaseRepo::getSinglePurchase(ClientSession& session, qint64 id) const
{
    // The two texts work together: kPurchaseError is put before the text of a failure, and
    // kPurchaseFailed is that text for a refused status, giving "Error fetching purchase: Failed
    // to fetch purchase details".
    auto fetched = crud::http::fetchDataRecord<PurchaseTransaction>(&session,
        QStringLiteral("/purchase/") + QString::number(id), QString::fromLatin1(kPurchaseFailed),
        QString::fromLatin1(kPurchaseError), "purchase answer", [](const HttpResponse& response) {
            qCDebug(lcPurchaseRepo).noquote() << "Fetch Single Purchase Status:" << response.statusCode;
            qCDebug(lcPurchaseRepo).noquote()
                << "Fetch Single Purchase Body:" << quoteBody(response.text(1024));
        });
    co_return co_await fetched;
}

Json PurchaseRepo::createBody(const PurchaseRequest& request)
{
    Json body = Json::object();
    // The percentage is added inside writeCommon because it belongs between "discountAmount" and
    // "totalAmount"; adding it here would put it after "payments".
    writeCommon(body, request, true);
    body["discount_type"] = fromQString(request.discountType);
    body["shipping_charge"] = request.shippingCharge.toJson();
    body["products"] = productsJson(request.products);
    return body;
}

Json PurchaseRepo::updateBody(const PurchaseRequest& request)
{
    Json body = Json::object();
    // The update travels as a POST, and this field names the method that is meant. It is set
    // before writeCommon so that it stays the first key.
    body["_method"] = "put";
    writeCommon(body, request, false);
    body["products"] = productsJson(request.products);
    return body;
}

QCoro::Task<PurchaseCreateOutcome> PurchaseRepo::createPurchase(
    Feedback feedback, state::ProviderContainer& container, PurchaseRequest request) const
{
    // The status starts as Failed and the two optionals stay empty until the server has accepted
    // the purchase, so an early return has only the status to set.
    PurchaseCreateOutcome outcome;
    // Without a session: "An error occurred: <error>"; a "no" to the resend question: NotSent.
    auto readying = crud::startWrite(
        feedback, container, QString::fromLatin1(kError), QString::fromLatin1(kCreateResend));
    const crud::WriteStart ready = co_await readying;
    if (!ready.session) {
        outcome.status = notSentStatus(ready);
        co_return outcome;
    }
    ClientSession* session = ready.session;
    // The body is made into text once, so the log line and the request carry the same string.
    const QString json = toQString(toJsonText(createBody(request)));
    qCDebug(lcPurchaseRepo).noquote() << "Purchase Posted data :" << json;
    // The lambda holds session and json by reference; both live in this coroutine's frame until
    // the wait below is over.
    auto sending
        = sendOnce([&] { return crud::http::plainPostJson(session, QStringLiteral("/purchase"), json); });
    const crud::SentWrite sent = co_await sending;
    if (sent.response)
        logAnswer(*sent.response);
    // A status comes back only when the write did not succeed. Past this block sent.response is
    // set, which the dereference below relies on.
    if (const auto failure = crud::writeFailure(
            *feedback, sent, crud::WriteKind::Create, QString::fromLatin1(kCreateUnconfirmed), refusalText)) {
        outcome.status = *failure;
        co_return outcome;
    }
    const HttpResponse& response = *sent.response;

    // Recorded: whatever the answer holds, the purchase is saved and never offered again.
    outcome.status = PurchaseWriteStatus::Done;
    // The notice and the refresh come before the body is parsed, so an answer that cannot be read
    // does not hold them back.
    feedback->showOverlayNotice(true, QString::fromLatin1(kSaved));
    refreshAfterPurchaseWrite(container, PurchaseRefresh::AfterCreate);
    // The nested tries keep the id apart from the full record. If "data" holds the id 42 but does
    // not read as a purchase, outcome.id is 42, outcome.purchase stays empty and the status
    // remains Done; savePurchase can then fetch the purchase by that id.
    try {
        const Json body = parseJson(response.bodyBytes);
        const JsonView data = lenient::object(JsonView(body), "data");
        outcome.id = lenient::optJsonNumber(data, "id");
        try {
            outcome.purchase
                = PurchaseTransaction::fromJson(strict::object(JsonView(body), "data", "purchase answer"));
        } catch (const std::exception& error) {
            qCWarning(lcPurchaseRepo)
                << "The created purchase's answer does not read as a purchase:" << error.what();
        }
    } catch (const std::exception& error) {
        qCWarning(lcPurchaseRepo) << "The created purchase's answer could not be read:" << error.what();
    }
    co_return outcome;
}

QCoro::Task<PurchaseWriteStatus> PurchaseRepo::updatePurchase(
    Feedback feedback, state::ProviderContainer& container, JsonNumber id, PurchaseRequest request) const
{
    auto readying = crud::startWrite(
        feedback, container, QString::fromLatin1(kError), QString::fromLatin1(kUpdateResend));
    const crud::WriteStart ready = co_await readying;
    if (!ready.session)
        co_return notSentStatus(ready);
    ClientSession* session = ready.session;
    const QString json = toQString(toJsonText(updateBody(request)));
    // The path is built before the lambda, which captures it by reference along with json and
    // session.
    const QString path = QStringLiteral("/purchase/") + id.toString();
    auto sending = sendOnce([&] { return crud::http::postJson(session, path, json); });
    const crud::SentWrite sent = co_await sending;
    if (sent.response)
        logAnswer(*sent.response);
    if (const auto failure = crud::writeFailure(
            *feedback, sent, crud::WriteKind::Update, QString::fromLatin1(kUpdateUnconfirmed), refusalText))
        co_return *failure;
    // Closing the page comes last, after the notice and the refresh. A failure has returned above,
    // before closePage is reached.
    feedback->showOverlayNotice(true, QString::fromLatin1(kSaved));
    refreshAfterPurchaseWrite(container, PurchaseRefresh::AfterUpdate);
    feedback->closePage();
    co_return PurchaseWriteStatus::Done;
}

const PurchaseRepo& purchaseRepo()
{
    // The instance is built at the first call, and C++ guarantees a single construction even when
    // first calls coincide.
    static const PurchaseRepo repo;
    return repo;
}

} // namespace orvella::purchases
