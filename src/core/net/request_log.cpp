/*
 * Builds the session clients' log lines; each one runs its URL through loggableAddress, so one
 * place decides how an address appears.
 */
#include "core/net/request_log.h"

namespace orvella {

Q_LOGGING_CATEGORY(lcReadClient, "CustomHttpClientGet")
Q_LOGGING_CATEGORY(lcWriteClient, "CustomHttpClient")

QString loggableAddress(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::FullyEncoded);
}

void logRequest(const QLoggingCategory& category, const char* method, const QUrl& url)
{
    // One arg() call fills both places, so an escape such as "%20" in the address is never taken
    // for a place marker.
    qCInfo(category).noquote() << QStringLiteral("🚀 %1: %2").arg(QLatin1String(method), loggableAddress(url));
}

void logUnauthorized(const QLoggingCategory& category, const QUrl& url)
{
    qCWarning(category).noquote() << QStringLiteral("⚠️ 401 Unauthorized for: ") + loggableAddress(url);
}

void logHtmlServerError(const QLoggingCategory& category, const QUrl& url)
{
    qCWarning(category).noquote() << QStringLiteral("❌ Server Error (HTML): ") + loggableAddress(url);
}

} // namespace orvella
