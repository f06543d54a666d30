/*
 * Works out the names, texts and addresses of the invoice screen from plain values passed in. The
 * address functions build on each other: isConfiguredServer first turns away what
 * isFetchablePicture refuses, then compares scheme, host and port with configuredServerOrigin,
 * which reads the configured domain on each call.
 */
#include "invoices/logic/invoice_format_rules.h"

#include "core/net/api_config.h"
#include "core/net/url_query.h"

#include <QRegularExpression>

namespace orvella::invoices {

namespace {

// Works on a copy, since remove edits the string in place; an id without the prefix is only
// capitalised, so "invoice_3" gives "3" and "a5" gives "A5".
QString idPart(const QString& id)
{
    QString part = id;
    part.remove(QStringLiteral("invoice_"));
    return part.toUpper();
}

int defaultPort(const QString& scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

// Only an absent number drops the part; a present but empty one still gives " #".
QString numberPart(const std::optional<QString>& invoiceNumber)
{
    return invoiceNumber ? QStringLiteral(" #") + *invoiceNumber : QString();
}

} // namespace

QList<InvoiceTemplateItem> defaultInvoiceTemplates()
{
    QList<InvoiceTemplateItem> templates;
    for (int i = 1; i <= 7; ++i)
        templates.append({ QStringLiteral("invoice_%1").arg(i), QStringLiteral("Invoice Format %1").arg(i), std::nullopt });
    templates.append({ QStringLiteral("a4"), QStringLiteral("Invoice Format A4"), std::nullopt });
    return templates;
}

QString templateBadge(const QString& id)
{
    if (id == QLatin1String("a4"))
        return QStringLiteral("A4");
    return u'#' + idPart(id);
}

QString templateSubtitle(const QString& id)
{
    if (id == QLatin1String("a4"))
        return QStringLiteral("Full Page Standard");
    return QStringLiteral("Template #") + idPart(id);
}

QString extractCleanUrl(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://")))
        return trimmed;
    // Static, so the pattern is compiled once. A match ends at whitespace, a comma or a closing
    // brace, which keeps the rest of an object's text out of the address.
    static const QRegularExpression address(QStringLiteral("https?://[^\\s,}]+"));
    const QRegularExpressionMatch match = address.match(trimmed);
    return match.hasMatch() ? match.captured(0) : trimmed;
}

QString clientShareUrl(qint64 saleId, const QString& templateId)
{
    // The path is joined on without a separator, so the configured domain has to end in a slash.
    return withQuery(APIConfig::domain() + QStringLiteral("business/get-invoice/") + QString::number(saleId),
                     { { QStringLiteral("template"), templateId } });
}

bool isFetchablePicture(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QUrl configuredServerOrigin()
{
    const QUrl domain(APIConfig::domain());
    QUrl origin;
    origin.setScheme(domain.scheme().toLower());
    origin.setHost(domain.host());
    // A domain without a port gives -1 here, which leaves the origin's port unset;
    // isConfiguredServer fills in the default when it compares.
    origin.setPort(domain.port());
    return origin;
}

bool isConfiguredServer(const QUrl& url)
{
    if (!isFetchablePicture(url))
        return false;
    const QUrl server = configuredServerOrigin();
    const QString scheme = url.scheme().toLower();
    // Both ports fall back to their scheme's default, so an https address with port 443 written
    // out equals one without a port.
    return scheme == server.scheme() && url.host().compare(server.host(), Qt::CaseInsensitive) == 0
        && url.port(defaultPort(scheme)) == server.port(defaultPort(server.scheme()));
}

QString printJobName(const QString& templateId, std::optional<qint64> saleId)
{
    return QStringLiteral("Invoice_") + templateId + u'_'
        + (saleId ? QString::number(*saleId) : QStringLiteral("preview"));
}

QString shareInvoiceText(const QString& link, const std::optional<QString>& invoiceNumber)
{
    return QStringLiteral("View Invoice") + numberPart(invoiceNumber) + QStringLiteral(":\n") + link;
}

QString shareInvoiceSubject(const std::optional<QString>& invoiceNumber)
{
    return QStringLiteral("Invoice") + numberPart(invoiceNumber);
}

} // namespace orvella::invoices
