#include "app/net_image_fetcher.h"

#include <QUrl>

#include "core/documents/pdf_common_functions.h"
#include "core/net/api_error.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"

namespace orvella::app {

QCoro::Task<QByteArray> NetImageFetcher::plainGet(QString url)
{
    HttpClient client;
    const QUrl address(url);
    HttpHeaders headers;
    // A server that never answers does not keep the request open: the document stopped
    // waiting for it by then (PDFCommonFunctions::kImageWait).
    HttpResponse response = co_await client.send(QByteArrayLiteral("GET"), address, headers, {},
                                                  PDFCommonFunctions::kImageWait);
    if (response.statusCode < 200 || response.statusCode > 299)
        throw ApiError(QStringLiteral("Failed to load the picture"), response.statusCode);
    QByteArray bytes = response.bodyBytes;
    co_return bytes;
}

QCoro::Task<QByteArray> NetImageFetcher::readClientGet(QString url)
{
    HttpClient client;
    CustomHttpClientGet reader(client, m_session);
    HttpResponse response = co_await reader.get(url);
    QByteArray bytes = response.bodyBytes;
    co_return bytes;
}

} // namespace orvella::app
