/*
 * Sends two GET requests with the session's context and maps their outcome for the caller. The
 * business record reports failure by throwing ApiError, apart from a 401, while the invoice number
 * turns every failure into an empty text. Each call builds its own HTTP client, which stays in the
 * coroutine frame until the response has arrived.
 */
#include "core/session/business_repository.h"

#include "core/json/json.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/body_quote.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/net/url_query.h"
#include "core/session/session_context.h"

namespace orvella {

// Keeps a reference only, so the context must outlive the repository.
BusinessRepository::BusinessRepository(SessionContext& context)
    : m_context(context)
{
}

QCoro::Task<BusinessInformationModel> BusinessRepository::fetchBusinessData()
{
    HttpClient http;
    CustomHttpClientGet client(http, m_context);
    const HttpResponse response = co_await client.get(APIConfig::url() + QStringLiteral("/business"));
    if (response.statusCode == 200) {
        try {
            co_return BusinessInformationModel::fromJson(parseJson(response.bodyBytes));
        } catch (const JsonError& e) {
            // The status passed on is 200 here, so an ApiError does not by itself mean that the
            // server refused the request.
            throw ApiError(e.message(), response.statusCode);
        }
    }
    if (response.statusCode == 401)
        co_return BusinessInformationModel {};
    throw ApiError(QStringLiteral("Failed to fetch business data: ") + QString::number(response.statusCode)
                       + QStringLiteral(" - ") + quoteBody(response.text(1024)),
                   response.statusCode);
}

FutureInvoice::FutureInvoice(SessionContext& context)
    : m_context(context)
{
}

namespace {
QString futureInvoiceAddress()
{
    return withQuery(APIConfig::url() + QStringLiteral("/new-invoice"), { { "platform", "purchases" } });
}
} // namespace

QCoro::Task<QString> FutureInvoice::getFutureInvoice()
{
    // The try also covers building the client and the address, so an exception from either ends in
    // the empty text as well.
    try {
        HttpClient http;
        CustomHttpClientGet client(http, m_context);
        const HttpResponse response = co_await client.get(futureInvoiceAddress());
        if (response.statusCode == 200)
            co_return response.text();
    } catch (...) {
        // No number obtained: the screen shows an empty field.
    }
    co_return QString();
}

} // namespace orvella
