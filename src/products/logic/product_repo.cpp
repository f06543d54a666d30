/*
 * Talks to the server about products and their stock, turning each answer into a value, a true or
 * false, or an exception. The two list reads share one fetch and one decoded answer, and each then
 * looks only at the failure of its own reading. The product save and the batch update both run
 * through one helper that shows a busy status, sends, and words the outcome from the server's
 * message or fixed texts. The writes catch their errors and report them to the user, while the
 * list and detail reads throw to their caller. The tasks run across a network wait, so the
 * session, and whatever overlay or container was passed, must outlive them.
 */
#include "products/logic/product_repo.h"

#include "core/crud/busy_overlay.h"
#include "core/net/body_quote.h"
#include "core/crud/error_text.h"
#include "core/crud/session_http.h"
#include "core/crud/write_report.h"
#include "core/json/json.h"
#include "core/json/lenient.h"
#include "core/json/strict.h"
#include "core/net/api_error.h"
#include "core/state/provider_container.h"
#include "products/logic/product_list_decoding.h"
#include "products/logic/product_providers.h"
#include "products/logic/products_log.h"

#include <QCryptographicHash>

#include <functional>

namespace orvella::products {

namespace {

using crud::BusyOverlay;
using crud::http::OnUnauthorized;

// A failed answer's body in the developer log: enough to see what came back, never all of a
// large page.
QString loggedBody(const HttpResponse& response)
{
    return quoteBody(response.text(1024));
}

QString productPath(const QString& id)
{
    // Shared by the detail read, the update and the delete, so that the three address a product
    // alike: id "42" gives "/products/42".
    return QStringLiteral("/products/") + id;
}

// How the save and the batch update tell an answer's "message" apart: a text, absent (or null),
// or unreadable (the body is not JSON, not an object, or its "message" is of another kind).
struct AnswerMessage {
    // False until a body has proved readable, so that an early return or a parse error needs no
    // code of its own to say "unreadable".
    bool readable = false;
    // Means something only when readable is true: empty then says that the answer had no message.
    std::optional<QString> text;
};

// Sorts a body into the three cases without letting a JsonError out: {"message": "Saved"} gives
// readable with "Saved", {} gives readable with no text, and {"message": 5} or an HTML page gives
// not readable.
AnswerMessage readAnswerMessage(const QByteArray& bytes)
{
    AnswerMessage out;
    try {
        const Json body = parseJson(bytes);
        // An array or a bare value has no members to look up, so it leaves as unreadable before
        // the lookup.
        if (!body.is_object())
            return out;
        const Json* message = lenient::member(body, "message");
        if (!message) {
            out.readable = true;
        } else if (message->is_string()) {
            out.readable = true;
            // An empty string is still a text: it is kept as the message and no fallback replaces
            // it.
            out.text = toQString(message->get_ref<const std::string&>());
        }
    } catch (const JsonError&) {
    }
    // A caught JsonError arrives here too, with readable still false.
    return out;
}

// The texts of a multipart write that reports in the overlay (the product save, the batch
// update): the server's "message" when it is a text, else the fallbacks.
struct UploadTexts {
    QString busy;
    bool created201 = false; // 201 counts as a success too
    QString successWithoutMessage;
    QString successUnreadable; // the body is not JSON, not an object, or its "message" no text
    QString failureWithoutMessage;
    // The number is appended directly, so the text must bring its own closing space: "Failed with
    // status: " becomes "Failed with status: 500".
    QString failureUnreadable; // followed by the status
};

// Runs one upload from busy status to final notice and gives true only for a success status. The
// parameters are taken by value because they have to live in the coroutine while it waits. An
// error derived from std::exception ends as a notice and false, not as a throw to the caller.
QCoro::Task<bool> reportUpload(
    crud::LoadingOverlayPort* overlay, std::function<QCoro::Task<HttpResponse>()> send, UploadTexts texts)
{
    const auto notice = [overlay](bool success, const QString& text) {
        if (overlay)
            overlay->showOverlayNotice(success, text);
    };
    // Put up before send is called, so the status already shows while the request is being built.
    BusyOverlay busy(overlay, texts.busy);
    // Carries the error's text out of the handler, so the dismissal and the notice happen after
    // the exception has been dealt with.
    QString failure;
    try {
        // Called inside the try block, so an error in starting the request is reported like one in
        // waiting for it.
        auto request = send();
        const HttpResponse response = co_await request;
        // The busy status goes first, because the notice is shown on the same overlay.
        busy.dismiss();
        const AnswerMessage message = readAnswerMessage(response.bodyBytes);
        // The 201 case is opt-in: the product save sets created201, the batch update leaves it
        // false, and a 201 to the latter is then reported as a failure.
        if (response.statusCode == 200 || (texts.created201 && response.statusCode == 201)) {
            // A 200 whose body cannot be read is still a success, since the status alone decides;
            // the body only chooses the wording.
            notice(true, message.readable ? message.text.value_or(texts.successWithoutMessage) : texts.successUnreadable);
            co_return true;
        }
        // For the product save, a 422 with {"message": "Code taken"} shows "Code taken", one with
        // {} shows "Failed to process product", and a 500 with an HTML page shows "Failed with
        // status: 500".
        notice(false,
            message.readable ? message.text.value_or(texts.failureWithoutMessage)
                             : texts.failureUnreadable + QString::number(response.statusCode));
        co_return false;
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    // An error before the answer arrived has skipped the dismissal above, so it is done here
    // before the notice.
    busy.dismiss();
    notice(false, QStringLiteral("Network Error: ") + failure);
    co_return false;
}

// GET "/products", taken in as ProductRepo::answerOf; a failure on the way is logged under
// caller and thrown again.
QCoro::Task<std::shared_ptr<const ProductAnswer>> fetchProductAnswer(ClientSession* session, QLatin1String caller)
{
    std::shared_ptr<const ProductAnswer> answer;
    try {
        auto request = crud::http::get(session, QStringLiteral("/products"));
        // Awaited as an rvalue and kept non-const, so that the response with its whole body can be
        // moved along instead of copied.
        HttpResponse response = co_await std::move(request);
        // There is no earlier answer to compare with here, so a 200 is decoded each time.
        answer = ProductRepo::answerOf(std::move(response), nullptr);
    } catch (const std::exception& error) {
        qCWarning(lcProducts).noquote() << caller << "Exception:" << crud::errorText(error);
        // Throws the same exception on, so an ApiError keeps its type and status for the caller.
        throw;
    }
    co_return answer;
}

// Judges a "/products" answer for caller: another status than 200 is logged with its body and
// thrown as failure (its "%1" the status); a part the answer could not decode throws its error.
void requireReadable(const ProductAnswer& answer, QLatin1String caller, const QString& failure,
    const std::exception_ptr& decodeFailure)
{
    // Both kinds of failure are thrown inside this block so that one handler logs them. A bad
    // status therefore leaves two log lines, the first with the body and the second with the
    // error's text.
    try {
        // The status comes first because answerOf decodes nothing for a failed answer, which would
        // leave no decode error to find.
        if (answer.statusCode != 200) {
            // The three values are filled in by a single arg call, so a "%1" inside the server's
            // body is not taken for a placeholder.
            qCWarning(lcProducts).noquote() << QStringLiteral("%1 failed with %2: %3")
                                                   .arg(caller, QString::number(answer.statusCode), answer.loggedBody);
            throw ApiError(failure.arg(answer.statusCode), answer.statusCode);
        }
        // Null means that this reading was decoded; otherwise the error stored while decoding is
        // thrown now, with its original type.
        if (decodeFailure)
            std::rethrow_exception(decodeFailure);
    } catch (const std::exception& error) {
        qCWarning(lcProducts).noquote() << caller << "Exception:" << crud::errorText(error);
        throw;
    }
}

} // namespace

// Keeps plain pointers and owns neither object. The session comes by reference because it is
// required, the overlay by pointer because it may be null.
ProductRepo::ProductRepo(ClientSession& session, crud::LoadingOverlayPort* overlay)
    : m_session(&session)
    , m_overlay(overlay)
{
}

void ProductRepo::showNotice(bool success, const QString& text) const
{
    if (m_overlay)
        m_overlay->showOverlayNotice(success, text);
}

std::shared_ptr<const ProductAnswer> ProductRepo::answerOf(
    HttpResponse response, const std::shared_ptr<const ProductAnswer>& last)
{
    // A failed answer keeps just its status and a short quote of the body; requireReadable later
    // turns these into the log line and the ApiError.
    if (response.statusCode != 200) {
        auto answer = std::make_shared<ProductAnswer>();
        answer->statusCode = response.statusCode;
        answer->loggedBody = loggedBody(response);
        return answer;
    }
    // Must be taken before the body is moved into the decoder below. It stands for the body when
    // this answer is compared with the last one.
    QByteArray digest = QCryptographicHash::hash(response.bodyBytes, QCryptographicHash::Sha1);
    // An unchanged body skips decoding, and the caller gets the very same pointer back, so
    // comparing pointers shows that nothing changed. last is null on a first fetch.
    if (last && last->statusCode == 200 && last->digest == digest)
        return last;
    return decodeProductAnswer(std::move(response.bodyBytes), std::move(digest));
}

QList<Product> ProductRepo::allProductsOf(const ProductAnswer& answer)
{
    // Passes only productsFailure, so a body that the stricter stock list reading rejects can
    // still give its products here.
    requireReadable(answer, QLatin1String("fetchAllProducts"), QStringLiteral("Failed to fetch Products (%1)"),
        answer.productsFailure);
    return answer.products;
}

ProductListResponse ProductRepo::productListOf(const ProductAnswer& answer)
{
    requireReadable(answer, QLatin1String("fetchProducts"), QStringLiteral("Failed to fetch products (%1)"),
        answer.stockListFailure);
    // Dereferenced without a check, so requireReadable has to come first: it throws when the
    // status is not 200 or the stock list failed to decode.
    return *answer.stockList;
}

// A failure on the way is logged by fetchProductAnswer and one in the answer by requireReadable,
// both under the same caller name.
QCoro::Task<QList<Product>> ProductRepo::fetchAllProducts()
{
    auto request = fetchProductAnswer(m_session, QLatin1String("fetchAllProducts"));
    const std::shared_ptr<const ProductAnswer> answer = co_await request;
    co_return allProductsOf(*answer);
}

QCoro::Task<ProductListResponse> ProductRepo::fetchProducts()
{
    auto request = fetchProductAnswer(m_session, QLatin1String("fetchProducts"));
    // Held for the rest of the coroutine, so the answer stays alive while the list is copied out
    // of it.
    const std::shared_ptr<const ProductAnswer> answer = co_await request;
    co_return productListOf(*answer);
}

QCoro::Task<Product> ProductRepo::fetchProductDetails(QString id)
{
    // Filled by the reader below through a reference. That works because this coroutine awaits the
    // request before the variable goes away.
    std::optional<Product> product;
    auto request = crud::http::fetchWithOverlay(m_session, m_overlay, productPath(id),
        QStringLiteral("Failed to fetch details"), [&product](const Json& body) {
            // A "data" that is a list or a text throws from inside the reader, so it fails the
            // request as a refusal would, and product stays empty.
            const JsonView data = strict::member(JsonView(body), "data", "product details");
            if (!data.isObject())
                strict::throwWrongKind("data", "an object", data, "product details");
            product = Product::fromJson(data);
        });
    co_await request;
    // Relies on the await having thrown for every failure: reaching this line means the reader has
    // run and product is set.
    Product result = std::move(*product);
    co_return result;
}

QCoro::Task<bool> ProductRepo::createProduct(CreateProductModel model)
{
    return submitProductData(std::move(model), false);
}

QCoro::Task<bool> ProductRepo::updateProduct(CreateProductModel model)
{
    return submitProductData(std::move(model), true);
}

// Creating and updating differ in the path, the form fields and the texts, all chosen by update;
// the sending and reporting are the same.
QCoro::Task<bool> ProductRepo::submitProductData(CreateProductModel model, bool update)
{
    // An update needs model.productId, which becomes the last part of the path, as in
    // "/products/17".
    const QString path = update ? productPath(model.productId.value_or(QString())) : QStringLiteral("/products");
    const FormFields fields = productFormFields(model, update);
    std::optional<MultipartFile> picture;
    // An empty picture counts as none, and the form is then sent without a file part.
    if (model.picture && !model.picture->isEmpty())
        picture = MultipartFile { QStringLiteral("productPicture"), *model.picture };
    UploadTexts texts;
    texts.busy = update ? QStringLiteral("Updating Product...") : QStringLiteral("Creating Product...");
    texts.created201 = true;
    texts.successWithoutMessage = update ? QStringLiteral("Updated successfully!") : QStringLiteral("Created successfully!");
    texts.successUnreadable = update ? QStringLiteral("Product updated!") : QStringLiteral("Product created!");
    texts.failureWithoutMessage = QStringLiteral("Failed to process product");
    texts.failureUnreadable = QStringLiteral("Failed with status: ");
    // The lambda captures this copy and its own path, fields and picture, not the repo, so sending
    // does not depend on the repo's members.
    ClientSession* session = m_session;
    auto write = reportUpload(
        m_overlay,
        [session, path, fields, picture] { return crud::http::upload(session, path, fields, std::nullopt, picture); },
        texts);
    co_return co_await write;
}

// Has no notice for the user: the result is empty when the status is not 200, when "data" gives no
// text or when an error was caught, and only the caught error is logged.
QCoro::Task<std::optional<QString>> ProductRepo::generateProductCode()
{
    std::optional<QString> code;
    try {
        auto request = crud::http::get(m_session, QStringLiteral("/product/generate-code"));
        const HttpResponse response = co_await request;
        if (response.statusCode == 200)
            code = lenient::optText(parseJson(response.bodyBytes), "data");
    } catch (const std::exception& error) {
        qCWarning(lcProducts).noquote() << "generateProductCode:" << crud::errorText(error);
    }
    co_return code;
}

// Reports through feedback, not through the repo's own overlay. feedback is dereferenced and must
// not be null; the shared pointer keeps it alive during the wait, whereas container is a reference
// that the caller must keep alive.
QCoro::Task<bool> ProductRepo::deleteProduct(
    std::shared_ptr<crud::WriteFeedback> feedback, QString productId, state::ProviderContainer& container)
{
    BusyOverlay busy(feedback.get()); // shown by the caller
    QString failure;
    try {
        auto request = crud::http::remove(m_session, productPath(productId), QStringLiteral("products.delete"));
        const HttpResponse response = co_await request;
        busy.dismiss();
        if (response.statusCode == 200) {
            feedback->showSnackBar(QStringLiteral("Product deleted successfully"), crud::WriteFeedback::Tone::Success);
            // Only a confirmed delete refreshes the list; a refusal or an error leaves it as it
            // is.
            container.refresh(productProvider);
            co_return true;
        }
        // A refusal that is not JSON throws here and ends in the "Error: " snack bar below.
        const Json body = parseJson(response.bodyBytes);
        // The refusal's "error", else its "message", else a fixed text: never an empty snack bar.
        const QString text = crud::answerError(body).value_or(
            crud::answerMessage(body).value_or(QStringLiteral("Failed to delete product")));
        feedback->showSnackBar(crud::withoutExceptionPrefix(text), crud::WriteFeedback::Tone::Error);
        co_return false;
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    busy.dismiss();
    feedback->showSnackBar(QStringLiteral("Error: ") + failure, crud::WriteFeedback::Tone::Error);
    co_return false;
}

// Shows no busy status and no success notice, so the caller learns of a success only from the
// result. showNotice reads the repo's overlay after the wait, so the repo must exist until the
// task ends.
QCoro::Task<bool> ProductRepo::addStock(QString stockId, QString quantity)
{
    Json body = Json::object();
    body["stock_id"] = fromQString(stockId);
    body["productStock"] = fromQString(quantity);
    QString failure;
    try {
        auto request = crud::http::plainPostJson(
            m_session, QStringLiteral("/stocks"), toQString(toJsonText(body)), OnUnauthorized::SignOut);
        const HttpResponse response = co_await request;
        // A 201 means the stock was added: reporting it as a failure would invite adding it twice.
        if (response.statusCode == 200 || response.statusCode == 201)
            co_return true;
        // A refusal with a body that is not JSON throws here, and the user sees "Error: " and the
        // parse error's text.
        const Json answer = parseJson(response.bodyBytes);
        showNotice(false, strict::text(answer, "message", "answer").value_or(QStringLiteral("Unknown error")));
        co_return false;
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    showNotice(false, QStringLiteral("Error: ") + failure);
    co_return false;
}

// Like addStock, uses the repo's overlay after the wait, so the repo must outlive the task. A
// success takes the busy status down and says nothing more.
QCoro::Task<bool> ProductRepo::deleteStock(QString stockId)
{
    BusyOverlay busy(m_overlay, QStringLiteral("Processing"));
    QString failure;
    try {
        auto request
            = crud::http::plainDelete(m_session, QStringLiteral("/stocks/") + stockId, OnUnauthorized::SignOut);
        const HttpResponse response = co_await request;
        busy.dismiss();
        // Only 200 counts as deleted; other statuses go on to the refusal's message.
        if (response.statusCode == 200)
            co_return true;
        const Json answer = parseJson(response.bodyBytes);
        showNotice(false, strict::text(answer, "message", "answer").value_or(QStringLiteral("Failed to delete")));
        co_return false;
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    busy.dismiss();
    showNotice(false, QStringLiteral("Error: ") + failure);
    co_return false;
}

QString lineValueText(const LineValue& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    // Throws std::bad_variant_access for anything but a number, so a further kind of LineValue
    // would need its own branch above.
    return std::get<JsonNumber>(value).toString();
}

FormFields ProductRepo::stockBatchFields(const StockBatchUpdate& line)
{
    // Present whatever the line holds, so a line without values still gives this one field.
    FormFields fields { { QStringLiteral("_method"), QStringLiteral("put") } };
    // Leaves a field out in two cases, when the line has no value for it and when isSentText turns
    // its text down. The server then gets no such field, rather than an empty one.
    const auto add = [&fields](const char* key, const std::optional<LineValue>& value) {
        if (!value)
            return;
        const std::optional<QString> text = lineValueText(*value);
        if (isSentText(text))
            fields.append({ QString::fromLatin1(key), *text });
    };
    // The order of these calls is the order of the form. The keys are the names sent to the
    // server, in two spellings, and "productStock" takes its value from quantities.
    add("batch_no", line.batchNo);
    add("productStock", line.quantities);
    add("productPurchasePrice", line.productPurchasePrice);
    add("profit_percent", line.profitPercent);
    add("productSalePrice", line.productSalePrice);
    add("productWholeSalePrice", line.productWholeSalePrice);
    add("productDealerPrice", line.productDealerPrice);
    add("mfg_date", line.mfgDate);
    add("expire_date", line.expireDate);
    return fields;
}

QCoro::Task<bool> ProductRepo::updateVariation(StockBatchUpdate line, QString stockId)
{
    const FormFields fields = stockBatchFields(line);
    const QString path = QStringLiteral("/stocks/") + stockId;
    UploadTexts texts;
    texts.busy = QStringLiteral("Updating Product...");
    texts.successWithoutMessage = QStringLiteral("Product update successfully!");
    // A 200 reads the same whether the body lacks a message or cannot be read at all.
    texts.successUnreadable = texts.successWithoutMessage;
    texts.failureWithoutMessage = QStringLiteral("Failed to update product");
    texts.failureUnreadable = QStringLiteral("Failed to update product. Status: ");
    ClientSession* session = m_session;
    // created201 was left false, so only 200 is a success here, unlike in the product save.
    auto write = reportUpload(
        m_overlay,
        [session, path, fields] {
            return crud::http::plainMultipart(session, path, fields, OnUnauthorized::SignOut);
        },
        texts);
    co_return co_await write;
}

} // namespace orvella::products
