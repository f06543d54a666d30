/*
 * Asks the server for rendered invoices and template settings, and posts a new default template. A
 * call builds its address, opens a CallLog, awaits the session's headers, sends through a fresh
 * HttpClient and turns the answer into a record or a flag. The reads share loggedGet; two of them
 * run through quietRead, which reports to the log alone, while the single invoice read and the
 * update also drive the overlay. Exceptions from headers, sending or parsing are caught within the
 * call and end as an empty result or false.
 */
#include "invoices/logic/invoice_api_repo.h"

#include "core/crud/loading_overlay_port.h"
#include "core/net/api_config.h"
#include "core/net/body_quote.h"
#include "core/net/client_session.h"
#include "core/net/http_client.h"
#include "core/net/url_query.h"
#include "core/state/provider_error.h"
#include "invoices/logic/invoices_log.h"

#include <QUrl>

#include <functional>
#include <stdexcept>

namespace orvella::invoices {

namespace {

// The body of a 200 answer as a JSON object; none (and nothing shown) for valid JSON of
// another kind. Throws when the body is no JSON.
std::optional<Json> objectBody(const HttpResponse& response)
{
    Json json = parseJson(response.bodyBytes);
    if (!json.is_object())
        return std::nullopt;
    return json;
}

void logLines(const QStringList& lines)
{
    for (const QString& line : lines)
        qCInfo(lcInvoices).noquote() << line;
}

// The developer log's block of one call: banner, address, method, what was asked, and then the
// answer.
struct CallLog
{
    // Lines are gathered here and printed together at the end, because calls suspend while waiting
    // and lines written at once could mix with those of another call.
    QStringList lines;

    CallLog(const char* banner, const QString& url, const char* method)
    {
        lines << QString::fromLatin1(banner) << QStringLiteral("URL: ") + url
              << QStringLiteral("Method: ") + QString::fromLatin1(method);
    }
    // The body is quoted by its start only: an answer of any size gives a short line.
    void answer(const HttpResponse& response)
    {
        lines << QStringLiteral("Status: ") + QString::number(response.statusCode);
        lines << QStringLiteral("Body length: ") + QString::number(response.bodyBytes.size());
        lines << QStringLiteral("Body: ") + quoteBody(response.text(1024));
    }
    // Printing in the destructor means that every way out of a call, early returns included,
    // leaves its block. A copy would print the block a second time, hence the deleted copies.
    ~CallLog() { logLines(lines); }
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;
};

} // namespace

InvoiceApiRepo::InvoiceApiRepo(ClientSession* session, crud::LoadingOverlayPort* overlay)
    : m_session(session)
    , m_overlay(overlay)
{
}

namespace {

QCoro::Task<HttpHeaders> headersOf(ClientSession* session)
{
    // This value stands only when there is no session; otherwise authorization() supplies the
    // entire header value, scheme included.
    QString authorization = QStringLiteral("Bearer ");
    if (session)
        authorization = co_await session->authorization();
    HttpHeaders headers;
    headers.append({ QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json") });
    headers.append({ QByteArrayLiteral("Authorization"), authorization.toUtf8() });
    co_return headers;
}

// The answer to a GET of url with the session's headers, in the log. Throws what the
// headers or the send throw.
QCoro::Task<HttpResponse> loggedGet(ClientSession* session, QString url, CallLog& log,
                                    std::chrono::milliseconds timeout)
{
    // The url is taken by value and lives in this coroutine's frame, but log is a reference, so
    // the caller must keep its CallLog alive until the task is done. If the headers or the send
    // throw, answer is not reached and the log gets no status.
    HttpHeaders headers = co_await headersOf(session);
    HttpClient client;
    HttpResponse response = co_await client.send(QByteArrayLiteral("GET"), QUrl(url), std::move(headers), {}, timeout);
    log.answer(response);
    co_return response;
}

// A read without feedback: the record of a 200 whose body is a JSON object, else nothing, with
// what went wrong in the log. Never throws.
template <class Record>
QCoro::Task<std::optional<Record>> quietRead(ClientSession* session, QString url, CallLog& log, QString failure,
                                             std::chrono::milliseconds timeout)
{
    try {
        const HttpResponse response = co_await loggedGet(session, url, log, timeout);
        if (response.statusCode == 200) {
            const std::optional<Json> json = objectBody(response);
            if (!json)
                co_return std::nullopt;
            std::optional<Record> record = Record::fromJson(*json);
            co_return record;
        }
        log.lines << QStringLiteral("Error: ") + extractErrorMessage(response.text()).value_or(failure);
    } catch (...) {
        log.lines << QStringLiteral("Exception: ") + state::describeException(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<SingleInvoiceHtmlResponse>>
InvoiceApiRepo::getSingleInvoiceHtml(qint64 saleId, bool showLoading, std::optional<QString> templateId)
{
    QString url = APIConfig::url() + QStringLiteral("/sales/") + QString::number(saleId) + QStringLiteral("/invoice-html");
    // An empty template id is treated like none and leaves the address without a query. For sale
    // 42 the path ends in /sales/42/invoice-html.
    if (templateId && !templateId->isEmpty())
        url = withQuery(url, { { QStringLiteral("template"), *templateId } });
    CallLog log("[4. GET SINGLE INVOICE HTML]", url, "GET");
    if (templateId)
        log.lines << QStringLiteral("Template: ") + *templateId;
    // One pointer settles all feedback: it is null when the caller wants none or when the
    // repository has no overlay, and the later branches test it alone.
    crud::LoadingOverlayPort* overlay = showLoading ? m_overlay : nullptr;
    if (overlay)
        overlay->showBusy(QStringLiteral("Generating invoice..."));
    try {
        const HttpResponse response = co_await loggedGet(m_session, url, log, m_timeout);
        // The busy sign goes away before the status is looked at, so the returns below leave none
        // behind.
        if (overlay)
            overlay->dismissBusy();
        if (response.statusCode == 200) {
            const std::optional<Json> json = objectBody(response);
            if (!json)
                co_return std::nullopt;
            co_return SingleInvoiceHtmlResponse::fromJson(*json);
        }
        const QString message = extractErrorMessage(response.text()).value_or(QStringLiteral("Failed to generate invoice"));
        log.lines << QStringLiteral("Error: ") + message;
        if (overlay)
            overlay->showOverlayNotice(false, message);
    } catch (...) {
        const QString error = state::describeException(std::current_exception());
        log.lines << QStringLiteral("Exception: ") + error;
        if (overlay) {
            // When the headers or the send throw, the dismissal above was skipped, so the busy
            // sign has to be cleared here before the notice.
            overlay->dismissBusy();
            overlay->showOverlayNotice(false, QStringLiteral("Error: ") + error);
        }
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<AllInvoiceHtmlResponse>> InvoiceApiRepo::getAllInvoiceHtml(qint64 saleId)
{
    const QString url = APIConfig::url() + QStringLiteral("/sales/") + QString::number(saleId)
        + QStringLiteral("/all-invoice-html");
    CallLog log("[1. GET ALL INVOICE HTML]", url, "GET");
    // quietRead holds a reference to log, which lives in this frame, so the task must be awaited
    // before the function returns. The text passed in is used only when the error answer carries
    // no message of its own.
    auto reading = quietRead<AllInvoiceHtmlResponse>(m_session, url, log, QStringLiteral("Failed to fetch invoice formats"),
                                                     m_timeout);
    std::optional<AllInvoiceHtmlResponse> answer = co_await reading;
    co_return answer;
}

QCoro::Task<std::optional<InvoiceSettingsResponse>> InvoiceApiRepo::getInvoiceSettings()
{
    const QString url = APIConfig::url() + QStringLiteral("/invoice-settings");
    CallLog log("[3. GET INVOICE SETTINGS]", url, "GET");
    auto reading = quietRead<InvoiceSettingsResponse>(m_session, url, log,
                                                      QStringLiteral("Failed to fetch invoice settings"), m_timeout);
    std::optional<InvoiceSettingsResponse> answer = co_await reading;
    co_return answer;
}

QCoro::Task<bool> InvoiceApiRepo::updateInvoiceSettings(QString invoiceSize)
{
    const QString url = APIConfig::url() + QStringLiteral("/invoice-settings/update");
    CallLog log("[2. UPDATE INVOICE SETTINGS]", url, "POST");
    const FormFields fields { { QStringLiteral("invoice_size"), invoiceSize } };
    log.lines << QStringLiteral("Payload: invoice_size=") + invoiceSize;
    // The right is checked before showBusy, so a refusal has no busy sign to clear. The payload
    // line above comes first, so a refused change is logged with the template it asked for.
    if (m_session && !m_session->hasPermission(QString::fromLatin1(kInvoiceSettingsPermission))) {
        log.lines << QStringLiteral("Error: Permission denied");
        if (m_overlay)
            m_overlay->showOverlayNotice(false, QStringLiteral("Permission denied"));
        co_return false;
    }
    if (m_overlay)
        m_overlay->showBusy(QStringLiteral("Saving format..."));
    bool saved = false;
    try {
        HttpHeaders headers = co_await headersOf(m_session);
        headers.append({ QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded") });
        HttpClient client;
        const HttpResponse response
            = co_await client.send(QByteArrayLiteral("POST"), QUrl(url), std::move(headers), encodeForm(fields), m_timeout);
        log.answer(response);
        // Set before the body is parsed, because the inner handler below uses it to decide whether
        // an unreadable body matters.
        saved = response.statusCode == 200;
        // The server's own message when the body is an object that has one; a 200 is a success
        // whatever its body holds.
        std::optional<QString> message;
        try {
            const Json json = parseJson(response.bodyBytes);
            if (json.is_object())
                message = memberText(json, "message");
        } catch (...) {
            // A 200 with an unreadable body stays a success with the default text. On another
            // status the parse error goes on to the outer handler, which shows it as "Error: ..."
            // in place of "Update failed".
            if (!saved)
                throw;
        }
        const QString text = message.value_or(saved ? QStringLiteral("Invoice format updated successfully.")
                                                    : QStringLiteral("Update failed"));
        if (!saved)
            log.lines << QStringLiteral("Error: ") + text;
        if (m_overlay) {
            m_overlay->dismissBusy();
            m_overlay->showOverlayNotice(saved, text);
        }
    } catch (...) {
        const QString error = state::describeException(std::current_exception());
        log.lines << QStringLiteral("Exception: ") + error;
        // An exception can arrive after saved became true, and a call that reports an error must
        // not return success.
        saved = false;
        if (m_overlay) {
            m_overlay->dismissBusy();
            m_overlay->showOverlayNotice(false, QStringLiteral("Error: ") + error);
        }
    }
    co_return saved;
}

} // namespace orvella::invoices
