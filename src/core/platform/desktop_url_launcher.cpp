/*
 * Passes a link to the desktop only when its scheme is on a short list: launch() puts each link
 * through isAllowed() first and then returns the answer of m_openUrl.
 */
#include "core/platform/desktop_url_launcher.h"

#include <QDesktopServices>
#include <QLoggingCategory>

namespace orvella {

Q_LOGGING_CATEGORY(lcUrlLauncher, "orvella.url_launcher")

DesktopUrlLauncher::DesktopUrlLauncher(UrlOpener openUrl, QObject* parent)
    : UrlLauncher(parent)
    , m_openUrl(openUrl ? std::move(openUrl) : UrlOpener(&QDesktopServices::openUrl))
{
}

bool DesktopUrlLauncher::isAllowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A web link must name a host; the other schemes carry none, so they are accepted on the
    // scheme alone.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")
        || scheme == QLatin1String("sms");
}

bool DesktopUrlLauncher::launch(const QUrl& url)
{
    if (!isAllowed(url)) {
        // Logging just the scheme keeps the link's address or number out of the log.
        qCWarning(lcUrlLauncher) << "link refused, scheme:" << url.scheme();
        return false;
    }
    return m_openUrl(url);
}

} // namespace orvella
