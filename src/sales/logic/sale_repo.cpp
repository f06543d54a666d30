/*
 * Reads sales from the "/sales" resource and writes them to it. Both writes follow one path: the
 * request is flattened into form fields, the feedback object is asked whether sending may begin,
 * submit posts once, and crud::writeFailure turns a bad result into a status that ends the call.
 * Only a write that passes this point refreshes the lists here. The reads skip those steps and let
 * their exceptions reach the caller. Nothing is kept between calls, so each write carries its own
 * container and feedback.
 */
#include "sales/logic/sale_repo.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/record_fetch.h"
#include "core/crud/sent_write.h"
#include "core/crud/write_failure.h"
#include "core/crud/write_report.h"
#include "core/crud/write_verdict.h"
#include "core/documents/format/number_format.h"
#include "core/json/json_error.h"
#include "core/json/lenient.h"
#include "core/json/number_math.h"
#include "core/json/strict.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/period/period_query.h"
#include "core/net/custom_http_client.h"
#include "core/net/http_client.h"
#include "core/net/multipart.h"
#include "core/state/provider_container.h"
#include "sales/logic/sale_providers.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStringList>

namespace orvella::sales {

namespace {

Q_LOGGING_CATEGORY(lcSaleRepo, "SaleRepo")

QString salesUrl()
{
    return APIConfig::url() + QStringLiteral("/sales");
}

// The full address of one sale, for the write client. getSingleSale does not use it:
// crud::http::fetchDataRecord is given the path alone.
QString saleUrl(const JsonNumber& id)
{
    return salesUrl() + u'/' + id.toString();
}

// An empty text counts as absent, so a name field left blank sends no form field at all instead of
// an empty one.
bool given(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// The standard reason phrase of a status, as servers send it; empty for others.
QString reasonPhrase(int status)
{
    switch (status) {
    case 400:
        return QStringLiteral("Bad Request");
    case 401:
        return QStringLiteral("Unauthorized");
    case 403:
        return QStringLiteral("Forbidden");
    case 404:
        return QStringLiteral("Not Found");
    case 405:
        return QStringLiteral("Method Not Allowed");
    case 408:
        return QStringLiteral("Request Timeout");
    case 409:
        return QStringLiteral("Conflict");
    case 413:
        return QStringLiteral("Payload Too Large");
    case 422:
        return QStringLiteral("Unprocessable Entity");
    case 429:
        return QStringLiteral("Too Many Requests");
    case 500:
        return QStringLiteral("Internal Server Error");
    case 502:
        return QStringLiteral("Bad Gateway");
    case 503:
        return QStringLiteral("Service Unavailable");
    case 504:
        return QStringLiteral("Gateway Timeout");
    // The empty text tells errorMessage to use its own general wording.
    default:
        return {};
    }
}

// The outcome of one multipart post: the answer, or what went wrong on the way.

// The multipart post of a sale through the write client, the picture (when given) under "image".
QCoro::Task<HttpResponse> upload(ClientSession* session, QString url, FormFields fields, std::optional<QString> file)
{
    // Both clients live in this coroutine's frame, so the upload is awaited here. Handing the task
    // back unawaited would destroy them while the request is still running.
    HttpClient http;
    CustomHttpClient client(http, *session);
    UploadOptions options;
    options.file = std::move(file);
    options.fileFieldName = QStringLiteral("image");
    options.contentType = QStringLiteral("multipart/form-data"); // the encoder adds its boundary
    auto sent = client.uploadFile(std::move(url), std::move(fields), std::move(options));
    co_return co_await sent;
}

// Posts the fields (and the picture under "image") once. Failures before anything is sent
// (no session, a picture that cannot be read) are Failed; a transport failure once the
// request is on its way is Unconfirmed, since the server may have recorded it.
QCoro::Task<crud::SentWrite> submit(
    state::ProviderContainer& container, QString url, FormFields fields, std::optional<QString> file)
{
    crud::SentWrite out;
    ClientSession* session = nullptr;
    try {
        session = &crud::requireClientSession(container);
        // Opened only to learn whether it can be read: the QFile closes at the end of this block,
        // and the path, not the open file, goes on to upload. Checking here keeps an unreadable
        // picture among the failures that happen before sending.
        if (file) {
            QFile picture(*file);
            if (!picture.open(QIODevice::ReadOnly))
                throw ApiError(QStringLiteral("Cannot open the picture %1: %2")
                                   .arg(multipartFileName(*file), picture.errorString()));
        }
    } catch (const std::exception& error) {
        // Only the text is set. The other members keep their defaults, and the caller passes this
        // result to crud::writeFailure like any other.
        out.failureText = crud::withoutExceptionPrefix(crud::errorText(error));
        co_return out;
    }

    // The first lambda captures by reference and moves the arguments out, so it may run only once:
    // a second run would find them moved from. The captures live in this frame, which is why the
    // task is awaited below before submit ends.
    auto sending = crud::sendOnce(
        [&] { return upload(session, std::move(url), std::move(fields), std::move(file)); },
        [](const std::exception& error) { return crud::withoutExceptionPrefix(crud::errorText(error)); });
    co_return co_await sending;
}

// The sale as it was sent, for a created sale whose answer could not be read.
SalesTransactionModel sentSale(const SaleRequest& request, const std::optional<QString>& customerName,
    const std::optional<QString>& customerPhone, JsonView answer)
{
    // The answer supplies just the id and the invoice number, read leniently because it has
    // already failed the strict reading or is an empty view. Everything else comes from the
    // request.
    SalesTransactionModel sale;
    const JsonView data = lenient::object(answer, "data");
    sale.id = lenient::optJsonNumber(data, "id");
    sale.invoiceNumber = lenient::optText(data, "invoiceNumber");
    sale.saleDate = request.saleDate;
    sale.discountAmount = request.discountAmount;
    sale.discountPercent = request.discountPercent;
    sale.totalAmount = request.totalAmount;
    sale.dueAmount = request.dueAmount;
    // Derived the same way as the "paidAmount" field of buildCommonFields, so the fallback shows
    // what was sent: a total of 500 with 120 due gives 380 paid.
    sale.paidAmount = request.totalAmount - request.dueAmount;
    sale.changeAmount = request.changeAmount;
    sale.vatAmount = request.vatAmount;
    sale.isPaid = request.isPaid;
    sale.discountType = request.discountType;
    sale.shippingCharge = request.shippingCharge;
    sale.roundingOption = request.roundingOption;
    sale.roundingAmount = request.roundingAmount;
    sale.actualTotalAmount = request.actualTotalAmount;
    // A party id or a name is enough to fill the party. A phone number alone is not: it then
    // appears only in the meta below.
    if (request.partyId || given(customerName)) {
        sale.party = SalesParty();
        sale.party.id = request.partyId;
        sale.party.name = given(customerName) ? customerName : std::nullopt;
        sale.party.phone = given(customerPhone) ? customerPhone : std::nullopt;
    }
    Meta meta;
    meta.note = request.note;
    meta.customerPhone = given(customerPhone) ? customerPhone : std::nullopt;
    sale.meta = meta;
    QList<SalesDetails> lines;
    // Rebuilds each sent product as a sale line. The stock gets only its id and the product only
    // its id and name, so code reading this fallback must accept defaults for the rest.
    for (const CartSaleProducts& product : request.products) {
        SalesDetails line;
        line.productId = JsonNumber::integer(product.productId);
        line.price = product.price;
        line.discount = product.discount;
        line.quantities = product.quantities;
        SalesStock stock;
        stock.id = JsonNumber::integer(product.stockId);
        line.stock = stock;
        SalesProduct sold;
        sold.id = line.productId;
        sold.productName = product.productName;
        line.product = sold;
        lines.append(line);
    }
    sale.salesDetails = lines;
    return sale;
}

} // namespace

QString SaleRepo::salesListUrl(const std::optional<QString>& type, const std::optional<QString>& fromDate,
    const std::optional<QString>& toDate, bool salesReturn)
{
    // Kept apart from the period fields so that the returns flag comes first in the query. Without
    // salesReturn the list is empty and the period fields stand alone.
    FormFields leading;
    if (salesReturn)
        leading.append({ QStringLiteral("returned-sales"), QStringLiteral("true") });
    return withQuery(salesUrl(), leading + periodQuery(type, fromDate, toDate));
}

QCoro::Task<SalesList> SaleRepo::fetchSalesList(ClientSession& session,
    std::optional<QString> type, std::optional<QString> fromDate, std::optional<QString> toDate,
    bool salesReturn) const
{
    // The session is held by reference across the wait, so the caller must keep it alive until the
    // task ends. The filter values are the coroutine's own copies.
    auto fetched = crud::http::fetchListAnswer(
        &session, salesListUrl(type, fromDate, toDate, salesReturn), QString::fromLatin1(kListFailed));
    const ListAnswer answer = co_await fetched;
    co_return salesListFromJson(answer.document.root());
}

QCoro::Task<SalesTransactionModel> SaleRepo::getSingleSale(ClientSession& session, JsonNumber id) const
{
    auto fetched = crud::http::fetchDataRecord<SalesTransactionModel>(&session,
        QStringLiteral("/sales/") + id.toString(), QString::fromLatin1(kSaleFailed),
        QString::fromLatin1(kSaleError), "sale answer");
    co_return co_await fetched;
}

FormFields SaleRepo::buildCommonFields(const SaleRequest& r)
{
    // The names mix camel case and snake case and are sent exactly as written, so tidying one
    // changes the request. Amounts keep the text of their own number kind, except the rounding
    // amount, which is written through toFixed2. The paid amount is computed here as total less
    // due, and the VAT percentage is a constant beside the real VAT amount.
    FormFields fields {
        { QStringLiteral("saleDate"), r.saleDate },
        { QStringLiteral("discountAmount"), r.discountAmount.toString() },
        { QStringLiteral("discount_percent"), r.discountPercent.toString() },
        { QStringLiteral("totalAmount"), r.totalAmount.toString() },
        { QStringLiteral("dueAmount"), r.dueAmount.toString() },
        { QStringLiteral("paidAmount"), (r.totalAmount - r.dueAmount).toString() },
        { QStringLiteral("change_amount"), r.changeAmount.toString() },
        { QStringLiteral("vat_amount"), r.vatAmount.toString() },
        { QStringLiteral("vat_percent"), QStringLiteral("0") },
        { QStringLiteral("isPaid"), r.isPaid ? QStringLiteral("true") : QStringLiteral("false") },
        { QStringLiteral("payments"), r.payments },
        { QStringLiteral("discount_type"), r.discountType },
        { QStringLiteral("shipping_charge"), r.shippingCharge.toString() },
        { QStringLiteral("rounding_option"), r.roundingOption },
        { QStringLiteral("rounding_amount"), toFixed2(r.roundingAmount.toDouble()) },
        { QStringLiteral("actual_total_amount"), r.actualTotalAmount.toString() },
        { QStringLiteral("note"), r.note },
    };
    // All product lines travel in one form field as the text of a JSON array; a request without
    // products sends "[]".
    Json products = Json::array();
    for (const CartSaleProducts& product : r.products)
        products.push_back(product.toJson());
    fields.append({ QStringLiteral("products"), toQString(toJsonText(products)) });
    if (r.partyId)
        fields.append({ QStringLiteral("party_id"), r.partyId->toString() });
    return fields;
}

QString SaleRepo::errorMessage(const HttpResponse& response)
{
    // Prepared first because three exits share it. A gateway that answers 502 with an HTML page,
    // for example, gives "Operation failed: 502".
    const QString unreadable = QStringLiteral("Operation failed: ") + QString::number(response.statusCode);
    Json body;
    try {
        body = parseJson(response.bodyBytes);
    } catch (const JsonError&) {
        return unreadable;
    }
    if (!body.is_object())
        return unreadable;

    // Field errors win over "message". With "errors" holding "phone": ["Taken", "Too short"] and
    // "note": "Too long", the result is "Taken" and "Too long" on separate lines. Empty lists and
    // entries of other kinds add no line.
    const auto errors = body.find("errors");
    if (errors != body.end() && errors->is_object()) {
        QStringList lines;
        for (const auto& [key, value] : errors->items()) {
            if (value.is_array() && !value.empty()) {
                // Only the first element of a list is shown. One that is not a text is converted,
                // or written as "null" when the conversion gives nothing.
                const Json& first = value.front();
                lines.append(first.is_string() ? toQString(first.get_ref<const std::string&>())
                                               : lenient::toText(first).value_or(QStringLiteral("null")));
            } else if (value.is_string()) {
                lines.append(toQString(value.get_ref<const std::string&>()));
            }
        }
        // An "errors" object that produced no line does not end the search: "message" is tried
        // next.
        if (!lines.isEmpty())
            return lines.join(u'\n');
    }

    // A "message" of another kind stops here with the status code and does not go on to the reason
    // phrase.
    if (const Json* message = lenient::member(body, "message")) {
        if (!message->is_string())
            return unreadable;
        return toQString(message->get_ref<const std::string&>());
    }
    // Reached by a JSON object without a usable "errors" or a "message": status 422 gives
    // "Unprocessable Entity", while 418, which is not in the table, gives "Operation failed".
    const QString phrase = reasonPhrase(response.statusCode);
    return phrase.isEmpty() ? QStringLiteral("Operation failed") : phrase;
}

QCoro::Task<SaleCreateOutcome> SaleRepo::createSale(Feedback feedback, state::ProviderContainer& container,
    SaleRequest request, std::optional<QString> customerName, std::optional<QString> customerPhone) const
{
    // The request and the customer texts are the coroutine's own copies, because sentSale may need
    // them after the answer. The container is a reference used after the waits, so it must outlive
    // the task.
    FormFields fields = buildCommonFields(request);
    if (given(customerPhone))
        fields.append({ QStringLiteral("customer_phone"), *customerPhone });
    if (given(customerName))
        fields.append({ QStringLiteral("customer_name"), *customerName });

    SaleCreateOutcome outcome;
    {
        // A false answer ends the call before anything is posted. The status has to be set
        // explicitly, since an outcome starts as Failed.
        auto beginning = feedback->beginWrite(QString::fromLatin1(kCreateResend));
        if (!co_await beginning) {
            outcome.status = SaleWriteStatus::NotSent;
            co_return outcome;
        }
    }
    auto sending = submit(container, salesUrl(), std::move(fields), std::nullopt);
    const crud::SentWrite submitted = co_await sending;
    // errorMessage is handed over to word a refused answer. This check must stay ahead of the
    // dereference of submitted.response below, as a write that never left has no response to read.
    if (const auto failure = crud::writeFailure(
            *feedback, submitted, crud::WriteKind::Create, QString::fromLatin1(kCreateUnconfirmed), errorMessage)) {
        outcome.status = *failure;
        co_return outcome;
    }
    const HttpResponse& response = *submitted.response;

    // The sale is recorded: whatever its answer holds, it is finished as a success, never
    // offered for another try.
    outcome.status = SaleWriteStatus::Done;
    // Depends on the write alone, so it runs before the answer is read and an unreadable answer
    // does not hold it back.
    refreshAfterSaleWrite(container);
    // Declared outside the try so that the handler can use it. If parsing fails it is still null
    // and sentSale gets an empty view; if only the record is bad, its id and invoice number may
    // still be recovered. In both cases saleFromServer stays false.
    Json body;
    try {
        body = parseJson(response.bodyBytes);
        outcome.sale = SalesTransactionModel::fromJson(strict::object(JsonView(body), "data", "sale answer"));
        outcome.saleFromServer = true;
    } catch (const std::exception& error) {
        qCWarning(lcSaleRepo) << "The created sale's answer could not be read:" << error.what();
        outcome.sale
            = sentSale(request, customerName, customerPhone, body.is_object() ? JsonView(body) : JsonView());
    }
    co_return outcome;
}

QCoro::Task<SaleWriteStatus> SaleRepo::updateSale(Feedback feedback, state::ProviderContainer& container,
    JsonNumber id, SaleRequest request, std::optional<QString> image) const
{
    FormFields fields = buildCommonFields(request);
    // The request goes out as a POST, so this field is what marks it as an update.
    fields.append({ QStringLiteral("_method"), QStringLiteral("put") });

    {
        auto beginning = feedback->beginWrite(QString::fromLatin1(kUpdateResend));
        if (!co_await beginning)
            co_return SaleWriteStatus::NotSent;
    }
    auto sending = submit(container, saleUrl(id), std::move(fields), std::move(image));
    const crud::SentWrite submitted = co_await sending;
    if (const auto failure = crud::writeFailure(
            *feedback, submitted, crud::WriteKind::Update, QString::fromLatin1(kUpdateUnconfirmed), errorMessage))
        co_return *failure;
    // Reached only after an accepted write, and the page closes last, once the notice is shown and
    // the refreshes have run. createSale does neither the notice nor the closing: its caller
    // finishes from the outcome.
    feedback->showOverlayNotice(true, QString::fromLatin1(kUpdated));
    refreshAfterSaleWrite(container);
    feedback->closePage();
    co_return SaleWriteStatus::Done;
}

const SaleRepo& saleRepo()
{
    // Built on the first call and shared from then on. It has no data members, so callers cannot
    // affect one another through it.
    static const SaleRepo repo;
    return repo;
}

} // namespace orvella::sales
