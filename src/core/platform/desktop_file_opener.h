#pragma once

#include "core/platform/file_opener.h"

#include <QUrl>

#include <functional>

namespace orvella {

// Opens a file with the desktop's default application: the absolute path goes to the desktop
// as one file URL. No shell and no command line is ever built from it.
class DesktopFileOpener final : public FileOpener
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopFileOpener)
public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    // openUrl empty: QDesktopServices::openUrl.
    explicit DesktopFileOpener(UrlOpener openUrl = {}, QObject* parent = nullptr);

    // False for an empty path, a missing file or a folder, and when the desktop refuses.
    bool open(const QString& path) override;

    // The URL that open() hands over, or an empty URL when the path is refused.
    static QUrl urlFor(const QString& path);

private:
    UrlOpener m_openUrl;
};

} // namespace orvella
