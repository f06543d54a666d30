#pragma once

#include "core/net/http_response.h"

namespace orvella {

// The text callers find under "error" when the server answered with an HTML error page.
inline constexpr char kMaintenanceMessage[] = "Server under maintenance. Please try again later.";

// True for a status of 500 or above whose body holds "<!DOCTYPE" or "<html>" (exact case).
bool isHtmlServerError(const HttpResponse& response);

// The same status and headers with the body {"error": kMaintenanceMessage}.
HttpResponse maintenanceResponse(const HttpResponse& response);

} // namespace orvella
