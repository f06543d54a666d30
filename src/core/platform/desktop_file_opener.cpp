#include "core/platform/desktop_file_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>

namespace orvella {

Q_LOGGING_CATEGORY(lcFileOpener, "orvella.file_opener")

DesktopFileOpener::DesktopFileOpener(UrlOpener openUrl, QObject* parent)
    : FileOpener(parent)
    , m_openUrl(openUrl ? std::move(openUrl) : UrlOpener(&QDesktopServices::openUrl))
{
}

QUrl DesktopFileOpener::urlFor(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    return QUrl::fromLocalFile(info.absoluteFilePath());
}

bool DesktopFileOpener::open(const QString& path)
{
    const QUrl url = urlFor(path);
    if (url.isEmpty()) {
        qCWarning(lcFileOpener) << "no such file to open";
        return false;
    }
    const bool ok = m_openUrl(url);
    if (!ok)
        qCWarning(lcFileOpener) << "the desktop could not open the file";
    return ok;
}

} // namespace orvella
