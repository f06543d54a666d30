/*
 * Sends requests without a session: the credential, if any, comes from the caller's options. Each
 * method builds its headers with headersFor(), encodes its body and passes both to the shared
 * HttpClient, whose response is returned unchanged.
 */
#include "core/net/plain_http_client.h"

namespace orvella {

PlainHttpClient::PlainHttpClient(HttpClient& client)
    : m_client(client)
{
}

HttpHeaders PlainHttpClient::headersFor(const PlainRequestOptions& options)
{
    HttpHeaders headers { { "Accept", "application/json" } };
    // Tests whether a value is set, not whether it is empty: a set but empty string still adds the
    // header.
    if (options.authorization)
        headers.emplaceBack("Authorization", options.authorization->toUtf8());
    return headers;
}

HttpClient::Effect PlainHttpClient::effectOf(const PlainRequestOptions& options)
{
    return options.savesNothing ? HttpClient::Effect::SavesNothing : HttpClient::Effect::ByMethod;
}

QCoro::Task<HttpResponse> PlainHttpClient::get(QString url, PlainRequestOptions options)
{
    const QUrl address(url);
    const HttpHeaders headers = headersFor(options);
    // No effect is passed, since HttpClient judges a GET as a read whatever savesNothing says.
    co_return co_await m_client.send("GET", address, headers, QByteArray(), options.timeout);
}

QCoro::Task<HttpResponse> PlainHttpClient::post(QString url, FormFields body, PlainRequestOptions options)
{
    HttpHeaders headers = headersFor(options);
    headers.emplaceBack("Content-Type", "application/x-www-form-urlencoded");
    // With savesNothing the POST gets the read's time bound and failure messages, but it is still
    // sent at most once.
    co_return co_await m_client.send("POST", QUrl(url), std::move(headers), encodeForm(body), options.timeout,
                                       effectOf(options));
}

QCoro::Task<HttpResponse> PlainHttpClient::postJson(QString url, QString json, PlainRequestOptions options)
{
    HttpHeaders headers = headersFor(options);
    headers.emplaceBack("Content-Type", "application/json");
    co_return co_await m_client.send("POST", QUrl(url), std::move(headers), json.toUtf8(), options.timeout,
                                       effectOf(options));
}

QCoro::Task<HttpResponse> PlainHttpClient::postMultipart(QString url, FormFields fields, QList<MultipartFile> files,
                                                         PlainRequestOptions options)
{
    // Runs before the request is made, so an unreadable file throws ApiError with nothing sent.
    // sendMultipart() adds the Content-Type, as only the built body knows its boundary.
    MultipartBody body = buildMultipart(fields, files);
    co_return co_await m_client.sendMultipart(QUrl(url), headersFor(options), std::move(body), options.timeout,
                                              effectOf(options));
}

} // namespace orvella
