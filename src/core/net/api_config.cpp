/*
 * Answers with the override while one is set and with the build setting otherwise. The override
 * lives in a function-local static, so it is shared by the whole process.
 */
#include "core/net/api_config.h"

#ifndef ORVELLA_API_DOMAIN
#error "ORVELLA_API_DOMAIN must be defined by the build"
#endif

namespace orvella {

namespace {
QString& overridden()
{
    static QString value;
    return value;
}
} // namespace

QString APIConfig::domain()
{
    const QString& o = overridden();
    if (!o.isEmpty())
        return o;
    static const QString built = QString::fromUtf8(ORVELLA_API_DOMAIN);
    return built;
}

QString APIConfig::url()
{
    return domain() + QStringLiteral("api/v1");
}

void APIConfig::overrideDomain(const QString& domain)
{
    QString value = domain;
    // url() appends "api/v1" directly, so the slash has to be there already. Empty text stays
    // empty, which domain() reads as no override.
    if (!value.isEmpty() && !value.endsWith(u'/'))
        value += u'/';
    overridden() = value;
}

} // namespace orvella
