#pragma once

#include <QLoggingCategory>
#include <QUrl>

namespace orvella {

// Developer-log categories of the two session clients.
Q_DECLARE_LOGGING_CATEGORY(lcReadClient)  // "CustomHttpClientGet"
Q_DECLARE_LOGGING_CATEGORY(lcWriteClient) // "CustomHttpClient"

// The address as the log shows it: never its user name or password.
QString loggableAddress(const QUrl& url);

// "🚀 GET: <address>" and the like. The log holds the method and address only: never a
// header, token, password or body.
void logRequest(const QLoggingCategory& category, const char* method, const QUrl& url);
void logUnauthorized(const QLoggingCategory& category, const QUrl& url);
void logHtmlServerError(const QLoggingCategory& category, const QUrl& url);

} // namespace orvella
