#pragma once

#include <QString>

namespace orvella {

// The server's root address and the REST base built from it. Every repository builds its
// request addresses from these two values: APIConfig::url() + "/business".
class APIConfig final
{
public:
    APIConfig() = delete;

    // Scheme and host of the server, ending in "/" (the build setting ORVELLA_API_DOMAIN).
    static QString domain();
    // domain() followed by "api/v1", without a slash at the end.
    static QString url();

    // Points both values at another server for the rest of the run (tests use the fake
    // server's address). An address without a trailing "/" gets one. An empty text goes back
    // to the build setting.
    static void overrideDomain(const QString& domain);
};

} // namespace orvella
