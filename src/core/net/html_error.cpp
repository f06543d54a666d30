/*
 * Recognises an HTML page sent in place of an API answer and builds the JSON response that
 * replaces it.
 */
#include "core/net/html_error.h"

#include <nlohmann/json.hpp>

namespace orvella {

bool isHtmlServerError(const HttpResponse& response)
{
    // Tested first, so an answer below 500 is not decoded to text here.
    if (response.statusCode < 500)
        return false;
    const QString text = response.text();
    return text.contains(QLatin1String("<!DOCTYPE"), Qt::CaseSensitive)
        || text.contains(QLatin1String("<html>"), Qt::CaseSensitive);
}

HttpResponse maintenanceResponse(const HttpResponse& response)
{
    nlohmann::ordered_json body = { { "error", kMaintenanceMessage } };
    return HttpResponse::synthetic(response.statusCode, response.headers,
                                   QString::fromStdString(body.dump()));
}

} // namespace orvella
